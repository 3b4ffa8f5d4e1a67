// The formats a drawn page is written in, told by the output's extension.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

enum class PageFormat : std::uint8_t { Png, Svg, Pdf };

// The format OUTPUT's extension (any case) names: .png, .svg or .pdf.
std::optional<PageFormat> page_format(std::string_view output);

// OUTPUT's format; throws Failure naming OUTPUT when its extension names none.
PageFormat page_format_of(const std::string& output);

}  // namespace korva
