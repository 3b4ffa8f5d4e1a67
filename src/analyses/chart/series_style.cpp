/*
 * Works out a line's look from the series' index alone, so that the same index gives the same look
 * wherever it is asked for. `series_style` takes the colour from the palette or computes one past
 * its end, and `use_style` puts the result on the Cairo context.
 */
#include "analyses/chart/series_style.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr unsigned kPalette[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                 0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x7f7f7f};
constexpr std::size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

double channel(unsigned rgb, int shift) { return ((rgb >> shift) & 0xff) / 255.0; }

// HSL to RGB, hue in turns.
double hsl_channel(double hue, double saturation, double lightness, double offset) {
    // Offsets 0, 8 and 4 give red, green and blue. Hue 0 with saturation 0.7 and lightness 0.5 has
    // `a` = 0.35 and comes out as 0.85, 0.15, 0.15, a red.
    const double k = std::fmod(offset + hue * 12.0, 12.0);
    const double a = saturation * std::fmin(lightness, 1.0 - lightness);
    return lightness - a * std::fmax(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
}

}  // namespace

SeriesStyle series_style(std::size_t index) {
    SeriesStyle style;
    // Indices 10 to 19 are dashed, 20 to 29 dotted, 30 to 39 dash-dot; 40 is solid again.
    style.dash = static_cast<int>(index / kPaletteSize % 4);
    if (index < kPaletteSize) {
        const unsigned rgb = kPalette[index];
        style.red = channel(rgb, 16);
        style.green = channel(rgb, 8);
        style.blue = channel(rgb, 0);
        return style;
    }
    const double hue = std::fmod(static_cast<double>(index) * 0.381966, 1.0);
    // Neighbouring indices differ in lightness as well as in hue.
    const double lightness = index % 2 == 0 ? 0.38 : 0.5;
    style.red = hsl_channel(hue, 0.7, lightness, 0.0);
    style.green = hsl_channel(hue, 0.7, lightness, 8.0);
    style.blue = hsl_channel(hue, 0.7, lightness, 4.0);
    return style;
}

void use_style(cairo_t* cr, const SeriesStyle& style) {
    static constexpr double kDashed[] = {6.0, 3.0};
    static constexpr double kDotted[] = {1.5, 2.5};
    static constexpr double kDashDot[] = {6.0, 2.0, 1.5, 2.0};
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    cairo_set_line_width(cr, 1.5);
    // Square or round caps would add 0.75 to both ends of a dot and shrink the gap of 2.5 to 1.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    switch (style.dash) {
        case 1: cairo_set_dash(cr, kDashed, 2, 0.0); break;
        case 2: cairo_set_dash(cr, kDotted, 2, 0.0); break;
        case 3: cairo_set_dash(cr, kDashDot, 4, 0.0); break;
        // Clears the dash an earlier series may have left on the context.
        default: cairo_set_dash(cr, nullptr, 0, 0.0); break;
    }
}

}  // namespace korva
