/*
 * Links a settings object to the descriptor of the picture product.
 */
#include "analyses/picture/picture_settings.h"

#include "analyses/picture/picture_product.h"

namespace korva {

const ProductDescriptor& PictureSettings::product() const { return picture_product; }

}  // namespace korva
