#include "analyses/picture/picture_settings.h"

#include <string>

#include "analyses/picture/picture_product.h"

namespace korva {

std::optional<PictureFormat> picture_format(std::string_view output) {
    const std::string extension = extension_of(std::string(output));
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

const ProductDescriptor& PictureSettings::product() const { return picture_product; }

}  // namespace korva
