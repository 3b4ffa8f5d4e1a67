/*
 * Writes the values of chosen fields at chosen places, step by step, to a CSV table, a chart or
 * both. write_mesh_part must come first: it finds the places, prepares what nodes need for
 * velocities and gradients, sizes the chart's columns and writes the header. Each write_step then
 * computes every value once and passes it to the outputs that are open, in the order place, field,
 * component, which the header and the chart's column numbers share. The table grows with each
 * step, while the chart is drawn from the stored columns when a followed run catches up and at the
 * end.
 */
#include "analyses/probe/probe_sink.h"

#include <algorithm>
#include <optional>

#include "analyses/chart/chart_columns.h"
#include "analyses/chart/chart_file.h"
#include "analyses/chart/chart_text.h"
#include "analyses/chart/chart_units.h"
#include "analyses/chart/time_chart.h"
#include "analyses/common/csv_output.h"
#include "analyses/probe/place_values.h"
#include "base/failure.h"
#include "model/averaging.h"
#include "model/element_shape.h"
#include "model/nodal_fields.h"

namespace korva {

namespace {

// The order must match the cells write_long_row puts out.
constexpr std::string_view kLongHeader[] = {"step", "time", "place", "x", "y", "field", "value"};

class ProbeSink final : public ProductSink {
public:
    ProbeSink(const ProbeSettings& settings, const OutputRequest& request)
        : settings_(settings), result_(request.result) {
        // Either output may be absent, and later code tests out_ and chart_ rather than the
        // settings.
        if (settings_.table) out_.emplace(request);
        if (!settings_.chart.empty()) chart_.emplace(settings_.chart, request.source);
    }

    // The places are found first: one outside the mesh fails the run before
    // a byte is written.
    void write_mesh_part(const Mesh& mesh) override {
        locate_places(mesh);
        not_finite_ = elements_not_finite(mesh);
        title_ = printable_text(std::string_view(mesh.TITLE.data(), mesh.TITLE.size()));
        // Chart columns per place: total_head with velocity makes 1 + 2 = 3, so two places need 6.
        std::size_t per_place = 0;
        for (const ResultField field : fields()) per_place += column_names(field).size();
        // Checked ahead of write_header, so a refused chart leaves no header behind. The limit
        // counts places, since each panel draws one line per place.
        if (chart_ && places_.size() > kMostChartSeries) {
            throw Failure("a chart draws at most " + std::to_string(kMostChartSeries) + " places", std::to_string(places_.size()) + " places",
                          "leave --plot out for the table alone");
        }
        if (chart_) values_.reset(places_.size() * per_place);
        if (out_) write_header();
    }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        // node_value reads nodal_ in the loop below, so this step's average has to be ready first.
        // One average serves all the node places, and the plan is kept for later steps.
        if (nodal_) {
            if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
            averaging_->average(step, *nodal_);
        }
        // In the wide form step and time open the row once; in the long form write_long_row
        // repeats them for each value.
        const bool wide = out_ && !settings_.long_form;
        if (wide) {
            out_->integer(step.ISTEP);
            out_->number(step.TIME);
        }
        if (chart_) values_.begin_row(step.TIME);
        // Runs on across places and is not reset for each, so value c of place p lands where
        // draw_chart looks for it.
        std::size_t k = 0;
        for (std::size_t p = 0; p < places_.size(); ++p) {
            const ProbePlace& place = places_[p];
            for (const ResultField field : fields()) {
                const auto columns = column_names(field);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const double value = value_of(p, field, c, mesh, step);
                    // Stored before the test of out_, because a chart without a table still needs
                    // every value.
                    if (chart_) values_.put(k++, value);
                    if (!out_) continue;
                    if (settings_.long_form) write_long_row(step, place, columns[c], value);
                    else out_->number(value);
                }
            }
        }
        if (wide) out_->end_row();
    }

    void finish() override {
        // The table is closed before the chart is drawn, so a failure in drawing comes after the
        // table is complete.
        if (out_) out_->close();
        draw_chart();
    }
    void end_step() override {
        if (out_) out_->flush_step();
    }
    // Following: the chart shows the steps so far.
    void caught_up() override { draw_chart(); }

    // The count was taken from the mesh in write_mesh_part; before that it is 0 and gives no
    // warning.
    std::vector<std::string> warnings() const override {
        if (not_finite_ == 0) return {};
        return {not_finite_warning(not_finite_)};
    }

private:
    const std::vector<ResultField>& fields() const { return settings_.request.fields; }

    void write_header() {
        if (settings_.long_form) {
            for (const std::string_view name : kLongHeader) out_->text(name);
        } else {
            out_->text("step");
            out_->text("time");
            // The same nesting as in write_step; changing one alone would put values under the
            // wrong names.
            for (const ProbePlace& place : places_) {
                for (const ResultField field : fields()) {
                    for (const std::string_view column : column_names(field)) {
                        // One string is reused for all the headers, each overwriting the last:
                        // "P3", then ".", then "velocity_x".
                        header_ = place.name;
                        header_ += '.';
                        header_ += column;
                        out_->text(header_);
                    }
                }
            }
        }
        out_->end_row();
    }

