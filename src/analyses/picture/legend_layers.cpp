// What frames the model: the title with the step and its time, the axes in
// model coordinates with their units, and the colour bar or the materials'
// legend. Every label goes through the page's LabelBoxes: one that would
// leave the page or cover another is left out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analyses/drawing/page_text.h"
#include "analyses/drawing/round_steps.h"
#include "analyses/picture/picture_scene.h"
#include "analyses/picture/picture_words.h"

namespace korva {

namespace {

constexpr Rgb kInk{0.0, 0.0, 0.0};
constexpr Rgb kLines{0.2, 0.2, 0.2};

// Round labels along `length` pixels of a span, each about `room` wide.
ScaleLabels labels_along(double low, double high, double length, double room, int most) {
    const int parts = std::clamp(static_cast<int>(length / room), 1, most);
    return scale_labels(low, high, round_step(high - low, parts));
}

// The widest of a scale's end labels, as planned.
double end_label_width(const FrameText& t, double low, double high) {
    const ScaleLabels rough = scale_labels(low, high, round_step(high - low, 6));
    return planned_width(static_cast<double>(std::max(rough.label(low).size(), rough.label(high).size())), t.size);
}

void draw_x_axis(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const Extent& model = scene.frame.model();
    const Box& plot = scene.frame.plot();
    const FrameText& t = scene.frame.text();
    const double room = end_label_width(t, model.low.x, model.high.x) + 2.0 * t.size;
    const ScaleLabels labels = labels_along(model.low.x, model.high.x, plot.width, room, 15);
    const double label_y = plot.bottom() + t.tick + 0.3 * t.size + 0.5 * t.size;
    for (RoundValues x(model.low.x, model.high.x, labels.step); !x.done(); x.next()) {
        const double at = scene.frame.to_page({x.value(), model.low.y}).x;
        cairo_move_to(cr, at, plot.bottom());
        cairo_line_to(cr, at, plot.bottom() + t.tick);
        show_clear(cr, boxes, labels.label(x.value()), {at, label_y}, Align::Centre, true);
    }
    const std::string title = fitted_text(cr, axis_title("x", labels, scene.settings.units), scene.frame.width() - 2.0 * t.margin, 0.8 * t.size);
    show_clear(cr, boxes, title, {plot.left + plot.width / 2.0, label_y + t.line}, Align::Centre, true);
    set_font(cr, t.size);
}

void draw_y_axis(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const Extent& model = scene.frame.model();
    const Box& plot = scene.frame.plot();
    const FrameText& t = scene.frame.text();
    const ScaleLabels labels = labels_along(model.low.y, model.high.y, plot.height, 2.2 * t.size, 12);
    for (RoundValues y(model.low.y, model.high.y, labels.step); !y.done(); y.next()) {
        const double at = scene.frame.to_page({model.low.x, y.value()}).y;
        cairo_move_to(cr, plot.left, at);
        cairo_line_to(cr, plot.left - t.tick, at);
        show_clear(cr, boxes, labels.label(y.value()), {plot.left - t.tick - 0.3 * t.size, at}, Align::Right, true);
    }
    // Above the axis, clear of the colour bar's caption beside the model.
    const double right = scene.frame.legend_below() ? scene.frame.width() - t.margin : scene.frame.legend().left - t.size;
    // Over the axis' labels, not at the page's edge when the model is centred.
    const double left = std::max(t.margin, plot.left - 4.0 * t.size);
    show_clear(cr, boxes, fitted_text(cr, axis_title("y", labels, scene.settings.units), right - left, 0.8 * t.size), {left, plot.top - 1.0 * t.size}, Align::Left);
    set_font(cr, t.size);
}

// Where the legend's caption begins: above the bar beside the model, in
// the band's first row below it.
Point caption_at(const PictureFrame& frame) {
    const FrameText& t = frame.text();
    if (frame.legend_below()) return {frame.legend().left, frame.legend().top + t.line - 0.3 * t.size};
    return {frame.legend().left, frame.plot().top - 1.0 * t.size};
}

void draw_caption(cairo_t* cr, const PictureScene& scene, const std::string& caption, LabelBoxes& boxes) {
    const FrameText& t = scene.frame.text();
    const Point at = caption_at(scene.frame);
    set_colour(cr, kInk);
    set_font(cr, t.size, true);
    const double right = scene.frame.legend_below() ? scene.frame.notes().left - t.size : scene.frame.width() - t.margin;
    show_clear(cr, boxes, fitted_text(cr, caption, right - at.x, 0.8 * t.size), at, Align::Left);
    set_font(cr, t.size);
}

// A tick and its label at `place` (0 to 1) along the bar: upwards beside
// the model, rightwards below it.
void bar_tick(cairo_t* cr, const PictureFrame& frame, double place, const std::string& label, LabelBoxes& boxes) {
    const Box& bar = frame.bar();
    const FrameText& t = frame.text();
    if (frame.legend_below()) {
        const double x = bar.left + place * bar.width;
        cairo_move_to(cr, x, bar.bottom());
        cairo_line_to(cr, x, bar.bottom() + t.tick);
        show_clear(cr, boxes, label, {x, bar.bottom() + t.tick + 0.8 * t.size}, Align::Centre, true);
        return;
    }
    const double y = bar.bottom() - place * bar.height;
    cairo_move_to(cr, bar.right(), y);
    cairo_line_to(cr, bar.right() + t.tick, y);
    show_clear(cr, boxes, label, {bar.right() + t.tick + 0.3 * t.size, y}, Align::Left, true);
}

// The bar's ticks at round values, the low end at the bottom or the left.
void draw_bar_ticks(cairo_t* cr, const PictureScene& scene, const ScaleLabels& labels, LabelBoxes& boxes) {
    const ColourScale& scale = scene.scale;
    for (RoundValues v(scale.low, scale.high, labels.step); !v.done(); v.next()) {
        bar_tick(cr, scene.frame, scale.place(v.value()), labels.label(v.value()), boxes);
    }
    if (scale.high > scale.low) return;
    // One value: one tick, in the middle.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", scale.low);
    bar_tick(cr, scene.frame, 0.5, text, boxes);
}

ScaleLabels bar_labels(const PictureScene& scene) {
    const PictureFrame& frame = scene.frame;
    const FrameText& t = frame.text();
    const double low = scene.scale.low, high = scene.scale.high;
    if (!frame.legend_below()) return labels_along(low, high, frame.bar().height, 2.2 * t.size, 10);
    return labels_along(low, high, frame.bar().width, end_label_width(t, low, high) + 2.0 * t.size, 10);
}

void fill_ramp(cairo_t* cr, const PictureScene& scene) {
    const Box& bar = scene.frame.bar();
    cairo_pattern_t* ramp = scene.frame.legend_below() ? cairo_pattern_create_linear(bar.left, 0.0, bar.right(), 0.0)
                                                       : cairo_pattern_create_linear(0.0, bar.bottom(), 0.0, bar.top);
    const auto stops = value_colour_stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // A scale of one value is one colour.
        const Rgb c = scene.scale.high > scene.scale.low ? stops[i] : value_colour(0.5);
        cairo_pattern_add_color_stop_rgb(ramp, static_cast<double>(i) / static_cast<double>(stops.size() - 1), c.r, c.g, c.b);
    }
    cairo_rectangle(cr, bar.left, bar.top, bar.width, bar.height);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
}

// A swatch of `colour` and its label, `line` rows into `area`, `column`
// cells across; taken whole or not drawn.
void swatch(cairo_t* cr, const FrameText& t, Point at, const Rgb& colour, const std::string& label, LabelBoxes& boxes) {
    const Box square{at.x, at.y - 0.45 * t.size, 1.1 * t.size, 0.9 * t.size};
    if (!boxes.free(square)) return;
    const Point text_at{square.right() + 0.5 * t.size, at.y};
    if (!boxes.free(text_box(cr, label, text_at, Align::Left, true))) return;
    boxes.take(square);
    cairo_rectangle(cr, square.left, square.top, square.width, square.height);
    set_colour(cr, colour);
    cairo_fill_preserve(cr);
    set_colour(cr, kLines);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    set_colour(cr, kInk);
    show_clear(cr, boxes, label, text_at, Align::Left, true);
}

// The notes' two lines: the scale shared by the pages, and the grey of the
// elements outside the flow region when there are any.
void draw_notes(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const Box& notes = scene.frame.notes();
    const FrameText& t = scene.frame.text();
    set_colour(cr, kInk);
    set_font(cr, t.size);
    const bool scaled = scene.settings.field != ResultField::Material;
    if (scaled && (scene.pages > 1 || scene.settings.range)) {
        const std::string note = scene.settings.range ? "scale: --range" : "scale: all " + std::to_string(scene.pages) + " steps";
        show_clear(cr, boxes, fitted_text(cr, note, notes.width, 0.8 * t.size), {notes.left, notes.top + 0.5 * t.line}, Align::Left, true);
        set_font(cr, t.size);
    }
    if (!scene.cells.inactive.empty()) swatch(cr, t, {notes.left, notes.top + 1.5 * t.line}, kInactive, "no flow (MAT <= 0)", boxes);
}

}  // namespace

