#include "frontends/cli/probe_command.h"

#include "analyses/common/named_places.h"
#include "analyses/probe/probe_places.h"
#include "analyses/probe/probe_sink.h"
#include "base/failure.h"

namespace korva::cli {

CLI::App* add_probe_command(CLI::App& app, ProbeOptions& o) {
    CLI::App* probe = app.add_subcommand("probe", "Time histories at nodes and points, as CSV");
    probe->footer(
        "A point takes the values of the active element that holds it, from its\n"
        "corners by the element's shape functions (linear on triangles, bilinear on\n"
        "quadrilaterals), and that element's velocity; a node's velocity is the\n"
        "average of its active elements'. Nodes come first in the table, then points.\n"
        "A point outside the flow region or a node outside the mesh is refused before\n"
        "any step is read.");
    add_analysis_options(*probe, o.run);
    probe->add_option("--node", o.nodes, "A node by its number (named N12 in the table); repeatable");
    probe->add_option("--at", o.points, "A point NAME=X,Y (or X,Y, named by its text); repeatable");
    probe->add_option("--points", o.point_files, "A CSV file of rows name,x,y (header optional); repeatable");
    probe->add_option("--field", o.fields,
                      "Comma-separated: total_head, pressure_head, Q, velocity, speed, NCODE (nodes only)")
        ->default_str("total_head");
    probe->add_flag("--long", o.long_form, "One row per step, place and field: step,time,place,x,y,field,value");
    return probe;
}

int run_probe(const ProbeOptions& options) {
    ProbeRequest request;
    request.fields = parse_probe_fields(options.fields);
    request.nodes = options.nodes;
    for (const std::string& point : options.points) request.points.push_back(parse_point(point, "--at"));
    for (const std::string& file : options.point_files) {
        for (NamedPoint& point : read_points_file(file)) request.points.push_back(std::move(point));
    }
    if (request.nodes.empty() && request.points.empty()) {
        throw Failure("no place to probe", options.run.result, "give --node, --at or --points");
    }
    const bool long_form = options.long_form;
    return run_analysis(options.run, [&](const Mesh& mesh, const OutputRequest& output) {
        ProbeTable table{find_places(mesh, request, options.run.result), request.fields, long_form};
        return open_probe(std::move(table), options.run.output, output);
    });
}

}  // namespace korva::cli
