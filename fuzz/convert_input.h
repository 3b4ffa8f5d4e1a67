// The input of the conversion fuzz target: three choice bytes, then the
// result file. Shared by the target and the seed writer so that both agree.
//   byte 0  route, byte % kRoutes: the core writing restart, Tecplot, ATLAS,
//           neutral or the VTK series, or the console dialogue, or the
//           core into the picture (PNG), probe, flux, profile or phreatic
//           sinks
//   byte 1  detail of the route: restart IHEAD (the byte as a signed 8-bit
//           number), the VTK collection's name (series_names.h), the
//           dialogue's transfer type and head style (dialogue_input.h),
//           the phreatic line's format (even: CSV, odd: GeoJSON)
//   byte 2  which groups: the core's rule (step_choice.h), the dialogue's ISEL
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korva::fuzz {

inline constexpr std::size_t kChoiceBytes = 3;

enum class Route : std::uint8_t { Restart, Tecplot, Atlas, Neutral, Vtu, Dialogue, Picture, Probe, Flux, Profile,
                                   Phreatic };
inline constexpr int kRoutes = 11;

struct Choices {
    Route route = Route::Tecplot;
    std::uint8_t detail = 0;
    std::uint8_t steps = 0;
};

inline Choices decode_choices(const std::uint8_t* data) {
    return {static_cast<Route>(data[0] % kRoutes), data[1], data[2]};
}

inline std::string encode_choices(const Choices& c) {
    return {static_cast<char>(c.route), static_cast<char>(c.detail), static_cast<char>(c.steps)};
}

}  // namespace korva::fuzz
