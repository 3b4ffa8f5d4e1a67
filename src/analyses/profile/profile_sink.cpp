/*
 * Gathers field values at the points of a line step by step, then writes them as a table, a chart
 * or both. The mesh must come first: write_mesh_part fixes the points, and write_step then appends
 * one equal block per step to the flat array values_, which value() reads back by step, point and
 * column. The table is written in finish, while the chart is redrawn from the steps held so far at
 * each caught_up and once more at the end.
 */
#include "analyses/profile/profile_sink.h"

#include <limits>
#include <optional>
#include <string>

#include "analyses/chart/chart.h"
#include "analyses/chart/chart_file.h"
#include "analyses/chart/chart_text.h"
#include "analyses/chart/chart_units.h"
#include "analyses/common/csv_output.h"
#include "analyses/probe/place_values.h"
#include "analyses/probe/probe_fields.h"
#include "analyses/profile/profile_samples.h"
#include "base/failure.h"
#include "base/time_text.h"

namespace korva {

namespace {

constexpr double kOutside = std::numeric_limits<double>::quiet_NaN();  // a gap in the chart

class ProfileSink final : public ProductSink {
public:
    // The fields are checked before the table and chart are made, so a refused NCODE starts
    // neither. The same loop settles columns_, which the size limit and the indexing of values_
    // both rely on.
    ProfileSink(const ProfileSettings& settings, const OutputRequest& request)
        : settings_(settings), result_(request.result) {
        for (const ResultField field : settings_.fields) {
            if (field == ResultField::NCODE) throw Failure("NCODE is held at nodes only", settings_.line.name, "a profile takes the other fields");
            columns_ += static_cast<std::int64_t>(column_names(field).size());
        }
        if (settings_.table) out_.emplace(request);
        if (!settings_.chart.empty()) chart_.emplace(settings_.chart, request.source);
    }

    void write_mesh_part(const Mesh& mesh) override {
        samples_ = profile_samples(mesh, settings_.line, settings_.samples);
        title_ = printable_text(std::string_view(mesh.TITLE.data(), mesh.TITLE.size()));
        distances_.clear();
        for (const ProfileSample& sample : samples_) distances_.push_back(sample.distance);
    }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        // Comes before the first push, so a refused step leaves steps_, times_ and values_
        // matching one another.
        refuse_more_than_bounds();
        steps_.push_back(step.ISTEP);
        times_.push_back(step.TIME);
        for (const ProfileSample& sample : samples_) {
            for (const ResultField field : settings_.fields) {
                for (std::size_t c = 0; c < column_names(field).size(); ++c) {
                    // A point without a place still takes one entry per column, since value()
                    // finds entries by position alone.
                    values_.push_back(sample.place ? point_value(*sample.place, field, c, mesh, step) : kOutside);
                }
            }
        }
    }

    void finish() override {
        // The table is written and closed before the chart is drawn, so a failure in drawing does
        // not cost the table.
        if (out_) write_table();
        draw_chart();
    }
    // Following: the chart shows the steps so far; the table, whose steps
    // are columns, waits for the end.
    void caught_up() override { draw_chart(); }

private:
    // Counts the coming step before it is stored. With 101 points and 2 columns a step adds 202
    // values, so 99009 steps fit (19999818 values) and the next is refused. The sum is done in 64
    // bits.
    void refuse_more_than_bounds() const {
        const std::int64_t more = static_cast<std::int64_t>(samples_.size()) * columns_;
        if (static_cast<std::int64_t>(values_.size()) + more > kMostProfileValues) {
            throw Failure("profile too large", result_,
                          "more than " + std::to_string(kMostProfileValues) +
                              " values over its points and steps: take fewer --samples, or fewer steps with --steps or --every");
        }
        // steps_ does not hold the coming step yet, so equality already means one too many.
        if (chart_ && steps_.size() >= kMostChartSeries) {
            throw Failure("a chart draws at most " + std::to_string(kMostChartSeries) + " steps", result_,
                          "take fewer with --steps or --every, or leave --plot out for the table alone");
        }
    }

