#include "frontends/cli/table_options.h"

#include "frontends/cli/every_option.h"
#include "frontends/cli/follow_options.h"

namespace korva::cli {

CLI::App* add_table_command(CLI::App& app, const std::string& name, const std::string& description,
                            const std::string& footer, RunOptions& o) {
    CLI::App& command = *app.add_subcommand(name, description);
    command.footer(footer);
    o.output = kStandardOutputName;
    command.add_option("RESULT", o.result, "The result file of the analysis")->required();
    command.add_option("-o,--output", o.output, "The CSV file; - for standard output")->default_str("-");
    command.add_option("--steps", o.steps, "all, last, or step numbers and ranges: 1,5,10-20,last")->default_str("all");
    add_every_option(command, o.every);
    command.add_flag("-q,--quiet", o.quiet, "No progress line and no summary");
    add_follow_options(command, o.follow, o.idle);
    return &command;
}

}  // namespace korva::cli
