#include "analyses/probe/place_values.h"

#include "model/nodal_fields.h"

namespace korva {

namespace {

double weighted(const ProbePlace& place, const NodeArray<double>& values) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(place.corners); ++i) {
        sum += place.weights[i] * values[place.corner_node[i] - 1];
    }
    return sum;
}

double weighted_total_head(const ProbePlace& place, const Mesh& mesh, const Step& step) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(place.corners); ++i) {
        const std::int32_t k = place.corner_node[i] - 1;
        sum += place.weights[i] * total_head(step.P[k], mesh.Y[k]);
    }
    return sum;
}

}  // namespace

double point_value(const ProbePlace& place, ResultField field, std::size_t component, const Mesh& mesh, const Step& step) {
    const std::int32_t e = place.element - 1;
    switch (field) {
        case ResultField::TotalHead: return weighted_total_head(place, mesh, step);
        case ResultField::PressureHead: return weighted(place, step.P);
        case ResultField::Q: return weighted(place, step.Q);
        case ResultField::Velocity: return component == 0 ? step.VXE[e] : step.VYE[e];
        case ResultField::Speed: return speed(step.VXE[e], step.VYE[e]);
        case ResultField::NCODE: break;     // held at nodes only
        case ResultField::Material: break;  // not a probe field
    }
    return 0.0;
}

}  // namespace korva
