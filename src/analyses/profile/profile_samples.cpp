#include "analyses/profile/profile_samples.h"

#include <cmath>
#include <cstddef>

#include "analyses/probe/element_locator.h"
#include "base/failure.h"

namespace korva {

namespace {

double segment_length(const Vertex& a, const Vertex& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Where the point `distance` along the polyline lies; `segment` walks
// forward, as the distances asked for only grow.
Vertex point_along(const std::vector<Vertex>& vertices, const std::vector<double>& starts, double distance,
                   std::size_t& segment) {
    while (segment + 2 < vertices.size() && starts[segment + 1] <= distance) ++segment;
    const Vertex& a = vertices[segment];
    const Vertex& b = vertices[segment + 1];
    const double length = starts[segment + 1] - starts[segment];
    const double t = length > 0.0 ? std::fmin(1.0, (distance - starts[segment]) / length) : 0.0;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

}  // namespace

std::vector<ProfileSample> profile_samples(const Mesh& mesh, const NamedPolyline& line, std::int32_t samples) {
    const std::vector<Vertex>& vertices = line.vertices;
    // starts[i]: the distance along the line at vertex i.
    std::vector<double> starts(vertices.size(), 0.0);
    for (std::size_t i = 1; i < vertices.size(); ++i) starts[i] = starts[i - 1] + segment_length(vertices[i - 1], vertices[i]);
    const double length = starts.back();
    if (!(length > 0.0) || !std::isfinite(length)) {
        throw Failure("a profile needs a line of finite length above 0", line.name);
    }
    const ElementLocator locator(mesh);
    std::vector<ProfileSample> profile(static_cast<std::size_t>(samples));
    std::size_t segment = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        ProfileSample& sample = profile[i];
        // The last point is the line's end exactly, not a sum of steps.
        sample.distance = i + 1 == profile.size() ? length : length * static_cast<double>(i) / static_cast<double>(samples - 1);
        sample.at = i + 1 == profile.size() ? vertices.back() : point_along(vertices, starts, sample.distance, segment);
        sample.place = place_in_flow_region(locator, {line.name, sample.at});
    }
    return profile;
}

}  // namespace korva
