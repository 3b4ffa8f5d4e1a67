/*
 * Reads the user's comma-separated field list and supplies the column names and chart titles that
 * go with each field. The number of names column_names gives for a field is also the number of
 * components a caller must compute for it, in the same order.
 */
#include "analyses/probe/probe_fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "analyses/chart/chart_units.h"
#include "base/failure.h"

namespace korva {

namespace {

constexpr std::array<std::string_view, 2> kVelocityColumns{"velocity_x", "velocity_y"};
constexpr std::array<std::string_view, 3> kGradientColumns{"gradient_x", "gradient_y", "gradient"};

}  // namespace

std::vector<ResultField> parse_probe_fields(std::string_view list) {
    std::vector<ResultField> fields;
    for (;;) {
        // For "Q,speed" the first pass takes "Q" and drops it with its comma; the second finds no
        // comma, so substr takes the whole rest and the loop ends. Spaces are not trimmed, and an
        // empty word is looked up like any other.
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const std::optional<ResultField> known = field_named(word, kProbeFields);
        if (!known) throw Failure("unknown field", word, field_names(kProbeFields, ", ", ", "));
        if (std::find(fields.begin(), fields.end(), *known) != fields.end()) throw Failure("field named twice", word);
        fields.push_back(*known);
        if (comma == std::string_view::npos) return fields;
        list.remove_prefix(comma + 1);
    }
}

std::span<const std::string_view> column_names(ResultField field) {
    if (field == ResultField::Velocity) return kVelocityColumns;
    if (field == ResultField::Gradient) return kGradientColumns;
    // A span of one over the name that field_name refers to; nothing is copied, so the result does
    // not own its text.
    return {&field_name(field), 1};
}

std::string column_title(ResultField field, std::string_view column, const DisplayUnits& units) {
    std::string title(column);
    std::replace(title.begin(), title.end(), '_', ' ');
    switch (field) {
        case ResultField::TotalHead:
        case ResultField::PressureHead: return title + " (" + length_name(units) + ")";
        case ResultField::Velocity:
        case ResultField::Speed: return title + " (" + length_name(units) + "/" + time_name(units) + ")";
        case ResultField::Gradient: return title + " (-)";  // a head over a length
        default: return title;  // Q as the analysis writes it; NCODE a code
    }
}

}  // namespace korva
