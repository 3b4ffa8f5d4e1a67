/*
 * Declares the plot command and turns its options into the settings of a picture. Parsing checks
 * what CLI11 can check alone, such as names and positive numbers; settings_of then reads the
 * compound texts and refuses options that do not suit the chosen field. run_plot settles which
 * steps are drawn, builds the settings and only then calls run_product, so a bad option stops the
 * command before the run starts.
 */
#include "frontends/cli/plot_command.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyses/drawing/page_format.h"
#include "analyses/picture/contour_levels.h"
#include "analyses/picture/picture_product.h"
#include "analyses/picture/picture_settings.h"
#include "base/failure.h"
#include "base/number_text.h"
#include "frontends/cli/every_option.h"
#include "frontends/cli/follow_options.h"

namespace korva::cli {

namespace {

// The comparison is negated so that a NaN bound is refused as well as equal or reversed ones: 0:10
// passes, 5:5 and 10:0 do not.
ValueRange range_of(const std::string& text) {
    ValueRange range;
    if (!read_number_pair(text, ':', read_real_number, range.low, range.high) || !(range.low < range.high)) {
        throw Failure("bad --range", text, "LO:HI, two numbers with LO below HI");
    }
    return range;
}

// The smallest page that holds the title, the axes' labels and the colour
// bar at the smallest text; a width alone gives at least that height.
void read_size(const std::string& text, PictureSettings& settings) {
    // The letter x decides the form: 1200 is a width alone and leaves the height 0, to be taken
    // from the model, while 1200x800 sets both.
    const bool width_alone = text.find('x') == std::string::npos;
    const std::optional<std::int32_t> alone = width_alone ? read_whole_number(text) : std::nullopt;
    bool read = false;
    if (alone) {
        settings.width = *alone;
        settings.height = 0;  // from the model's shape
        read = true;
    } else {
        read = read_number_pair(text, 'x', read_whole_number, settings.width, settings.height);
    }
    // Height 0 is accepted only as the mark of a width given alone. 1200x0 also yields height 0,
    // but alone is empty then, so it is refused. The test of read comes first because a failed
    // reading may leave width and height without meaning.
    const bool fits = read && settings.width >= kSmallestWidth && settings.width <= kLargestSide &&
                      (settings.height == 0 ? alone.has_value()
                                            : settings.height >= kSmallestHeight && settings.height <= kLargestSide);
    if (!fits) {
        throw Failure("bad --size", text,
                      "W or WxH in pixels, W from " + std::to_string(kSmallestWidth) + " and H from " +
                          std::to_string(kSmallestHeight) + " up to " + std::to_string(kLargestSide) +
                          ": the smallest page that holds the title, the axes' labels and the colour bar");
    }
}

// "X0:X1,Y0:Y1": the part of the model drawn.
Extent extent_of(const std::string& text) {
    // Split at the first comma, x before y: 0:10,-5:20 gives low (0, -5) and high (10, 20).
    // Without a comma nothing is read and the text is refused.
    Extent extent;
    const std::size_t comma = text.find(',');
    const bool read = comma != std::string::npos &&
                      read_number_pair(std::string_view(text).substr(0, comma), ':', read_real_number, extent.low.x, extent.high.x) &&
                      read_number_pair(std::string_view(text).substr(comma + 1), ':', read_real_number, extent.low.y, extent.high.y);
    if (!read || !(extent.low.x < extent.high.x) || !(extent.low.y < extent.high.y)) {
        throw Failure("bad --extent", text, "X0:X1,Y0:Y1, each pair of numbers with the first below the second");
    }
    return extent;
}

// The one list of names for --vectors: add_plot offers them and vectors_of looks them up, so a
// scale added here reaches both.
constexpr std::pair<std::string_view, VectorScale> kVectorScales[] = {
    {"scaled", VectorScale::Scaled}, {"log", VectorScale::Log}, {"direction", VectorScale::Direction}};

VectorScale vectors_of(const PlotOptions& options) {
    if (options.no_vectors) return VectorScale::None;
    for (const auto& [name, scale] : kVectorScales) {
        if (name == options.vectors) return scale;
    }
    // Reached when the text matches no name, as an empty one does. The "log" shown in the help is
    // separate text and must be kept in step with this default.
    return PictureSettings{}.vectors;
}

std::vector<std::string> names_of(std::span<const ResultField> fields) {
    std::vector<std::string> names;
    for (const ResultField field : fields) names.emplace_back(field_name(field));
    return names;
}

// The field is settled first, since whether --range and --interval are allowed depends on it. Each
// conflict throws instead of being ignored, so an option never silently has no effect on a field
// that cannot use it.
PictureSettings settings_of(const PlotOptions& options) {
    PictureSettings settings;
    const std::optional<ResultField> field = field_named(options.field, kPictureFields);
    if (!field) throw Failure("unknown field", options.field, field_names(kPictureFields));
    settings.field = *field;
    const bool material = settings.field == ResultField::Material;
    if (material && !options.range.empty()) {
        throw Failure("--range applies to " + field_names(kScaledPictureFields, ", ", " and ") + " only", "--field material",
                      "materials have no scale");
    }
    // An interval of 0 stands for none given; the option's PositiveNumber check keeps a typed 0
    // from arriving here. The test covers material apart from the fields drawn per element so that
    // each gets its own reason.
    if ((material || field_per_element(settings.field)) && options.interval > 0.0) {
        throw Failure("--interval applies to " + field_names(kContouredPictureFields, ", ", " and ") + " only",
                      "--field " + options.field,
                      material ? "materials have no scale and no contour lines" : "it is drawn flat per element, without contour lines");
    }
    settings.interval = options.interval;
    if (!options.range.empty()) settings.range = range_of(options.range);
    // A range given: an interval that would draw too many lines is known now.
    if (settings.range) contour_levels(*settings.range, settings.interval);
    settings.phreatic = !options.no_phreatic;
    settings.vectors = vectors_of(options);
    settings.mesh = options.mesh;
    read_size(options.size, settings);
    settings.title = options.title;
    if (!options.extent.empty()) settings.extent = extent_of(options.extent);
    settings.units = units_of(options.units);
    return settings;
}

}  // namespace

CLI::App* add_plot(CLI::App& app, PlotOptions& o) {
    CLI::App* plot = app.add_subcommand("plot", "Draw the seepage field of a result file to PNG, SVG or PDF");
    plot->add_option("RESULT", o.run.result, "The result file of the analysis")->required();
    plot->add_option("OUTPUT", o.run.output,
                     ".png, .svg or .pdf (several steps: PDF pages, or files in the stem's folder)")
        ->required();
    // The default here is only help text. run.steps stays empty when the option is left out, which
    // is how run_plot tells that case from a typed choice.
    plot->add_option("--steps", o.run.steps, "all, last, or step numbers and ranges: 1,5,10-20,last")
        ->default_str("last; all with --follow");
    add_every_option(*plot, o.run.every);
    plot->add_option("--field", o.field, "The field coloured: " + field_names(kPictureFields))
        ->check(CLI::IsMember(names_of(kPictureFields)))
        ->default_str(std::string(field_name(ResultField::TotalHead)));
    plot->add_option("--interval", o.interval,
                     "Between contour lines, at most 300 over the range (default: a round value, 6-15 lines)")
        ->check(CLI::PositiveNumber);
    plot->add_option("--range", o.range, "LO:HI of the colour scale (default: over every drawn step)");
    plot->add_flag("--no-phreatic", o.no_phreatic, "No phreatic line (where the pressure head is 0)");
    plot->add_flag("--no-vectors", o.no_vectors, "No flow arrows");
    // A local list is enough, because CLI::IsMember keeps its own copy for the check made at
    // parsing.
    std::vector<std::string> scales;
    for (const auto& entry : kVectorScales) scales.emplace_back(entry.first);
    // get_option throws when the name is unknown, so --no-vectors has to be added before this
    // option.
    plot->add_option("--vectors", o.vectors, "How arrow lengths follow the speed: scaled, log or direction")
        ->check(CLI::IsMember(scales))
        ->excludes(plot->get_option("--no-vectors"))
        ->default_str("log");
    plot->add_flag("--mesh", o.mesh, "Draw the element edges");
    plot->add_option("--size", o.size,
                     "WxH, or W with the height from the model's shape, in pixels (points for SVG and PDF); at least 320x240")
        ->default_str("1200, the height from the model");
    plot->add_option("--title", o.title, "The title, in place of the result file's");
    plot->add_option("--extent", o.extent, "X0:X1,Y0:Y1: the part of the model drawn (default: all of it)");
    add_unit_options(*plot, o.units);
    plot->add_flag("-q,--quiet", o.run.quiet, "No progress line and no summary");
    add_follow_options(*plot, o.run.follow, o.run.idle);
    return plot;
}

int run_plot(const PlotOptions& options) {
    // Found before the steps are settled, because the choice below differs between PDF and the
    // single-picture formats. With --follow --steps last, a PNG gets "all" and a PDF keeps "last";
    // with --follow alone the text stays empty for either.
    const PageFormat format = page_format_of(options.run.output);
    // Changes to the steps go into this copy, since the caller's options are const; run_product
    // must be given run, not options.run.
    RunOptions run = options.run;
    // One picture of the field: the last step, unless following (the last
    // step is never known then, and every arriving step is drawn).
    if (run.steps.empty() && !run.follow) run.steps = "last";
    // A followed PNG or SVG shows the newest step: the last one, at every
    // moment. (A PDF holds the steps so far, and the last is never known.)
    if (run.follow && run.steps == "last" && format != PageFormat::Pdf) run.steps = "all";
    const PictureSettings settings = settings_of(options);
    return run_product(run, picture_product, &settings);
}

}  // namespace korva::cli
