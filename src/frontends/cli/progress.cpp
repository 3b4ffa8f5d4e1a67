#include "frontends/cli/progress.h"

#include <unistd.h>

#include <charconv>

namespace korva::cli {

namespace {

constexpr auto kUpdateEvery = std::chrono::milliseconds(100);

void write_err(const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(2, rest.data(), rest.size());
        if (n <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string shortest(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void tell(const std::string& line) { write_err(line + "\n"); }

Progress::Progress(bool show_line) : show_line_(show_line) {}

Progress::~Progress() { clear(); }

void Progress::group_read(const Step& step, std::int32_t NSTEP, bool written) {
    held_.add(step.ISTEP);
    if (written) {
        if (written_.count() == 0) first_time_ = step.TIME;
        last_time_ = step.TIME;
        written_.add(step.ISTEP);
    }
    if (!show_line_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_update_) return;
    next_update_ = now + kUpdateEvery;
    write_err("\rgroup " + std::to_string(NSTEP) + "  step " + std::to_string(step.ISTEP) + "  TIME " +
              shortest(step.TIME) + "  written " + std::to_string(written_.count()) + "\x1b[K");
    line_shown_ = true;
}

void Progress::clear() {
    if (!line_shown_) return;
    write_err("\r\x1b[K");
    line_shown_ = false;
}

}  // namespace korva::cli
