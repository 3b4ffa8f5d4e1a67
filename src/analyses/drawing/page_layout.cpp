/*
 * Fits a plot into what the bands leave of a page, and works the same sum backwards to get a page
 * height from a width.
 */
#include "analyses/drawing/page_layout.h"

#include <algorithm>
#include <cmath>

namespace korva {

Box plot_area(const Box& page, const Bands& bands, double aspect) {
    const Box area{page.left + bands.left, page.top + bands.top, std::max(1.0, page.width - bands.left - bands.right),
                   std::max(1.0, page.height - bands.top - bands.bottom)};
    // Written as a negation so that NaN also takes the whole area.
    if (!(aspect > 0.0) || !std::isfinite(aspect)) return area;
    // An area of 400 by 100 with aspect 2 gives a width of min(400, 200) = 200 and a height of
    // min(100, 200) = 100, set 100 in from the left.
    const double width = std::min(area.width, area.height * aspect);
    const double height = std::min(area.height, area.width / aspect);
    return {area.left + (area.width - width) / 2.0, area.top + (area.height - height) / 2.0, width, height};
}

double fitted_height(double width, const Bands& bands, double aspect) {
    return bands.top + bands.bottom + std::max(1.0, width - bands.left - bands.right) / aspect;
}

}  // namespace korva
