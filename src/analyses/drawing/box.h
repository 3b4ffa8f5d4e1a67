// A rectangle on a page, in pixels (points for SVG and PDF) from the top
// left corner, y running down.
#pragma once

namespace korva {

struct Box {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool overlaps(const Box& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
    }
    bool inside(const Box& other) const {
        return left >= other.left && top >= other.top && right() <= other.right() && bottom() <= other.bottom();
    }
};

}  // namespace korva
