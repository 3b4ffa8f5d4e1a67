/*
 * Blends a place on the value scale between two neighbouring stops, and picks a material's flat
 * colour by its number, both from constant tables.
 */
#include "analyses/picture/colour_map.h"

#include <cmath>

namespace korva {

namespace {

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Viridis at nine even steps: dark blue through teal and green to yellow.
constexpr Rgb kStops[] = {
    rgb(0x44, 0x01, 0x54), rgb(0x47, 0x2d, 0x7b), rgb(0x3b, 0x52, 0x8b), rgb(0x2c, 0x72, 0x8e), rgb(0x21, 0x90, 0x8c),
    rgb(0x27, 0xad, 0x81), rgb(0x5d, 0xc8, 0x63), rgb(0xaa, 0xdc, 0x32), rgb(0xfd, 0xe7, 0x25),
};
constexpr int kLastStop = static_cast<int>(std::size(kStops)) - 1;

// Ten colours told apart easily, also by many colour-blind readers.
constexpr Rgb kMaterials[] = {
    rgb(0x4e, 0x79, 0xa7), rgb(0xf2, 0x8e, 0x2b), rgb(0xe1, 0x57, 0x59), rgb(0x76, 0xb7, 0xb2), rgb(0x59, 0xa1, 0x4f),
    rgb(0xed, 0xc9, 0x48), rgb(0xb0, 0x7a, 0xa1), rgb(0xff, 0x9d, 0xa7), rgb(0x9c, 0x75, 0x5f), rgb(0xba, 0xb0, 0xac),
};

double mix(double a, double b, double f) { return a + (b - a) * f; }

}  // namespace

Rgb value_colour(double t) {
    if (!(t > 0.0)) return kStops[0];  // also NaN
    if (t >= 1.0) return kStops[kLastStop];
    // Scaling by 8 is exact, so t below 1 keeps `below` at 7 or less and `below + 1` in the table:
    // 0.3 gives place 2.4, stops 2 and 3, f 0.4.
    const double place = t * kLastStop;
    const int below = static_cast<int>(std::floor(place));
    const double f = place - below;
    const Rgb& a = kStops[below];
    const Rgb& b = kStops[below + 1];
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f)};
}

// Views the static table, so the span never dangles.
std::span<const Rgb> value_colour_stops() { return kStops; }

Rgb material_colour(std::int32_t material) {
    const std::int64_t count = static_cast<std::int64_t>(std::size(kMaterials));
    // Adding count lifts a negative remainder: materials 1 and 11 give 0, material 0 gives 9. In
    // 64 bits the subtraction cannot overflow.
    const std::int64_t index = ((static_cast<std::int64_t>(material) - 1) % count + count) % count;
    return kMaterials[index];
}

}  // namespace korva
