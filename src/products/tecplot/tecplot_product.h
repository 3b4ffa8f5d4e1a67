// The Tecplot file, as the registry lists it.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor tecplot_product;

}  // namespace korva
