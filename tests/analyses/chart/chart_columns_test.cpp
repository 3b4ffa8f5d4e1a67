// The values kept for a chart: every row until the bound, then every
// other one, then every fourth: never more values than the bound, the rows
// kept evenly spaced from the first.
#include "analyses/chart/chart_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace korva {
namespace {

TEST(ChartColumns, ThinsTheRowsKeptPastTheBound) {
    ChartColumns columns;
    columns.reset(2, 2, 8);  // at most 4 rows of 2 columns
    for (int row = 0; row < 10; ++row) {
        if (!columns.begin_row(row)) continue;
        columns.put(0, row);
        columns.put(1, 10.0 * row);
        EXPECT_LE(columns.rows() * 2, 8u);
    }
    // Rows 0-3 kept; row 4 thins them to 0, 2 (stride 2) and is kept;
    // 6 too; row 8 thins them to 0, 4 (stride 4) and is kept.
    EXPECT_EQ(columns.stride(), 4);
    const std::vector<double> x(columns.x().begin(), columns.x().end());
    const std::vector<double> y(columns.column(1).begin(), columns.column(1).end());
    EXPECT_EQ(x, (std::vector<double>{0, 4, 8}));
    EXPECT_EQ(y, (std::vector<double>{0, 40, 80}));
}

TEST(ChartColumns, KeepsEveryRowBelowTheBound) {
    ChartColumns columns;
    columns.reset(3, 1);
    for (int row = 0; row < 5000; ++row) {
        ASSERT_TRUE(columns.begin_row(row));
        for (std::size_t c = 0; c < 3; ++c) columns.put(c, row + static_cast<double>(c));
    }
    EXPECT_EQ(columns.rows(), 5000u);
    EXPECT_EQ(columns.stride(), 1);
    EXPECT_EQ(columns.column(2)[4999], 5001.0);
}

// The room reserved takes the rows without moving them: no allocation per
// step. Past it, the arrays grow by doubling: a few moves in all.
TEST(ChartColumns, MoveNoValueWhileTheRoomReservedLasts) {
    ChartColumns columns;
    columns.reset(2, 1024);
    const double* x = nullptr;
    const double* first = nullptr;
    int moves = 0;
    for (int row = 0; row < 100000; ++row) {
        columns.begin_row(row);
        columns.put(0, row);
        columns.put(1, -row);
        if (row == 0) {
            x = columns.x().data();
            first = columns.column(0).data();
        }
        if (columns.x().data() != x || columns.column(0).data() != first) {
            ++moves;
            EXPECT_GE(row, 1024) << "moved inside the room reserved";
            x = columns.x().data();
            first = columns.column(0).data();
        }
    }
    EXPECT_LE(moves, 7);  // 1024 doubled to 131072
}

}  // namespace
}  // namespace korva
