// Rows formatted on two threads come out exactly as rows formatted on one:
// in order, for runs too short to split, runs that split, runs longer than
// the stream's buffer and the worker's buffer, and across many calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "textio/record_test_util.h"
#include "textio/row_splitter.h"

namespace {

using korva::RowSplitter;
using korva::TextStream;
using korva::testing::capture;

// Row k: its number and a length that varies with k (up to 60 characters).
template <class Records>
void write_test_row(std::int32_t k, Records& records) {
    char* at = records.begin_record(60);
    const int n = std::snprintf(at, 61, "%d:", k);
    const int pad = (k * 7) % (60 - n);
    for (int j = 0; j < pad; ++j) at[n + j] = static_cast<char>('a' + (k + j) % 26);
    records.end_record(static_cast<std::size_t>(n + pad));
}

std::string rows_by(RowSplitter& rows, std::int32_t count, int calls) {
    return capture([&](TextStream& out) {
        for (int c = 0; c < calls; ++c) {
            out.write_record("header");
            korva::write_rows<korva::record_size(60)>(out, rows, count,
                                                     [](std::int32_t k, auto& records) { write_test_row(k, records); });
        }
    });
}

TEST(RowSplitter, SplitRowsComeOutAsOneThreadWritesThem) {
    RowSplitter threaded(true);
    RowSplitter single(false);
    for (const std::int32_t count : {0, 1, 63, 64, 65, 5000, 20000, 100000}) {
        const int calls = count > 20000 ? 1 : 3;
        const std::string expected = rows_by(single, count, calls);
        EXPECT_EQ(rows_by(threaded, count, calls), expected) << count << " rows";
        EXPECT_EQ(rows_by(RowSplitter::unthreaded(), count, calls), expected) << count << " rows";
    }
    // Spot check of the reference itself.
    EXPECT_EQ(rows_by(single, 2, 1), "header\r\n0:\r\n1:bcdefgh\r\n");
}

}  // namespace
