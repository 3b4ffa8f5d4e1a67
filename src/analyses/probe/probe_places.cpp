/*
 * Resolves the requested nodes and points into ProbePlace records that later steps can use without
 * searching the mesh. A node is checked against the mesh's range and takes its coordinates from
 * it; a point goes through an ElementLocator, and its element, corners and weights are copied into
 * the record. The request is checked for NCODE at points before the search and for repeated names
 * after it, and any failure is thrown, so the caller gets either the full list or none.
 */
#include "analyses/probe/probe_places.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "base/failure.h"
#include "base/plain_number.h"

namespace korva {

namespace {

std::string point_text(const NamedPoint& point) {
    std::string text = point.name;
    text.append(" at ").append(plain_number(point.at.x)).append(",").append(plain_number(point.at.y));
    return text;
}

ProbePlace node_place(const Mesh& mesh, std::int32_t node, const std::string& result) {
    if (node < 1 || node > mesh.nodes()) {
        throw Failure("node outside the mesh", result,
                      "--node " + std::to_string(node) + ": the mesh has nodes 1 to " + std::to_string(mesh.nodes()));
    }
    ProbePlace place;
    place.name = std::string("N").append(std::to_string(node));
    // Must follow the range check: node 0 would read X[-1].
    place.at = {mesh.X[node - 1], mesh.Y[node - 1]};
    place.node = node;
    return place;
}

// A distance beyond the largest double (two points near opposite ends of
// the number line) is said in words, never as "inf".
std::string distance_text(double distance) {
    return std::isfinite(distance) ? plain_number(distance) : "farther than " + plain_number(DBL_MAX);
}

ProbePlace point_place(const ElementLocator& locator, const NamedPoint& point, const std::string& result) {
    if (std::optional<ProbePlace> place = place_in_flow_region(locator, point)) return *std::move(place);
    // The nearest element is looked up only after the point was missed, to make the message
    // useful.
    const NearestElement nearest = locator.nearest(point.at.x, point.at.y);
    // Element 0 means there is nothing to measure to, so it is tested before the distance is used.
    if (nearest.element == 0) throw Failure("point outside the flow region", result, point_text(point) + ": no element is active");
    throw Failure("point outside the flow region", result,
                  point_text(point) + ": the nearest active element, " + std::to_string(nearest.element) + ", is " +
                      distance_text(nearest.distance) + " away");
}

}  // namespace

std::optional<ProbePlace> place_in_flow_region(const ElementLocator& locator, const NamedPoint& point) {
    const auto found = locator.locate(point.at.x, point.at.y);
    if (!found) return std::nullopt;
    // This refers to a shape through the locator's pointer. The fields are copied below, so the
    // place stays valid after find_places drops its locator.
    const ElementShape& shape = *found->element;
    ProbePlace place;
    place.name = point.name;
    place.at = point.at;
    place.element = shape.element;
    place.corners = shape.corners;
    place.corner_node = shape.node;
    place.weights = found->weights;
    return place;
}

std::vector<ProbePlace> find_places(const Mesh& mesh, const ProbeRequest& request, const std::string& result) {
    const auto is_point = [](const PlaceRequest& p) { return !p.at_node; };
    const auto point = std::find_if(request.places.begin(), request.places.end(), is_point);
    const bool ncode = std::find(request.fields.begin(), request.fields.end(), ResultField::NCODE) != request.fields.end();
    // Tested before the grid is built, so a request that cannot be met costs no search.
    if (ncode && point != request.places.end()) {
        throw Failure("NCODE is held at nodes only", point->point.name, "ask for it with --node");
    }
    // The grid of element boxes is built once, and only for points.
    std::optional<ElementLocator> locator;
    if (point != request.places.end()) locator.emplace(mesh);
    std::vector<ProbePlace> places;
    for (const PlaceRequest& place : request.places) {
        // The locator is dereferenced for points alone, and any point in the list has caused it to
        // be built above.
        places.push_back(is_point(place) ? point_place(*locator, place.point, result) : node_place(mesh, place.node, result));
    }
    // Names become column headers and chart labels, so they must tell places apart. Asking for
    // node 5 twice fails, and so does a point named "N5" beside node 5.
    std::set<std::string> names;
    for (const ProbePlace& place : places) {
        if (!names.insert(place.name).second) throw Failure("two places of one name", place.name);
    }
    return places;
}

}  // namespace korva
