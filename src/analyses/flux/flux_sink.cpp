/*
 * Turns each step's velocities into discharges through the given lines, and passes them to a CSV
 * table, a chart or both. The mesh comes first: it is cut into sections once, which sizes the
 * per-section arrays and fixes the table's header. Each step then overwrites the totals, extends
 * the running time integrals when they are asked for, writes a row and stores the same numbers for
 * the chart. Table rows go out step by step, while the chart is redrawn from all stored steps on
 * catching up and at the end.
 */
#include "analyses/flux/flux_sink.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "analyses/chart/chart_columns.h"
#include "analyses/chart/chart_file.h"
#include "analyses/chart/chart_text.h"
#include "analyses/chart/chart_units.h"
#include "analyses/chart/time_chart.h"
#include "analyses/common/csv_output.h"
#include "analyses/flux/sections.h"
#include "base/failure.h"
#include "model/element_shape.h"

namespace korva {

namespace {

// Six digits: the outside length is what is left of the whole after the
// pieces, and its last digits are rounding.
std::string length_text(double length) {
    // The longest result, such as "-1.23457e-308", takes 13 characters and the terminator, so
    // nothing is cut off.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", length);
    return text;
}

// The kinds of column, in the table's order: each a panel of the chart.
enum class Column : std::uint8_t { Signed, Absolute, Cumulative };

class FluxSink final : public ProductSink {
public:
    FluxSink(const FluxSettings& settings, const OutputRequest& request)
        : lines_(settings.lines), cumulative_(settings.cumulative), units_(settings.units) {
        // Either output may be absent, and the later methods test these optionals instead of the
        // settings.
        if (settings.table) out_.emplace(request);
        if (!settings.chart.empty()) chart_.emplace(settings.chart, request.source);
    }

    void write_mesh_part(const Mesh& mesh) override {
        sections_ = cut_sections(mesh, lines_);
        totals_.resize(sections_.size());
        volumes_.assign(sections_.size(), 0.0);
        last_.assign(sections_.size(), 0.0);
        not_finite_ = elements_not_finite(mesh);
        title_ = printable_text(std::string_view(mesh.TITLE.data(), mesh.TITLE.size()));
        // Each section is one line in every panel, so the limit applies to the number of sections,
        // not to sections times kinds. The check comes before the header is written.
        if (chart_ && sections_.size() > kMostChartSeries) {
            throw Failure("a chart draws at most " + std::to_string(kMostChartSeries) + " lines", std::to_string(sections_.size()) + " lines",
                          "leave --plot out for the table alone");
        }
        // Two sections with cumulative values take 2 * 3 = 6 columns.
        if (chart_) values_.reset(sections_.size() * kinds());
        if (!out_) return;
        out_->text("step");
        out_->text("time");
        for (const Section& s : sections_) out_->text(s.name);
        for (const Section& s : sections_) out_->text(s.name + ".absolute");
        if (cumulative_) {
            for (const Section& s : sections_) out_->text(s.name + ".cumulative");
        }
        out_->end_row();
    }

    void write_step(const Mesh&, const Step& step, std::int32_t) override {
        for (std::size_t k = 0; k < sections_.size(); ++k) totals_[k] = discharge(sections_[k], step);
        // Comes before the row is written, so that a row's cumulative values include the interval
        // ending at its own time.
        if (cumulative_) add_volumes(step.TIME);
        if (out_) write_row(step);
        if (!chart_) return;
        // The order of the puts is the layout draw_chart reads back: with two sections, signed
        // totals are columns 0 and 1, absolute 2 and 3, cumulative 4 and 5.
        values_.begin_row(step.TIME);
        std::size_t column = 0;
        for (const Discharge& d : totals_) values_.put(column++, d.signed_total);
        for (const Discharge& d : totals_) values_.put(column++, d.absolute_total);
        if (cumulative_) {
            for (const double volume : volumes_) values_.put(column++, volume);
        }
    }

    void finish() override {
        if (out_) out_->close();
        draw_chart();
    }
    void end_step() override {
        if (out_) out_->flush_step();
    }
    // Following: the chart shows the steps so far.
    void caught_up() override { draw_chart(); }

