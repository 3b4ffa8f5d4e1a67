// How far the runs of each route got, printed at exit when KORVA_FUZZ_TALLY
// is set: a route that never finishes, or never writes a step, is a route
// the search does not reach, whatever the coverage totals say.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "convert_input.h"

namespace korva::fuzz {

struct RouteCount {
    std::int64_t runs = 0;
    std::int64_t finished = 0;  // ended without a korva::Failure
    std::int64_t steps = 0;     // steps written by the finished runs (core routes)
    std::int64_t largest_nodes = 0;
};

inline RouteCount route_counts[kRoutes];

inline void print_tally() {
    static constexpr const char* names[kRoutes] = {"restart", "tecplot", "atlas", "neutral", "vtu",
                                                   "dialogue", "picture", "probe", "flux", "profile", "phreatic"};
    for (int r = 0; r < kRoutes; ++r) {
        const RouteCount& c = route_counts[r];
        std::fprintf(stderr, "tally %-8s runs %lld finished %lld steps %lld largest mesh %lld nodes\n", names[r],
                     static_cast<long long>(c.runs), static_cast<long long>(c.finished),
                     static_cast<long long>(c.steps), static_cast<long long>(c.largest_nodes));
    }
}

inline void tally_at_exit() {
    if (std::getenv("KORVA_FUZZ_TALLY") != nullptr) std::atexit(print_tally);
}

inline RouteCount& count_of(Route route) { return route_counts[static_cast<int>(route)]; }

}  // namespace korva::fuzz
