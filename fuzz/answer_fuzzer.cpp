// The console answer parser. One input is parsed as one line and checked
// against what the answer rules say of it; the same bytes are then read as
// console lines through read_answer.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "frontends/dialogue/answers.h"
#include "frontends/dialogue/line_reader.h"
#include "memory_file.h"

namespace {

using korva::ParsedAnswer;

int lines_fd = -1;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

void check(bool ok) {
    if (!ok) std::abort();
}

// The value ends at a blank, a tab, a comma, a slash or the end of the line.
std::string_view first_token(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && is_blank(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !is_blank(line[end]) && line[end] != ',' && line[end] != '/') ++end;
    return line.substr(at, end - at);
}

std::size_t digits_at(std::string_view s, std::size_t at) {
    std::size_t n = 0;
    while (at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') ++n;
    return n;
}

bool is_number(std::string_view s) {
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    std::size_t mantissa = digits_at(s, k);
    k += mantissa;
    if (k < s.size() && s[k] == '.') {
        const std::size_t fraction = digits_at(s, k + 1);
        k += 1 + fraction;
        mantissa += fraction;
    }
    if (mantissa == 0) return false;
    if (k < s.size() && std::string_view("EeDdQq").find(s[k]) != std::string_view::npos) {
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        const std::size_t exponent = digits_at(s, k);
        if (exponent == 0) return false;
        k += exponent;
    }
    return k == s.size();
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void check_parse(std::string_view line) {
    const ParsedAnswer answer = korva::parse_answer(line);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        check(answer.kind == ParsedAnswer::Kind::Blank);
        return;
    }
    check(answer.kind != ParsedAnswer::Kind::Blank);
    if (line[first] == ',' || line[first] == '/') {
        check(answer.kind == ParsedAnswer::Kind::KeepPrevious);
        return;
    }
    check(answer.kind != ParsedAnswer::Kind::KeepPrevious);

    // A number is [sign] digits [. digits] [E|D|Q [sign] digits] with at
    // least one mantissa digit; it is a value when it lies in the 32-bit
    // range after truncation toward zero, and anything else is an error.
    const std::string_view token = first_token(line);
    if (!is_number(token)) {
        check(answer.kind == ParsedAnswer::Kind::SyntaxError);
        return;
    }
    std::string text(token);
    for (char& c : text) {
        if (c == 'D' || c == 'd' || c == 'Q' || c == 'q') c = 'e';
    }
    const double real = std::strtod(text.c_str(), nullptr);
    const double whole = std::trunc(real);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
        check(answer.kind == ParsedAnswer::Kind::SyntaxError);
        return;
    }
    check(answer.kind == ParsedAnswer::Kind::Value);
    std::string_view unsigned_part = token;
    const bool negative = token.front() == '-';
    if (token.front() == '+' || token.front() == '-') unsigned_part.remove_prefix(1);
    if (all_digits(unsigned_part)) {
        // An integer answer is exact.
        std::int64_t expected = 0;
        std::size_t k = 0;
        while (k + 1 < unsigned_part.size() && unsigned_part[k] == '0') ++k;  // leading zeros
        check(unsigned_part.size() - k <= 10);
        std::from_chars(unsigned_part.data() + k, unsigned_part.data() + unsigned_part.size(), expected);
        check(answer.value == (negative ? -expected : expected));
    } else {
        check(answer.value == static_cast<std::int32_t>(whole));
    }
}

void read_as_console(const std::uint8_t* data, std::size_t size) {
    korva::fuzz::refill(lines_fd, data, size);
    korva::LineReader input(lines_fd, "answers");
    std::int32_t previous = 7;
    try {
        for (;;) previous = korva::read_answer(input, previous, "the fuzzed question");
    } catch (const korva::Failure& failure) {
        check(failure.text() == "end-of-file during read" || failure.text() == "list-directed I/O syntax error");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lines_fd = korva::fuzz::make_memory_file("answers");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // One console line never holds a line end.
    check_parse(bytes.substr(0, bytes.find('\n')));
    read_as_console(data, size);
    return 0;
}
