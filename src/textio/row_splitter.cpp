#include "textio/row_splitter.h"

#include <algorithm>
#include <cstring>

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

void RowSplitter::work(void* splitter) noexcept { static_cast<RowSplitter*>(splitter)->take_chunks(); }

void RowSplitter::start(const Job& job) {
    worker_.settle();  // the worker reads job_ and the counts
    job_ = job;
    next_chunk_.store(0, std::memory_order_relaxed);
    chunks_done_.store(0, std::memory_order_relaxed);
    worker_.hand(work, this);
}

void RowSplitter::take_chunks() noexcept {
    for (int c = next_chunk_.fetch_add(1, std::memory_order_relaxed); c < job_.chunks;
         c = next_chunk_.fetch_add(1, std::memory_order_relaxed)) {
        const std::int32_t from = c * job_.chunk_rows;
        const std::int32_t to = std::min(from + job_.chunk_rows, job_.count);
        RecordBlock block(job_.block + static_cast<std::size_t>(c) * job_.chunk_bytes, job_.chunk_bytes);
        job_.run(job_, from, to, block);
        chunk_used_[static_cast<std::size_t>(c)] = block.size();
        if (chunks_done_.fetch_add(1, std::memory_order_release) + 1 == job_.chunks) chunks_done_.notify_one();
    }
}

std::span<const char> RowSplitter::finish() {
    // Not the end of the worker's job: only of the chunks it took. A worker
    // that has not yet woken takes none, and the next start() waits for it.
    for (int done = chunks_done_.load(std::memory_order_acquire); done != job_.chunks;
         done = chunks_done_.load(std::memory_order_acquire)) {
        chunks_done_.wait(done, std::memory_order_acquire);
    }
    char* end = job_.block;
    for (std::size_t c = 0; c < static_cast<std::size_t>(job_.chunks); ++c) {
        const char* chunk = job_.block + c * job_.chunk_bytes;
        if (chunk != end) std::memmove(end, chunk, chunk_used_[c]);
        end += chunk_used_[c];
    }
    return {job_.block, end};
}

void RowSplitter::make_room(const TextStream& out, std::size_t bytes) {
    if (holder_ != nullptr && (holder_ != &out || held_end_ + bytes > kCapacity)) holder_->flush();
}

void RowSplitter::sending(TextStream& by) {
    released();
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

}  // namespace korva
