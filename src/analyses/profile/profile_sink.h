// Values along a line as CSV, the product `korvaconv probe --along` writes:
// one row per point of the profile (`distance,x,y`, the distance along the
// line from its first vertex), then one column per selected step and field
// (`step12.total_head`); a point outside the flow region has its values
// left empty. The steps are columns, so the table is written whole when
// the run ends. With a chart file named, the profile is drawn too: the
// distance on x, one panel per field column, one line per step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analyses/common/named_places.h"
#include "analyses/drawing/display_units.h"
#include "model/field_names.h"
#include "products/product.h"

namespace korva {

extern const ProductDescriptor profile_product;

// The most values (points x steps x columns) one profile holds until the
// run ends: 160 MB.
inline constexpr std::int64_t kMostProfileValues = 20'000'000;

struct ProfileSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return profile_product; }

    NamedPolyline line;
    std::int32_t samples = 101;
    std::vector<ResultField> fields;  // NCODE, held at nodes only, is refused
    // The table is the request's first output; without it the chart is.
    bool table = true;
    std::string chart;   // .png, .svg or .pdf; empty: none
    DisplayUnits units;  // named on the chart's axes and in its legend
};

}  // namespace korva
