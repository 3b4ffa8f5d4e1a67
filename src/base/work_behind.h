// One job at a time done on a thread of its own while the caller goes on:
// the writing of a step while the next step is worked out. A job may throw;
// the caller learns it at its next hand-off or settle(), which first wait
// for the job before. After a failed job no other job starts, and every
// later hand-off and settle() throws the same failure again. With one core
// (or `threaded` false) each job is done when it is handed, on the caller's
// thread: the same order and the same failures, one at a time.
#pragma once

#include <exception>
#include <semaphore>
#include <thread>

namespace korva {

class WorkBehind {
public:
    using Job = void (*)(void* context);

    explicit WorkBehind(bool threaded = std::thread::hardware_concurrency() > 1);
    WorkBehind(const WorkBehind&) = delete;
    WorkBehind& operator=(const WorkBehind&) = delete;
    // Waits for the job in flight. What it throws is dropped: a caller that
    // reports success has settled first.
    ~WorkBehind();

    // Waits for the job before (throwing its failure), then starts
    // job(context), which must not touch what the caller changes meanwhile.
    void hand(Job job, void* context);
    // Waits for the job in flight; throws its failure (or an earlier one).
    void settle();

private:
    void work();
    void run_job() noexcept;

    Job job_ = nullptr;
    void* context_ = nullptr;
    bool in_flight_ = false;  // the caller's: a job handed and not waited for
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::binary_semaphore job_ready_{0};
    std::binary_semaphore job_done_{0};
    std::thread worker_;
};

}  // namespace korva
