#include "frontends/cli/follow_options.h"

#include <limits>
#include <string>

namespace korva::cli {

void add_follow_options(CLI::App& command, bool& follow, std::int32_t& idle) {
    CLI::Option* follow_option = command.add_flag(
        "--follow", follow,
        "Convert the steps the analysis still appends, until --idle or SIGINT/SIGTERM (status 0)");
    // The default and the need in the description: beside the name they make
    // it too wide for its column, and "Needs: --follow" reads as an option.
    const std::string seconds = std::to_string(kDefaultIdleSeconds);
    command
        .add_option("--idle", idle,
                    "With --follow only: end the following after SECONDS without a new byte (default " + seconds +
                        ")")
        ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()).description(""))
        ->default_str(seconds)
        ->option_text("SECONDS")
        ->needs(follow_option);
}

}  // namespace korva::cli
