/*
 * Reads typed numbers by trimming blanks and then requiring from_chars to use up the whole
 * remaining text.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>

namespace korva {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view without_blanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> read_whole_number(std::string_view text) {
    text = without_blanks(text);
    // from_chars would accept a minus for a signed type, so "-5" is turned away here.
    if (text.empty() || !is_digit(text.front())) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops early at the x, and 2147483648 is out of range; both give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> read_real_number(std::string_view text) {
    text = without_blanks(text);
    // from_chars takes a leading minus only; people write a plus too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    // Keeps out "nan" and "inf", which from_chars would read. "-inf" passes this test and is
    // stopped by isfinite below.
    if (text.empty() || !(is_digit(text.front()) || text.front() == '-' || text.front() == '.')) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace korva
