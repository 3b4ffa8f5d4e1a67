// The one exception type of the program: a fatal run-time failure.
// It carries the failure text (for example "end-of-file during read"), the
// file it concerns and an optional detail; main() reports it as one line on
// standard error and exits, so that every stream is flushed by its destructor.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace korva {

class Failure : public std::exception {
public:
    Failure(std::string_view text, std::string_view file, std::string_view detail = {})
        : text_(text), file_(file) {
        line_ = "korvaconv: " + text_;
        if (!file_.empty()) line_ += ": " + file_;
        if (!detail.empty()) {
            line_ += " (";
            line_ += detail;
            line_ += ')';
        }
    }

    const char* what() const noexcept override { return line_.c_str(); }
    const std::string& text() const noexcept { return text_; }
    const std::string& file() const noexcept { return file_; }

private:
    std::string text_;
    std::string file_;
    std::string line_;
};

}  // namespace korva
