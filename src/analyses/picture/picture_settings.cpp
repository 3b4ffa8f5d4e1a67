#include "analyses/picture/picture_settings.h"

#include <cctype>
#include <string>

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

std::optional<PictureFormat> picture_format(std::string_view output) {
    const std::size_t dot = output.rfind('.');
    const std::size_t slash = output.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
    std::string extension(output.substr(dot));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (dot == 0 || output[dot - 1] == '/') return std::nullopt;  // ".png" alone is a hidden name
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

}  // namespace korva
