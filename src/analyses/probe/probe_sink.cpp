#include "analyses/probe/probe_sink.h"

#include <algorithm>

#include "analyses/common/csv_output.h"
#include "model/averaging.h"
#include "model/element_shape.h"
#include "model/nodal_fields.h"

namespace korva {

namespace {

constexpr std::string_view kLongHeader[] = {"step", "time", "place", "x", "y", "field", "value"};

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

class ProbeSink final : public ProductSink {
public:
    ProbeSink(const ProbeSettings& settings, const OutputRequest& request)
        : settings_(settings), result_(request.result), out_(request) {}

    // The places are found first: one outside the mesh fails the run before
    // a byte is written.
    void write_mesh_part(const Mesh& mesh) override {
        locate_places(mesh);
        not_finite_ = elements_not_finite(mesh);
        if (settings_.long_form) {
            for (const std::string_view name : kLongHeader) out_.text(name);
        } else {
            out_.text("step");
            out_.text("time");
            for (const ProbePlace& place : places_) {
                for (const ResultField field : fields()) {
                    for (const std::string_view column : column_names(field)) {
                        header_ = place.name;
                        header_ += '.';
                        header_ += column;
                        out_.text(header_);
                    }
                }
            }
        }
        out_.end_row();
    }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        if (nodal_) {
            if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
            averaging_->average(step, *nodal_);
        }
        if (!settings_.long_form) {
            out_.integer(step.ISTEP);
            out_.number(step.TIME);
        }
        for (const ProbePlace& place : places_) {
            for (const ResultField field : fields()) {
                const auto columns = column_names(field);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const double value = value_of(place, field, c, mesh, step);
                    if (settings_.long_form) write_long_row(step, place, columns[c], value);
                    else out_.number(value);
                }
            }
        }
        if (!settings_.long_form) out_.end_row();
    }

    void finish() override { out_.close(); }
    void end_step() override { out_.flush_step(); }

    std::vector<std::string> warnings() const override {
        if (not_finite_ == 0) return {};
        return {not_finite_warning(not_finite_)};
    }

private:
    const std::vector<ResultField>& fields() const { return settings_.request.fields; }

    void locate_places(const Mesh& mesh) {
        places_ = find_places(mesh, settings_.request, result_);
        const auto at_node = [](const ProbePlace& p) { return p.node != 0; };
        const auto moving = [](ResultField f) { return f == ResultField::Velocity || f == ResultField::Speed; };
        const bool nodes = std::any_of(places_.begin(), places_.end(), at_node);
        if (nodes && std::any_of(fields().begin(), fields().end(), moving)) {
            nodal_ = std::make_unique<NodalFields>();
        }
    }

    void write_long_row(const Step& step, const ProbePlace& place, std::string_view field, double value) {
        out_.integer(step.ISTEP);
        out_.number(step.TIME);
        out_.text(place.name);
        out_.number(place.at.x);
        out_.number(place.at.y);
        out_.text(field);
        out_.number(value);
        out_.end_row();
    }

    // `component`: 0 or 1, the x or y of the velocity.
    double value_of(const ProbePlace& place, ResultField field, std::size_t component, const Mesh& mesh,
                    const Step& step) const {
        if (place.node != 0) return node_value(place.node - 1, field, component, mesh, step);
        const std::int32_t e = place.element - 1;
        switch (field) {
            case ResultField::TotalHead: return weighted_total_head(place, mesh, step);
            case ResultField::PressureHead: return weighted(place, step.P);
            case ResultField::Q: return weighted(place, step.Q);
            case ResultField::Velocity: return component == 0 ? step.VXE[e] : step.VYE[e];
            case ResultField::Speed: return speed(step.VXE[e], step.VYE[e]);
            case ResultField::NCODE: break;     // refused for points when the places were found
            case ResultField::Material: break;  // not a probe field
        }
        return 0.0;
    }

    double node_value(std::int32_t k, ResultField field, std::size_t component, const Mesh& mesh, const Step& step) const {
        switch (field) {
            case ResultField::TotalHead: return total_head(step.P[k], mesh.Y[k]);
            case ResultField::PressureHead: return step.P[k];
            case ResultField::Q: return step.Q[k];
            case ResultField::Velocity: return component == 0 ? nodal_->VX[k] : nodal_->VY[k];
            case ResultField::Speed: return speed(nodal_->VX[k], nodal_->VY[k]);
            case ResultField::NCODE: return step.NCODE[k];
            case ResultField::Material: break;  // not a probe field
        }
        return 0.0;
    }

    ProbeSettings settings_;
    std::string result_;
    std::vector<ProbePlace> places_;  // found at the mesh, in their columns' order
    CsvOutput out_;
    std::unique_ptr<NodalFields> nodal_;  // only when a node's velocity is asked for: about 140 KB
    std::unique_ptr<AveragingPlan> averaging_;  // made at the first step, for its mesh
    std::string header_;
    std::int64_t not_finite_ = 0;
};

std::unique_ptr<ProductSink> open_probe(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<ProbeSink>(*static_cast<const ProbeSettings*>(settings), request);
}

}  // namespace

constinit const ProductDescriptor probe_product{
    .name = "probe",
    .described_as = "time histories at nodes and points",
    .output_files = the_named_file,
    .open = open_probe,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva

