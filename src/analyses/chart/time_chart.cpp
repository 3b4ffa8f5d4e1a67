/*
 * Fills in a chart's title, x axis and note from the kept steps, leaving its panels empty.
 */
#include "analyses/chart/time_chart.h"

#include <algorithm>

#include "analyses/chart/chart_units.h"

namespace korva {

Chart time_chart(const std::string& title, const ChartColumns& values, const DisplayUnits& units) {
    Chart chart;
    chart.title = title;
    const std::span<const double> times = values.x();
    const auto [low, high] = std::minmax_element(times.begin(), times.end());
    // Without steps both iterators are the end and must not be read, so the axis is made for time
    // 0.
    const TimeAxis axis = times.empty() ? time_axis(0.0, 0.0, units) : time_axis(*low, *high, units);
    chart.x_title = axis.title;
    chart.x_factor = axis.factor;
    chart.note = units_note(units);
    // A stride of 1 means that no step was left out, and the note stays silent.
    if (values.stride() > 1) {
        chart.note += std::string(chart.note.empty() ? "" : "; ") + "one step in " + std::to_string(values.stride()) +
                      " drawn (the table holds all)";
    }
    return chart;
}

}  // namespace korva
