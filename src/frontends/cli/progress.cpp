#include "frontends/cli/progress.h"

#include "base/program.h"
#include "base/write_all.h"

namespace korva::cli {

namespace {

constexpr auto kUpdateEvery = std::chrono::milliseconds(100);

// Standard error is where failures go: one it cannot take has nowhere else.
void write_err(const std::string& text) { write_all(2, text); }

}  // namespace

void tell(const std::string& line) { write_err(program_line(line) + "\n"); }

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
