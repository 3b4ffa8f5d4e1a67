// Discharges through sections as CSV, the product `korvaconv flux` writes:
// one row per step, `step,time`, the signed total of each section under its
// name, then each section's absolute total under NAME.absolute. The lines
// are cut into sections when the mesh is known, before any step is read.
#pragma once

#include <vector>

#include "analyses/common/named_places.h"
#include "products/product.h"

namespace korva {

extern const ProductDescriptor flux_product;

struct FluxSettings final : ProductSettings {
    const ProductDescriptor& product() const override { return flux_product; }

    std::vector<NamedPolyline> lines;
};

}  // namespace korva
