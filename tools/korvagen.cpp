// korvagen: writes a valid result file of the analysis, of any size, for
// tests, examples and benchmarks.
//   korvagen FILE [--nodes N] [--elements M] [--steps S] [--dt SECONDS]
// Steps are encoded and written one at a time, so a file of many gigabytes
// needs no more memory than one step.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "result_file.h"

namespace {

// The size formula follows encode_mesh and encode_step and must change with them. The defaults
// give 15008 bytes of mesh and 10 steps of 10516 bytes, 120168 in all.
constexpr std::string_view usage_text =
    "usage: korvagen FILE [--nodes N] [--elements M] [--steps S] [--dt SECONDS]\n"
    "Writes a result file: a grid of N nodes and M elements (quads, some split\n"
    "into triangles; fewer elements when N nodes cannot hold M), then S time\n"
    "steps SECONDS apart. Size in bytes: 128 + 16N + 36M + S (36 + 20N + 16M).\n"
    "  --nodes N       4 to 5000 (default 300)\n"
    "  --elements M    0 to 5000 (default 280)\n"
    "  --steps S       0 or more (default 10)\n"
    "  --dt SECONDS    time between steps, above 0 (default 3600)\n"
    "  -h, --help      print this text and exit\n";

// The defaults are repeated in usage_text. The counts are narrowed to 32 bits later, which relies
// on the ranges parse enforces.
struct Options {
    std::string path;
    long nodes = 300;
    long elements = 280;
    long steps = 10;
    double dt = 3600.0;
};

// A command line that cannot be used: reported with exit status 2.
struct UsageError {
    // Holds the bare reason; main puts the program's name before it and the hint about --help
    // after it.
    std::string message;
};

// Both limits are allowed values. A number too large for a long is reported as not being a whole
// number, since from_chars fails before the range is looked at.
long whole_number(std::string_view option, std::string_view text, long low, long high) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so 300x parses as 300 and only the
    // comparison with end rejects it.
    if (text.empty() || error != std::errc{} || stop != end)
        throw UsageError{std::string(option) + " needs a whole number, not '" + std::string(text) + "'"};
    if (value < low || value > high)
        throw UsageError{std::string(option) + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not " + std::string(text)};
    return value;
}

double seconds(std::string_view option, std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads inf and nan, which would give steps without a usable time, hence the
    // isfinite test. Forms such as 1e3 are accepted.
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value))
        throw UsageError{std::string(option) + " needs a number, not '" + std::string(text) + "'"};
    if (value <= 0.0) throw UsageError{std::string(option) + " must be above 0, not " + std::string(text)};
    return value;
}

// Reads the command line; returns false when --help was asked for.
bool parse(int argc, char** argv, Options& options) {
    // Kept apart from options.path because an empty argument also counts as a path.
    bool have_path = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // Arguments are read in order, so an error before --help is reported instead of the help
        // text.
        if (arg == "--help" || arg == "-h") return false;
        // A lone dash is not an option and is taken as the file name.
        if (arg.size() > 1 && arg.front() == '-') {
            const bool known = arg == "--nodes" || arg == "--elements" || arg == "--steps" || arg == "--dt";
            if (!known) throw UsageError{"unknown option '" + std::string(arg) + "'"};
            // Must come before the ++k below, which would otherwise step past the last argument.
            if (k + 1 == argc) throw UsageError{std::string(arg) + " needs a value"};
            // The next argument is the value whatever it looks like, so --steps -5 reaches the
            // range check and is reported there. When an option is repeated, the last value wins.
            const std::string_view value = argv[++k];
            // The step number is stored in 32 bits, so this limit keeps the cast in generate
            // exact.
            constexpr long most_steps = std::numeric_limits<std::int32_t>::max();
            if (arg == "--nodes") options.nodes = whole_number(arg, value, 4, 5000);
            else if (arg == "--elements") options.elements = whole_number(arg, value, 0, 5000);
            else if (arg == "--steps") options.steps = whole_number(arg, value, 0, most_steps);
            else options.dt = seconds(arg, value);
        } else if (have_path) {
            throw UsageError{"one output file only: '" + options.path + "' and '" + std::string(arg) + "'"};
        } else {
            options.path = arg;
            have_path = true;
        }
    }
    if (!have_path) throw UsageError{"no output file given"};
    return true;
}

// Written by length, since the encoded bytes contain zeros. A failure stays in the stream's state
// for generate to find.
void append(std::ofstream& out, const std::string& bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns the number of bytes written; throws when the file cannot be written.
std::uintmax_t generate(const Options& options, const korva::fixture::Model& model) {
    using namespace korva::fixture;
    std::ofstream out(options.path, std::ios::binary | std::ios::trunc);
    RecordWriter mesh;
    encode_mesh(mesh, model);
    append(out, mesh.bytes());
    std::uintmax_t size = mesh.bytes().size();
    // Testing out ends the loop soon after a write fails, rather than encoding every remaining
    // step for nothing. With 0 steps the file is the mesh alone.
    for (long s = 1; s <= options.steps && out; ++s) {
        RecordWriter step;
        // The time is a product and not a running sum, so rounding errors do not add up. Step 1
        // lies at dt, not at 0; with the defaults step 10 is at 36000 seconds.
        encode_step(step, make_step(model, static_cast<std::int32_t>(s), options.dt * static_cast<double>(s)));
        append(out, step.bytes());
        size += step.bytes().size();
    }
    // Closing sends what is still buffered and can fail, so the check has to follow it.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + options.path);
    return size;
}

}  // namespace

// Exit status 0 means written or help shown, 1 a failure while generating, 2 an unusable command
// line.
int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            std::cout << usage_text;
            return 0;
        }
    } catch (const UsageError& e) {
        std::cerr << "korvagen: " << e.message << " (korvagen --help shows the usage)\n";
        return 2;
    }
    const korva::fixture::Model model =
        korva::fixture::make_grid(static_cast<int>(options.nodes), static_cast<int>(options.elements));
    try {
        const std::uintmax_t size = generate(options, model);
        // The counts come from the model, as the grid may hold fewer elements than asked for: 6
        // nodes make two quads, so at most 4 elements.
        std::cout << "korvagen: " << options.path << ": " << model.coords.size() << " nodes, "
                  << model.elements.size() << " elements, " << options.steps << " steps, " << size << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << "korvagen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
