/*
 * Runs jobs on one worker thread, or directly in hand when there is none; two binary semaphores
 * order the accesses to the shared fields, which therefore need no lock.
 */
#include "base/work_behind.h"

namespace korva {

WorkBehind::WorkBehind(bool threaded) {
    if (threaded) worker_ = std::thread([this] { work(); });
}

WorkBehind::~WorkBehind() {
    if (!worker_.joinable()) return;
    settle();
    stopping_ = true;
    job_ready_.release();
    worker_.join();
}

void WorkBehind::hand(Job job, void* context) {
    settle();
    if (!worker_.joinable()) {
        job(context);
        return;
    }
    job_ = job;
    context_ = context;
    in_flight_ = true;
    job_ready_.release();
}

void WorkBehind::settle() {
    // A second wait for the same job would block forever.
    if (!in_flight_) return;
    job_done_.acquire();
    in_flight_ = false;
}

void WorkBehind::work() {
    for (;;) {
        job_ready_.acquire();
        if (stopping_) return;
        job_(context_);
        job_done_.release();
    }
}

}  // namespace korva
