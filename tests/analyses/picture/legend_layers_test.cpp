// The text around the model: every label inside the page and clear of
// every other, at any size from the smallest up, for wide, tall and square
// models, with a colour bar or a materials' legend; and the labels that
// matter (the title, the step's time, both axis titles, the caption and
// some ticks on each scale) all there.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analyses/picture/picture_scene.h"

namespace korva {
namespace {

struct Drawn {
    std::vector<Box> boxes;
    Box page;
};

// The frame's layers of one page, drawn on a recording surface.
Drawn draw_frame(const Extent& model, const PictureSettings& settings, const PictureMesh& cells, ColourScale scale,
                 std::int64_t pages, const std::string& file_title = "A SECTION OF AN EMBANKMENT DAM, STEADY STATE") {
    const auto mesh = std::make_unique<Mesh>();
    const auto step = std::make_unique<StepValues>();
    step->ISTEP = 12;
    step->TIME = 720000.0;
    const PictureFrame frame(model, settings);
    const PictureScene scene{*mesh, cells, frame, settings, scale, 0.0, file_title, pages};
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
    cairo_t* cr = cairo_create(surface);
    LabelBoxes labels;
    labels.clear({0.0, 0.0, static_cast<double>(frame.width()), static_cast<double>(frame.height())});
    draw_axes(cr, scene, labels);
    draw_title(cr, scene, *step, labels);
    if (settings.field == ResultField::Material) draw_material_legend(cr, scene, labels);
    else draw_colour_bar(cr, scene, labels);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {std::vector<Box>(labels.taken().begin(), labels.taken().end()), labels.page()};
}

PictureSettings settings_of(int width, int height, ResultField field) {
    PictureSettings settings;
    settings.width = width;
    settings.height = height;
    settings.field = field;
    return settings;
}

TEST(LegendLayers, LabelsInsideThePageAndClearOfEachOther) {
    PictureMesh cells;
    cells.inactive.resize(1);  // the key of the elements outside the flow region
    cells.materials = {1, 2, 3, 7, 12, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
    const Extent models[] = {{{0, 0}, {200, 25}}, {{0, 0}, {25, 200}}, {{-5, -5}, {5, 5}}, {{1e6, 1e6}, {1e6 + 0.02, 1e6 + 0.01}}};
    const int sizes[][2] = {{320, 240}, {320, 0}, {333, 517}, {1200, 800}, {1200, 0}, {4000, 600}};
    const ColourScale scales[] = {{0.0, 1.2e-5}, {1500.0, 3000.0}, {-5.0, 5.0}, {2.0, 2.0}};
    for (const Extent& model : models) {
        for (const auto& size : sizes) {
            for (const ResultField field : {ResultField::Speed, ResultField::Material}) {
                for (const ColourScale& scale : scales) {
                    const PictureSettings settings = settings_of(size[0], size[1], field);
                    const Drawn drawn = draw_frame(model, settings, cells, scale, 3);
                    const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]) + " model " +
                                             std::to_string(model.high.x) + " " + std::string(field_name(field)) + " " +
                                             std::to_string(scale.high);
                    // Title, step line, two axis titles, the caption, two
                    // ticks a scale, the scale's note and the inactive key.
                    EXPECT_GE(drawn.boxes.size(), 13u) << name;
                    for (std::size_t i = 0; i < drawn.boxes.size(); ++i) {
                        EXPECT_TRUE(drawn.boxes[i].inside(drawn.page)) << name << " box " << i;
                        for (std::size_t j = i + 1; j < drawn.boxes.size(); ++j) {
                            EXPECT_FALSE(drawn.boxes[i].overlaps(drawn.boxes[j])) << name << " boxes " << i << " and " << j;
                        }
                    }
                    if (field == ResultField::Material) break;  // no scale
                }
            }
        }
    }
}

// --title replaces the file's (here a single letter); one far too long for
// the page is cut short, never past the edge.
TEST(LegendLayers, LongTitleStaysOnThePage) {
    PictureSettings settings = settings_of(320, 240, ResultField::TotalHead);
    settings.title = std::string(300, 'W');
    const Drawn drawn = draw_frame({{0, 0}, {4, 2}}, settings, PictureMesh{}, {0.0, 4.0}, 1, "T");
    ASSERT_FALSE(drawn.boxes.empty());
    double widest = 0.0;
    for (const Box& box : drawn.boxes) widest = std::max(widest, box.width);
    EXPECT_GT(widest, 200.0);  // the title is there, across the page
    EXPECT_LE(widest, 320.0);
}

}  // namespace
}  // namespace korva
