/*
 * Tells a picture's format from the output name's extension, either leaving an unknown extension
 * to the caller or throwing for it.
 */
#include "analyses/drawing/page_format.h"

#include <string>

#include "base/failure.h"
#include "products/product.h"

namespace korva {

std::optional<PageFormat> page_format(std::string_view output) {
    const std::string extension = extension_of(std::string(output));
    // Only lower case is compared, so accepting any case rests on extension_of returning lower
    // case.
    if (extension == ".png") return PageFormat::Png;
    if (extension == ".svg") return PageFormat::Svg;
    if (extension == ".pdf") return PageFormat::Pdf;
    return std::nullopt;
}

PageFormat page_format_of(const std::string& output) {
    const std::optional<PageFormat> format = page_format(output);
    if (!format) throw Failure("cannot tell the picture format from the output name", output, ".png, .svg or .pdf");
    return *format;
}

}  // namespace korva
