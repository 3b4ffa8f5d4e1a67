// A time history as CSV: wide, one row per step (`step,time`, then one
// column per place and field, `P3.total_head`), or long, one row per step,
// place and field (`step,time,place,x,y,field,value`).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/probe/probe_fields.h"
#include "analyses/probe/probe_places.h"
#include "products/product.h"

namespace korva {

struct ProbeTable {
    std::vector<ProbePlace> places;
    std::vector<ProbeField> fields;
    bool long_form = false;
};

// Opens `output` ("-": standard output) under the request's rules; the
// header row is written with the mesh part.
std::unique_ptr<ProductSink> open_probe(ProbeTable table, const std::string& output, const OutputRequest& request);

}  // namespace korva
