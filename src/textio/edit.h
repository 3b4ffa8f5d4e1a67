// The edit descriptors: each turns one value into exactly `width` characters.
// Digits come from the exact binary value, rounded once, ties to even.
#pragma once

#include <cstdint>
#include <string_view>

namespace korva::edit {

// Iw: right-justified digits, a minus sign when negative; asterisks on overflow.
void integer(char* field, int width, std::int32_t value);

// Aw: right-justified when shorter than w, else its first w characters.
void text(char* field, int width, std::string_view value);

// Ew.d with scale factor k (0 or 1). exponent_digits 0 means the default
// form: E and two digits, or three digits without the letter.
void exponent(char* field, int width, int digits, int scale, double value, int exponent_digits = 0);

// Fw.d.
void fixed(char* field, int width, int digits, double value);

// 1PGw.dEe, the real field of list-directed records.
void general(char* field, int width, int digits, int exponent_digits, double value);

}  // namespace korva::edit
