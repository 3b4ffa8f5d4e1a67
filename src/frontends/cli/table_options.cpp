/*
 * Declares the options of the commands that write a table, then settles where table and chart go.
 * Parsing writes straight into the caller's RunOptions and ChartOptions, which must therefore
 * outlive it. After that, table_outputs checks the names and returns a resolved copy, or throws
 * before any destination is handed out.
 */
#include "frontends/cli/table_options.h"

#include <filesystem>
#include <system_error>

#include "analyses/common/csv_input.h"
#include "analyses/drawing/page_format.h"
#include "base/failure.h"
#include "frontends/cli/every_option.h"
#include "frontends/cli/follow_options.h"

namespace korva::cli {

namespace {

namespace fs = std::filesystem;

// Compares resolved paths, so "out.csv" and "./out.csv" count as one file, and neither has to
// exist yet. If a path cannot be resolved, the names are compared as written.
bool one_file(const std::string& a, const std::string& b) {
    std::error_code error;
    const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    if (error) return a == b;
    const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    return error ? a == b : first == second;
}

}  // namespace

CLI::App* add_table_command(CLI::App& app, const std::string& name, const std::string& description,
                            const std::string& footer, RunOptions& o, ChartOptions& chart) {
    CLI::App& command = *app.add_subcommand(name, description);
    command.footer(footer);
    // Emptied so that table_outputs can tell a missing -o from a given one; default_str below
    // changes the help text, not the variable.
    o.output.clear();
    command.add_option("RESULT", o.result, "The result file of the analysis")->required();
    command.add_option("-o,--output", o.output, "The CSV file; - for standard output (the default without --plot)")
        ->default_str("-");
    command.add_option("--plot", chart.plot,
                       "Line charts of the table: .png, .svg or .pdf (a page per panel); without -o, the chart alone");
    add_unit_options(command, chart.units);
    add_step_options(command, o);
    return &command;
}

void add_step_options(CLI::App& command, RunOptions& o) {
    command.add_option("--steps", o.steps, "all, last, or step numbers and ranges: 1,5,10-20,last")->default_str("all");
    add_every_option(command, o.every);
    command.add_flag("-q,--quiet", o.quiet, "No progress line and no summary");
    add_follow_options(command, o.follow, o.idle);
}

TableOutputs table_outputs(const RunOptions& run, const ChartOptions& chart, const std::vector<std::string>& tables_read) {
    TableOutputs outputs;
    outputs.run = run;
    outputs.chart = chart.plot;
    outputs.units = units_of(chart.units);
    if (!outputs.chart.empty()) {
        // Called for its exception alone: a chart name of no known format is refused here.
        page_format_of(outputs.chart);
        refuse_output_over_tables(outputs.chart, tables_read);
        // Said as for the run's output, when the chart is beside the table.
        const fs::path folder = fs::path(outputs.chart).parent_path();
        std::error_code error;
        if (!folder.empty() && !fs::is_directory(folder, error)) throw Failure("output folder not found", folder.string());
    }
    if (run.output.empty()) {
        // Without -o, the table is written just when no chart was asked for. With --plot a.png
        // alone, `table` is false and the run's output becomes a.png.
        outputs.table = outputs.chart.empty();
        outputs.run.output = outputs.table ? std::string(kStandardOutputName) : outputs.chart;
        return outputs;
    }
    // Standard output can clash neither with the chart nor with a table that was read, so the name
    // checks below are skipped.
    if (names_standard_output(run.output)) return outputs;
    refuse_output_over_tables(run.output, tables_read);
    if (!outputs.chart.empty() && one_file(run.output, outputs.chart)) {
        throw Failure("the table and the chart would be one file", outputs.chart, "name two files");
    }
    return outputs;
}

}  // namespace korva::cli
