// Text on a page: one font, measured before it is placed, so that a layout
// can keep every label inside the page and clear of the others.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <string>

#include "analyses/drawing/box.h"
#include "analyses/drawing/label_boxes.h"
#include "model/point.h"

namespace korva {

enum class Align : std::uint8_t { Left, Centre, Right };

void set_font(cairo_t* cr, double size, bool bold = false);

// Where `text` in the current font lands when its baseline's start, middle
// or end is at `at` (its middle on `at.y` when `middle`): its ink's box.
Box text_box(cairo_t* cr, const std::string& text, Point at, Align align, bool middle = false);

// Draws `text` so; returns its box.
Box show(cairo_t* cr, const std::string& text, Point at, Align align, bool middle = false);

// Draws `text` so only where its box is inside the page and clear of the
// boxes taken, and takes its box; whether it was drawn.
bool show_clear(cairo_t* cr, LabelBoxes& labels, const std::string& text, Point at, Align align, bool middle = false);

// `text` at most `width` wide: in the current font, or a smaller one down
// to `smallest`, or cut short with "...". Leaves the font it chose set.
std::string fitted_text(cairo_t* cr, std::string text, double width, double smallest);

}  // namespace korva
