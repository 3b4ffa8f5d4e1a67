// The rows of a long run of records (the node rows of a step) formatted on
// two cores: this thread formats the first half straight into the stream, a
// worker thread the second half into a buffer of its own, which follows the
// first half into the stream. The records come out in order, whatever the
// timing; with one core (or a short run) every row is formatted here.
//
// The worker is started once, with the splitter, and its buffer is reserved
// then: nothing is allocated per step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <thread>
#include <type_traits>

#include "textio/text_stream.h"

namespace korva {

class RowSplitter {
public:
    // `threaded` false: every row on the calling thread.
    explicit RowSplitter(bool threaded = std::thread::hardware_concurrency() > 1);
    RowSplitter(const RowSplitter&) = delete;
    RowSplitter& operator=(const RowSplitter&) = delete;
    ~RowSplitter();

    // A splitter without a worker, for callers that write one step alone.
    static RowSplitter& unthreaded();

    // Rows 0..count-1 as records of `out`, in order. format_row(k, at) writes
    // the characters of row k at `at` (room for MaxLength) and returns how
    // many it wrote; it must only read shared data.
    template <std::size_t MaxLength, class FormatRow>
    void write_rows(TextStream& out, std::int32_t count, const FormatRow& format_row);

private:
    static constexpr std::size_t kCapacity = 2 * 1024 * 1024;
    static constexpr std::int32_t kFewestSplit = 64;

    struct Job {
        void (*run)(const Job&, char* buffer, std::size_t& used);
        const void* format_row;
        std::int32_t from;
        std::int32_t to;
    };

    template <std::size_t MaxLength, class FormatRow>
    static void run_rows(const Job& job, char* buffer, std::size_t& used);

    void work();
    void start(const Job& job);
    void wait();

    char* buffer() const { return buffer_.get(); }

    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    Job job_{};
    bool stopping_ = false;
    std::binary_semaphore job_ready_{0};
    std::binary_semaphore job_done_{0};
    std::thread worker_;
};

template <std::size_t MaxLength, class FormatRow>
void RowSplitter::run_rows(const Job& job, char* buffer, std::size_t& used) {
    const auto& format_row = *static_cast<const FormatRow*>(job.format_row);
    for (std::int32_t k = job.from; k < job.to; ++k) {
        char* at = buffer + used;
        const std::size_t n = static_cast<std::size_t>(format_row(k, at));
        at[n] = '\r';
        at[n + 1] = '\n';
        used += n + 2;
    }
}

template <std::size_t MaxLength, class FormatRow>
void RowSplitter::write_rows(TextStream& out, std::int32_t count, const FormatRow& format_row) {
    static_assert(std::is_object_v<FormatRow>, "format_row is a function object (a lambda)");
    const std::int32_t half = count / 2;
    const bool split = worker_.joinable() && count >= kFewestSplit &&
                       static_cast<std::size_t>(count - half) * (MaxLength + 2) <= kCapacity;
    const std::int32_t here = split ? half : count;
    if (split) start({&run_rows<MaxLength, FormatRow>, &format_row, half, count});
    try {
        for (std::int32_t k = 0; k < here; ++k) {
            char* at = out.begin_record(MaxLength);
            out.end_record(static_cast<std::size_t>(format_row(k, at)));
        }
    } catch (...) {
        if (split) wait();  // the worker still reads the caller's data
        throw;
    }
    if (split) {
        wait();
        out.write_records(buffer(), used_);
    }
}

}  // namespace korva
