// The command line beside the dialogue: `korvaconv convert`, `korvaconv
// info`, --help and --version, parsed with CLI11.
#pragma once

namespace korva::cli {

// Returns the exit status; a usage error is reported here (status 2), a
// Failure is thrown to the caller.
int run_command_line(int argc, char** argv);

}  // namespace korva::cli
