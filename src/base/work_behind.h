// One job at a time done on a thread of its own while the caller goes on:
// the worker's share of a run of rows, the writing of a step while the next
// is formatted. A job does not throw; what it comes to it leaves in its
// context, for the caller to read once it has waited. With one core (or
// `threaded` false) each job is done when it is handed, on the caller's
// thread: the same order, one job at a time.
#pragma once

#include <semaphore>
#include <thread>

namespace korva {

class WorkBehind {
public:
    using Job = void (*)(void* context) noexcept;

    explicit WorkBehind(bool threaded = std::thread::hardware_concurrency() > 1);
    WorkBehind(const WorkBehind&) = delete;
    WorkBehind& operator=(const WorkBehind&) = delete;
    // Waits for the job in flight.
    ~WorkBehind();

    // Waits for the job before, then starts job(context), which must not
    // touch what the caller changes meanwhile.
    void hand(Job job, void* context);
    // Waits for the job in flight, if any.
    void settle();

private:
    void work();

    Job job_ = nullptr;
    void* context_ = nullptr;
    bool in_flight_ = false;  // the caller's: a job handed and not waited for
    bool stopping_ = false;
    std::binary_semaphore job_ready_{0};
    std::binary_semaphore job_done_{0};
    std::thread worker_;
};

}  // namespace korva
