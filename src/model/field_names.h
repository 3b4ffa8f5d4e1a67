// The quantities of the results by their one name each: the name the
// command line takes, the help lists, and the tables and pictures show.
// Each command accepts its own choice of them (`among`), in its own order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korva {

// The nodal quantities first (from the file, or the total head from its
// pressure head), then the element ones (the velocity, its speed, the
// hydraulic gradient of model/head_gradient.h, the material).
enum class ResultField : std::uint8_t { TotalHead, PressureHead, Q, NCODE, Velocity, Speed, Gradient, Material };

// A reference into the table, so that a span of one name can point at it.
const std::string_view& field_name(ResultField field);

// The field of that name among `among`; none for a name it does not hold.
std::optional<ResultField> field_named(std::string_view name, std::span<const ResultField> among);

// "total_head, pressure_head or speed": the names of `among`, for help
// texts and messages.
std::string field_names(std::span<const ResultField> among, std::string_view separator = ", ",
                        std::string_view last_separator = " or ");

}  // namespace korva
