#include "base/work_behind.h"

namespace korva {

WorkBehind::WorkBehind(bool threaded) {
    if (threaded) worker_ = std::thread([this] { work(); });
}

WorkBehind::~WorkBehind() {
    if (!worker_.joinable()) return;
    if (in_flight_) job_done_.acquire();
    stopping_ = true;
    job_ready_.release();
    worker_.join();
}

void WorkBehind::hand(Job job, void* context) {
    settle();
    job_ = job;
    context_ = context;
    if (!worker_.joinable()) {
        run_job();
        settle();
        return;
    }
    in_flight_ = true;
    job_ready_.release();
}

void WorkBehind::settle() {
    if (in_flight_) {
        job_done_.acquire();
        in_flight_ = false;
    }
    if (failure_) std::rethrow_exception(failure_);
}

void WorkBehind::run_job() noexcept {
    try {
        job_(context_);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void WorkBehind::work() {
    for (;;) {
        job_ready_.acquire();
        if (stopping_) return;
        run_job();
        job_done_.release();
    }
}

}  // namespace korva
