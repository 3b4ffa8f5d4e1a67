// Rows formatted on two threads come out exactly as rows formatted on one:
// in order, whichever thread formats which chunk of rows, for rows of
// varying lengths (the chunks closed up), runs too short to split, runs
// that split, runs longer than the stream's buffer and the splitter's,
// and across many calls; with each flush sent at once or behind, while the
// next rows are formatted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/failure.h"
#include "support/run_program.h"
#include "textio/record_test_util.h"
#include "textio/row_splitter.h"

namespace {

using korva::RowSplitter;
using korva::TextStream;
using korva::testing::capture;
using korva::testing::Flushes;

// Row k: its number and a length that varies with k (up to 60 characters).
template <class Records>
void write_test_row(std::int32_t k, Records& records) {
    char* at = records.begin_record(60);
    const int n = std::snprintf(at, 61, "%d:", k);
    const int pad = (k * 7) % (60 - n);
    for (int j = 0; j < pad; ++j) at[n + j] = static_cast<char>('a' + (k + j) % 26);
    records.end_record(static_cast<std::size_t>(n + pad));
}

// Rows 0..count-1, split by `rows`.
void write_test_rows(TextStream& out, RowSplitter& rows, std::int32_t count) {
    korva::write_rows<korva::record_size(60)>(out, rows, count,
                                             [](std::int32_t k, auto& records) { write_test_row(k, records); });
}

// `calls` runs of `count` rows, each after a header and each flushed (a step).
std::string rows_by(RowSplitter& rows, std::int32_t count, int calls, Flushes flushes = Flushes::SentAtOnce) {
    return capture(
        [&](TextStream& out) {
            for (int c = 0; c < calls; ++c) {
                out.write_record("header");
                write_test_rows(out, rows, count);
                out.flush();
            }
        },
        flushes);
}

TEST(RowSplitter, SplitRowsComeOutAsOneThreadWritesThem) {
    RowSplitter threaded(true);
    RowSplitter single(false);
    // 97 and 993 leave a last chunk of one row.
    for (const std::int32_t count : {0, 1, 63, 64, 65, 97, 993, 5000, 20000, 100000}) {
        const int calls = count > 20000 ? 1 : 3;
        const std::string expected = rows_by(single, count, calls);
        EXPECT_EQ(rows_by(threaded, count, calls), expected) << count << " rows";
        EXPECT_EQ(rows_by(RowSplitter::unthreaded(), count, calls), expected) << count << " rows";
        EXPECT_EQ(rows_by(threaded, count, calls, Flushes::SentBehind), expected) << count << " rows sent behind";
        EXPECT_EQ(rows_by(single, count, calls, Flushes::SentBehind), expected) << count << " rows sent behind";
    }
    // Spot check of the reference itself.
    EXPECT_EQ(rows_by(single, 2, 1), "header\r\n0:\r\n1:bcdefgh\r\n");
}

// The split rows stay in the splitter's block until the stream sends them:
// they must be sent before the splitter writes its block again for another
// stream, and before the splitter goes away.
TEST(RowSplitter, HeldRowsReachTheirStreamWhateverComesNext) {
    RowSplitter single(false);
    const std::string expected = rows_by(single, 1000, 1);
    const auto write_rows_of = [](TextStream& out, RowSplitter& rows, std::int32_t count) {
        out.write_record("header");
        write_test_rows(out, rows, count);
    };
    const auto write_1000 = [&](TextStream& out, RowSplitter& rows) { write_rows_of(out, rows, 1000); };
    // Long enough that a write behind is still going while the next rows
    // are formatted.
    const std::string long_run = rows_by(single, 20000, 1);
    for (const Flushes flushes : {Flushes::SentAtOnce, Flushes::SentBehind}) {
        SCOPED_TRACE(flushes == Flushes::SentBehind ? "sent behind" : "sent at once");
        korva::testing::ScratchDir dir;
        {
            RowSplitter shared(true);
            TextStream a = korva::open_output((dir.path() / "a.txt").string());
            TextStream b = korva::open_output((dir.path() / "b.txt").string());
            if (flushes == Flushes::SentBehind) {
                a.send_behind();
                b.send_behind();
            }
            write_rows_of(a, shared, 20000);  // a holds the splitter's block
            write_rows_of(b, shared, 20000);  // a sends it first (behind: while b's rows are formatted)
            write_rows_of(b, shared, 900);    // b's rows after them
            write_1000(a, shared);            // b sends first
        }
        // Compared whole, without printing a difference of 700 KB.
        EXPECT_TRUE(dir.read("a.txt") == long_run + expected) << "a block was written over before its stream sent it";
        EXPECT_TRUE(dir.read("b.txt") == long_run + rows_by(single, 900, 1)) << "b's rows differ";

        // The splitter ends before the stream that holds its rows, or sends them.
        auto rows = std::make_unique<RowSplitter>(true);
        const std::string orphaned = capture(
            [&](TextStream& out) {
                write_1000(out, *rows);
                out.flush();
                write_1000(out, *rows);
                rows.reset();
                out.write_record("after");
            },
            flushes);
        EXPECT_EQ(orphaned, expected + expected + "after\r\n");
    }
}

// A failed send of held rows is reported, the stream stays failed, and the
// splitter, no longer held, serves the next stream.
TEST(RowSplitter, AFailedSendOfHeldRowsIsReportedOnce) {
    RowSplitter rows(true);
    const auto write_1000 = [&](TextStream& out) { write_test_rows(out, rows, 1000); };
    {
        TextStream full = korva::open_output("/dev/full");
        write_1000(full);
        EXPECT_THROW(full.flush(), korva::Failure);
        EXPECT_THROW(full.flush(), korva::Failure) << "nothing held any more, still failed";
        write_1000(full);
        EXPECT_THROW(full.flush(), korva::Failure);
    }
    RowSplitter single(false);
    EXPECT_EQ(capture(write_1000), capture([&](TextStream& out) { write_test_rows(out, single, 1000); }));
}

// Sent behind, a failed write is reported at the latest by the next flush,
// settle() or close(), and by every one after it; the rows held meanwhile
// are let go, and the splitter serves the next stream.
TEST(RowSplitter, AFailedSendBehindIsReportedByEverySendAfterIt) {
    RowSplitter rows(true);
    const auto write_1000 = [&](TextStream& out) { write_test_rows(out, rows, 1000); };
    {
        TextStream full = korva::open_output("/dev/full");
        full.send_behind();
        write_1000(full);
        try {
            full.flush();  // with one core the write is done here, and fails here
        } catch (const korva::Failure&) {
        }
        write_1000(full);
        EXPECT_THROW(full.flush(), korva::Failure);
        EXPECT_THROW(full.settle(), korva::Failure);
        write_1000(full);
        EXPECT_THROW(full.close(), korva::Failure);
    }
    RowSplitter single(false);
    EXPECT_EQ(capture(write_1000, Flushes::SentBehind), capture([&](TextStream& out) { write_test_rows(out, single, 1000); }));
}

}  // namespace
