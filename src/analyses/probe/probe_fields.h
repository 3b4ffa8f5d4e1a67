// The quantities a time history follows at a place.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korva {

enum class ProbeField : std::uint8_t { TotalHead, PressureHead, Q, Velocity, Speed, NCODE };

// "total_head,pressure_head,...", in the order given; throws Failure for a
// name it does not know or one given twice.
std::vector<ProbeField> parse_probe_fields(std::string_view list);

// The names of a field's columns: one per field, two (x and y) for the velocity.
std::span<const std::string_view> column_names(ProbeField field);

}  // namespace korva
