#include "analyses/picture/picture_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korva {

namespace {

constexpr double kTitleBand = 48.0;
constexpr double kAxisBand = 40.0;      // below the model, for the x labels
constexpr double kLabelBand = 72.0;     // left of it, for the y labels
constexpr double kLegendBand = 150.0;
constexpr double kGap = 12.0;

}  // namespace

PictureFrame::PictureFrame(const Extent& model, std::int32_t width, std::int32_t height)
    : model_(model), width_(width), height_(height) {
    const Box area{kLabelBand, kTitleBand, std::max(1.0, width_ - kLabelBand - kLegendBand - kGap),
                   std::max(1.0, height_ - kTitleBand - kAxisBand - kGap)};
    legend_ = {width_ - kLegendBand, kTitleBand, kLegendBand, area.height};
    // In units of the model's larger extent, so that a mesh of any finite
    // size (1e-310 or 1e300 across) gets a place of finite pixels.
    const double half_dx = scaled_difference(model_.high.x, model_.low.x, 2.0);
    const double half_dy = scaled_difference(model_.high.y, model_.low.y, 2.0);
    const double half = std::max(half_dx, half_dy);
    unit_ = half > 0.0 && std::isfinite(half) ? half : 0.5;  // half the unit: a model length of 2 * unit_
    const double dx = half_dx / unit_, dy = half_dy / unit_;  // in [0, 1]
    // A mesh that is a line or a point still gets a box of some size.
    const double sx = dx > 0.0 ? dx : 1.0;
    const double sy = dy > 0.0 ? dy : 1.0;
    pixels_ = std::min(area.width / sx, area.height / sy);
    scale_ = std::min(pixels_ / unit_ * 0.5, std::numeric_limits<double>::max());
    plot_ = {area.left + (area.width - sx * pixels_) / 2.0, area.top + (area.height - sy * pixels_) / 2.0, sx * pixels_,
             sy * pixels_};
    // A model of no width sits in the middle of its box.
    origin_ = {plot_.left + (sx - dx) * pixels_ / 2.0, plot_.bottom() - (sy - dy) * pixels_ / 2.0};
}

}  // namespace korva
