/*
 * Reads console answers after the rules of Fortran's list-directed input. parse_answer judges one
 * line by itself and checks the form of the whole token before integer_value or real_value
 * converts it, so these two are left with the conversion and the range. read_answer repeats this
 * over the lines of a LineReader until one settles the question. File names are not parsed at all:
 * a line is cut or padded to 20 characters.
 */
#include "frontends/dialogue/answers.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/failure.h"

namespace korva {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q'; }

constexpr ParsedAnswer kSyntaxError{ParsedAnswer::Kind::SyntaxError, 0};

// Digits of an integer answer: exact, and a syntax error beyond 32 bits.
ParsedAnswer integer_value(bool negative, std::string_view digits) {
    std::int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the 64-bit magnitude cannot overflow however long the answer
        // is. 2147483648 itself passes here because its negative is a valid 32-bit value.
        if (magnitude > 2147483648LL) return kSyntaxError;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Refuses the one magnitude the loop let through when it has no minus sign.
    if (value > INT32_MAX) return kSyntaxError;
    return {ParsedAnswer::Kind::Value, static_cast<std::int32_t>(value)};
}

// A real answer (point or exponent) truncated toward zero. The token is
// already known to be a number; strtod (the program keeps the C locale)
// gives 0 for a value too small for a double, such as 1E-400, and infinity
// for one too large, which the range test below refuses.
ParsedAnswer real_value(std::string_view token) {
    std::string text(token);
    for (char& c : text) {
        // strtod does not know the exponent letters D and Q: "1D3" becomes "1e3" and gives 1000.
        if (is_exponent_letter(c)) c = 'e';
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return kSyntaxError;
    const double whole = std::trunc(value);
    // Tested after truncation, so 2147483647.9 is still accepted as 2147483647. The negated form
    // would refuse a NaN as well.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return kSyntaxError;
    return {ParsedAnswer::Kind::Value, static_cast<std::int32_t>(whole)};
}

}  // namespace

ParsedAnswer parse_answer(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && is_blank(line[at])) ++at;
    // The default ParsedAnswer is Blank.
    if (at == line.size()) return {};
    if (line[at] == ',' || line[at] == '/') return {ParsedAnswer::Kind::KeepPrevious, 0};

    std::size_t end = at;
    while (end < line.size() && !ends_value(line[end])) ++end;
    // Never empty, as line[at] is neither a blank nor a terminator, so token[0] below is valid.
    // What follows the terminator is ignored: "12, 7" gives 12.
    const std::string_view token = line.substr(at, end - at);

    // [sign] digits [. digits] [letter [sign] digits], at least one mantissa digit.
    std::size_t k = 0;
    const bool negative = token[k] == '-';
    if (token[k] == '+' || token[k] == '-') ++k;
    const std::size_t int_start = k;
    while (k < token.size() && is_digit(token[k])) ++k;
    const std::size_t int_digits = k - int_start;
    bool real = false;
    std::size_t fraction_digits = 0;
    if (k < token.size() && token[k] == '.') {
        real = true;
        ++k;
        while (k < token.size() && is_digit(token[k])) ++k, ++fraction_digits;
    }
    // Lets "5." and ".5" through but refuses a lone "+" or ".".
    if (int_digits + fraction_digits == 0) return kSyntaxError;
    if (k < token.size() && is_exponent_letter(token[k])) {
        real = true;
        ++k;
        if (k < token.size() && (token[k] == '+' || token[k] == '-')) ++k;
        const std::size_t exponent_start = k;
        while (k < token.size() && is_digit(token[k])) ++k;
        // An exponent letter needs digits: "1E" and "1E+" are errors.
        if (k == exponent_start) return kSyntaxError;
    }
    // Leftover characters spoil the token: in "12abc" the scan stops at 2 of 5.
    if (k != token.size()) return kSyntaxError;
    if (real) return real_value(token);
    // The sign goes separately because integer_value takes each character for a digit.
    return integer_value(negative, token.substr(int_start, int_digits));
}

std::int32_t read_answer(LineReader& input, std::int32_t previous, std::string_view question) {
    for (;;) {
        const std::optional<std::string_view> line = input.next_line();
        if (!line) throw Failure("end-of-file during read", input.name(), std::string("answer to ") + std::string(question));
        const ParsedAnswer answer = parse_answer(*line);
        switch (answer.kind) {
            // Goes on with the outer loop and so to the next line.
            case ParsedAnswer::Kind::Blank: continue;
            case ParsedAnswer::Kind::KeepPrevious: return previous;
            case ParsedAnswer::Kind::Value: return answer.value;
            // Leaves the switch alone and reaches the throw below it.
            case ParsedAnswer::Kind::SyntaxError: break;
        }
        std::string detail = "answer to " + std::string(question) + ": \"";
        // Quotes at most 40 characters, which keeps the message short for a long line.
        detail += line->substr(0, 40);
        detail += '"';
        throw Failure("list-directed I/O syntax error", input.name(), detail);
    }
}

FileName file_name_from_line(std::string_view line) {
    FileName name;
    name.fill(' ');
    // Copies at most 20 characters and no terminating zero. A shorter line keeps the blanks filled
    // in above, so the fill must come first.
    line.copy(name.data(), name.size());
    return name;
}

std::string_view trimmed(const FileName& name) {
    std::string_view s(name.data(), name.size());
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

FileName read_file_name(LineReader& input, std::string_view question) {
    const std::optional<std::string_view> line = input.next_line();
    if (!line) throw Failure("end-of-file during read", input.name(), question);
    return file_name_from_line(*line);
}

}  // namespace korva
