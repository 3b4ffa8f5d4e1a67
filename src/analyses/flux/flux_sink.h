// Discharges through sections as CSV: one row per step, `step,time`, the
// signed total of each section under its name, then each section's
// absolute total under NAME.absolute.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyses/flux/sections.h"
#include "products/product.h"

namespace korva {

// Opens `output` ("-": standard output) under the request's rules; the
// header row is written with the mesh part.
std::unique_ptr<ProductSink> open_flux(std::vector<Section> sections, const std::string& output,
                                       const OutputRequest& request);

}  // namespace korva
