// A point of the plane: in the model's lengths, or on a page in pixels.
#pragma once

namespace korva {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

}  // namespace korva
