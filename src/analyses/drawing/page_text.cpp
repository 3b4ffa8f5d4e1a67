/*
 * Measures, places and shortens single lines of text in the font currently set on the Cairo
 * context. Measuring and drawing share origin_of, so text_box and show give the same box for the
 * same arguments, and show_clear can test a box before it draws there. The font must be set before
 * any of them is called.
 */
#include "analyses/drawing/page_text.h"

#include <algorithm>

namespace korva {

namespace {

// The baseline's start for `text` placed so.
Point origin_of(const cairo_text_extents_t& extents, Point at, Align align, bool middle) {
    // Aligned by the advance, which counts blanks at the ends, not by the width of the ink.
    const double shift = align == Align::Left ? 0.0 : align == Align::Centre ? extents.x_advance / 2.0 : extents.x_advance;
    // y_bearing runs from the baseline to the top of the ink, negative upwards. With y_bearing -8,
    // height 10 and at.y 100 the baseline is 103, so the ink spans 95 to 105.
    return {at.x - shift, middle ? at.y - extents.y_bearing - extents.height / 2.0 : at.y};
}

// A whole character: never half of a UTF-8 sequence.
void drop_last_character(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have the form 10xxxxxx. For C3 A9, A9 is dropped and the loop goes
        // on; C3 is dropped and ends it.
        if ((byte & 0xC0) != 0x80) return;  // an ASCII byte or a sequence's first
    }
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

bool show_clear(cairo_t* cr, LabelBoxes& labels, const std::string& text, Point at, Align align, bool middle) {
    const Box box = text_box(cr, text, at, align, middle);
    if (text.empty() || !labels.free(box)) return false;
    labels.take(show(cr, text, at, align, middle));
    return true;
}

std::string fitted_text(cairo_t* cr, std::string text, double width, double smallest) {
    auto width_of = [cr](const std::string& t) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, t.c_str(), &extents);
        return extents.x_advance;
    };
    cairo_matrix_t font;
    cairo_get_font_matrix(cr, &font);
    // cairo_set_font_size sets a plain scaling matrix, so xx is the size set_font gave.
    const double size = font.xx;
    const double wide = width_of(text);
    if (wide <= width) return text;
    // A text 300 wide at size 12 needs size 8 to fit 200; with a smallest of 9 it stays at 9 and
    // is cut below. The new size remains on the context, ready for drawing the result.
    cairo_set_font_size(cr, std::max(smallest, size * width / wide));
    if (width_of(text) <= width) return text;
    while (!text.empty() && width_of(text + "...") > width) drop_last_character(text);
    // When not one character fits, the dots are returned alone, even if they are wider than the
    // width.
    return text + "...";
}

}  // namespace korva
