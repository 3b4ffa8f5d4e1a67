#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

// What is drawn of the model stays in its box (and a few pixels around,
// for the lines along its edges, when the whole model is drawn): a part of
// the model drawn large (--extent) must not run over the axes.
void clip_to_plot(cairo_t* cr, const PictureScene& scene) {
    const double kMargin = scene.settings.extent ? 0.0 : 4.0;
    const Box& plot = scene.frame.plot();
    cairo_rectangle(cr, plot.left - kMargin, plot.top - kMargin, plot.width + 2.0 * kMargin, plot.height + 2.0 * kMargin);
    cairo_clip(cr);
}

}  // namespace

void draw_page(cairo_t* cr, const PictureScene& scene, const StepValues& step, PageWork& work) {
    work.labels.clear({0.0, 0.0, scene.frame.width(), scene.frame.height()});
    set_colour(cr, kBackground);
    cairo_paint(cr);
    const bool materials = scene.settings.field == ResultField::Material;
    cairo_save(cr);
    clip_to_plot(cr, scene);
    // The field first: on a vector page it is an opaque image of the page.
    if (materials) fill_materials(cr, scene);
    else fill_field(cr, scene, step);
    fill_inactive(cr, scene);
    if (scene.settings.mesh) draw_mesh_edges(cr, scene);
    // What the contours' labels keep clear of, then the labels, then the
    // arrows clear of both, under the lines.
    trace_phreatic(scene, step, work.lines, work.labels);
    if (!materials) trace_contours(cr, scene, step, work.lines, work.labels);
    if (scene.settings.vectors != VectorScale::None) draw_arrows(cr, scene, step, work.arrows, work.labels);
    draw_contours(cr, scene, work.lines);
    draw_phreatic(cr, work.lines);
    cairo_restore(cr);
    draw_axes(cr, scene, work.labels);
    draw_title(cr, scene, step, work.labels);
    if (materials) draw_material_legend(cr, scene, work.labels);
    else draw_colour_bar(cr, scene, work.labels);
    const Box& key = scene.frame.arrow_key();
    if (scene.settings.vectors != VectorScale::None && key.width > 0.0 && key.height > 0.0) draw_arrow_key(cr, scene, step, key);
}

void element_path(cairo_t* cr, const PictureScene& scene, const ElementShape& element) {
    for (int j = 0; j < element.corners; ++j) {
        const Point at = scene.frame.to_page(corner_at(element, j));
        if (j == 0) cairo_move_to(cr, at.x, at.y);
        else cairo_line_to(cr, at.x, at.y);
    }
    cairo_close_path(cr);
}

}  // namespace korva
