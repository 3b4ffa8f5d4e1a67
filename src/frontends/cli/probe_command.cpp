/*
 * Registers the `probe` command with CLI11 and turns the options it parses into a single run of a
 * product. Parsing fills a ProbeOptions owned by the caller, and a callback notes the order in
 * which the place options came. Afterwards run_probe builds the settings from both and hands them
 * to run_product, which does the reading and writing. When --along is given, the run goes to the
 * profile product instead and the place options play no part.
 */
#include "frontends/cli/probe_command.h"

#include <optional>
#include <string>

#include "analyses/common/csv_input.h"
#include "analyses/common/named_places.h"
#include "analyses/probe/probe_fields.h"
#include "analyses/probe/probe_places.h"
#include "analyses/probe/probe_sink.h"
#include "analyses/profile/profile_samples.h"
#include "analyses/profile/profile_sink.h"
#include "base/failure.h"
#include "base/number_text.h"
#include "frontends/cli/table_options.h"

namespace korva::cli {

namespace {

// Digits only, as every count the commands take.
CLI::Validator sample_count() {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error
    // message. Two is the least because the samples include both ends of the line.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Text that is no whole number gives no value and gets the same message as a number
            // out of range.
            const std::optional<std::int32_t> value = read_whole_number(text);
            if (value && *value >= 2 && *value <= kMostProfileSamples) return {};
            return "a whole number from 2 to " + std::to_string(kMostProfileSamples) + ", got " + shown(text);
        },
        "");
}

}  // namespace

// The options and the callback keep references into `o`, so it must outlive the parsing of `app`.
CLI::App* add_probe_command(CLI::App& app, ProbeOptions& o) {
    CLI::App* probe = add_table_command(app, "probe", "Time histories at nodes and points, as CSV or line charts",
        "A point takes the values of the active element that holds it, from its\n"
        "corners by the element's shape functions (linear on triangles, bilinear on\n"
        "quadrilaterals), and that element's velocity; a node's velocity is the\n"
        "average of its active elements'. The columns follow the places as given.\n"
        "A point outside the flow region or a node outside the mesh is refused before\n"
        "any step is read. A point without a name is named after its coordinates\n"
        "(x12.5_y4); two places of one name are refused. A --points table holds at\n"
        "most 10000000 bytes and 100000 rows; its first row is a header when neither\n"
        "x nor y is a number.\n"
        "Units are those of the analysis, as the result file declares none:\n"
        "coordinates and heads in its length unit, time in its time unit, velocities\n"
        "in length/time, Q as the analysis writes it.\n"
        "--plot draws the table as line charts: time on x, in the largest unit the\n"
        "axis spans two of (TIME taken as seconds unless --time-unit names its unit),\n"
        "a panel for each field column (a PDF page each), a line for each place.\n"
        "Charts are drawn anew when the run ends, and while following each time the\n"
        "run has caught up with the analysis.\n"
        "--along gives a profile in place of the histories: a row per point spaced\n"
        "evenly along the line (distance,x,y), a column per step and field, empty\n"
        "outside the flow region; its chart has the distance on x and a line per\n"
        "step (at most 100).",
        o.run, o.chart);
    using Place = ProbeOptions::PlaceOption;
    // The three option pointers are kept so that the callback can tell which option a parsed entry
    // belongs to, and so that --along can exclude them.
    CLI::Option* node = probe->add_option("--node", o.nodes, "A node by its number (named N12 in the table); repeatable");
    CLI::Option* at = probe->add_option("--at", o.points, "A point NAME=X,Y (or X,Y, named x<X>_y<Y>); repeatable");
    CLI::Option* points =
        probe->add_option("--points", o.point_files, "A CSV file of rows name,x,y (header optional); repeatable");
    // The table's columns follow the places in the order given.
    probe->callback([probe, node, at, points, &o] {
        // Cleared first, so that a second parse does not add its order to that of the first.
        o.order.clear();
        // With `--node 5 --at A=1,2 --node 7` the order becomes Node, At, Node. Other options met
        // on the way match none of the three and add nothing.
        for (const CLI::Option* option : probe->parse_order()) {
            if (option == node) o.order.push_back(Place::Node);
            if (option == at) o.order.push_back(Place::At);
            if (option == points) o.order.push_back(Place::Points);
        }
    });
    // NCODE, the last, is held at nodes only.
    probe->add_option("--field", o.fields, "Comma-separated: " + field_names(kProbeFields, ", ", ", ") + " (nodes only)")
        ->default_str(std::string(field_name(ResultField::TotalHead)));
    // Kept only for the exclusion below: run_profile does not read long_form, so --long beside
    // --along would otherwise be dropped without a word.
    CLI::Option* long_form =
        probe->add_flag("--long", o.long_form, "One row per step, place and field: step,time,place,x,y,field,value");
    probe->add_option("--along", o.along,
                      "A profile along the line NAME=X1,Y1:X2,Y2[:...]: one row per point (distance,x,y), one column per step "
                      "and field; in place of --node, --at and --points")
        ->excludes(node)
        ->excludes(at)
        ->excludes(points)
        ->excludes(long_form);
    // The default_str here is only text for the help. The value used is the initial one of
    // ProbeOptions::samples, so the two must be changed together.
    probe->add_option("--samples", o.samples, "The profile's points, evenly spaced along the line, ends included")
        ->check(sample_count())
        ->default_str("101");
    return probe;
}

