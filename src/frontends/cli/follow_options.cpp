#include "frontends/cli/follow_options.h"

#include <limits>
#include <string>

#include "frontends/cli/convert_command.h"

namespace korva::cli {

void add_follow_options(CLI::App& command, bool& follow, std::int32_t& idle) {
    CLI::Option* follow_option = command.add_flag(
        "--follow", follow,
        "Convert the steps the analysis still appends, until --idle or SIGINT/SIGTERM (status 0)");
    command.add_option("--idle", idle, "End the following after SECONDS without a new byte")
        ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()).description(""))
        ->default_str(std::to_string(kDefaultIdleSeconds))
        ->type_name("SECONDS")
        ->needs(follow_option);
}

}  // namespace korva::cli
