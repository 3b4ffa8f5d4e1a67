// A page of a small model drawn in process: a rectangular grid of
// quadrilaterals placed anywhere (moved, scaled), its nodal field and
// element velocities given as functions of the position relative to the
// grid's corner, and the page's pixels read back.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "analyses/picture/picture_scene.h"
#include "support/mesh_builder.h"

namespace korva::testing {

struct GridPlace {
    Point corner{0.0, 0.0};  // of the grid's lowest corner, in the model
    double unit = 1.0;       // model length of one unit of the functions below
};

using FieldAt = std::function<double(Point)>;  // at a position in units from the corner
using FlowAt = std::function<Point(Point)>;    // velocity at an element's centre

class PageFixture {
public:
    // `columns` x `rows` squares of `size` units; the page `width` x `height`.
    PageFixture(int columns, int rows, double size, GridPlace place, int width, int height)
        : place_(place), step_(std::make_unique<StepValues>()) {
        std::vector<std::pair<double, double>> nodes;
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) nodes.emplace_back(model_x(i * size), model_y(j * size));
        }
        std::vector<ElementRow> elements;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const std::int32_t first = j * (columns + 1) + i + 1;
                elements.push_back({{first, first + 1, first + columns + 2, first + columns + 1}, 1});
            }
        }
        mesh_ = mesh_of(nodes, elements);
        for (std::size_t k = 0; k < nodes.size(); ++k) units_.push_back(to_units({nodes[k].first, nodes[k].second}));
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const auto i = static_cast<double>(e % static_cast<std::size_t>(columns));
            const auto j = static_cast<double>(e / static_cast<std::size_t>(columns));
            centres_.push_back({(i + 0.5) * size, (j + 0.5) * size});
        }
        collect_picture_mesh(*mesh_, cells_);
        settings.width = width;
        settings.height = height;
        settings.phreatic = false;
        settings.vectors = VectorScale::None;
        frame_ = std::make_unique<PictureFrame>(cells_.extent, settings);
    }

    // The field drawn; its colour scale and contour interval.
    void field(const FieldAt& f, ColourScale scale, double interval) {
        for (std::size_t n = 0; n < units_.size(); ++n) step_->field[n] = f(units_[n]);
        scale_ = scale;
        interval_ = interval;
    }
    // The pressure head (its zero is the phreatic line).
    void pressure(const FieldAt& f) {
        for (std::size_t n = 0; n < units_.size(); ++n) step_->P[n] = f(units_[n]);
    }
    void flow(const FlowAt& v) {
        for (std::size_t e = 0; e < centres_.size(); ++e) {
            const Point at = v(centres_[e]);
            step_->VXE[e] = at.x;
            step_->VYE[e] = at.y;
        }
    }

    PictureScene scene() const { return {*mesh_, cells_, *frame_, settings, scale_, interval_, "fixture", 1}; }
    const StepValues& step() const { return *step_; }
    const PictureFrame& frame() const { return *frame_; }
    // A position in units from the grid's corner, on the page.
    Point page_at(Point units) const { return frame_->to_page({model_x(units.x), model_y(units.y)}); }

    PictureSettings settings;

private:
    double model_x(double units) const { return place_.corner.x + units * place_.unit; }
    double model_y(double units) const { return place_.corner.y + units * place_.unit; }
    Point to_units(Point model) const { return {(model.x - place_.corner.x) / place_.unit, (model.y - place_.corner.y) / place_.unit}; }

    GridPlace place_;
    std::unique_ptr<Mesh> mesh_;
    PictureMesh cells_;
    std::unique_ptr<PictureFrame> frame_;
    std::unique_ptr<StepValues> step_;
    std::vector<Point> units_;
    std::vector<Point> centres_;
    ColourScale scale_;
    double interval_ = 0.0;
};

// A white RGB24 image and its context.
class Canvas {
public:
    Canvas(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)) {
        cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
        cairo_paint(cr_);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // 0x00RRGGBB at pixel (x, y).
    std::uint32_t pixel(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row = cairo_image_surface_get_data(surface_) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
        std::uint32_t word;
        std::memcpy(&word, row + 4 * x, sizeof word);
        return word & 0xFFFFFFu;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

inline int red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

}  // namespace korva::testing
