// Console answers: free-form integers and 20-character file names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "frontends/dialogue/line_reader.h"

namespace korva {

// One answer line, read as a free-form integer:
//   Blank       nothing but blanks and tabs: the next line is read instead;
//   Value       an optional sign and digits, ended by a blank, tab, comma,
//               slash or the line end; a decimal point or an exponent letter
//               (E, D, Q) makes it a real, truncated toward zero;
//   KeepPrevious a comma or slash before any value (a null value);
//   SyntaxError anything else, or a value outside the 32-bit range.
struct ParsedAnswer {
    enum class Kind { Blank, Value, KeepPrevious, SyntaxError };
    Kind kind = Kind::Blank;
    std::int32_t value = 0;
};
ParsedAnswer parse_answer(std::string_view line);

// Reads answer lines until one gives a value (blank lines are passed over);
// `previous` is kept on a null value. Throws Failure "end-of-file during
// read" or "list-directed I/O syntax error"; `question` names what was asked.
std::int32_t read_answer(LineReader& input, std::int32_t previous, std::string_view question);

using FileName = std::array<char, 20>;

// The first 20 characters of the line, padded with blanks.
FileName file_name_from_line(std::string_view line);
// The name as used to open a file: without the blanks around it.
std::string_view trimmed(const FileName& name);

// One whole line as a file name. Throws Failure "end-of-file during read".
FileName read_file_name(LineReader& input, std::string_view question);

}  // namespace korva
