// Finds the element of the flow region that holds a point: a uniform grid
// of buckets over the mesh, each listing the elements whose bounding box
// reaches into it, built once; a point is tried against its bucket's
// elements alone. The grid works in units of the mesh's own size, so a mesh
// of any finite extent (1e-310 or 1e300) gets one, and its buckets and
// entries stay within a few per element.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analyses/probe/shape_functions.h"
#include "model/element_shape.h"
#include "model/local_frame.h"
#include "model/mesh.h"

namespace korva {

struct PointLocation {
    const ElementShape* element = nullptr;
    ShapeWeights weights{};
};

struct NearestElement {
    std::int32_t element = 0;  // 0: the flow region is empty
    double distance = 0.0;
};

class ElementLocator {
public:
    explicit ElementLocator(const Mesh& mesh);

    // The element with the lowest number that holds (x, y), in its inside
    // or on its border; nullopt outside the flow region.
    std::optional<PointLocation> locate(double x, double y) const;
    // The element of the flow region nearest to (x, y), and how far it is.
    NearestElement nearest(double x, double y) const;

    // An element's bounding box.
    struct Box {
        double x0, y0, x1, y1;
    };

private:
    // Calls visit(shape index, bucket) for every bucket each element's box reaches.
    template <class Visit>
    void for_each_bucket(Visit visit) const;
    std::uint64_t count_entries() const;
    static std::size_t cell_of(double at, std::size_t cells);
    std::size_t column_of(double x) const;
    std::size_t row_of(double y) const;

    std::vector<ElementShape> shapes_;
    std::vector<Box> boxes_;  // each element's, widened by its tolerance
    double x0_ = 0.0, y0_ = 0.0;
    double half_size_ = 1.0;  // the larger half extent of the grid
    double cell_ = 1.0;       // a bucket's side, in units of twice half_size_
    std::size_t columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> first_;    // bucket b's entries: first_[b] to first_[b + 1]
    std::vector<std::uint32_t> entries_;  // indices into shapes_, ascending per bucket
};

}  // namespace korva
