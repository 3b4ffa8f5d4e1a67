// What frames the model: the title, the axes in model coordinates, and the
// colour bar or the materials' legend.
#include <cmath>
#include <cstdio>
#include <string>

#include "analyses/drawing/page_text.h"
#include "analyses/drawing/round_steps.h"
#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

constexpr double kTick = 5.0;

std::string spaced(std::string_view name) {
    std::string text(name);
    for (char& c : text) c = c == '_' ? ' ' : c;
    return text;
}

void draw_x_axis(cairo_t* cr, const PictureScene& scene, const Box& plot) {
    const Extent& model = scene.frame.model();
    const double step = round_step(model.high.x - model.low.x, std::max(2, static_cast<int>(plot.width / 90.0)));
    for (RoundValues x(model.low.x, model.high.x, step); !x.done(); x.next()) {
        const double at = scene.frame.to_page({x.value(), model.low.y}).x;
        cairo_move_to(cr, at, plot.bottom());
        cairo_line_to(cr, at, plot.bottom() + kTick);
        show(cr, round_label(x.value(), step), {at, plot.bottom() + kTick + 12.0}, Align::Centre);
    }
}

void draw_y_axis(cairo_t* cr, const PictureScene& scene, const Box& plot) {
    const Extent& model = scene.frame.model();
    const double step = round_step(model.high.y - model.low.y, std::max(2, static_cast<int>(plot.height / 60.0)));
    for (RoundValues y(model.low.y, model.high.y, step); !y.done(); y.next()) {
        const double at = scene.frame.to_page({model.low.x, y.value()}).y;
        cairo_move_to(cr, plot.left, at);
        cairo_line_to(cr, plot.left - kTick, at);
        show(cr, round_label(y.value(), step), {plot.left - kTick - 3.0, at}, Align::Right, true);
    }
}

// The bar's ticks at round values, the low end at the bottom.
void draw_bar_ticks(cairo_t* cr, const ColourScale& scale, const Box& bar) {
    const double span = scale.high - scale.low;
    const double step = round_step(span, 6);  // 0 for one value: no loop
    for (RoundValues v(scale.low, scale.high, step); !v.done(); v.next()) {
        const double y = bar.bottom() - scale.place(v.value()) * bar.height;
        cairo_move_to(cr, bar.right(), y);
        cairo_line_to(cr, bar.right() + kTick, y);
        show(cr, round_label(v.value(), step), {bar.right() + kTick + 3.0, y}, Align::Left, true);
    }
    if (span > 0.0) return;
    // One value: one tick, in the middle.
    const double y = bar.top + bar.height / 2.0;
    cairo_move_to(cr, bar.right(), y);
    cairo_line_to(cr, bar.right() + kTick, y);
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", scale.low);
    show(cr, text, {bar.right() + kTick + 3.0, y}, Align::Left, true);
}

// A grey swatch at the foot of the legend's band for the elements outside
// the flow region, when there are any.
void draw_inactive_key(cairo_t* cr, const PictureScene& scene) {
    if (scene.cells.inactive.empty()) return;
    const Box& band = scene.frame.legend();
    const double top = band.bottom() - 12.0;
    cairo_rectangle(cr, band.left + 14.0, top, 14.0, 12.0);
    set_colour(cr, kInactive);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    set_font(cr, 10.0);
    show(cr, "MAT <= 0 (no flow)", {band.left + 34.0, top + 6.0}, Align::Left, true);
}

}  // namespace

void draw_axes(cairo_t* cr, const PictureScene& scene, LabelBoxes&) {
    const Box& plot = scene.frame.plot();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
    set_font(cr, 10.0);
    draw_x_axis(cr, scene, plot);
    draw_y_axis(cr, scene, plot);
    cairo_stroke(cr);
}

void draw_title(cairo_t* cr, const PictureScene& scene, const StepValues& step, LabelBoxes&) {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    set_font(cr, 15.0, true);
    show(cr, scene.title, {16.0, 22.0}, Align::Left);
    char line[96];
    std::snprintf(line, sizeof line, "step %d, TIME %.6g", static_cast<int>(step.ISTEP), step.TIME);
    set_font(cr, 12.0);
    show(cr, line, {16.0, 40.0}, Align::Left);
}

void draw_colour_bar(cairo_t* cr, const PictureScene& scene, LabelBoxes&) {
    const Box& band = scene.frame.legend();
    const Box bar{band.left + 14.0, band.top + 26.0, 18.0, std::max(20.0, band.height - 80.0)};
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    set_font(cr, 12.0, true);
    show(cr, spaced(field_name(scene.settings.field)), {band.left + 6.0, band.top + 14.0}, Align::Left);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0.0, bar.bottom(), 0.0, bar.top);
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
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, bar.left, bar.top, bar.width, bar.height);
    set_font(cr, 10.0);
    draw_bar_ticks(cr, scene.scale, bar);
    cairo_stroke(cr);
    draw_inactive_key(cr, scene);
    if (scene.pages < 2 && !scene.settings.range) return;
    const std::string shared = scene.settings.range ? "the --range given" : "range over all " + std::to_string(scene.pages) + " steps";
    show(cr, "one scale for every step:", {band.left + 6.0, bar.bottom() + 24.0}, Align::Left);
    show(cr, shared, {band.left + 6.0, bar.bottom() + 38.0}, Align::Left);
}

void draw_material_legend(cairo_t* cr, const PictureScene& scene, LabelBoxes&) {
    draw_inactive_key(cr, scene);
    const Box& band = scene.frame.legend();
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    set_font(cr, 12.0, true);
    show(cr, "material", {band.left + 6.0, band.top + 14.0}, Align::Left);
    set_font(cr, 10.0);
    const auto fits = static_cast<std::size_t>(std::max(1.0, (band.height - 60.0) / 18.0));  // above the key
    const auto& materials = scene.cells.materials;
    for (std::size_t i = 0; i < materials.size() && i < fits; ++i) {
        const double top = band.top + 26.0 + 18.0 * static_cast<double>(i);
        cairo_rectangle(cr, band.left + 14.0, top, 14.0, 12.0);
        set_colour(cr, material_colour(materials[i]));
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        show(cr, std::to_string(materials[i]), {band.left + 36.0, top + 6.0}, Align::Left, true);
    }
    if (materials.size() > fits) {
        show(cr, "and " + std::to_string(materials.size() - fits) + " more",
             {band.left + 14.0, band.top + 26.0 + 18.0 * static_cast<double>(fits) + 6.0}, Align::Left, true);
    }
}

}  // namespace korva
