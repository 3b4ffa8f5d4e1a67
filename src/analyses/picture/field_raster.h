// The field's colours written straight into an image's pixels. Cairo's
// shading of a few thousand triangle patches cost a third of a page; here a
// triangle costs its rows and pixels: the field is linear inside it, its
// place on the colour scale is carried from pixel to pixel by one addition,
// and the colour comes from a table of the colour map.
//
// A pixel is painted when its centre lies inside the triangle or on its
// edge (with a hair of slack): neighbours sharing an edge may both paint a
// pixel on it, with the same colour, and no pixel between them is missed.
// The edges are not smoothed here: the elements' inner edges carry no step
// of colour, and the field layer draws a smooth line along the flow
// region's outline.
#pragma once

#include <array>
#include <cstdint>

#include "analyses/drawing/box.h"
#include "model/point.h"

namespace korva {

// Cairo's 32-bit pixels (RGB24 or ARGB32, opaque), `stride` bytes a row.
struct PixelImage {
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The colour map as pixels, from place 0 to place 1 on the scale.
class ColourTable {
public:
    ColourTable();
    // The pixel of `place`, clamped to 0..1 (a NaN is taken as 0).
    std::uint32_t at(double place) const {
        const double at = place > 0.0 ? (place < 1.0 ? place : 1.0) : 0.0;
        return pixels_[static_cast<std::size_t>(at * (kEntries - 1) + 0.5)];
    }

private:
    static constexpr std::size_t kEntries = 4096;
    std::array<std::uint32_t, kEntries> pixels_{};
};

// Paints the triangle with corners `at` (page pixels) whose places on the
// colour scale are `place`, linear between them, inside `clip` (pixels whose
// centres lie in it) and the image. Corners that are not finite paint nothing.
void raster_triangle(const PixelImage& image, const Box& clip, const std::array<Point, 3>& at,
                     const std::array<double, 3>& place, const ColourTable& colours);

}  // namespace korva
