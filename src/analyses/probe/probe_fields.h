// The quantities a time history follows at a place.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/drawing/display_units.h"
#include "model/field_names.h"

namespace korva {

// The fields probe takes, in the order its help lists them.
inline constexpr ResultField kProbeFields[] = {ResultField::TotalHead, ResultField::PressureHead, ResultField::Q,
                                         ResultField::Velocity,  ResultField::Speed,        ResultField::Gradient,
                                         ResultField::NCODE};

// "total_head,pressure_head,...", in the order given; throws Failure for a
// name it does not know or one given twice.
std::vector<ResultField> parse_probe_fields(std::string_view list);

// The names of a field's columns: one per field, two (x and y) for the
// velocity, three for the gradient (x, y and its magnitude).
std::span<const std::string_view> column_names(ResultField field);

// A column's title on a chart, with its unit: "total head (m)",
// "velocity x (length/s)", "gradient (-)"; Q as the analysis writes it,
// NCODE a code.
std::string column_title(ResultField field, std::string_view column, const DisplayUnits& units);

}  // namespace korva
