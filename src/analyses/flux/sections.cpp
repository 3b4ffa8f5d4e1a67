#include "analyses/flux/sections.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analyses/flux/convex_parts.h"
#include "base/failure.h"
#include "model/local_frame.h"

namespace korva {

namespace {

struct Segment {
    Vertex from;
    Vertex to;
};

// (a - b) / (c - d), right where the differences alone would overflow.
double ratio_of_differences(double a, double b, double c, double d) {
    const double n = a - b, m = c - d;
    if (std::isfinite(n) && std::isfinite(m)) return n / m;
    return (a * 0.5 - b * 0.5) / (c * 0.5 - d * 0.5);
}

double length_of(const Vertex& a, const Vertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (std::isfinite(dx) && std::isfinite(dy)) return std::hypot(dx, dy);
    return 2.0 * std::hypot(b.x * 0.5 - a.x * 0.5, b.y * 0.5 - a.y * 0.5);
}

Vertex along(const Segment& s, double t) { return {std::lerp(s.from.x, s.to.x, t), std::lerp(s.from.y, s.to.y, t)}; }

// The part of a segment inside an axis-aligned box, each end exact on the
// side of the box it crosses, so that only numbers near the box are left
// however far the segment's ends lie.
struct Box {
    double x0, y0, x1, y1;
};

Box box_of(const ConvexPart& p) {
    const Extent b = widened_box(p.x.data(), p.y.data(), p.corners);
    return {b.low.x, b.low.y, b.high.x, b.high.y};
}

// One axis of the box: `low`..`high` along the coordinate `coordinate` picks.
bool clip_axis(const Segment& whole, double Vertex::*coordinate, double low, double high, Segment& part,
               double& t0, double& t1) {
    const double f = whole.from.*coordinate, e = whole.to.*coordinate;
    if (std::max(f, e) < low || std::min(f, e) > high) return false;
    if (f == e) return true;
    const double enter = f < e ? low : high, leave = f < e ? high : low;
    const double t_enter = ratio_of_differences(enter, f, e, f), t_leave = ratio_of_differences(leave, f, e, f);
    if (t_enter > t0) {
        t0 = t_enter;
        part.from = along(whole, t0);
        part.from.*coordinate = enter;
    }
    if (t_leave < t1) {
        t1 = t_leave;
        part.to = along(whole, t1);
        part.to.*coordinate = leave;
    }
    // Equal when the segment's ends lie so far away that its parameter
    // cannot tell the box's sides apart: the clip in the part decides.
    return t0 <= t1;
}

bool clip_to_box(const Segment& whole, const Box& box, Segment& part) {
    part = whole;
    double t0 = 0.0, t1 = 1.0;
    return clip_axis(whole, &Vertex::x, box.x0, box.x1, part, t0, t1) &&
           clip_axis(whole, &Vertex::y, box.y0, box.y1, part, t0, t1);
}

struct Clip {
    double t0 = 0.0, t1 = 1.0;
    double share = 1.0;
};

// The part of the segment inside the part (Cyrus-Beck), in coordinates
// relative to the part, or nothing. Each side bounds the segment by the
// half-plane to its left; a segment lying along a side's line (both ends
// within the tolerance of it, relative to the part's size) is bounded by
// the other sides alone and takes that side's share.
bool clip(const ConvexPart& part, const Segment& s, Clip& c) {
    c = {};
    const LocalFrame frame(part.x.data(), part.y.data(), part.corners);
    const LocalPoint from = frame.local(s.from.x, s.from.y), to = frame.local(s.to.x, s.to.y);
    const double dx = to.u - from.u, dy = to.v - from.v;
    for (std::size_t i = 0; i < static_cast<std::size_t>(part.corners); ++i) {
        const std::size_t j = (i + 1) % static_cast<std::size_t>(part.corners);
        const LocalPoint a = frame.local(part.x[i], part.y[i]), b = frame.local(part.x[j], part.y[j]);
        const double ex = b.u - a.u, ey = b.v - a.v;
        const double side_length = std::hypot(ex, ey);
        if (side_length == 0.0) continue;
        // Distances to the left of the side: at the start and their change along the segment.
        const double start = (ex * (from.v - a.v) - ey * (from.u - a.u)) / side_length;
        const double change = (ex * dy - ey * dx) / side_length;
        if (std::abs(start) <= kRelativeTolerance && std::abs(start + change) <= kRelativeTolerance) {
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
        if (!(c.t0 < c.t1)) return false;
    }
    return true;
}

[[noreturn]] void too_long(const std::string& name) {
    throw Failure("line too long to measure", name, "a length beyond the largest number, about 1.8e308");
}

void cut_segment(const std::vector<ConvexPart>& parts, const Segment& s, Section& section) {
    const double length = length_of(s.from, s.to);
    section.length += length;
    if (!std::isfinite(section.length)) too_long(section.name);
    double inside = 0.0;
    Segment near;
    Clip c;
    for (const ConvexPart& part : parts) {
        if (!clip_to_box(s, box_of(part), near) || !clip(part, near, c)) continue;
        const Vertex a = along(near, c.t0), b = along(near, c.t1);
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (!std::isfinite(dx) || !std::isfinite(dy)) too_long(section.name);
        // Water crossing from the left of travel to the right counts
        // positive: the right normal times the piece's length, (dy, -dx).
        section.pieces.push_back({part.element, dy * c.share, -dx * c.share});
        inside += std::hypot(dx, dy) * c.share;
    }
    section.outside += std::max(0.0, length - inside);
}

}  // namespace

std::vector<Section> cut_sections(const Mesh& mesh, const std::vector<NamedPolyline>& lines) {
    const std::vector<ConvexPart> parts = convex_parts(mesh);
    std::vector<Section> sections;
    std::set<std::string> names;
    for (const NamedPolyline& line : lines) {
        if (!names.insert(line.name).second) throw Failure("two lines of one name", line.name);
        Section section{line.name, {}, 0.0, 0.0};
        for (std::size_t k = 0; k + 1 < line.vertices.size(); ++k) {
            cut_segment(parts, {line.vertices[k], line.vertices[k + 1]}, section);
        }
        // Rounding leaves a few ulps of a line that lies wholly inside.
        if (section.outside <= kRelativeTolerance * section.length) section.outside = 0.0;
        sections.push_back(std::move(section));
    }
    return sections;
}

// Summed in long double, whose range holds any product of two doubles: a
// total of finite numbers is finite or infinite, never a NaN of inf - inf.
Discharge discharge(const Section& section, const Step& step) {
    long double signed_total = 0.0L, absolute_total = 0.0L;
    for (const SectionPiece& p : section.pieces) {
        const long double q = static_cast<long double>(step.VXE[p.element - 1]) * p.ax +
                              static_cast<long double>(step.VYE[p.element - 1]) * p.ay;
        signed_total += q;
        absolute_total += std::abs(q);
    }
    return {static_cast<double>(signed_total), static_cast<double>(absolute_total)};
}

}  // namespace korva
