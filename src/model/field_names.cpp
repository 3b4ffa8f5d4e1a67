/*
 * Turns result fields into names and back through one table indexed by the enumerator.
 */
#include "model/field_names.h"

#include <array>

namespace korva {

namespace {

// In the order of ResultField.
constexpr std::array<std::string_view, 8> kNames{
    "total_head", "pressure_head", "Q", "NCODE", "velocity", "speed", "gradient", "material",
};
// Stops the build when a field is added before Material without a name; it compares counts only,
// so swapped names would pass.
static_assert(static_cast<std::size_t>(ResultField::Material) + 1 == kNames.size());

}  // namespace

const std::string_view& field_name(ResultField field) { return kNames[static_cast<std::size_t>(field)]; }

std::optional<ResultField> field_named(std::string_view name, std::span<const ResultField> among) {
    for (const ResultField field : among) {
        if (field_name(field) == name) return field;
    }
    return std::nullopt;
}

std::string field_names(std::span<const ResultField> among, std::string_view separator, std::string_view last_separator) {
    std::string text;
    for (std::size_t i = 0; i < among.size(); ++i) {
        // The last separator replaces the ordinary one before the final name: two names get it
        // alone, a single name gets neither.
        if (i > 0) text += i + 1 == among.size() ? last_separator : separator;
        text += field_name(among[i]);
    }
    return text;
}

}  // namespace korva
