#include "frontends/cli/every_option.h"

#include <charconv>
#include <string>

#include "base/failure.h"

namespace korva::cli {

namespace {

// The message names what is wanted.
CLI::Validator positive_whole_number() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size() && value > 0) return {};
            return "a positive whole number, got " + shown(text);
        },
        "");
}

}  // namespace

void add_every_option(CLI::App& command, std::int32_t& every) {
    command.add_option("--every", every, "Keep every K-th of the selected steps, the first and the last kept")
        ->check(positive_whole_number())
        ->default_str("1");
}

}  // namespace korva::cli
