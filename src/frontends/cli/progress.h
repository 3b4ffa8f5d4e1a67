// What a command-line conversion tells on standard error: a progress line
// kept up to date in place while it runs (only on a terminal), and the step
// numbers and times it wrote, for the summary.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "model/result_reader.h"

#include "conversion/conversion.h"
#include "frontends/cli/step_numbers.h"

namespace korva::cli {

class Progress final : public StepObserver {
public:
    // `reader`: the file being read, whose position and size give the share
    // read; it must outlive the progress. `following`: the file still grows,
    // so the line tells the steps so far and how long it has waited.
    Progress(bool show_line, const ResultReader& reader, bool following = false);
    // A progress begun before the file is open (a following waits for it):
    // reading() names the file before the first group.
    Progress(bool show_line, bool following);
    ~Progress() override;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void group_read(const Step& step, std::int32_t NSTEP, bool written) override;
    void held_group_written(const Step& step, std::int32_t NSTEP) override;
    void caught_up(Awaited what) override;
    // The file now open, for a progress begun without it.
    void reading(const ResultReader& reader) { reader_ = &reader; }
    // Takes the progress line off the terminal.
    void clear();

    const StepNumbers& held() const { return held_; }       // every group read
    const StepNumbers& written() const { return written_; }
    double first_time() const { return first_time_; }
    double last_time() const { return last_time_; }

private:
    void add_written(const Step& step);
    void show_following(const std::string& state);

    bool show_line_;
    bool following_;
    std::int32_t last_step_ = 0;  // the last group read, written or not
    double last_step_time_ = 0.0;
    const ResultReader* reader_;
    std::chrono::steady_clock::time_point start_;
    bool line_shown_ = false;
    std::chrono::steady_clock::time_point next_update_{};
    StepNumbers held_;
    StepNumbers written_;
    double first_time_ = 0.0;
    double last_time_ = 0.0;
};

// "45%": the share of the file read, rounded down (100% only at the end).
std::string share_text(std::int64_t read, std::int64_t size);
// "about 40 s left", "about 3 min left", "about 2 h left", estimated from the
// time so far; "" while too little is read or too little time has passed for
// an estimate worth showing.
std::string time_left_text(double share, double seconds);

}  // namespace korva::cli
