// Captures the records one write call produces, through a real TextStream on
// a scratch file; layouts a test builds itself, parsed at run time by the
// same parser the products' layouts go through at compile time.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "textio/layout.h"
#include "textio/record.h"
#include "textio/text_stream.h"

namespace korva::testing {

// How a captured stream sends its flushes: at once, or from a thread of its
// own while the next records are written (TextStream::send_behind).
enum class Flushes { SentAtOnce, SentBehind };

template <class Write>
std::string capture(Write&& write, Flushes flushes = Flushes::SentAtOnce) {
    // One file per process: ctest runs tests in parallel processes.
    const auto path = std::filesystem::temp_directory_path() /
                      ("korva-record-capture-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    {
        TextStream out = open_output(path.string());
        if (flushes == Flushes::SentBehind) out.send_behind();
        write(out);
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

// A layout parsed at run time; a malformed one throws std::invalid_argument
// naming the offset. The text must outlive it (a string literal does).
class Format {
public:
    explicit Format(std::string_view text) : text_(text), run_(kMaxLayoutFields) {
        const ParsedLayout parsed = parse_layout(text, run_);
        if (parsed.error != LayoutError::none) {
            throw std::invalid_argument("bad layout " + std::string(text) + " at offset " +
                                        std::to_string(parsed.offset) + ": " + std::string(describe(parsed.error)));
        }
        run_.resize(parsed.count);
        reversion_ = parsed.reversion;
        has_data_ = parsed.has_data;
    }
    operator LayoutView() const { return {run_, reversion_, has_data_, text_}; }
    const std::vector<Field>& run() const { return run_; }

private:
    std::string_view text_;
    std::vector<Field> run_;
    std::size_t reversion_ = 0;
    bool has_data_ = false;
};

inline void write_formatted_values(TextStream& out, const Format& format, std::span<const Value> values) {
    write_values(out, format, values);
}

template <class... Values>
void write_formatted(TextStream& out, const Format& format, const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        write_values(out, format, {});
    } else {
        const Value list[] = {Value(values)...};
        write_values(out, format, list);
    }
}

}  // namespace korva::testing
