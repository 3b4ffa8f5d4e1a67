// Reading UTF-8 one character at a time, for the texts that go to places
// that need it (XML, JSON, a terminal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

// The length of the well-formed UTF-8 sequence at the start of `text` (no
// overlong form, no surrogate, nothing above U+10FFFF), with its code point
// in `c`; 0 when none starts there.
std::size_t utf8_sequence(std::string_view text, std::uint32_t& c);

// Appends code point `c` as UTF-8.
void append_utf8(std::string& out, std::uint32_t c);

}  // namespace korva
