// The values of a table's columns kept step by step for its chart: each
// column's values in one array, grown by doubling (no allocation per step
// once grown), bounded: past kMostChartValues the rows kept are thinned to
// every other one, and from then on every other row is kept, so that a
// run of any length charts in bounded memory (a chart shows at most a few
// thousand pixel columns; the table keeps every row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korva {

// 2^25 values: 256 MB. 100 places over 300000 steps fit.
inline constexpr std::size_t kMostChartValues = std::size_t{1} << 25;

class ChartColumns {
public:
    // `columns` columns, nothing kept; room for `rows` rows reserved; at
    // most `most` values kept.
    void reset(std::size_t columns, std::size_t rows = 1024, std::size_t most = kMostChartValues);

    // A row begins: its x; then put() each column's value. False when the
    // row is not kept (its values are left out).
    bool begin_row(double x);
    void put(std::size_t column, double value) {
        if (keeping_) columns_[column].push_back(value);
    }

    std::span<const double> x() const { return x_; }
    std::span<const double> column(std::size_t k) const { return columns_[k]; }
    std::size_t columns() const { return columns_.size(); }
    std::size_t rows() const { return x_.size(); }
    // Every how many rows one is kept (1 until thinned).
    std::int64_t stride() const { return stride_; }

private:
    void thin();

    std::vector<double> x_;
    std::vector<std::vector<double>> columns_;
    std::size_t most_ = kMostChartValues;
    std::int64_t stride_ = 1;
    std::int64_t seen_ = 0;  // rows begun
    bool keeping_ = false;
};

}  // namespace korva
