// Blocks that are the same for every model, written out record by record.
#pragma once

#include <string>

#include "support/run_program.h"

namespace korva::testing {

// The first block of a neutral file. The line with -1 after three blanks both opens and closes a
// block, which is what block() searches for.
inline const std::string header_block = crlf(
    "   -1\n"
    "   100\n"
    "  \n"
    " 4.5,\n"
    "   -1\n");

// Holds no value from the model; the tests expect it directly after header_block and before the
// property sets.
inline const std::string material_block = crlf(
    "   -1\n"
    "   401\n"
    " 1,55,0,1,0,\n"
    "  \n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,\n"
    " 0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,0,0,\n"
    " 0,0,0,0,0,\n"
    " 0,0,0,0,0,0,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,\n"
    " 0,0,0,0,\n"
    " 0,0,0,0,\n"
    "   -1\n");

// Records 2 to 30 of every property set.
inline const std::string property_tail = crlf(
    "  \n"
    " 0,0,0,0,\n"
    " 45,\n"
    " 0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,\n"
    " 93,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,0.,0.,\n"
    " 0.,0.,0.,\n");

// Block 402 with property sets 1..n (n below 10: the number is one digit in I5).
inline std::string property_block(int n) {
    // Opener and id of the block. Everything appended below already has CR LF line ends, so the
    // pieces can simply be joined.
    std::string b = crlf("   -1\n   402\n");
    // A set is its numbered record and the 29 of property_tail. That first record is not passed
    // through crlf and so spells out its own CR LF. For n = 2 the block has 2 + 2 * 30 + 1 = 63
    // records.
    for (int p = 1; p <= n; ++p) b += "    " + std::to_string(p) + ",110,1,19,1,0,\r\n" + property_tail;
    return b + crlf("   -1\n");
}

// Records 3 to 7 of every element of block 404.
inline const std::string element_tail = crlf(
    " 0,0,0,0,0,0,0,0,0,0,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,\n"
    " 0.,0.,0.,\n"
    " 0,0,0,0,0,0,0,0,0,0,0,0,\n");

// Block 408 up to the first member record, group 20001.
inline const std::string group_head = crlf(
    "   -1\n"
    "   408\n"
    "       20001 ,1\n"
    "ELEM-GROUP 0 \n"
    " 0,0,0\n"
    " 0,0,0,0,0.,0.\n"
    " 0,0\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 0,0\n"
    " 0.,0.,0.\n"
    " 0.,0.,0.\n"
    " 38\n"
    " 21\n");

// Follows the last member record, or group_head directly when no element is active. The last line
// closes block 408. The lines with -1 after a single blank belong to the block's content and do
// not match the closer block() looks for, which has three blanks.
inline const std::string group_tail = crlf(
    " -1,-1,-1,-1,\n"
    " -1\n"
    " 15\n"
    " -1\n"
    "   -1\n");

}  // namespace korva::testing
