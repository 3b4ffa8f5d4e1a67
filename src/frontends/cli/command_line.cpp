/*
 * Declares the commands and their options with CLI11, parses the arguments and passes control to
 * the function of the command that was given. Before the parse, a help word is rewritten to --help
 * and the first word is checked, so both steps work on the plain word list. Parse errors and
 * requests for help or the version end in one catch block, which turns them into an exit status.
 * Failures thrown by the commands themselves pass through to the caller.
 */
#include "frontends/cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/program.h"
#include "frontends/cli/convert_command.h"
#include "frontends/cli/every_option.h"
#include "frontends/cli/flux_command.h"
#include "frontends/cli/phreatic_command.h"
#include "frontends/cli/follow_options.h"
#include "frontends/cli/info_command.h"
#include "frontends/cli/plot_command.h"
#include "frontends/cli/probe_command.h"
#include "frontends/cli/product_words.h"
#include "frontends/exit_status.h"

namespace korva::cli {

namespace {

constexpr std::string_view kVersion = "1.0.0";

// The description after the sentence that names the products.
std::string notes() {
    const std::string name(kProgramName);
    return "Without arguments it asks its questions at the console (answers can be\n"
           "piped in: " + name + " < answers.txt).\n"
           "Exit status: 0 success, 2 failure or usage error, 3 no step matched the\n"
           "selection, 4 the result file ends inside a step group (the complete steps\n"
           "before it are converted; with --follow also a new file under its name),\n"
           "130/143 stopped by SIGINT/SIGTERM at a step boundary (0 with --follow),\n"
           "1111 (seen as 87) data check refused.\n";
}

// Help texts start with a lower-case "usage:" line, as the rest of the
// program's messages do.
class HelpFormat final : public CLI::Formatter {
public:
    // The name passed in is ignored and rebuilt, so that a command's usage shows the program's
    // name in front of its own, as in "korvaconv convert".
    std::string make_usage(const CLI::App* app, std::string) const override {
        std::string name(kProgramName);
        if (app->get_parent() != nullptr) name += " " + app->get_name();
        std::string usage = CLI::Formatter::make_usage(app, name);
        // Rewrites the text CLI11 produced instead of building it anew: the six characters of
        // "Usage:" are replaced, then leading newlines are cut so the line can open a message.
        const std::size_t at = usage.find("Usage:");
        if (at != std::string::npos) usage.replace(at, 6, "usage:");
        return usage.substr(usage.find_first_not_of('\n'));
    }
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // Sub mode is a command being listed inside its parent's help, which takes the expanded
        // form without a usage line of its own.
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        return make_usage(app, std::move(name)) + "\n" + make_description(app) + make_positionals(app) +
               make_groups(app, mode) + make_subcommands(app, mode) + "\n" + make_footer(app);
    }
};

// CLI11 keeps references to the fields of o and fills them during the parse, so o must outlive the
// parse and stay in place until then.
CLI::App* add_convert(CLI::App& app, ConvertOptions& o) {
    CLI::App* convert = app.add_subcommand("convert", "Convert a result file without questions");
    convert->add_option("RESULT", o.run.result, "The result file of the analysis")->required();
    convert->add_option("OUTPUT", o.run.output, output_help())->required();
    // The names accepted here come from product_names(), so a word outside that list is a usage
    // error before run_convert is reached.
    convert->add_option("--to", o.to, "The product, whatever OUTPUT's extension (OUTPUT -: standard output)")
        ->check(CLI::IsMember(product_names()));
    convert->add_option("--steps", o.run.steps,
                        "all (the default; last for a .vtu), last, or step numbers and ranges: 1,5,10-20,last");
    add_every_option(*convert, o.run.every);
    convert->add_option("--head", o.head, head_style_help())
        ->check(CLI::IsMember({"pressure", "total"}))
        ->default_str("pressure");
    convert->add_flag("-q,--quiet", o.run.quiet, "No progress line and no summary");
    add_follow_options(*convert, o.run.follow, o.run.idle);
    return convert;
}

CLI::App* subcommand_named(CLI::App& app, const std::string& name) {
    // With a filter, get_subcommands searches the declared commands, not just the parsed ones, so
    // this works before the parse. The comparison is exact: an abbreviation finds nothing.
    const auto named = app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == name; });
    return named.empty() ? nullptr : named.front();
}

