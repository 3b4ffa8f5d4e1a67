// List-directed records: fields by kind, separator blanks, the 80-character
// limit and the empty call.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "support/run_program.h"
#include "textio/list_directed.h"
#include "textio/record_test_util.h"

namespace {

// A char or a bool is not a number of the record: write_list(out, ',') must
// not compile into "          44".
static_assert(!std::is_constructible_v<korva::Value, char>);
static_assert(!std::is_constructible_v<korva::Value, bool>);
static_assert(std::is_constructible_v<korva::Value, std::int32_t>);
static_assert(std::is_constructible_v<korva::Value, const char*>);

using korva::write_list;
using korva::testing::capture;
using korva::testing::crlf;

TEST(ListDirected, SeparatorsBetweenNumbersAndTexts) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {capture([](auto& out) { write_list(out, 7, ",124,"); }), "           7 ,124,"},
        {capture([](auto& out) { write_list(out, 7, ",124,", 3, ",19,", 2, ",1,0,0,"); }),
         "           7 ,124,           3 ,19,           2 ,1,0,0,"},
        {capture([](auto& out) { write_list(out, 1, ",", 1.0f); }), "           1 ,   1.000000    "},
        {capture([](auto& out) { write_list(out, 1, ",", 1.0); }), "           1 ,   1.00000000000000     "},
        {capture([](auto& out) { write_list(out, 1.0f, 2.0f, 3.0f); }),
         "   1.000000       2.000000       3.000000    "},
        {capture([](auto& out) { write_list(out, "4.5,"); }), " 4.5,"},
        {capture([](auto& out) { write_list(out, "0,0,"); }), " 0,0,"},
        {capture([](auto& out) { write_list(out, "  "); }), "   "},
        {capture([](auto& out) { write_list(out); }), " "},
        {capture([](auto& out) { write_list(out, ""); }), " "},
        {capture([](auto& out) { write_list(out, 1); }), "           1"},
        {capture([](auto& out) { write_list(out, 3600.0f); }), "   3600.000    "},
        {capture([](auto& out) { write_list(out, ",124,", 3); }), " ,124,           3"},
        {capture([](auto& out) { write_list(out, "a", "b"); }), " ab"},
        {capture([](auto& out) { write_list(out, " LA,TIME ", 3, 86400.0); }),
         "  LA,TIME            3   86400.0000000000     "},
        {capture([](auto& out) { write_list(out, -1, ",", 0.0); }), "          -1 ,  0.000000000000000E+000"},
        {capture([](auto& out) { write_list(out, -2147483647 - 1); }), " -2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, crlf(c.expected + "\n"));
}

TEST(ListDirected, FloatItemsAreNarrowedFromDouble) {
    EXPECT_EQ(capture([](auto& out) { write_list(out, korva::narrow(1.0E-5)); }), crlf("  9.9999997E-06\n"));
    EXPECT_EQ(capture([](auto& out) { write_list(out, korva::narrow(12.5), korva::narrow(-0.001)); }),
              crlf("   12.50000     -1.0000000E-03\n"));
}

TEST(ListDirected, EightyCharacterLimit) {
    // Five floats fill 75 characters; the sixth starts a new record directly.
    EXPECT_EQ(capture([](auto& out) { write_list(out, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f); }),
              crlf("   1.000000       2.000000       3.000000       4.000000       5.000000    \n"
                   "   6.000000    \n"));
    // Three doubles take 72; a text of 9 does not fit into the 8 left, so the
    // record ends with the separator and the text starts a new one.
    EXPECT_EQ(capture([](auto& out) { write_list(out, 1.0, 2.0, 3.0, "123456789"); }),
              crlf("   1.00000000000000        2.00000000000000        3.00000000000000      \n"
                   " 123456789\n"));
    // A text of exactly the room left fits only without its separator: it is
    // split at the limit (no record of the products comes near this).
    EXPECT_EQ(capture([](auto& out) { write_list(out, 1.0, 2.0, 3.0, "12345678"); }),
              crlf("   1.00000000000000        2.00000000000000        3.00000000000000      1234567\n"
                   "8\n"));
    // A text longer than a whole record is split the same way.
    const std::string long_text(85, 'x');
    EXPECT_EQ(capture([&](auto& out) { write_list(out, std::string_view(long_text)); }),
              crlf(std::string(80, 'x') + "\n" + std::string(5, 'x') + "\n"));
}

}  // namespace
