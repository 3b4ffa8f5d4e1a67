// Where things go on a page, fitted to the model: the title band on top,
// the axes' labels left and below, the colour bar or legend beside the
// model or below it (whichever leaves the model more of the page), and the
// model in the rest, at the same scale on both axes. A width alone gives
// the page the height the model's shape asks for; text grows with the page
// within limits.
#pragma once

#include <cstdint>

#include "analyses/drawing/box.h"
#include "analyses/picture/picture_settings.h"
#include "model/local_frame.h"
#include "model/mesh_extent.h"
#include "model/point.h"

namespace korva {

// The sizes of a page's text, in pixels.
struct FrameText {
    double size = 11.0;    // labels and notes
    double title = 15.0;   // the title
    double line = 15.0;    // from one line of labels to the next
    double margin = 9.0;   // between the page's edge and anything on it
    double tick = 5.0;     // the length of a tick mark
};

class PictureFrame {
public:
    // `model` is the part drawn: the --extent, or the whole mesh's.
    PictureFrame(const Extent& model, const PictureSettings& settings);

    // A model point on the page, in pixels from the top left corner.
    Point to_page(Point model) const {
        return {origin_.x + units_from(model.x, model_.low.x) * pixels_, origin_.y - units_from(model.y, model_.low.y) * pixels_};
    }
    double scale() const { return scale_; }  // pixels per model length (at most the largest double)
    const Extent& model() const { return model_; }
    const Box& plot() const { return plot_; }        // the model's box
    const Box& legend() const { return legend_; }    // the colour bar's or legend's band
    const Box& bar() const { return bar_; }          // in it: the colour bar, or the materials' swatches
    const Box& notes() const { return notes_; }      // in it: two lines, the scale's note and the inactive key
    const Box& arrow_key() const { return arrow_key_; }  // in it, for the reference arrow; empty: none
    bool legend_below() const { return below_; }     // else beside the model, on its right
    const FrameText& text() const { return text_; }
    double width() const { return width_; }    // of the page: whole pixels
    double height() const { return height_; }
    // The share of the page the model's box covers.
    double model_share() const { return plot_.width * plot_.height / (width() * height()); }

private:
    // How far `at` lies from `low`, in units of the model's larger extent.
    double units_from(double at, double low) const { return scaled_difference(at, low, unit_) * 0.5; }
    void place_legend(bool arrows);

    Extent model_;
    std::int32_t width_;
    std::int32_t height_;
    FrameText text_;
    bool below_ = false;
    Box plot_;
    Box legend_;
    Box bar_;
    Box notes_;
    Box arrow_key_;
    double scale_ = 1.0;
    double unit_ = 0.5;    // half the model's larger extent
    double pixels_ = 1.0;  // pixels per unit (twice unit_)
    Point origin_;  // where the model's lowest corner lies
};

// The width of `chars` characters of label text of `size`, as a layout
// plans for before any text is measured (DejaVu Sans' digits, and a hair).
inline double planned_width(double chars, double size) { return chars * 0.64 * size; }

}  // namespace korva
