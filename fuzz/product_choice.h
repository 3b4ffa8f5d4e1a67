// The product of a core route and where it goes, all relative to the
// private folder the run works in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyses/flux/flux_sink.h"
#include "analyses/phreatic/phreatic_sink.h"
#include "analyses/probe/probe_sink.h"
#include "analyses/profile/profile_sink.h"
#include "conversion/product_registry.h"
#include "convert_input.h"

namespace korva::fuzz {

// The names of the VTK collection differ in how the series derives its step
// folder and file names: from a plain stem, from a name without extension,
// from one that needs escaping in the collection's XML, and from bytes that
// are not UTF-8.
inline constexpr const char* kSeriesNames[] = {"out.pvd", "series", "a&<b>\".pvd", "c\xff\x01.pvd"};
inline constexpr int kSeriesNameCount = 4;

inline const char* series_name(std::uint8_t detail) { return kSeriesNames[detail % kSeriesNameCount]; }

// The product of a core route and where it goes.
struct CoreTarget {
    const ProductDescriptor* product = nullptr;
    OutputRequest request;
    std::optional<HeadStyle> head;  // restart's
};

inline CoreTarget target_for(const Choices& c) {
    CoreTarget t;
    std::string output = "out.txt";
    switch (c.route) {
        case Route::Restart:
            t.product = product_named("restart");
            t.head.emplace(*t.product, static_cast<std::int8_t>(c.detail));
            break;
        case Route::Tecplot: t.product = product_named("tecplot"); break;
        case Route::Atlas:
            t.product = product_named("atlas");
            output = "atlas.msh";
            break;
        case Route::Neutral: t.product = product_named("neutral"); break;
        case Route::Vtu:
            t.product = product_named("vtu");
            output = series_name(c.detail);
            break;
        case Route::Dialogue: t.product = &product_for_transfer_type(0); break;  // not a core route
        case Route::Picture:
            t.product = product_named("picture");
            output = "out.png";
            break;
        // Their settings are made once the mesh is known (analysis_sink.h).
        case Route::Probe:
            t.product = &probe_product;
            output = "out.csv";
            break;
        case Route::Flux:
            t.product = &flux_product;
            output = "out.csv";
            break;
        case Route::Profile:
            t.product = &profile_product;
            output = "out.csv";
            break;
        case Route::Phreatic:
            t.product = &phreatic_product;
            output = c.detail % 2 == 0 ? "out.csv" : "out.geojson";
            break;
    }
    t.request.files = t.product->output_files(output);
    return t;
}

}  // namespace korva::fuzz
