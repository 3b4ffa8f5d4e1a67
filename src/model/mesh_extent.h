// Where a set of numbers or points lies, accumulated one at a time, and
// where the mesh lies: the extent of its nodes and of a set of elements.
// Lengths are the analysis' own (the file declares no unit).
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "model/element_shape.h"
#include "model/mesh.h"
#include "model/point.h"

namespace korva {

// The smallest interval holding the numbers added; empty until the first.
// A NaN widens nothing.
struct Range {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool empty() const { return !(min <= max); }
    void add(double v) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
};

// The smallest rectangle holding the points added, by its lowest and its
// highest corner; empty until the first.
struct Extent {
    Point low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Point high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    bool empty() const { return !(low.x <= high.x); }
    Range x() const { return {low.x, high.x}; }
    Range y() const { return {low.y, high.y}; }
    void add(Point at);
    void add_corners(const ElementShape& shape);
};

// The extent of the nodes at finite coordinates, and how many are not.
Extent node_extent(const Mesh& mesh);
std::int64_t nodes_not_finite(const Mesh& mesh);

// The extent of the corners of `shapes` (finite, as every shape's are).
Extent extent_of(std::span<const ElementShape> shapes);

}  // namespace korva
