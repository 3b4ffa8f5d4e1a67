#include "textio/row_splitter.h"

#include "base/failure.h"

namespace korva {

RowSplitter::RowSplitter(bool threaded) {
    if (!threaded) return;
    buffer_ = std::make_unique_for_overwrite<char[]>(2 * kCapacity);  // pages are touched as rows need them
    worker_ = std::thread([this] { work(); });
}

RowSplitter::~RowSplitter() {
    // The stream stays failed and says so at its next flush or close.
    try {
        if (holder_ != nullptr) holder_->flush();
    } catch (...) {
    }
    try {
        if (sent_by_ != nullptr) sent_by_->settle();
    } catch (...) {
    }
    if (!worker_.joinable()) return;
    stopping_ = true;
    job_ready_.release();
    worker_.join();
}

RowSplitter& RowSplitter::unthreaded() {
    static RowSplitter rows(false);
    return rows;
}

void RowSplitter::work() {
    for (;;) {
        job_ready_.acquire();
        if (stopping_) return;
        block_ = RecordBlock(buffer_.get() + job_.at, job_.end - job_.at);
        job_.run(job_, block_);
        job_done_.release();
    }
}

void RowSplitter::start(const Job& job) {
    job_ = job;
    job_ready_.release();
}

void RowSplitter::make_room(const TextStream& out, std::size_t bytes) {
    if (holder_ != nullptr && (holder_ != &out || held_end_ + bytes > kCapacity)) holder_->flush();
}

void RowSplitter::sending(TextStream& by) {
    holder_ = nullptr;
    held_end_ = 0;
    room_ = 1 - room_;
    if (sent_by_ != nullptr && sent_by_ != &by) {
        try {
            sent_by_->settle();
        } catch (const Failure&) {
            // That stream stays failed and says so at its next flush or close.
        }
    }
    sent_by_ = &by;
}

const RecordBlock& RowSplitter::wait() {
    job_done_.acquire();
    return block_;
}

}  // namespace korva
