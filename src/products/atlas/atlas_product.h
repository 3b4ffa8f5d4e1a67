// The ATLAS pair, as the registry lists it.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor atlas_product;

}  // namespace korva
