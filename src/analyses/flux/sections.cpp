#include "analyses/flux/sections.h"

#include <cmath>
#include <set>

#include "analyses/common/element_shape.h"
#include "analyses/flux/convex_parts.h"
#include "base/failure.h"

namespace korva {

namespace {

struct Segment {
    Vertex from;
    Vertex to;
};

struct Clip {
    double t0 = 0.0, t1 = 1.0;
    double share = 1.0;
};

// The part of the segment inside the part (Cyrus-Beck), or nothing. Each
// side bounds the segment by the half-plane to its left; a segment lying
// along a side's line (both ends within `tolerance` of it) is bounded by
// the other sides alone and takes that side's share.
bool clip(const ConvexPart& part, const Segment& s, double tolerance, Clip& c) {
    c = {};
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    for (std::size_t i = 0; i < static_cast<std::size_t>(part.corners); ++i) {
        const std::size_t j = (i + 1) % static_cast<std::size_t>(part.corners);
        const double ex = part.x[j] - part.x[i], ey = part.y[j] - part.y[i];
        const double side_length = std::hypot(ex, ey);
        if (side_length == 0.0) continue;
        // Distances to the left of the side: at the start and their change along the segment.
        const double start = (ex * (s.from.y - part.y[i]) - ey * (s.from.x - part.x[i])) / side_length;
        const double change = (ex * dy - ey * dx) / side_length;
        if (std::abs(start) <= tolerance && std::abs(start + change) <= tolerance) {
            c.share = part.side_share[i];
            continue;
        }
        if (change == 0.0) {
            if (start < 0.0) return false;
            continue;
        }
        const double t = -start / change;
        if (change > 0.0) c.t0 = std::max(c.t0, t);
        else c.t1 = std::min(c.t1, t);
        if (c.t0 >= c.t1) return false;
    }
    return true;
}

void cut_segment(const std::vector<ConvexPart>& parts, const Segment& s, double tolerance, Section& section) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double length = std::hypot(dx, dy);
    section.length += length;
    double inside = 0.0;
    Clip c;
    for (const ConvexPart& part : parts) {
        if (!clip(part, s, tolerance, c)) continue;
        const double share = (c.t1 - c.t0) * c.share;
        // The left normal times the length: (-dy, dx) / length × length × share.
        section.pieces.push_back({part.element, -dy * share, dx * share});
        inside += share * length;
    }
    section.outside += std::max(0.0, length - inside);
}

}  // namespace

std::vector<Section> cut_sections(const Mesh& mesh, const std::vector<NamedPolyline>& lines) {
    const std::vector<ConvexPart> parts = convex_parts(mesh);
    const double tolerance = 1e-9 * mesh_extent(mesh);
    std::vector<Section> sections;
    std::set<std::string> names;
    for (const NamedPolyline& line : lines) {
        if (!names.insert(line.name).second) throw Failure("two lines of one name", line.name);
        Section section{line.name, {}, 0.0, 0.0};
        for (std::size_t k = 0; k + 1 < line.vertices.size(); ++k) {
            cut_segment(parts, {line.vertices[k], line.vertices[k + 1]}, tolerance, section);
        }
        // Rounding leaves a few ulps of a line that lies wholly inside.
        if (section.outside <= tolerance) section.outside = 0.0;
        sections.push_back(std::move(section));
    }
    return sections;
}

Discharge discharge(const Section& section, const Step& step) {
    Discharge d;
    for (const SectionPiece& p : section.pieces) {
        const double q = step.VXE[p.element - 1] * p.ax + step.VYE[p.element - 1] * p.ay;
        d.signed_total += q;
        d.absolute_total += std::abs(q);
    }
    return d;
}

}  // namespace korva
