// Numbers for people and for the files that other programs read (JSON, CSV,
// the VTK collection): the shortest digits that read back as the same double,
// in plain decimal notation where that stays readable.
#pragma once

#include <cstddef>
#include <string>

namespace korva {

// Room that any double's text fits in, with space to spare.
inline constexpr std::size_t kPlainNumberRoom = 32;

// Writes `value` at `out` (kPlainNumberRoom bytes at least) and returns the
// end: plain decimal for 1e-7 <= |value| < 1e21 and for zero ("896400",
// "0.0001"), exponent notation outside that range ("1e+21", "1e-08"), as
// JSON writers print. "nan", "inf" and "-inf" for the special values.
char* write_plain_number(char* out, double value);

std::string plain_number(double value);

}  // namespace korva
