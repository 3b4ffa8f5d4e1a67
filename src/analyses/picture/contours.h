// Where a field given at the corners of the elements takes one value: the
// contour lines, by marching triangles. The field is taken as linear inside
// each triangle; a quadrilateral is split into two triangles along its
// diagonal from the first corner to the third, the same split the colour
// fill uses, so that lines and colours agree.
//
// A corner counts as below the level when its value is at most the level.
// The rule is the node's, not the element's, so that neighbours cut their
// common edge at the same point and a line has no gaps, even at a saddle or
// through a corner that lies exactly on the level.
#pragma once

#include "model/point.h"

namespace korva {

struct Corner {
    Point at;
    double value = 0.0;
};

struct Segment {
    Point from;
    Point to;
};

// The piece of the line `value == level` inside triangle `t`, or false when
// the line does not cross it.
bool crossing(const Corner (&t)[3], double level, Segment& piece);

}  // namespace korva
