// What a picture of the seepage field shows and how large it is drawn, as
// the plot command's options set it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analyses/drawing/display_units.h"
#include "model/field_names.h"
#include "model/mesh_extent.h"
#include "products/product.h"

namespace korva {

// The fields a picture colours, in the order the help lists them.
inline constexpr ResultField kPictureFields[] = {ResultField::TotalHead, ResultField::PressureHead, ResultField::Speed,
                                                 ResultField::Gradient, ResultField::Material};
// Those with a colour scale: all but the materials.
inline constexpr std::span<const ResultField> kScaledPictureFields{kPictureFields, 4};
// Those with contour lines too: the nodal fields, linear along every side.
inline constexpr std::span<const ResultField> kContouredPictureFields{kPictureFields, 3};

// The gradient is drawn as it is worked out, one flat colour per element
// (its value at the centroid): constant on a triangle, it steps from
// element to element, and an average onto the nodes would show a smooth
// field the results do not hold. Its contour lines would be the elements'
// edges: it has none.
inline bool field_per_element(ResultField field) { return field == ResultField::Gradient; }

// How the flow arrows' lengths follow the speed.
enum class VectorScale : std::uint8_t {
    None,       // no arrows
    Scaled,     // in proportion to the speed
    Log,        // to its logarithm, over the decades of speed shown
    Direction,  // all of one length: the direction alone
};

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
};

// The picture product's settings; without them a run draws with these
// defaults.
struct PictureSettings final : ProductSettings {
    const ProductDescriptor& product() const override;

    ResultField field = ResultField::TotalHead;
    double interval = 0.0;            // between contour lines; 0: a round one chosen
    std::optional<ValueRange> range;  // of the colour scale; none: over every drawn step
    bool phreatic = true;             // the line where the pressure head is zero
    VectorScale vectors = VectorScale::Log;  // flow arrows at the active elements' centroids: seen wherever there is flow
    bool mesh = false;                // the element edges
    std::int32_t width = 1200;        // pixels (points for SVG and PDF)
    std::int32_t height = 0;          // 0: from the width and the model's shape (see PictureFrame)
    std::string title;                // in place of the result file's; empty: the file's
    std::optional<Extent> extent;     // the part of the model drawn; none: all of it
    DisplayUnits units;
};

// The sides a picture may have, in pixels: large enough for the title, the
// axes' labels and the colour bar at the smallest text, small enough that
// one page fits in memory many times over.
inline constexpr std::int32_t kSmallestWidth = 320;
inline constexpr std::int32_t kSmallestHeight = 240;
inline constexpr std::int32_t kLargestSide = 4000;

}  // namespace korva
