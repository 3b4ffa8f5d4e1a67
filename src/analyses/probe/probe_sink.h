// A time history as CSV, the product `korvaconv probe` writes: wide, one row
// per step (`step,time`, then one column per place and field,
// `P3.total_head`), or long, one row per step, place and field
// (`step,time,place,x,y,field,value`). Its places are found when the mesh
// is known, before any step is read.
#pragma once

#include <vector>

#include "analyses/probe/probe_fields.h"
#include "analyses/probe/probe_places.h"
#include "products/product.h"

namespace korva {

extern const ProductDescriptor probe_product;

struct ProbeSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return probe_product; }

    ProbeRequest request;    // the places and the fields, in their columns' order
    bool long_form = false;
};

}  // namespace korva
