// Restart data for the analysis, as the registry lists it.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor restart_product;

}  // namespace korva
