// The one exception type of the program: a fatal run-time failure.
// It carries the failure text (for example "end-of-file during read"), the
// file it concerns and an optional detail; the front end reports it as one
// line on standard error and exits, after every output stream has been
// flushed by its destructor as a last effort.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/program.h"

namespace korva {

// Control characters of a name or an answer, shown as \xNN: the report goes
// to a terminal, where an escape sequence would act instead of being read.
inline std::string shown(std::string_view raw) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

class Failure : public std::exception {
public:
    Failure(std::string_view text, std::string_view file, std::string_view detail = {})
        : text_(text), file_(file) {
        line_ = program_line(text_);
        if (!file_.empty()) line_ += ": " + shown(file_);
        if (!detail.empty()) {
            line_ += " (";
            line_ += shown(detail);
            line_ += ')';
        }
    }

    const char* what() const noexcept override { return line_.c_str(); }
    // The report without the program's name in front, to quote it in
    // another message.
    std::string_view report() const noexcept {
        return std::string_view(line_).substr(kProgramName.size() + kLineSeparator.size());
    }
    const std::string& text() const noexcept { return text_; }
    const std::string& file() const noexcept { return file_; }

private:
    std::string text_;
    std::string file_;
    std::string line_;
};

}  // namespace korva
