#include "base/plain_number.h"

#include <charconv>
#include <cmath>

namespace korva {

namespace {

bool reads_well_plain(double value) {
    const double magnitude = std::fabs(value);
    return magnitude == 0.0 || (magnitude >= 1e-7 && magnitude < 1e21);
}

}  // namespace

char* write_plain_number(char* out, double value) {
    // Without a precision, to_chars gives the shortest text that round-trips
    // in the notation asked for.
    const auto notation = std::isfinite(value) && reads_well_plain(value) ? std::chars_format::fixed
                                                                          : std::chars_format::scientific;
    return std::to_chars(out, out + kPlainNumberRoom, value, notation).ptr;
}

std::string plain_number(double value) {
    char text[kPlainNumberRoom];
    return std::string(text, write_plain_number(text, value));
}

}  // namespace korva