namespace {

// Gives one entry per value of the place options. Without a recorded order, as when the options
// were filled without parsing, the kinds follow each other: two nodes and one point give Node,
// Node, At.
std::vector<ProbeOptions::PlaceOption> place_order(const ProbeOptions& o) {
    using Place = ProbeOptions::PlaceOption;
    if (!o.order.empty()) return o.order;
    std::vector<Place> order(o.nodes.size(), Place::Node);
    order.insert(order.end(), o.points.size(), Place::At);
    order.insert(order.end(), o.point_files.size(), Place::Points);
    return order;
}

// Merges the three separate lists back into one sequence by walking the order and taking the next
// unused value of the kind named. The order must not name a kind more often than its list has
// values, or at() throws.
std::vector<PlaceRequest> places_of(const ProbeOptions& o) {
    using Place = ProbeOptions::PlaceOption;
    std::vector<PlaceRequest> places;
    // One counter per kind, indexed by the enum's value (Node 0, At 1, Points 2). A further kind
    // needs a larger array.
    std::size_t next[3] = {};
    for (const Place kind : place_order(o)) {
        // A reference, so that k++ below moves this kind's own counter. For Node, At, Node it
        // reads nodes[0], points[0], nodes[1].
        std::size_t& k = next[static_cast<std::size_t>(kind)];
        if (kind == Place::Node) places.push_back({true, o.nodes.at(k++), {}});
        if (kind == Place::At) places.push_back({false, 0, parse_point(o.points.at(k++), "--at")});
        if (kind == Place::Points) {
            // One file stands for all its points, which enter together at the place its option had
            // in the order.
            for (NamedPoint& point : read_points_file(o.point_files.at(k++))) places.push_back({false, 0, std::move(point)});
        }
    }
    return places;
}

// Takes its points from the line alone, so no points files are passed to table_outputs.
int run_profile(const ProbeOptions& options) {
    ProfileSettings settings;
    settings.line = parse_polyline(options.along, "--along");
    settings.samples = options.samples;
    settings.fields = parse_probe_fields(options.fields);
    const TableOutputs outputs = table_outputs(options.run, options.chart, {});
    settings.table = outputs.table;
    settings.chart = outputs.chart;
    settings.units = outputs.units;
    // The settings are passed by address and live in this frame, which lasts until run_product
    // returns. The same holds in run_probe.
    return run_product(outputs.run, profile_product, &settings);
}

}  // namespace

// Builds all settings before run_product is called, so a refusal here comes before that call opens
// the result file or an output.
int run_probe(const ProbeOptions& options) {
    if (!options.along.empty()) return run_profile(options);
    ProbeSettings settings;
    settings.request.fields = parse_probe_fields(options.fields);
    settings.request.places = places_of(options);
    settings.long_form = options.long_form;
    // The run options handed on below are those that table_outputs returns, not options.run.
    const TableOutputs outputs = table_outputs(options.run, options.chart, options.point_files);
    settings.table = outputs.table;
    settings.chart = outputs.chart;
    settings.units = outputs.units;
    // Tests the places gathered rather than the options given, so a points file that yields no
    // point counts as no place.
    if (settings.request.places.empty()) {
        throw Failure("no place to probe", options.run.result, "give --node, --at or --points");
    }
    return run_product(outputs.run, probe_product, &settings);
}

}  // namespace korva::cli
