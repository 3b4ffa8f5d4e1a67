// The product of a core route and where it goes, all relative to the
// private folder the run works in.
#pragma once

#include <cstdint>

#include "conversion/product_sink.h"
#include "convert_input.h"

namespace korva::fuzz {

// The names of the VTK collection differ in how the series derives its step
// folder and file names: from a plain stem, from a name without extension,
// from one that needs escaping in the collection's XML, and from bytes that
// are not UTF-8.
inline constexpr const char* kSeriesNames[] = {"out.pvd", "series", "a&<b>\".pvd", "c\xff\x01.pvd"};
inline constexpr int kSeriesNameCount = 4;

inline const char* series_name(std::uint8_t detail) { return kSeriesNames[detail % kSeriesNameCount]; }

inline ProductTarget target_for(const Choices& c) {
    ProductTarget t;
    t.path = "out.txt";
    switch (c.route) {
        case Route::Restart:
            t.kind = ProductKind::Restart;
            t.IHEAD = static_cast<std::int8_t>(c.detail);
            break;
        case Route::Tecplot: t.kind = ProductKind::Tecplot; break;
        case Route::Atlas:
            t.kind = ProductKind::Atlas;
            t.path = "atlas.msh";
            t.results_path = "atlas.pst";
            break;
        case Route::Neutral: t.kind = ProductKind::Neutral; break;
        case Route::Vtu:
            t.kind = ProductKind::Vtu;
            t.path = series_name(c.detail);
            break;
        case Route::Dialogue: t.kind = ProductKind::None; break;  // not a core route
    }
    return t;
}

}  // namespace korva::fuzz
