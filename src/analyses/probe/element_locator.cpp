#include "analyses/probe/element_locator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace korva {

namespace {

using Box = ElementLocator::Box;

// The element's bounding box, widened by the tolerance of its own size.
Box box_of(const ElementShape& s) {
    const Extent b = widened_box(s.x.data(), s.y.data(), s.corners);
    // Kept finite at the ends of the range, where the grid measures from it.
    const double most = std::numeric_limits<double>::max();
    return {std::max(b.low.x, -most), std::max(b.low.y, -most), std::min(b.high.x, most), std::min(b.high.y, most)};
}

// The grid's buckets and the entries they hold stay within a few per
// element however the elements overlap: a grid that would hold more is
// made coarser, down to one bucket.
std::uint64_t entry_limit(std::size_t elements) { return 16 * static_cast<std::uint64_t>(elements) + 65536; }

}  // namespace

ElementLocator::ElementLocator(const Mesh& mesh) : shapes_(flow_region(mesh)) {
    if (shapes_.empty()) return;
    boxes_.reserve(shapes_.size());
    for (const ElementShape& s : shapes_) boxes_.push_back(box_of(s));
    Extent all;
    for (const Box& b : boxes_) {
        all.add({b.x0, b.y0});
        all.add({b.x1, b.y1});
    }
    x0_ = all.low.x;
    y0_ = all.low.y;
    // Everything below in units of the grid's size, which every finite mesh has.
    const double half_width = scaled_difference(all.high.x, all.low.x, 2.0);
    const double half_height = scaled_difference(all.high.y, all.low.y, 2.0);
    half_size_ = std::max(half_width, half_height);
    if (!(half_size_ > 0.0 && std::isfinite(half_size_))) half_size_ = 1.0;
    const double width = half_width / half_size_, height = half_height / half_size_;  // in [0, 1]
    // About one element per bucket, and no more buckets on a side than elements.
    const double n = static_cast<double>(shapes_.size());
    cell_ = std::max(std::sqrt(width * height / n), std::max(width, height) / std::min(n, 4096.0));
    for (;;) {
        columns_ = cell_of(width / cell_, 4097) + 1;
        rows_ = cell_of(height / cell_, 4097) + 1;
        if ((columns_ == 1 && rows_ == 1) || count_entries() <= entry_limit(shapes_.size())) break;
        cell_ *= 2.0;
    }

    // Counted per bucket first, then filled in element order.
    first_.assign(columns_ * rows_ + 1, 0);
    for_each_bucket([&](std::uint32_t, std::size_t bucket) { ++first_[bucket + 1]; });
    std::partial_sum(first_.begin(), first_.end(), first_.begin());
    entries_.resize(first_.back());
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for_each_bucket([&](std::uint32_t shape, std::size_t bucket) { entries_[next[bucket]++] = shape; });
}

std::uint64_t ElementLocator::count_entries() const {
    std::uint64_t count = 0;
    for (const Box& b : boxes_) {
        count += static_cast<std::uint64_t>(column_of(b.x1) - column_of(b.x0) + 1) * (row_of(b.y1) - row_of(b.y0) + 1);
    }
    return count;
}

template <class Visit>
void ElementLocator::for_each_bucket(Visit visit) const {
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const Box& b = boxes_[i];
        for (std::size_t r = row_of(b.y0); r <= row_of(b.y1); ++r) {
            for (std::size_t c = column_of(b.x0); c <= column_of(b.x1); ++c) visit(i, r * columns_ + c);
        }
    }
}

// The cell of a coordinate, clamped to the grid; the comparisons come
// before any conversion, so no value (however large) is converted out of
// the range of the index.
std::size_t ElementLocator::cell_of(double at, std::size_t cells) {
    if (!(at > 0.0)) return 0;
    if (at >= static_cast<double>(cells - 1)) return cells - 1;
    return static_cast<std::size_t>(at);
}

std::size_t ElementLocator::column_of(double x) const {
    return cell_of(scaled_difference(x, x0_, half_size_) * 0.5 / cell_, columns_);
}

std::size_t ElementLocator::row_of(double y) const {
    return cell_of(scaled_difference(y, y0_, half_size_) * 0.5 / cell_, rows_);
}

std::optional<PointLocation> ElementLocator::locate(double x, double y) const {
    if (shapes_.empty() || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const std::size_t bucket = row_of(y) * columns_ + column_of(x);
    for (std::uint32_t k = first_[bucket]; k < first_[bucket + 1]; ++k) {
        const Box& b = boxes_[entries_[k]];
        if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) continue;
        const ElementShape& s = shapes_[entries_[k]];
        if (const auto weights = shape_weights(s, x, y, kRelativeTolerance)) return PointLocation{&s, *weights};
    }
    return std::nullopt;
}

NearestElement ElementLocator::nearest(double x, double y) const {
    NearestElement best{0, INFINITY};
    for (const ElementShape& s : shapes_) {
        const double d = distance_to(s, x, y);
        if (d < best.distance) best = {s.element, d};
    }
    if (best.element == 0 && !shapes_.empty()) best.element = shapes_.front().element;
    return shapes_.empty() ? NearestElement{} : best;
}

}  // namespace korva
