// The settings of the probe, flux and profile products in the conversion fuzz target, with or
// without their charts: points and a line spread over the mesh's nodes (so some lie in elements, some on sides and nodes,
// some outside), picked by the detail byte.
#pragma once

#include <cstdint>
#include <memory>

#include "analyses/flux/flux_sink.h"
#include "analyses/probe/probe_places.h"
#include "analyses/probe/probe_sink.h"
#include "analyses/profile/profile_sink.h"
#include "model/mesh.h"

namespace korva::fuzz {

// The chart an analysis draws beside its table when the detail byte asks
// for one.
inline constexpr const char* kChartName = "chart.svg";

// A place between two nodes, the detail byte picking which and how far;
// the coordinates as the file has them (NaN and infinities included).
inline Vertex between_nodes(const Mesh& mesh, std::uint8_t detail, int k) {
    if (mesh.nodes() == 0) return {0.0, 0.0};
    const auto a = static_cast<std::size_t>((detail + 7 * k) % mesh.nodes());
    const auto b = static_cast<std::size_t>((detail * 3 + k) % mesh.nodes());
    const double t = (detail % 5) / 4.0;
    return {mesh.X[a] + t * (mesh.X[b] - mesh.X[a]), mesh.Y[a] + t * (mesh.Y[b] - mesh.Y[a])};
}

// The settings the front end would hand the probe or the flux product;
// opening them throws Failure as a run does (a point outside the flow
// region, a line too long to measure): an expected end.
inline std::unique_ptr<ProductSettings> analysis_settings(bool probe, const Mesh& mesh, std::uint8_t detail) {
    if (probe) {
        auto settings = std::make_unique<ProbeSettings>();
        ProbeRequest& request = settings->request;
        request.places.push_back({true, 1 + detail % (mesh.nodes() > 0 ? mesh.nodes() : 1), {}});
        request.places.push_back({false, 0, {"P", between_nodes(mesh, detail, 1)}});
        request.fields = {ResultField::TotalHead, ResultField::Velocity, ResultField::Speed};
        settings->long_form = (detail & 0x80) != 0;
        if ((detail & 0x40) != 0) settings->chart = kChartName;
        return settings;
    }
    auto settings = std::make_unique<FluxSettings>();
    settings->lines = {{"L", {between_nodes(mesh, detail, 2), between_nodes(mesh, detail, 3), between_nodes(mesh, detail, 4)}}};
    settings->cumulative = (detail & 0x80) != 0;
    if ((detail & 0x40) != 0) settings->chart = kChartName;
    return settings;
}

// A profile along a line between nodes, of 2 to 65 points.
inline std::unique_ptr<ProductSettings> profile_settings(const Mesh& mesh, std::uint8_t detail) {
    auto settings = std::make_unique<ProfileSettings>();
    settings->line = {"B", {between_nodes(mesh, detail, 5), between_nodes(mesh, detail, 6)}};
    settings->samples = 2 + detail % 64;
    settings->fields = {ResultField::TotalHead, ResultField::Velocity};
    if ((detail & 0x40) != 0) settings->chart = kChartName;
    return settings;
}

}  // namespace korva::fuzz
