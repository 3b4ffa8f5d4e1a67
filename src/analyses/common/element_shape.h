// The corners of an element of the flow region, as the analyses of points
// and lines see it: an active element whose corners all name nodes at
// finite coordinates. Every geometric test on it works relative to the
// element (from its first corner, in units of its size), so that its
// answers and tolerances do not change when the model is moved or scaled.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/mesh.h"

namespace korva {

struct ElementShape {
    std::int32_t element = 0;  // 1-based
    std::int32_t corners = 0;  // 3 (ElementTable::triangle) or 4
    std::array<std::int32_t, 4> node{};  // 1-based node numbers
    std::array<double, 4> x{};
    std::array<double, 4> y{};
};

// The shape of element `e` (1-based) when it is active and every corner it
// uses names a node of the mesh at finite coordinates; nullopt otherwise
// (such an element is no part of the flow region: nothing can be
// interpolated in it).
std::optional<ElementShape> element_shape(const Mesh& mesh, std::int32_t e);

// Every element of the flow region, by ascending element number.
std::vector<ElementShape> flow_region(const Mesh& mesh);

// Whether every corner of active element `e` lies at finite coordinates
// (its corners name nodes).
bool corners_finite(const Mesh& mesh, std::int32_t e);
// The active elements whose corners name nodes but not all at finite
// coordinates, which every analysis leaves out of the flow region, and the
// warning that says so ("" for none).
std::int64_t elements_not_finite(const Mesh& mesh);
std::string not_finite_warning(std::int64_t count);

// Tolerances of the geometric tests, relative to an element's size: wide
// enough for the rounding of coordinates 10^6 from the origin on elements
// of 1 cm, far below anything a user can place on purpose.
inline constexpr double kRelativeTolerance = 1e-7;

// (a - b) / scale, right where a - b alone would overflow.
double scaled_difference(double a, double b, double scale);

struct LocalPoint {
    double u = 0.0;
    double v = 0.0;
};

// Coordinates relative to an element: from its first corner, in units of
// its largest extent from that corner, so its corners lie in [-1, 1]².
class LocalFrame {
public:
    LocalFrame(const double* x, const double* y, std::int32_t corners);
    explicit LocalFrame(const ElementShape& shape) : LocalFrame(shape.x.data(), shape.y.data(), shape.corners) {}

    LocalPoint local(double x, double y) const;
    // The element's largest extent from its first corner, halved (finite).
    double half_size() const { return half_size_; }

private:
    double x0_, y0_;
    double half_size_ = 1.0;
};

// The distance from (x, y) to the element: 0 inside or on its border.
double distance_to(const ElementShape& shape, double x, double y);

}  // namespace korva
