// Pictures of the seepage field, as a product: `korvaconv plot` (and
// `convert --to picture`) draw the field of every selected step to PNG, SVG
// or PDF. The request's settings are a PictureSettings (the defaults when
// it holds none).
#pragma once

#include "products/product.h"

namespace korva {

extern const ProductDescriptor picture_product;

}  // namespace korva
