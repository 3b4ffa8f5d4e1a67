/*
 * Keeps a table's rows within a fixed number of values by dropping every other kept row and
 * doubling the stride whenever the next row would not fit.
 */
#include "analyses/chart/chart_columns.h"

#include <algorithm>

namespace korva {

void ChartColumns::reset(std::size_t columns, std::size_t rows, std::size_t most) {
    // Room for two rows at least, so that thinning always frees one.
    most_ = std::max<std::size_t>(most, 2 * std::max<std::size_t>(columns, 1));
    rows = std::min(rows, most_ / std::max<std::size_t>(columns, 1));
    x_.clear();
    x_.reserve(rows);
    columns_.assign(columns, {});
    for (std::vector<double>& column : columns_) column.reserve(rows);
    stride_ = 1;
    seen_ = 0;
    keeping_ = false;
}

bool ChartColumns::begin_row(double x) {
    keeping_ = seen_ % stride_ == 0;
    if (keeping_ && (x_.size() + 1) * std::max<std::size_t>(columns_.size(), 1) > most_) {
        thin();
        // The doubled stride may exclude this very row: with room for 3, row 3 thins 0, 1, 2 to 0,
        // 2 and is itself skipped.
        keeping_ = seen_ % stride_ == 0;
    }
    ++seen_;
    if (keeping_) x_.push_back(x);
    return keeping_;
}

// Every other row kept: the even ones, which are the rows a stride twice
// as long keeps.
void ChartColumns::thin() {
    const auto halve = [](std::vector<double>& values) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < values.size(); i += 2) values[kept++] = values[i];
        values.resize(kept);
    };
    halve(x_);
    for (std::vector<double>& column : columns_) halve(column);
    stride_ *= 2;
}

}  // namespace korva
