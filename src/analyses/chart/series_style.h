// How the lines of a chart's series are told apart: ten colours that stay
// distinct on white and in grey print, then hues a golden angle apart; the
// dash changes with every ten, so that series 1 and 11 differ twice over.
#pragma once

#include <cairo/cairo.h>

#include <cstddef>

namespace korva {

struct SeriesStyle {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    int dash = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot
};

SeriesStyle series_style(std::size_t index);

// Sets the colour, width and dash of the series' line on `cr`.
void use_style(cairo_t* cr, const SeriesStyle& style);

}  // namespace korva
