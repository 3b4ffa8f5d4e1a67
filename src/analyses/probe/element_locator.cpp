#include "analyses/probe/element_locator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korva {

namespace {

// Relative to the element's size, in its local coordinates.
constexpr double kLocalTolerance = 1e-9;

struct Box {
    double x0, y0, x1, y1;
};

Box box_of(const ElementShape& s) {
    Box b{s.x[0], s.y[0], s.x[0], s.y[0]};
    for (std::size_t i = 1; i < static_cast<std::size_t>(s.corners); ++i) {
        b.x0 = std::min(b.x0, s.x[i]);
        b.y0 = std::min(b.y0, s.y[i]);
        b.x1 = std::max(b.x1, s.x[i]);
        b.y1 = std::max(b.y1, s.y[i]);
    }
    return b;
}

}  // namespace

ElementLocator::ElementLocator(const Mesh& mesh) : shapes_(flow_region(mesh)) {
    if (shapes_.empty()) return;
    tolerance_ = 1e-9 * mesh_extent(mesh);
    Box all = box_of(shapes_.front());
    for (const ElementShape& s : shapes_) {
        const Box b = box_of(s);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    // About one element per bucket.
    const double width = std::max(all.x1 - all.x0, tolerance_);
    const double height = std::max(all.y1 - all.y0, tolerance_);
    cell_ = std::sqrt(width * height / static_cast<double>(shapes_.size()));
    x0_ = all.x0;
    y0_ = all.y0;
    columns_ = std::clamp<std::size_t>(static_cast<std::size_t>(width / cell_) + 1, 1, 4096);
    rows_ = std::clamp<std::size_t>(static_cast<std::size_t>(height / cell_) + 1, 1, 4096);
    cell_ = std::max(width / static_cast<double>(columns_), height / static_cast<double>(rows_));

    // Counted per bucket first, then filled in element order.
    first_.assign(columns_ * rows_ + 1, 0);
    for_each_bucket([&](std::uint32_t, std::size_t bucket) { ++first_[bucket + 1]; });
    std::partial_sum(first_.begin(), first_.end(), first_.begin());
    entries_.resize(first_.back());
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for_each_bucket([&](std::uint32_t shape, std::size_t bucket) { entries_[next[bucket]++] = shape; });
}

template <class Visit>
void ElementLocator::for_each_bucket(Visit visit) const {
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const Box b = box_of(shapes_[i]);
        for (std::size_t r = row_of(b.y0 - tolerance_); r <= row_of(b.y1 + tolerance_); ++r) {
            for (std::size_t c = column_of(b.x0 - tolerance_); c <= column_of(b.x1 + tolerance_); ++c) visit(i, r * columns_ + c);
        }
    }
}

std::size_t ElementLocator::column_of(double x) const {
    const double at = std::floor((x - x0_) / cell_);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(columns_ - 1)));
}

std::size_t ElementLocator::row_of(double y) const {
    const double at = std::floor((y - y0_) / cell_);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(rows_ - 1)));
}

std::size_t ElementLocator::bucket_of(double x, double y) const { return row_of(y) * columns_ + column_of(x); }

std::optional<PointLocation> ElementLocator::locate(double x, double y) const {
    if (shapes_.empty()) return std::nullopt;
    const std::size_t bucket = bucket_of(x, y);
    for (std::uint32_t k = first_[bucket]; k < first_[bucket + 1]; ++k) {
        const ElementShape& s = shapes_[entries_[k]];
        const Box b = box_of(s);
        if (x < b.x0 - tolerance_ || x > b.x1 + tolerance_ || y < b.y0 - tolerance_ || y > b.y1 + tolerance_) continue;
        if (const auto weights = shape_weights(s, x, y, kLocalTolerance)) return PointLocation{&s, *weights};
    }
    return std::nullopt;
}

NearestElement ElementLocator::nearest(double x, double y) const {
    NearestElement best{0, INFINITY};
    for (const ElementShape& s : shapes_) {
        const double d = distance_to(s, x, y);
        if (d < best.distance) best = {s.element, d};
    }
    return shapes_.empty() ? NearestElement{} : best;
}

}  // namespace korva
