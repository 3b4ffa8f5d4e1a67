#include "analyses/picture/picture_frame.h"

#include <algorithm>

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
    const double dx = model_.high.x - model_.low.x;
    const double dy = model_.high.y - model_.low.y;
    // A mesh that is a line or a point still gets a box of some size.
    const double span = std::max(dx, dy) > 0.0 ? std::max(dx, dy) : 1.0;
    const double sx = dx > 0.0 ? dx : span;
    const double sy = dy > 0.0 ? dy : span;
    scale_ = std::min(area.width / sx, area.height / sy);
    plot_ = {area.left + (area.width - sx * scale_) / 2.0, area.top + (area.height - sy * scale_) / 2.0, sx * scale_,
             sy * scale_};
    // A model of no width sits in the middle of its box.
    origin_ = {plot_.left + (sx - dx) * scale_ / 2.0, plot_.bottom() - (sy - dy) * scale_ / 2.0};
}

}  // namespace korva
