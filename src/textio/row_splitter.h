// The rows of a long run of records (the node rows of a step) formatted on
// two cores. The run is cut into chunks of rows, each with its own place in
// a block of the splitter's buffer; this thread and a worker thread each
// take the next chunk as soon as they are free, until none is left, so that
// neither waits long for the other, whichever of them the other threads of
// the process hold up. The
// stream then sends the block from where it lies (TextStream::hold_records).
// Blocks of successive runs follow each other in the buffer, so that a
// stream can hold the blocks of a whole step and send the step in one
// gathered write; the buffer starts over once the stream has sent them. It
// has two rooms: while a stream sends one room's blocks behind
// (send_behind), the next blocks go to the other. The records come out in
// order, whatever the timing; with one core (or a short run) every row is
// formatted here, straight into the stream.
//
// A product that wants the split holds a splitter and hands it to its row
// writers with the stream; the worker is started once, with the splitter,
// and its buffer is reserved then: nothing is allocated per step.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <type_traits>

#include "base/work_behind.h"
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

private:
    friend class TextStream;  // holds the block until it has sent it
    template <std::size_t RowBytes, class WriteRow>
    friend void write_rows(TextStream& out, RowSplitter& rows, std::int32_t count, const WriteRow& write_row);

    static constexpr std::size_t kCapacity = 2 * 1024 * 1024;
    static constexpr std::int32_t kFewestSplit = 64;
    // Small enough that the thread left with the last chunk keeps the other
    // waiting a few microseconds at most; few enough that taking one costs
    // nothing next to its rows.
    static constexpr int kMostChunks = 32;

    struct Job {
        void (*run)(const Job&, std::int32_t from, std::int32_t to, RecordBlock& block);
        const void* write_row;
        std::int32_t count;        // rows in the run
        std::int32_t chunk_rows;   // rows per chunk (the last may have fewer)
        int chunks;
        std::size_t chunk_bytes;   // the place of each chunk in the block
        char* block;               // where the first chunk goes, after the blocks held
    };

    // Rows from..to-1 into `block`: the one loop both threads run. Into a
    // local copy of the block, which the rows' character stores cannot
    // touch, so that it stays in registers instead of being read again
    // after each store; flattened, so that the row writer is inlined here.
    template <class WriteRow>
    [[gnu::flatten]] static void format_rows(const WriteRow& write_row, std::int32_t from, std::int32_t to,
                                             RecordBlock& block) {
        RecordBlock records = block;
        for (std::int32_t k = from; k < to; ++k) write_row(k, records);
        block = records;
    }

    template <class WriteRow>
    static void run_rows(const Job& job, std::int32_t from, std::int32_t to, RecordBlock& block) {
        format_rows(*static_cast<const WriteRow*>(job.write_row), from, to, block);
    }

    // The stream's buffer grows to hold the rows this thread formats at a
    // time when the run is not split; at most this many bytes of them.
    static constexpr std::size_t kMostAtOnce = 256 * 1024;

    bool can_split() const { return buffer_ != nullptr; }
    static void work(void* splitter) noexcept;
    // Hands the job to the worker; both threads then take its chunks.
    void start(const Job& job);
    // Formats chunks until none is left to take.
    void take_chunks() noexcept;
    // Waits for the chunks the worker took; the run's records, the chunks
    // closed up where rows left room at their ends.
    std::span<const char> finish();
    // Room for a block of `bytes` after the blocks held: when there is not,
    // the stream holding them sends them and the buffer starts over.
    // Blocks held by another stream are sent first: one stream holds them.
    void make_room(const TextStream& out, std::size_t bytes);
    // The stream has sent the blocks it held (or will not send them).
    void released() {
        holder_ = nullptr;
        held_end_ = 0;
    }
    // The stream sends the blocks it held behind: the next go to the other
    // room, once another stream has sent what it sends from there.
    void sending(TextStream& by);
    // ... and has sent them.
    void sent() { sent_by_ = nullptr; }
    char* room() const { return buffer_.get() + room_ * kCapacity; }
    char* after_held() const { return room() + held_end_; }

    std::unique_ptr<char[]> buffer_;
    Job job_{};
    std::atomic<int> next_chunk_{0};   // the next chunk to take
    std::atomic<int> chunks_done_{0};
    std::array<std::size_t, kMostChunks> chunk_used_{};  // the bytes of each chunk's records
    TextStream* holder_ = nullptr;   // the stream that holds blocks, if any
    std::size_t held_end_ = 0;       // where the blocks it holds end in the room
    std::size_t room_ = 0;           // the room new blocks go to: 0 or 1
    TextStream* sent_by_ = nullptr;  // the stream sending the other room's blocks, if any
    WorkBehind worker_;  // last, so that it ends first
};

// Rows 0..count-1 as records of `out`, in order. write_row(k, records)
// writes the records of row k (at most RowBytes bytes, record ends included)
// with records.begin_record and end_record; `records` is a block of the
// stream's buffer or of the splitter's, written by either thread, and
// write_row only reads shared data and does not throw.
template <std::size_t RowBytes, class WriteRow>
void write_rows(TextStream& out, RowSplitter& rows, std::int32_t count, const WriteRow& write_row) {
    static_assert(std::is_object_v<WriteRow>, "write_row is a function object (a lambda)");
    const std::int32_t chunk_rows = (count + RowSplitter::kMostChunks - 1) / RowSplitter::kMostChunks;
    const int chunks = chunk_rows > 0 ? (count + chunk_rows - 1) / chunk_rows : 0;
    const std::size_t chunk_bytes = static_cast<std::size_t>(chunk_rows) * RowBytes;
    if (rows.can_split() && count >= RowSplitter::kFewestSplit &&
        static_cast<std::size_t>(chunks) * chunk_bytes <= RowSplitter::kCapacity) {
        rows.make_room(out, static_cast<std::size_t>(chunks) * chunk_bytes);
        rows.start({&RowSplitter::run_rows<WriteRow>, &write_row, count, chunk_rows, chunks, chunk_bytes,
                    rows.after_held()});
        rows.take_chunks();
        const std::span<const char> records = rows.finish();
        out.hold_records(records.data(), records.size(), rows);
        return;
    }
    constexpr std::int32_t kRowsAtOnce =
        RowBytes >= RowSplitter::kMostAtOnce ? 1 : static_cast<std::int32_t>(RowSplitter::kMostAtOnce / RowBytes);
    for (std::int32_t k = 0; k < count;) {
        const std::int32_t end = count - k > kRowsAtOnce ? k + kRowsAtOnce : count;
        RecordBlock records = out.begin_records(static_cast<std::size_t>(end - k) * RowBytes);
        RowSplitter::format_rows(write_row, k, end, records);
        out.end_records(records);
        k = end;
    }
}

}  // namespace korva
