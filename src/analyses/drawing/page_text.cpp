#include "analyses/drawing/page_text.h"

namespace korva {

namespace {

// The baseline's start for `text` placed so.
Point origin_of(const cairo_text_extents_t& extents, Point at, Align align, bool middle) {
    const double shift = align == Align::Left ? 0.0 : align == Align::Centre ? extents.x_advance / 2.0 : extents.x_advance;
    return {at.x - shift, middle ? at.y - extents.y_bearing - extents.height / 2.0 : at.y};
}

}  // namespace

void set_font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

Box text_box(cairo_t* cr, const std::string& text, Point at, Align align, bool middle) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const Point origin = origin_of(extents, at, align, middle);
    return {origin.x + extents.x_bearing, origin.y + extents.y_bearing, extents.width, extents.height};
}

Box show(cairo_t* cr, const std::string& text, Point at, Align align, bool middle) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const Point origin = origin_of(extents, at, align, middle);
    cairo_move_to(cr, origin.x, origin.y);
    cairo_show_text(cr, text.c_str());
    return {origin.x + extents.x_bearing, origin.y + extents.y_bearing, extents.width, extents.height};
}

}  // namespace korva
