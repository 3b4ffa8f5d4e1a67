// The fills: the field's colours, the materials' flat colours, the elements
// outside the flow region, and the element edges.
#include <cmath>

#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

bool finite_corners(const ElementShape& element, const NodeArray<double>& values) {
    for (int j = 0; j < element.corners; ++j) {
        if (!std::isfinite(values[corner_node(element, j)])) return false;
    }
    return true;
}

// One patch per triangle, each corner in its value's colour: Cairo shades
// between the corners (Gouraud), so the colour runs on smoothly across the
// element and into its neighbours.
void add_patches(cairo_pattern_t* pattern, const PictureScene& scene, const ElementShape& element,
                 const NodeArray<double>& values) {
    for (int t = 0; t < triangle_count(element); ++t) {
        cairo_mesh_pattern_begin_patch(pattern);
        for (int k = 0; k < 3; ++k) {
            const Point at = scene.frame.to_page(corner_at(element, kElementTriangles[t][k]));
            if (k == 0) cairo_mesh_pattern_move_to(pattern, at.x, at.y);
            else cairo_mesh_pattern_line_to(pattern, at.x, at.y);
        }
        for (unsigned k = 0; k < 3; ++k) {
            const Rgb c = scene.scale.colour(values[corner_node(element, kElementTriangles[t][k])]);
            cairo_mesh_pattern_set_corner_color_rgb(pattern, k, c.r, c.g, c.b);
        }
        cairo_mesh_pattern_end_patch(pattern);
    }
}

void shade_field(cairo_t* cr, const PictureScene& scene, const StepValues& step) {
    cairo_pattern_t* pattern = cairo_pattern_create_mesh();
    bool no_data = false;
    for (const ElementShape& element : scene.cells.active) {
        if (finite_corners(element, step.field)) add_patches(pattern, scene, element, step.field);
        else no_data = true;
    }
    if (cairo_mesh_pattern_get_patch_count(pattern, nullptr) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
    if (!no_data) return;
    for (const ElementShape& element : scene.cells.active) {
        if (!finite_corners(element, step.field)) element_path(cr, scene, element);
    }
    set_colour(cr, kNoData);
    cairo_fill(cr);
}

}  // namespace

void fill_inactive(cairo_t* cr, const PictureScene& scene) {
    if (scene.cells.inactive.empty()) return;
    for (const ElementShape& element : scene.cells.inactive) element_path(cr, scene, element);
    set_colour(cr, kInactive);
    cairo_fill(cr);
}

// Vector surfaces are given the shaded field as one image of the page's
// size: an SVG file cannot hold shading patches (Cairo would fall back to
// a bitmap of many times the page), and a PDF holding thousands of
// patches per page grows beyond any use in a report. The image is opaque
// (background where no element is), which spares a PDF the image's mask;
// the layers drawn after it lie over it.
void fill_field(cairo_t* cr, const PictureScene& scene, const StepValues& step) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        shade_field(cr, scene, step);
        return;
    }
    const auto width = static_cast<int>(scene.frame.width());
    const auto height = static_cast<int>(scene.frame.height());
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* image_cr = cairo_create(image);
    set_colour(image_cr, kBackground);
    cairo_paint(image_cr);
    shade_field(image_cr, scene, step);
    cairo_destroy(image_cr);
    cairo_set_source_surface(cr, image, 0.0, 0.0);
    cairo_paint(cr);
    cairo_surface_destroy(image);
}

void fill_materials(cairo_t* cr, const PictureScene& scene) {
    for (const std::int32_t material : scene.cells.materials) {
        for (const ElementShape& element : scene.cells.active) {
            if (scene.mesh.elements.MAT(element.element) == material) element_path(cr, scene, element);
        }
        set_colour(cr, material_colour(material));
        // Edges of neighbours meet without a hairline of background between.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
}

void draw_mesh_edges(cairo_t* cr, const PictureScene& scene) {
    for (const auto* list : {&scene.cells.inactive, &scene.cells.active}) {
        for (const ElementShape& element : *list) element_path(cr, scene, element);
    }
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.35);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

}  // namespace korva
