/*
 * Takes the digits from the scientific text of std::to_chars: 1250 at three digits prints as
 * 1.25e+03 and gives value 125, exponent 3.
 */
#include "textio/digits.h"

#include <charconv>
#include <cstdint>

namespace korva {

Digits significant_digits_reference(double magnitude, int significant) {
    Digits out{};
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    std::uint64_t value = 0;
    int n = 0;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p == '.') continue;
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        ++n;
    }
    out.value = value;
    out.count = n;
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus, so a plus is skipped.
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    out.exponent = exponent;
    return out;
}

}  // namespace korva