    // The order is that of the loops in write_step: step outermost, then point, then column. With
    // 101 points and 3 columns, step 2, point 5, column 1 is entry (2 * 101 + 5) * 3 + 1 = 622.
    double value(std::size_t step, std::size_t sample, std::size_t column) const {
        return values_[(step * samples_.size() + sample) * static_cast<std::size_t>(columns_) + column];
    }

    void write_table() {
        write_header();
        for (std::size_t s = 0; s < samples_.size(); ++s) {
            out_->number(samples_[s].distance);
            out_->number(samples_[s].at.x);
            out_->number(samples_[s].at.y);
            for (std::size_t k = 0; k < steps_.size(); ++k) {
                for (std::size_t c = 0; c < static_cast<std::size_t>(columns_); ++c) {
                    // The place decides, not the value, so a not-a-number computed inside the
                    // region still goes through number(). The empty cell keeps later columns under
                    // their headings.
                    if (samples_[s].place) out_->number(value(k, s, c));
                    else out_->text("");  // outside the flow region
                }
            }
            out_->end_row();
        }
        out_->close();
    }

    // Steps, fields and columns must nest here as they do in write_step, or the headings would
    // name the wrong values.
    void write_header() {
        out_->text("distance");
        out_->text("x");
        out_->text("y");
        std::string name;
        for (const std::int32_t step : steps_) {
            for (const ResultField field : settings_.fields) {
                for (const std::string_view column : column_names(field)) {
                    name.assign("step").append(std::to_string(step)).append(".").append(column);
                    out_->text(name);
                }
            }
        }
        out_->end_row();
    }

    // One panel per field column, one line per step, named by its time.
    void draw_chart() {
        // Following can catch up before a first step has been taken; there is nothing to draw
        // then.
        if (!chart_ || steps_.empty()) return;
        // Empties the lines of an earlier drawing, as the loop below appends to them. The full
        // size is set at once, so no line moves while the series are being made.
        lines_.assign(steps_.size() * static_cast<std::size_t>(columns_), {});
        Chart chart;
        chart.title = title_.empty() ? settings_.line.name : title_ + ": " + settings_.line.name;
        chart.x_title = "distance along " + settings_.line.name + " (" + length_name(settings_.units) + ")";
        chart.note = units_note(settings_.units);
        // Runs on across the fields, matching the column order within a step's block in values_.
        std::size_t c = 0;
        for (const ResultField field : settings_.fields) {
            for (const std::string_view column : column_names(field)) {
                ChartPanel& panel = chart.panels.emplace_back();
                panel.y_title = column_title(field, column, settings_.units);
                for (std::size_t k = 0; k < steps_.size(); ++k) {
                    std::vector<double>& line = lines_[c * steps_.size() + k];
                    for (std::size_t s = 0; s < samples_.size(); ++s) line.push_back(value(k, s, c));
                    panel.series.push_back({step_name(k), distances_, line});
                }
                ++c;
            }
        }
        chart_->write(chart);
    }

    std::string step_name(std::size_t k) const {
        return "step " + std::to_string(steps_[k]) + ", t = " + readable_time(times_[k] * settings_.units.time.seconds);
    }

    ProfileSettings settings_;
    std::string result_;
    std::optional<CsvOutput> out_;  // none: the chart alone
    std::optional<ChartFile> chart_;
    std::string title_;
    std::int64_t columns_ = 0;  // per step: one per field, two for the velocity
    std::vector<ProfileSample> samples_;
    std::vector<double> distances_;    // the samples', the chart's x
    std::vector<std::int32_t> steps_;  // ISTEP of each step taken, in order
    std::vector<double> times_;        // their TIME
    std::vector<double> values_;       // per step, per point, per column; outside: not a number
    std::vector<std::vector<double>> lines_;  // the chart's, per column and step
};

// The cast is unchecked: settings must be non-null and point to a ProfileSettings. The sink keeps
// its own copy, so the caller's need not outlive this call.
std::unique_ptr<ProductSink> open_profile(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<ProfileSink>(*static_cast<const ProfileSettings*>(settings), request);
}

}  // namespace

// Set up at compile time, so static initializers elsewhere can use it in any order. needs_settings
// goes with open_profile, which dereferences the settings without a test.
constinit const ProductDescriptor profile_product{
    .name = "profile",
    .described_as = "values along a line",
    .output_files = the_named_file,
    .open = open_profile,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva
