// Where things go on a page: the title band on top, the axes' labels left
// and below, the colour bar or legend on the right, and the model in the
// rest, at the same scale on both axes and centred.
#pragma once

#include <cstdint>

#include "analyses/drawing/box.h"
#include "model/local_frame.h"
#include "model/mesh_extent.h"
#include "model/point.h"

namespace korva {

class PictureFrame {
public:
    PictureFrame(const Extent& model, std::int32_t width, std::int32_t height);

    // A model point on the page, in pixels from the top left corner.
    Point to_page(Point model) const {
        return {origin_.x + units_from(model.x, model_.low.x) * pixels_, origin_.y - units_from(model.y, model_.low.y) * pixels_};
    }
    double scale() const { return scale_; }  // pixels per model length (at most the largest double)
    const Extent& model() const { return model_; }
    const Box& plot() const { return plot_; }        // the model's box
    const Box& legend() const { return legend_; }    // the colour bar's or legend's band
    const Box& arrow_key() const { return arrow_key_; }  // in the legend, for the reference arrow; empty: none
    double width() const { return width_; }
    double height() const { return height_; }

private:
    // How far `at` lies from `low`, in units of the model's larger extent.
    double units_from(double at, double low) const { return scaled_difference(at, low, unit_) * 0.5; }

    Extent model_;
    double width_;
    double height_;
    Box plot_;
    Box legend_;
    Box arrow_key_;
    double scale_ = 1.0;
    double unit_ = 0.5;    // half the model's larger extent
    double pixels_ = 1.0;  // pixels per unit (twice unit_)
    Point origin_;  // where the model's lowest corner lies
};

}  // namespace korva
