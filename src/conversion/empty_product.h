// What the dialogue writes for a transfer type it does not know: the output
// file is opened (and so made, or kept as it is), and nothing is written.
// Not a product of the registry's list: nothing asks for it by name.
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor empty_product;

}  // namespace korva
