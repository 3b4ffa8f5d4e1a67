// The edit descriptors: each turns one value into exactly `width` characters.
// Digits come from the exact binary value, rounded once, ties to even.
#pragma once

#include <cstdint>
#include <string_view>

namespace korva::edit {

// Iw: right-justified digits, a minus sign when negative; asterisks on overflow.
void integer(char* field, int width, std::int32_t value);

// The characters the value needs in an I field: the digits and a minus sign.
int integer_length(std::int32_t value);

// Aw: right-justified when shorter than w, else its first w characters.
void text(char* field, int width, std::string_view value);

// Ew.d with scale factor k, as Fortran has it: k <= 0 gives a point, |k|
// zeros and d - |k| significant digits; k > 0 gives k digits in front of the
// point and d - k + 1 after it. The exponent keeps the value. Zero is
// written with k taken as 0. exponent_digits 0 means the default form: E and
// two digits, or three digits without the letter. A k outside what the item
// takes fills the field with asterisks (layouts reject it when built).
void exponent(char* field, int width, int digits, int scale, double value, int exponent_digits = 0);
bool exponent_takes_scale(int digits, int scale);  // k = 0 or -d < k < d + 2

// Fw.d of the value times 10^k. The digits are those of the exact value, the
// point moved k places: the scaled value is never rounded twice. The value
// must be rounded at or right of its point (d + k >= 0), to at most 60
// places; a field beyond that is asterisks (layouts reject it when built).
void fixed(char* field, int width, int digits, double value, int scale = 0);
bool fixed_takes_scale(int digits, int scale);

// 1PGw.dEe, the real field of list-directed records.
void general(char* field, int width, int digits, int exponent_digits, double value);

}  // namespace korva::edit
