// A command that writes one CSV table (`probe`, `flux`), with the options
// they share: RESULT, -o, --plot, the unit options, --steps, --every, -q,
// --follow and --idle.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analyses/drawing/display_units.h"
#include "frontends/cli/run_command.h"
#include "frontends/cli/unit_options.h"

namespace korva::cli {

struct ChartOptions {
    std::string plot;  // the chart's file; empty: none
    UnitOptions units;
};

// The options of a run over the steps that every such command takes:
// --steps, --every, -q, --follow and --idle.
void add_step_options(CLI::App& command, RunOptions& options);

// `footer`: the help's paragraph after the options. options.output is left
// empty when -o is not given.
CLI::App* add_table_command(CLI::App& app, const std::string& name, const std::string& description,
                            const std::string& footer, RunOptions& options, ChartOptions& chart);

// Where a table command's outputs go: the table to -o (standard output
// when neither -o nor --plot is given), the chart to --plot; with --plot
// alone, the chart is the run's output and no table is written.
struct TableOutputs {
    RunOptions run;
    bool table = true;
    std::string chart;
    DisplayUnits units;
};

// Throws Failure for a chart name of no known format or in no folder, a
// table and a chart of one name, an output that is one of the tables read
// (`tables_read`), or an unknown time unit.
TableOutputs table_outputs(const RunOptions& run, const ChartOptions& chart, const std::vector<std::string>& tables_read);

}  // namespace korva::cli
