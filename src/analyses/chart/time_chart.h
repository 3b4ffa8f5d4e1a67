// The frame of a chart of time histories kept step by step (probe, flux):
// the file's title on top, time on x in its readable unit, and a note of
// the units assumed and of any steps left out of the drawing. The caller
// adds the panels.
#pragma once

#include <string>

#include "analyses/chart/chart.h"
#include "analyses/chart/chart_columns.h"
#include "analyses/drawing/display_units.h"

namespace korva {

// `values`' x are the steps' TIME.
Chart time_chart(const std::string& title, const ChartColumns& values, const DisplayUnits& units);

}  // namespace korva
