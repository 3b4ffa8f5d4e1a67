#include "analyses/picture/picture_settings.h"

#include <cctype>
#include <string>

#include "analyses/picture/picture_product.h"

namespace korva {

namespace {

struct FieldName {
    PictureField field;
    std::string_view name;
};

constexpr FieldName kFieldNames[] = {
    {PictureField::TotalHead, "total_head"},
    {PictureField::PressureHead, "pressure_head"},
    {PictureField::Speed, "speed"},
    {PictureField::Material, "material"},
};

}  // namespace

std::string_view field_name(PictureField field) {
    for (const FieldName& known : kFieldNames) {
        if (known.field == field) return known.name;
    }
    return {};
}

std::optional<PictureField> field_named(std::string_view name) {
    for (const FieldName& known : kFieldNames) {
        if (known.name == name) return known.field;
    }
    return std::nullopt;
}

// The extension of the name's last part, any case; a name that is its
// extension alone (".png") is a hidden file's, with none.
std::optional<PictureFormat> picture_format(std::string_view output) {
    const std::string_view name = output.substr(output.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string extension(name.substr(dot));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

const ProductDescriptor& PictureSettings::product() const { return picture_product; }

}  // namespace korva
