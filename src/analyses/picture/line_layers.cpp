// The lines: the field's contours at round values and the phreatic line.
#include <cmath>
#include <optional>
#include <string>

#include "analyses/picture/contours.h"
#include "analyses/picture/picture_scene.h"
#include "analyses/drawing/round_steps.h"

namespace korva {

namespace {

// Adds to the path every piece of the line `values == level` over the
// active elements whose corner values are all numbers. Returns the piece
// nearest the middle of the model's box, where a label reads best, if any.
std::optional<Segment> trace_level(cairo_t* cr, const PictureScene& scene, const NodeArray<double>& values, double level) {
    const Box& plot = scene.frame.plot();
    const Point middle{plot.left + plot.width / 2.0, plot.top + plot.height / 2.0};
    std::optional<Segment> nearest;
    double nearest_distance = INFINITY;
    for (const ElementShape& element : scene.cells.active) {
        for (int t = 0; t < triangle_count(element); ++t) {
            Corner corners[3];
            bool finite = true;
            for (int k = 0; k < 3; ++k) {
                const int corner = kElementTriangles[t][k];
                const std::size_t node = corner_node(element, corner);
                corners[k] = {scene.frame.to_page(corner_at(element, corner)), values[node]};
                finite = finite && std::isfinite(values[node]);
            }
            Segment piece;
            if (!finite || !crossing(corners, level, piece)) continue;
            cairo_move_to(cr, piece.from.x, piece.from.y);
            cairo_line_to(cr, piece.to.x, piece.to.y);
            const double distance = std::hypot((piece.from.x + piece.to.x) / 2.0 - middle.x, (piece.from.y + piece.to.y) / 2.0 - middle.y);
            if (distance < nearest_distance) nearest = piece, nearest_distance = distance;
        }
    }
    return nearest;
}

void label_at(cairo_t* cr, const Segment& piece, const std::string& text) {
    const Point middle{(piece.from.x + piece.to.x) / 2.0, (piece.from.y + piece.to.y) / 2.0};
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_rectangle(cr, middle.x - extents.width / 2.0 - 2.0, middle.y - extents.height / 2.0 - 2.0, extents.width + 4.0,
                    extents.height + 4.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.8);
    cairo_fill(cr);
    cairo_move_to(cr, middle.x - extents.width / 2.0 - extents.x_bearing, middle.y - extents.height / 2.0 - extents.y_bearing);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

void draw_contours(cairo_t* cr, const PictureScene& scene, const StepValues& step, LabelBoxes&) {
    if (!(scene.interval > 0.0)) return;
    set_font(cr, 9.0);
    cairo_set_line_width(cr, 0.8);
    int drawn = 0;
    for (RoundValues level(scene.scale.low, scene.scale.high, scene.interval); !level.done(); level.next()) {
        const double value = level.value();
        // The ends of the scale are its lowest and highest corners, no line.
        if (value <= scene.scale.low || value >= scene.scale.high) continue;
        const std::optional<Segment> longest = trace_level(cr, scene, step.field, value);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
        cairo_stroke(cr);
        // A label on every other line, so that they do not crowd.
        if (longest && drawn++ % 2 == 0) label_at(cr, *longest, round_label(value, scene.interval));
    }
}

// Black under white: seen over every colour of the map.
void draw_phreatic(cairo_t* cr, const PictureScene& scene, const StepValues& step) {
    trace_level(cr, scene, step.P, 0.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5.0);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace korva
