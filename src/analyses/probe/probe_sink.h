// A time history as CSV, the product `korvaconv probe` writes: wide, one row
// per step (`step,time`, then one column per place and field,
// `P3.total_head`), or long, one row per step, place and field
// (`step,time,place,x,y,field,value`). Its places are found when the mesh
// is known, before any step is read. With a chart file named, the same
// values are drawn as line charts (time on x, one panel per field column,
// one line per place), each time a followed run has caught up and at the
// end; the table may then be left out.
#pragma once

#include <string>
#include <vector>

#include "analyses/drawing/display_units.h"

#include "analyses/probe/probe_fields.h"
#include "analyses/probe/probe_places.h"
#include "products/product.h"

namespace korva {

extern const ProductDescriptor probe_product;

struct ProbeSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return probe_product; }

    ProbeRequest request;    // the places and the fields, in their columns' order
    bool long_form = false;
    // The table is the request's first output; without it the chart is.
    bool table = true;
    std::string chart;       // .png, .svg or .pdf; empty: none
    DisplayUnits units;      // named on the chart's axes
};

}  // namespace korva
