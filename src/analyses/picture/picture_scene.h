// Everything a page of the picture is drawn from, but the step: the mesh and
// its sorted elements, where things go, what to show, and the colour scale
// shared by every page. The layers below draw one part of a page each.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analyses/common/contours.h"
#include "analyses/drawing/label_boxes.h"
#include "analyses/drawing/page_text.h"
#include "analyses/picture/colour_map.h"
#include "analyses/picture/picture_frame.h"
#include "analyses/picture/picture_mesh.h"
#include "analyses/picture/picture_settings.h"
#include "analyses/picture/step_stash.h"
#include "model/mesh.h"

namespace korva {

// The values from low to high, onto the colour map.
struct ColourScale {
    double low = 0.0;
    double high = 0.0;
    // 0 at low, 1 at high; a scale of one value puts it in the middle.
    double place(double value) const { return high > low ? (value - low) / (high - low) : 0.5; }
    Rgb colour(double value) const { return value_colour(place(value)); }
};

struct PictureScene {
    const Mesh& mesh;
    const PictureMesh& cells;
    const PictureFrame& frame;
    const PictureSettings& settings;
    ColourScale scale;
    double interval = 0.0;   // between contour lines; 0: none
    std::string title;       // the result file's title, printable
    std::int64_t pages = 1;  // drawn with this scale
};

// Work space of the arrows, kept from page to page.
struct ArrowCells {
    std::vector<std::uint8_t> taken;
};

// A contour line's value, where it is written.
struct ContourLabel {
    Box box;  // its background, the text centred in it
    double value = 0.0;
};

// The lines of a page, traced once: their pieces, and where each ends.
struct PageLines {
    std::vector<Segment> contour_pieces;
    std::vector<std::size_t> level_ends;  // per contour level, the end of its pieces
    std::vector<double> levels;
    std::vector<Segment> phreatic;
    std::vector<ContourLabel> labels;
    std::vector<std::pair<double, std::size_t>> candidates;  // work space of the labels' placing
};

// What a page's layers share while it is drawn, kept from page to page.
struct PageWork {
    ArrowCells arrows;
    LabelBoxes labels;  // the text on the page so far, and what it must not cover
    PageLines lines;
};

void draw_page(cairo_t* cr, const PictureScene& scene, const StepValues& step, PageWork& work);

// The layers, in the order drawn. The lines are traced and their labels
// placed before the arrows are drawn, so that arrows leave the labels clear
// (an arrow left out loses nothing a reader needs; a covered number does).
void fill_inactive(cairo_t* cr, const PictureScene& scene);
void fill_field(cairo_t* cr, const PictureScene& scene, const StepValues& step);
void fill_materials(cairo_t* cr, const PictureScene& scene);
void draw_mesh_edges(cairo_t* cr, const PictureScene& scene);
// The phreatic line's pieces, and small boxes along it taken from `labels`.
void trace_phreatic(const PictureScene& scene, const StepValues& step, PageLines& lines, LabelBoxes& labels);
// The contour lines' pieces, and their labels placed where their boxes are
// free (and taken).
void trace_contours(cairo_t* cr, const PictureScene& scene, const StepValues& step, PageLines& lines, LabelBoxes& labels);
// Arrows whose boxes are free; their boxes taken.
void draw_arrows(cairo_t* cr, const PictureScene& scene, const StepValues& step, ArrowCells& arrows, LabelBoxes& labels);
void draw_contours(cairo_t* cr, const PictureScene& scene, const PageLines& lines);
void draw_phreatic(cairo_t* cr, const PageLines& lines);
void draw_axes(cairo_t* cr, const PictureScene& scene, LabelBoxes& labels);
void draw_title(cairo_t* cr, const PictureScene& scene, const StepValues& step, LabelBoxes& labels);
void draw_colour_bar(cairo_t* cr, const PictureScene& scene, LabelBoxes& labels);
void draw_material_legend(cairo_t* cr, const PictureScene& scene, LabelBoxes& labels);

// What the legend's reference arrow says.
struct ArrowKey {
    double speed = 0.0;  // 0: none drawn, or the direction alone (every arrow one length)
    std::string text;    // as printed: the speed and its unit
};
// In the legend: an arrow of a stated speed, as long as the arrows of that
// speed on the page, in `area`.
ArrowKey draw_arrow_key(cairo_t* cr, const PictureScene& scene, const StepValues& step, const Box& area);

// Lines the layers share: the mesh's light and thin, the contours' dark
// and heavier.
inline constexpr Rgb kMeshEdge{0.62, 0.62, 0.62};
inline constexpr Rgb kContourLine{0.08, 0.08, 0.08};
inline constexpr double kContourWidth = 1.0;

// Shared by the layers.
inline void set_colour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
void element_path(cairo_t* cr, const PictureScene& scene, const ElementShape& element);

}  // namespace korva
