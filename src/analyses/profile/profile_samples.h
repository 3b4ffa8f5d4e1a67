// The points of a profile: evenly spaced along a polyline by the distance
// along it, ends included, each found in the flow region once, before any
// step is read. A point outside the flow region stays in the profile,
// without a place: its values are left empty, not refused, since a line
// across a model (the base of a dam, a cut-off wall) often leaves it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analyses/common/named_places.h"
#include "analyses/probe/probe_places.h"
#include "model/mesh.h"

namespace korva {

// The most points one profile takes.
inline constexpr std::int32_t kMostProfileSamples = 100000;

struct ProfileSample {
    double distance = 0.0;  // along the polyline from its first vertex
    Vertex at;
    std::optional<ProbePlace> place;  // none: outside the flow region
};

// The distances of `samples` points (2 to kMostProfileSamples) spaced
// evenly along `line`, and where they lie. Throws Failure naming the line
// when it has no length, or its length is not a finite number.
std::vector<ProfileSample> profile_samples(const Mesh& mesh, const NamedPolyline& line, std::int32_t samples);

}  // namespace korva
