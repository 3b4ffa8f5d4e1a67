/*
 * Declares the options of the flux command and turns their text into a product run. Parsing only
 * stores strings and flags in FluxOptions; run_flux later reads the strings into named polylines,
 * adds the table, chart and unit settings, and hands everything to run_product with flux_product.
 * A badly written line is therefore reported by run_flux, not while the command line is parsed.
 */
#include "frontends/cli/flux_command.h"

#include "analyses/common/csv_input.h"
#include "analyses/common/named_places.h"
#include "analyses/flux/flux_sink.h"
#include "base/failure.h"
#include "frontends/cli/table_options.h"

namespace korva::cli {

CLI::App* add_flux_command(CLI::App& app, FluxOptions& o) {
    // add_table_command is given o.run and o.chart to bind, so only the line options and
    // --cumulative are added here. Options are bound by reference: o must outlive the parsing.
    CLI::App* flux = add_table_command(app, "flux", "The discharge through lines, step by step, as CSV or line charts",
        "The discharge per unit thickness through each line: the element velocities,\n"
        "taken as Darcy velocities (discharge per unit area), times the unit normal\n"
        "of each piece of the line inside an element, times its length. Positive\n"
        "when the water crosses from the line's left to its right, seen along its\n"
        "direction of travel (a section drawn from the bottom up counts flow towards\n"
        "+x positive). A piece along a side two active elements share counts half in\n"
        "each; pieces outside the flow region count zero (with a warning).\n"
        "Columns: step, time, each line's signed total, then NAME.absolute, the sum\n"
        "of its pieces' discharges without their signs, then with --cumulative\n"
        "NAME.cumulative, the time integral of the signed total over the steps\n"
        "written (trapezoidal, 0 at the first; length^2 per unit thickness).\n"
        "A line without a name is named after its ends (x0_y0_to_x1_y2); two lines\n"
        "of one name are refused. A --lines table holds at most 10000000 bytes and\n"
        "100000 rows; its first row is a header when neither x nor y is a number.\n"
        "Units are those of the analysis, as the result file declares none:\n"
        "coordinates in its length unit, time in its time unit, discharge per unit\n"
        "thickness in length^2/time.\n"
        "--plot draws the table as line charts: time on x, in the largest unit the\n"
        "axis spans two of (TIME taken as seconds unless --time-unit names its unit),\n"
        "a panel for each kind of column (a PDF page each), a line for each line.\n"
        "Charts are drawn anew when the run ends, and while following each time the\n"
        "run has caught up with the analysis.",
        o.run, o.chart);
    flux->add_option("--line", o.lines,
                     "A polyline NAME=X1,Y1:X2,Y2[:X3,Y3...] (or without NAME=, named after its ends); repeatable");
    flux->add_option("--lines", o.line_files,
                     "A CSV file of rows name,x,y (header optional): rows of one name in a row make one line; "
                     "repeatable");
    flux->add_flag("--cumulative", o.cumulative,
                   "Add NAME.cumulative: each line's discharge integrated over time (trapezoidal)");
    return flux;
}

int run_flux(const FluxOptions& options) {
    FluxSettings settings;
    // Lines from --line come before those from files, whatever their order on the command line:
    // --lines a.csv --line S=0,0:0,5 puts S first.
    for (const std::string& line : options.lines) settings.lines.push_back(parse_polyline(line, "--line"));
    for (const std::string& file : options.line_files) {
        // One file may give several lines, each moved out of the list just read.
        for (NamedPolyline& line : read_polylines_file(file)) settings.lines.push_back(std::move(line));
    }
    // Tested only after both sources are read, so files that yield no line are refused too.
    if (settings.lines.empty()) throw Failure("no line to measure", options.run.result, "give --line or --lines");
    settings.cumulative = options.cumulative;
    // The run options passed on below are the ones returned here, not options.run, so they stay
    // matched with the table, chart and units.
    const TableOutputs outputs = table_outputs(options.run, options.chart, options.line_files);
    settings.table = outputs.table;
    settings.chart = outputs.chart;
    settings.units = outputs.units;
    // The settings are passed by address; the local object lasts until run_product returns.
    return run_product(outputs.run, flux_product, &settings);
}

}  // namespace korva::cli