void draw_axes(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const Box& plot = scene.frame.plot();
    set_colour(cr, kLines);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
    set_font(cr, scene.frame.text().size);
    draw_x_axis(cr, scene, boxes);
    draw_y_axis(cr, scene, boxes);
    cairo_stroke(cr);
}

// The title on the first line, the step and its time on the second: TIME
// in the unit named, or taken as seconds and said so.
void draw_title(cairo_t* cr, const PictureScene& scene, const StepValues& step, LabelBoxes& boxes) {
    const FrameText& t = scene.frame.text();
    const double width = scene.frame.width() - 2.0 * t.margin;
    set_colour(cr, kInk);
    set_font(cr, t.title, true);
    const std::string& title = scene.settings.title.empty() ? scene.title : scene.settings.title;
    show_clear(cr, boxes, fitted_text(cr, title, width, 0.7 * t.title), {t.margin, t.margin + 0.95 * t.title}, Align::Left);
    const std::string line = step_line(step.ISTEP, step.TIME, scene.settings.units);
    set_font(cr, t.size);
    show_clear(cr, boxes, fitted_text(cr, line, width, 0.8 * t.size), {t.margin, t.margin + 1.35 * t.title + t.size}, Align::Left);
}

void draw_colour_bar(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const ScaleLabels labels = bar_labels(scene);
    draw_caption(cr, scene, field_caption(scene.settings, labels), boxes);
    fill_ramp(cr, scene);
    const Box& bar = scene.frame.bar();
    boxes.take(bar);
    set_colour(cr, kLines);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, bar.left, bar.top, bar.width, bar.height);
    set_font(cr, scene.frame.text().size);
    draw_bar_ticks(cr, scene, labels, boxes);
    cairo_stroke(cr);
    draw_notes(cr, scene, boxes);
}

