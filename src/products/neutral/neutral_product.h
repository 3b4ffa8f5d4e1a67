// The neutral file, as the registry lists it.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor neutral_product;

}  // namespace korva