// `help` and `help COMMAND` are read as --help and COMMAND --help, for
// whatever commands there are.
std::vector<std::string> with_help_spelled_out(CLI::App& app, std::vector<std::string> words) {
    // words[0] is the program's name, so the first argument is words[1]. "korvaconv help info"
    // becomes "korvaconv info --help"; words after the command's name are dropped.
    if (words.size() < 2 || words[1] != "help") return words;
    if (words.size() == 2) return {words[0], "--help"};
    // An unknown command is refused here under its own name; after the rewrite it would no longer
    // be seen as an argument of help.
    if (subcommand_named(app, words[2]) == nullptr) throw CLI::ExtrasError(std::vector<std::string>{words[2]});
    return {words[0], words[2], "--help"};
}

// Caught before parsing: a first word that names no command is most likely a
// result file given without one, and an unknown option there would otherwise
// be reported as a missing command.
void check_first_word(CLI::App& app, const std::string& first) {
    const bool option = first.starts_with("-");
    // A word with a leading dash must be an option of the program itself, such as --version;
    // another word must be a command. So "results.bin" alone is reported as an unexpected
    // argument.
    if (option ? app.get_option_no_throw(first) == nullptr : subcommand_named(app, first) == nullptr) {
        throw CLI::ExtrasError(std::vector<std::string>{first});
    }
}

}  // namespace

// Needs at least one argument after the program's name, because words[1] is read without a check
// of the length. The caller has to handle a run without arguments.
int run_command_line(int argc, char** argv) {
    CLI::App app(conversion_sentence() + notes(), std::string(kProgramName));
    app.formatter(std::make_shared<HelpFormat>());
    app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kVersion));
    app.require_subcommand(1);
    // Shapes the text of a parse error: the usage line of the app that failed, then the error as a
    // program line, without the full help.
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) -> std::string {
        return HelpFormat().make_usage(failed, failed->get_name()) + program_line(e.what()) + "\n";
    });

    // These option structs are bound by reference to the commands, so they live in this function's
    // scope, outside the try block, where the dispatch after it can still read them.
    ConvertOptions convert;
    add_convert(app, convert);
    std::string info_result;
    bool json = false;
    CLI::App* info = app.add_subcommand("info", "Show what a result file holds, converting nothing");
    info->add_option("RESULT", info_result, "The result file of the analysis")->required();
    info->add_flag("--json", json, "One JSON object, for scripts");
    ProbeOptions probe;
    CLI::App* probe_command = add_probe_command(app, probe);
    FluxOptions flux;
    CLI::App* flux_command = add_flux_command(app, flux);
    RunOptions phreatic;
    CLI::App* phreatic_command = add_phreatic_command(app, phreatic);
    PlotOptions plot;
    CLI::App* plot_command = add_plot(app, plot);

    // Declared so that the help lists it and the name lookup finds it; a leading "help" is
    // rewritten before the parse.
    app.add_subcommand("help", "Show this help, or with a command's name that command's help");

    try {
        // Both helpers throw ExtrasError, a kind of ParseError, so they belong inside the try
        // block to be reported like errors of the parse itself.
        std::vector<std::string> words = with_help_spelled_out(app, std::vector<std::string>(argv, argv + argc));
        check_first_word(app, words[1]);
        // CLI11 takes the arguments without the program's name, last first.
        words.erase(words.begin());
        // For example, "convert a b" is passed as b, a, convert.
        std::reverse(words.begin(), words.end());
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        // The usage shown is that of the command the error is in.
        const auto parsed = app.get_subcommands([](CLI::App* command) { return command->parsed(); });
        // An error thrown before the parse leaves no command marked as parsed; the program's own
        // usage is shown then.
        CLI::App* in = parsed.empty() ? &app : parsed.front();
        const int status = in->exit(e);
        // CLI11 also throws for --help and --version, and exit returns 0 for those. Its various
        // nonzero codes are folded into kFailed, so scripts see one status for usage errors.
        return status == 0 ? kSuccess : kFailed;
    }
    if (info->parsed()) return run_info(info_result, json);
    if (plot_command->parsed()) return run_plot(plot);
    if (probe_command->parsed()) return run_probe(probe);
    if (flux_command->parsed()) return run_flux(flux);
    if (phreatic_command->parsed()) return run_phreatic(phreatic);
    // convert is what remains: a command is required and the others have been tested above.
    return run_convert(convert);
}

}  // namespace korva::cli
