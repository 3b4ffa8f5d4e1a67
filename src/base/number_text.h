// The one grammar of numbers typed by people: on the command line (step
// numbers, --every, --size, --range) and in the tables of places they write.
// Blanks (spaces and tabs) around a number are allowed; nothing else is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korva {

// `text` without the blanks (spaces and tabs) around it.
std::string_view without_blanks(std::string_view text);

// A whole number of decimal digits, without a sign, up to INT32_MAX.
std::optional<std::int32_t> read_whole_number(std::string_view text);

// A finite decimal number ("12", "-0.5", "+3", "1.5e3"); no "nan" or "inf",
// no hexadecimal, no value beyond a double's range.
std::optional<double> read_real_number(std::string_view text);

// Two numbers with `separator` between them ("1200x800", "0:10"), each read
// by `read`.
template <class Number>
bool read_number_pair(std::string_view text, char separator, std::optional<Number> (*read)(std::string_view),
                      Number& first, Number& second) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    const std::optional<Number> a = read(text.substr(0, at));
    const std::optional<Number> b = read(text.substr(at + 1));
    if (!a || !b) return false;
    first = *a;
    second = *b;
    return true;
}

}  // namespace korva
