// The one layout of a drawn page, for pictures and charts alike: bands
// around the plot (a title on top, the axes' labels left and below, a
// legend beside or below it), and the plot in the rest, of a given aspect
// when it has one, centred.
#pragma once

#include "analyses/drawing/box.h"

namespace korva {

// How much of the page each band takes, in pixels.
struct Bands {
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double left = 0.0;
};

// The plot inside `page` less `bands`: all of it when `aspect` (width over
// height) is not above 0, else the largest box of that aspect, centred.
Box plot_area(const Box& page, const Bands& bands, double aspect);

// The page height at which a page `width` wide holds a plot of `aspect`
// exactly (aspect above 0).
double fitted_height(double width, const Bands& bands, double aspect);

}  // namespace korva
