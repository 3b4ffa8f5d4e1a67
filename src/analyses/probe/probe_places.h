// The places of a time history, each found in the mesh once, before any
// step is read: a node by its number, a point by the element that holds it
// and the weights of that element's corners there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyses/common/named_places.h"
#include "analyses/probe/element_locator.h"
#include "analyses/probe/probe_fields.h"
#include "analyses/probe/shape_functions.h"
#include "model/mesh.h"

namespace korva {

struct ProbePlace {
    std::string name;
    Vertex at;
    std::int32_t node = 0;     // a node's number; 0 for a point
    std::int32_t element = 0;  // a point's element
    std::int32_t corners = 0;
    std::array<std::int32_t, 4> corner_node{};  // 1-based
    ShapeWeights weights{};
};

// A node (named N1, N2, ...) or a point.
struct PlaceRequest {
    bool at_node = false;
    std::int32_t node = 0;
    NamedPoint point;
};

struct ProbeRequest {
    std::vector<PlaceRequest> places;
    std::vector<ResultField> fields;
};

// The point as a place of the flow region; nullopt when no active element
// holds it.
std::optional<ProbePlace> place_in_flow_region(const ElementLocator& locator, const NamedPoint& point);

// The places in the order asked for. Throws Failure naming `result` for a
// node outside 1..NUMNP, a point outside the flow region (with the distance
// to the nearest element of it), a field a point has no value for, or two
// places of one name.
std::vector<ProbePlace> find_places(const Mesh& mesh, const ProbeRequest& request, const std::string& result);

}  // namespace korva
