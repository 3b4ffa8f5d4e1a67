/*
 * Adds the --every option to a command, with a check that refuses anything but a whole number
 * above zero.
 */
#include "frontends/cli/every_option.h"

#include <optional>
#include <string>

#include "base/failure.h"
#include "base/number_text.h"

namespace korva::cli {

namespace {

// The message names what is wanted.
CLI::Validator positive_whole_number() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<std::int32_t> value = read_whole_number(text);
            // For a CLI11 validator an empty string means accepted and other text is the error.
            // Zero reads as a number but is refused, since StepSelector divides by this value.
            if (value && *value > 0) return {};
            return "a positive whole number, got " + shown(text);
        },
        "");
}

}  // namespace

void add_every_option(CLI::App& command, std::int32_t& every) {
    // The "1" below is help text; the caller's variable must already hold the default.
    command.add_option("--every", every, "Keep every K-th of the selected steps, the first and the last kept")
        ->check(positive_whole_number())
        ->default_str("1");
}

}  // namespace korva::cli