// The materials in a grid of swatches over the bar's place (beside the
// model: the legend's width, as tall as the model); those that do not fit
// are counted in the last cell.
void draw_material_legend(cairo_t* cr, const PictureScene& scene, LabelBoxes& boxes) {
    const PictureFrame& frame = scene.frame;
    const FrameText& t = frame.text();
    draw_caption(cr, scene, "material", boxes);
    const Box& bar = frame.bar();
    const Box area = frame.legend_below() ? Box{bar.left, bar.top, bar.width, frame.notes().bottom() - bar.top}
                                          : Box{bar.left, bar.top, frame.legend().width, bar.height};
    const auto& materials = scene.cells.materials;
    const double cell = 1.6 * t.size + planned_width(6.0, t.size);
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(area.width / cell)));
    const auto rows = static_cast<std::size_t>(std::max(1.0, std::floor(area.height / t.line)));
    const std::size_t cells = columns * rows;
    const std::size_t shown = materials.size() <= cells ? materials.size() : cells - 1;
    auto cell_at = [&](std::size_t i) {
        return Point{area.left + cell * static_cast<double>(i % columns), area.top + t.line * (static_cast<double>(i / columns) + 0.5)};
    };
    set_font(cr, t.size);
    for (std::size_t i = 0; i < shown; ++i) swatch(cr, t, cell_at(i), material_colour(materials[i]), std::to_string(materials[i]), boxes);
    if (shown < materials.size()) {
        set_colour(cr, kInk);
        show_clear(cr, boxes, std::string("+").append(std::to_string(materials.size() - shown)), cell_at(shown), Align::Left, true);
    }
    draw_notes(cr, scene, boxes);
}

}  // namespace korva