    std::vector<std::string> warnings() const override {
        std::vector<std::string> lines;
        for (const Section& s : sections_) {
            // The exact comparison is enough: cut_sections has already set an outside length
            // within rounding of the line's length to 0.
            if (s.outside == 0.0) continue;
            lines.push_back("line " + shown(s.name) + ": " + length_text(s.outside) + " of its length " +
                            length_text(s.length) + " lies outside the flow region and counts zero");
        }
        if (not_finite_ > 0) lines.push_back(not_finite_warning(not_finite_));
        return lines;
    }

private:
    std::size_t kinds() const { return cumulative_ ? 3 : 2; }

    // The trapezoid from the last step written to this one.
    void add_volumes(double time) {
        for (std::size_t k = 0; k < sections_.size(); ++k) {
            // The first step has no interval before it and adds nothing. Signed totals of 2 at
            // time 0 and 4 at time 3 add 3 * (4 + 2) / 2 = 9.
            if (steps_ > 0) volumes_[k] += (time - last_time_) * (totals_[k].signed_total + last_[k]) / 2.0;
        }
        for (std::size_t k = 0; k < sections_.size(); ++k) last_[k] = totals_[k].signed_total;
        last_time_ = time;
        ++steps_;
    }

    // The order of the fields must match the header written in write_mesh_part.
    void write_row(const Step& step) {
        out_->integer(step.ISTEP);
        out_->number(step.TIME);
        for (const Discharge& d : totals_) out_->number(d.signed_total);
        for (const Discharge& d : totals_) out_->number(d.absolute_total);
        if (cumulative_) {
            for (const double volume : volumes_) out_->number(volume);
        }
        out_->end_row();
    }

    // A velocity times a length is an area per time; integrating it over time leaves the area
    // alone.
    std::string panel_title(Column kind) const {
        const std::string length = length_name(units_);
        switch (kind) {
            case Column::Signed: return "discharge (" + length + "\u00b2/" + time_name(units_) + ")";
            case Column::Absolute: return "absolute discharge (" + length + "\u00b2/" + time_name(units_) + ")";
            case Column::Cumulative: break;
        }
        return "cumulative discharge (" + length + "\u00b2)";
    }

    void draw_chart() {
        if (!chart_ || values_.rows() == 0) return;
        // A view into values_, valid here because the chart is written before another step is
        // added.
        const std::span<const double> times = values_.x();
        Chart chart = time_chart(title_, values_, units_);
        for (std::size_t kind = 0; kind < kinds(); ++kind) {
            ChartPanel& panel = chart.panels.emplace_back();
            panel.y_title = panel_title(static_cast<Column>(kind));
            for (std::size_t k = 0; k < sections_.size(); ++k) {
                panel.series.push_back({sections_[k].name, times, values_.column(kind * sections_.size() + k)});
            }
        }
        chart_->write(chart);
    }

    std::vector<NamedPolyline> lines_;
    bool cumulative_;
    DisplayUnits units_;
    // This and the next three vectors share one index per section, in the order of lines_.
    std::vector<Section> sections_;
    std::vector<Discharge> totals_;
    std::vector<double> volumes_;  // the cumulative discharges so far
    std::vector<double> last_;     // the signed totals of the last step written
    double last_time_ = 0.0;
    std::int64_t steps_ = 0;
    std::optional<CsvOutput> out_;  // none: the chart alone
    std::optional<ChartFile> chart_;
    ChartColumns values_;           // for the chart: each column's values so far
    std::string title_;
    std::int64_t not_finite_ = 0;
};

std::unique_ptr<ProductSink> open_flux(const OutputRequest& request, const ProductSettings* settings) {
    // The cast is unchecked: settings must point to a FluxSettings.
    return std::make_unique<FluxSink>(*static_cast<const FluxSettings*>(settings), request);
}

}  // namespace

constinit const ProductDescriptor flux_product{
    .name = "flux",
    .described_as = "discharges through lines",
    .output_files = the_named_file,
    .open = open_flux,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva
