// Discharges through sections as CSV, the product `korvaconv flux` writes:
// one row per step, `step,time`, the signed total of each section under its
// name, then each section's absolute total under NAME.absolute, then, when
// asked for, each section's cumulative discharge under NAME.cumulative: the
// time integral of its signed total over the steps written, trapezoidal,
// 0 at the first. The lines are cut into sections when the mesh is known,
// before any step is read. With a chart file named, the same columns are
// drawn as line charts (time on x, a panel for each kind of column, one
// line per section), each time a followed run has caught up and at the
// end; the table may then be left out.
#pragma once

#include <string>
#include <vector>

#include "analyses/drawing/display_units.h"

#include "analyses/common/named_places.h"
#include "products/product.h"

namespace korva {

extern const ProductDescriptor flux_product;

struct FluxSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return flux_product; }

    std::vector<NamedPolyline> lines;
    bool cumulative = false;
    // The table is the request's first output; without it the chart is.
    bool table = true;
    std::string chart;   // .png, .svg or .pdf; empty: none
    DisplayUnits units;  // named on the chart's axes
};

}  // namespace korva
