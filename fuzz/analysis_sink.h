// The probe and flux sinks of the conversion fuzz target, opened as the
// front end opens them once the mesh is known: points and a line spread
// over the mesh's nodes (so some lie in elements, some on sides and nodes,
// some outside), picked by the detail byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analyses/flux/flux_sink.h"
#include "analyses/flux/sections.h"
#include "analyses/probe/probe_places.h"
#include "analyses/probe/probe_sink.h"
#include "model/mesh.h"

namespace korva::fuzz {

inline OutputRequest analysis_request(const std::string& output) {
    OutputRequest request;
    request.files = {output};
    request.rules = {.regular_files_only = true, .only_this_run = true};
    return request;
}

// A place between two nodes, the detail byte picking which and how far;
// the coordinates as the file has them (NaN and infinities included).
inline Vertex between_nodes(const Mesh& mesh, std::uint8_t detail, int k) {
    if (mesh.nodes() == 0) return {0.0, 0.0};
    const auto a = static_cast<std::size_t>((detail + 7 * k) % mesh.nodes());
    const auto b = static_cast<std::size_t>((detail * 3 + k) % mesh.nodes());
    const double t = (detail % 5) / 4.0;
    return {mesh.X[a] + t * (mesh.X[b] - mesh.X[a]), mesh.Y[a] + t * (mesh.Y[b] - mesh.Y[a])};
}

// Throws Failure as the front end does (a point outside the flow region, a
// line too long to measure): an expected end.
inline std::unique_ptr<ProductSink> open_analysis_sink(bool probe, const Mesh& mesh, std::uint8_t detail,
                                                      const std::string& output) {
    if (probe) {
        ProbeRequest request;
        request.places.push_back({true, 1 + detail % (mesh.nodes() > 0 ? mesh.nodes() : 1), {}});
        request.places.push_back({false, 0, {"P", between_nodes(mesh, detail, 1)}});
        request.fields = {ProbeField::TotalHead, ProbeField::Velocity, ProbeField::Speed};
        ProbeTable table{find_places(mesh, request, "r.res"), request.fields, (detail & 0x80) != 0};
        return open_probe(std::move(table), output, analysis_request(output));
    }
    NamedPolyline line{"L", {between_nodes(mesh, detail, 2), between_nodes(mesh, detail, 3), between_nodes(mesh, detail, 4)}};
    return open_flux(cut_sections(mesh, {line}), output, analysis_request(output));
}

}  // namespace korva::fuzz
