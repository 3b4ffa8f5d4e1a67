// The fills: the field's colours, the materials' flat colours, the elements
// outside the flow region, and the element edges.
#include <array>
#include <cmath>

#include "analyses/picture/field_raster.h"
#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

// The field's value at corner `j` of `element`: its node's, or the
// element's own for a field drawn flat per element.
double corner_value(const PictureScene& scene, const StepValues& step, const ElementShape& element, int j) {
    if (field_per_element(scene.settings.field)) return step.field[static_cast<std::size_t>(element.element - 1)];
    return step.field[corner_node(element, j)];
}

bool finite_corners(const PictureScene& scene, const StepValues& step, const ElementShape& element) {
    for (int j = 0; j < element.corners; ++j) {
        if (!std::isfinite(corner_value(scene, step, element, j))) return false;
    }
    return true;
}

// The page's pixels, for the field to be written into: the image the page
// is, or for a vector page an opaque image of its size (see fill_field).
PixelImage pixels_of(cairo_surface_t* image) {
    cairo_surface_flush(image);
    return {cairo_image_surface_get_data(image), cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
            cairo_image_surface_get_stride(image)};
}

// The pixels decide inside or out by their centres: the flow region's edge
// would show their steps. A line of a pixel along it, in the colours of its
// ends, smooths them (half of it outside the region, as Cairo's own edges).
void smooth_outline(cairo_t* cr, const PictureScene& scene, const StepValues& step) {
    cairo_set_line_width(cr, 1.0);
    for (const ElementSide& side : scene.cells.outline) {
        const ElementShape& element = scene.cells.active[side.element];
        const int next = (side.corner + 1) % element.corners;
        const double from = corner_value(scene, step, element, side.corner);
        const double to = corner_value(scene, step, element, next);
        if (!std::isfinite(from) || !std::isfinite(to)) continue;
        const Point a = scene.frame.to_page(corner_at(element, side.corner));
        const Point b = scene.frame.to_page(corner_at(element, next));
        cairo_pattern_t* ramp = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
        const Rgb ca = scene.scale.colour(from), cb = scene.scale.colour(to);
        cairo_pattern_add_color_stop_rgb(ramp, 0.0, ca.r, ca.g, ca.b);
        cairo_pattern_add_color_stop_rgb(ramp, 1.0, cb.r, cb.g, cb.b);
        cairo_set_source(cr, ramp);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
        cairo_pattern_destroy(ramp);
    }
}

void shade_field(cairo_t* cr, cairo_surface_t* image, const PictureScene& scene, const StepValues& step) {
    static const ColourTable colours;
    const PixelImage pixels = pixels_of(image);
    const Box& clip = scene.frame.plot();
    bool no_data = false;
    for (const ElementShape& element : scene.cells.active) {
        if (!finite_corners(scene, step, element)) {
            no_data = true;
            continue;
        }
        for (int t = 0; t < triangle_count(element); ++t) {
            std::array<Point, 3> at;
            std::array<double, 3> place;
            for (std::size_t k = 0; k < 3; ++k) {
                const int corner = kElementTriangles[static_cast<std::size_t>(t)][k];
                at[k] = scene.frame.to_page(corner_at(element, corner));
                place[k] = scene.scale.place(corner_value(scene, step, element, corner));
            }
            raster_triangle(pixels, clip, at, place, colours);
        }
    }
    cairo_surface_mark_dirty(image);
    smooth_outline(cr, scene, step);
    if (!no_data) return;
    for (const ElementShape& element : scene.cells.active) {
        if (!finite_corners(scene, step, element)) element_path(cr, scene, element);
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

// Vector surfaces are given the field as one image of the page's size,
// made as a PNG's page is: an SVG file cannot hold shading patches (Cairo
// would fall back to a bitmap of many times the page), and a PDF holding
// thousands of patches per page grows beyond any use in a report. The image is opaque
// (background where no element is), which spares a PDF the image's mask;
// the layers drawn after it lie over it.
void fill_field(cairo_t* cr, const PictureScene& scene, const StepValues& step) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        shade_field(cr, target, scene, step);
        return;
    }
    const auto width = static_cast<int>(scene.frame.width());
    const auto height = static_cast<int>(scene.frame.height());
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* image_cr = cairo_create(image);
    set_colour(image_cr, kBackground);
    cairo_paint(image_cr);
    shade_field(image_cr, image, scene, step);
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

// Thin, light and grey: under the contours, which are dark and heavier, so
// that the two are not taken for each other.
void draw_mesh_edges(cairo_t* cr, const PictureScene& scene) {
    for (const auto* list : {&scene.cells.inactive, &scene.cells.active}) {
        for (const ElementShape& element : *list) element_path(cr, scene, element);
    }
    set_colour(cr, kMeshEdge);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

}  // namespace korva
