#include "analyses/common/contours.h"

#include <algorithm>

namespace korva {

namespace {

// Where the edge from `a` to `b` (on opposite sides) reaches the level:
// on the edge whatever the values. Values of either sign near the largest
// number overflow a difference: then in halves.
Point cut(const Corner& a, const Corner& b, double level) {
    double f = (level - a.value) / (b.value - a.value);
    if (!std::isfinite(f)) f = (level / 2.0 - a.value / 2.0) / (b.value / 2.0 - a.value / 2.0);
    f = std::isnan(f) ? 0.5 : std::clamp(f, 0.0, 1.0);
    return {a.at.x + (b.at.x - a.at.x) * f, a.at.y + (b.at.y - a.at.y) * f};
}

// The same point whichever way round the edge is given: from the corner below.
Point edge_cut(const Corner& a, const Corner& b, double level) {
    return a.value > level ? cut(b, a, level) : cut(a, b, level);
}

}  // namespace

int lone_corner(const Corner (&t)[3], double level) {
    const bool above[3] = {t[0].value > level, t[1].value > level, t[2].value > level};
    if (above[0] == above[1] && above[1] == above[2]) return -1;
    return above[0] == above[1] ? 2 : above[0] == above[2] ? 1 : 0;
}

bool crossing(const Corner (&t)[3], double level, Segment& piece) {
    const int lone = lone_corner(t, level);
    if (lone < 0) return false;
    // Both cut edges run from the lone corner.
    const Corner& a = t[lone];
    piece.from = edge_cut(a, t[(lone + 1) % 3], level);
    piece.to = edge_cut(a, t[(lone + 2) % 3], level);
    return true;
}

}  // namespace korva
