// Whole lines from a descriptor, and the 20-character file names made of
// them. The lines read must be those of a plain split of the input: at LF,
// without one CR before it, a last line without LF kept, an overlong line
// cut to its first LineReader::kLineMax bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "frontends/dialogue/answers.h"
#include "frontends/dialogue/line_reader.h"
#include "memory_file.h"

namespace {

int lines_fd = -1;

void check(bool ok) {
    if (!ok) std::abort();
}

// The next line of `rest` by the line rules, or nullopt at its end.
std::optional<std::string_view> expected_line(std::string_view& rest) {
    if (rest.empty()) return std::nullopt;
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (line.size() >= korva::LineReader::kLineMax) return line.substr(0, korva::LineReader::kLineMax);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void check_file_name(std::string_view line) {
    const korva::FileName name = korva::file_name_from_line(line);
    for (std::size_t k = 0; k < name.size(); ++k) check(name[k] == (k < line.size() ? line[k] : ' '));
    const std::string_view trimmed = korva::trimmed(name);
    check(trimmed.size() <= name.size());
    if (!trimmed.empty()) check(trimmed.front() != ' ' && trimmed.back() != ' ');
    check(std::string_view(name.data(), name.size()).find(trimmed) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lines_fd = korva::fuzz::make_memory_file("lines");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korva::fuzz::refill(lines_fd, data, size);
    korva::LineReader reader(lines_fd, "lines");
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const std::optional<std::string_view> line = reader.next_line();
        const std::optional<std::string_view> expected = expected_line(rest);
        check(line.has_value() == expected.has_value());
        if (!line) break;
        check(*line == *expected);
        check_file_name(*line);
    }
    // The end stays the end.
    check(!reader.next_line().has_value());
    return 0;
}
