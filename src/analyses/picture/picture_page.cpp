#include "analyses/picture/picture_scene.h"

namespace korva {

void draw_page(cairo_t* cr, const PictureScene& scene, const StepValues& step, PageWork& work) {
    work.labels.clear({0.0, 0.0, scene.frame.width(), scene.frame.height()});
    set_colour(cr, kBackground);
    cairo_paint(cr);
    const bool materials = scene.settings.field == ResultField::Material;
    cairo_save(cr);
    clip_to_model(cr, scene);  // an --extent shows a part
    // The field first: on a vector page it is an opaque image of the page.
    if (materials) fill_materials(cr, scene);
    else fill_field(cr, scene, step);
    fill_inactive(cr, scene);
    if (scene.settings.mesh) draw_mesh_edges(cr, scene);
    // The arrows under the lines, so that the contours' labels stay legible.
    if (scene.settings.vectors != VectorScale::None) draw_arrows(cr, scene, step, work.arrows);
    if (!materials) draw_contours(cr, scene, step, work.labels);
    if (scene.settings.phreatic) draw_phreatic(cr, scene, step);
    cairo_restore(cr);
    draw_axes(cr, scene, work.labels);
    draw_title(cr, scene, step, work.labels);
    if (materials) draw_material_legend(cr, scene, work.labels);
    else draw_colour_bar(cr, scene, work.labels);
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
