// The VTK time series, as the registry lists it.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor vtu_product;

}  // namespace korva
