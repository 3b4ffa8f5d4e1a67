#include "textio/row_splitter.h"

#include "base/failure.h"

namespace korva {

RowSplitter::RowSplitter(bool threaded) : worker_(threaded) {
    if (threaded) buffer_ = std::make_unique_for_overwrite<char[]>(2 * kCapacity);  // pages are touched as rows need them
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
}

RowSplitter& RowSplitter::unthreaded() {
    static RowSplitter rows(false);
    return rows;
}

void RowSplitter::work(void* splitter) noexcept {
    auto& self = *static_cast<RowSplitter*>(splitter);
    self.block_ = RecordBlock(self.buffer_.get() + self.job_.at, self.job_.end - self.job_.at);
    self.job_.run(self.job_, self.block_);
}

void RowSplitter::start(const Job& job) {
    worker_.settle();  // the worker reads job_
    job_ = job;
    worker_.hand(work, this);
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
    worker_.settle();
    return block_;
}

}  // namespace korva