    // One panel per field column, one line per place in each.
    void draw_chart() {
        // Without a step there is nothing to plot. Each later call builds the whole chart again
        // from all the rows so far.
        if (!chart_ || values_.rows() == 0) return;
        // A view into values_, so the chart has to be written before another row is added.
        const std::span<const double> times = values_.x();
        Chart chart = time_chart(title_, values_, settings_.units);
        std::size_t per_place = 0;
        for (const ResultField field : fields()) per_place += column_names(field).size();
        std::size_t offset = 0;
        for (const ResultField field : fields()) {
            for (const std::string_view column : column_names(field)) {
                ChartPanel& panel = chart.panels.emplace_back();
                panel.y_title = column_title(field, column, settings_.units);
                for (std::size_t p = 0; p < places_.size(); ++p) {
                    // With 3 columns per place, velocity_y after total_head has offset 2, so the
                    // second place (p = 1) reads column 1 * 3 + 2 = 5.
                    panel.series.push_back({places_[p].name, times, values_.column(p * per_place + offset)});
                }
                ++offset;
            }
        }
        chart_->write(chart);
    }

    // Also decides what extra work the steps will do: nodal averages only when a node meets
    // Velocity or Speed, element lists only when Gradient is asked for.
    void locate_places(const Mesh& mesh) {
        places_ = find_places(mesh, settings_.request, result_);
        const auto at_node = [](const ProbePlace& p) { return p.node != 0; };
        const auto moving = [](ResultField f) { return f == ResultField::Velocity || f == ResultField::Speed; };
        const bool nodes = std::any_of(places_.begin(), places_.end(), at_node);
        if (nodes && std::any_of(fields().begin(), fields().end(), moving)) {
            nodal_ = std::make_unique<NodalFields>();
        }
        // Sized for every place, so value_of can index it by p; the lists of points stay empty.
        node_elements_.assign(places_.size(), {});
        if (std::find(fields().begin(), fields().end(), ResultField::Gradient) == fields().end()) return;
        for (std::size_t p = 0; p < places_.size(); ++p) {
            if (places_[p].node != 0) node_elements_[p] = elements_at_node(mesh, places_[p].node);
        }
    }

    void write_long_row(const Step& step, const ProbePlace& place, std::string_view field, double value) {
        out_->integer(step.ISTEP);
        out_->number(step.TIME);
        out_->text(place.name);
        out_->number(place.at.x);
        out_->number(place.at.y);
        out_->text(field);
        out_->number(value);
        out_->end_row();
    }

    // Of place `p`. `component`: 0 or 1, the x or y of the velocity; 0, 1
    // or 2 those of the gradient and its magnitude.
    double value_of(std::size_t p, ResultField field, std::size_t component, const Mesh& mesh, const Step& step) const {
        const ProbePlace& place = places_[p];
        // Node number 0 marks a point, which takes its values from its element; the rest of the
        // function deals with nodes.
        if (place.node == 0) return point_value(place, field, component, mesh, step);
        // Runs once per component, so a node's three gradient columns average its elements three
        // times in a step.
        if (field == ResultField::Gradient) return gradient_component(node_gradient(node_elements_[p], mesh, step), component);
        return node_value(place.node - 1, field, component, mesh, step);
    }

    // `k` counts from 0, one less than the node's number.
    double node_value(std::int32_t k, ResultField field, std::size_t component, const Mesh& mesh, const Step& step) const {
        switch (field) {
            case ResultField::TotalHead: return total_head(step.P[k], mesh.Y[k]);
            case ResultField::PressureHead: return step.P[k];
            case ResultField::Q: return step.Q[k];
            // Velocities are held per element, so a node's comes from the averages. locate_places
            // has created nodal_ whenever a node place and one of these two fields were both asked
            // for.
            case ResultField::Velocity: return component == 0 ? nodal_->VX[k] : nodal_->VY[k];
            // The speed of the averaged velocity, not an average of the elements' speeds: opposite
            // velocities of 1 and -1 give 0.
            case ResultField::Speed: return speed(nodal_->VX[k], nodal_->VY[k]);
            case ResultField::NCODE: return step.NCODE[k];
            case ResultField::Gradient: break;  // from the node's elements (value_of)
            case ResultField::Material: break;  // not a probe field
        }
        return 0.0;
    }

    // A copy, so the sink does not depend on the caller's settings staying alive.
    ProbeSettings settings_;
    // Names the result in the failures find_places throws.
    std::string result_;
    std::vector<ProbePlace> places_;  // found at the mesh, in their columns' order
    std::optional<CsvOutput> out_;    // none: the chart alone
    std::optional<ChartFile> chart_;
    ChartColumns values_;             // for the chart: each column's values so far
    std::string title_;
    std::unique_ptr<NodalFields> nodal_;  // only when a node's velocity is asked for: about 140 KB
    std::unique_ptr<AveragingPlan> averaging_;  // made at the first step, for its mesh
    std::vector<std::vector<ElementCorner>> node_elements_;  // per place: a node's elements, when the gradient is asked for
    std::string header_;
    std::int64_t not_finite_ = 0;
};

// The cast is unchecked: `settings` must point to a ProbeSettings, whose product() names this
// descriptor.
std::unique_ptr<ProductSink> open_probe(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<ProbeSink>(*static_cast<const ProbeSettings*>(settings), request);
}

}  // namespace

// constinit makes this a compile-time initialisation, so code that runs during static start-up in
// other files already finds it filled in.
constinit const ProductDescriptor probe_product{
    .name = "probe",
    .described_as = "time histories at nodes and points",
    .output_files = the_named_file,
    .open = open_probe,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva

