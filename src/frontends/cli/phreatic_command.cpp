/*
 * Declares the phreatic command and runs it through run_product. The output name stays empty
 * through parsing when -o is left out, and run_phreatic then replaces it with the name for
 * standard output. Only after that is the format worked out from the name, so the check sees the
 * same output as the product.
 */
#include "frontends/cli/phreatic_command.h"

#include "analyses/phreatic/phreatic_sink.h"
#include "frontends/cli/table_options.h"

namespace korva::cli {

CLI::App* add_phreatic_command(CLI::App& app, RunOptions& o) {
    CLI::App& command = *app.add_subcommand("phreatic", "The phreatic line of each step as coordinates, CSV or GeoJSON");
    command.footer(
        "The phreatic line is where the pressure head is zero, traced as the picture\n"
        "draws it: linear in each triangle, a quadrilateral split along its diagonal\n"
        "from its first corner to its third, over the active elements whose nodes'\n"
        "pressure heads are numbers. The pieces of the elements are joined into\n"
        "polylines where they meet on a side; an open polyline runs towards\n"
        "increasing x, a closed one starts at its leftmost point and runs\n"
        "anticlockwise; the polylines go left to right by their first point.\n"
        "OUTPUT by its extension: .csv, rows step,time,piece,x,y (pieces counted\n"
        "from 1 in each step; a step without a line has no row); .geojson or .json,\n"
        "a FeatureCollection of one Feature a step, a MultiLineString (empty for a\n"
        "step without a line) with the properties step, time and title, put in\n"
        "place whole when the run ends. Without -o, or with -o -, CSV on standard\n"
        "output. Coordinates in the analysis's length unit, time in its time unit.");
    // Cleared so that empty means -o was not given, whatever the struct held before; run_phreatic
    // relies on it.
    o.output.clear();
    command.add_option("RESULT", o.result, "The result file of the analysis")->required();
    // default_str changes the help text alone and stores no "-" in o.output.
    command.add_option("-o,--output", o.output, ".csv, .geojson or .json; - for CSV on standard output (the default)")
        ->default_str("-");
    add_step_options(command, o);
    return &command;
}

int run_phreatic(const RunOptions& options) {
    RunOptions run = options;
    if (run.output.empty()) run.output = std::string(kStandardOutputName);
    // Refused before the result file is read.
    phreatic_format_of(run.output, names_standard_output(run.output));
    // The product has no settings, hence the null; the format found above is discarded, as that
    // call is made only for its refusal.
    return run_product(run, phreatic_product, nullptr);
}

}  // namespace korva::cli
