/*
 * Records which steps were read and written as the conversion reports them, and redraws one status
 * line on standard error. The records are kept even when no line is shown, because the summary
 * needs them. Each redraw returns to the start of the line and erases what is left of the previous
 * text; line_shown_ remembers whether there is something for clear() to remove.
 */
#include "frontends/cli/progress.h"

#include <ctime>

#include "base/plain_number.h"
#include "base/write_all.h"

namespace korva::cli {

namespace {

// Limits group_read to about ten redraws a second, however fast the groups come.
constexpr auto kUpdateEvery = std::chrono::milliseconds(100);

// An estimate needs this much behind it to be worth showing.
constexpr double kEstimateAfterSeconds = 2.0;
// Both limits must be reached, the time and the share.
constexpr double kEstimateAfterShare = 0.01;

// Standard error is where failures go: one it cannot take has nowhere else.
void write_err(const std::string& text) { write_all(2, text); }

}  // namespace

// Multiplies before dividing, as whole-number division would otherwise give 0 until the end: 299
// of 300 gives 99%. An empty file counts as fully read.
std::string share_text(std::int64_t read, std::int64_t size) {
    const std::int64_t percent = size > 0 ? read * 100 / size : 100;
    return std::to_string(percent) + "%";
}

// Assumes the rest goes at the pace so far: 20 s for a share of 0.25 leaves 20 * 0.75 / 0.25 = 60
// s.
std::string time_left_text(double share, double seconds) {
    if (share < kEstimateAfterShare || seconds < kEstimateAfterSeconds || share >= 1.0) return {};
    const double left = seconds * (1.0 - share) / share;
    const auto about = [](double value, std::string_view unit) {
        std::string text = "about ";
        text += std::to_string(static_cast<std::int64_t>(value + 0.5));
        text += unit;
        return text;
    };
    // Changing units at 90 rather than 60 avoids a coarse "about 1 min": 90 s is 1.5 min, rounded
    // to 2. Hours begin at 90 min in the same way.
    if (left < 90.0) return about(left, " s left");
    if (left < 90.0 * 60.0) return about(left / 60.0, " min left");
    return about(left / 3600.0, " h left");
}


Progress::Progress(bool show_line, const ResultReader& reader, bool following)
    : show_line_(show_line), following_(following), reader_(&reader), start_(std::chrono::steady_clock::now()) {}

// Until reading() is called the reader is null, and group_read then draws the line without a
// share.
Progress::Progress(bool show_line, bool following)
    : show_line_(show_line), following_(following), reader_(nullptr), start_(std::chrono::steady_clock::now()) {}

// Also takes the line off when an exception unwinds the run, so that the error message does not
// land on it.
Progress::~Progress() { clear(); }

// The count must be tested before the step is added, or first_time_ would never be set.
void Progress::add_written(const Step& step) {
    if (written_.count() == 0) first_time_ = step.TIME;
    last_time_ = step.TIME;
    written_.add(step.ISTEP);
}

// Adds to the written steps only; the steps read are recorded in group_read.
void Progress::held_group_written(const Step& step, std::int32_t) { add_written(step); }

// The records come before the early returns, so neither a hidden line nor a skipped redraw loses a
// step.
void Progress::group_read(const Step& step, std::int32_t NSTEP, bool written) {
    held_.add(step.ISTEP);
    if (written) add_written(step);
    last_step_ = step.ISTEP;
    last_step_time_ = step.TIME;
    if (!show_line_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_update_) return;
    next_update_ = now + kUpdateEvery;
    if (following_ || reader_ == nullptr) return show_following("converting");
    const double size = static_cast<double>(reader_->size());
    // An empty file gets the share 1, which avoids a division by zero and yields no estimate.
    const double share = size > 0.0 ? static_cast<double>(reader_->position()) / size : 1.0;
    const std::string left = time_left_text(share, std::chrono::duration<double>(now - start_).count());
    std::string line = "\r";
    line += share_text(reader_->position(), reader_->size());
    line += "  group " + std::to_string(NSTEP) + "  step " + std::to_string(step.ISTEP);
    line += "  TIME " + plain_number(step.TIME) + "  written " + std::to_string(written_.count());
    if (!left.empty()) line += "  " + left;
    write_err(line + "\x1b[K");
    line_shown_ = true;
}

// "waiting since 14:02:11", and before the steps what is waited for.
void Progress::caught_up(Awaited what) {
    // Not held back by next_update_, so the waiting state shows even straight after a group was
    // drawn.
    if (!show_line_) return;
    const std::time_t now = std::time(nullptr);
    char since[16];
    std::tm local{};
    std::strftime(since, sizeof since, "%H:%M:%S", ::localtime_r(&now, &local));
    const char* state = what == Awaited::File       ? "waiting for the result file to appear since "
                        : what == Awaited::MeshPart ? "waiting for the mesh part since "
                                                    : "waiting since ";
    show_following(state + std::string(since));
}

// "following  written 12  step 40  TIME 3.5  waiting since 14:02:11".
void Progress::show_following(const std::string& state) {
    std::string line = "\rfollowing  written " + std::to_string(written_.count());
    // Before the first group the last step and time are only initial zeros, so they are left out.
    if (held_.count() > 0) line += "  step " + std::to_string(last_step_) + "  TIME " + plain_number(last_step_time_);
    line += "  " + state;
    write_err(line + "\x1b[K");
    line_shown_ = true;
}

void Progress::clear() {
    // Writes nothing when no line is up, so escape codes stay out of redirected output and a
    // second call, as from the destructor, does no harm.
    if (!line_shown_) return;
    write_err("\r\x1b[K");
    line_shown_ = false;
}

}  // namespace korva::cli
