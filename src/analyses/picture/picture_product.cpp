#include "analyses/picture/picture_product.h"

#include <cmath>
#include <csignal>
#include <memory>

#include "model/element_shape.h"
#include "analyses/picture/contour_levels.h"
#include "analyses/drawing/page_files.h"
#include "analyses/picture/picture_mesh.h"
#include "analyses/picture/picture_scene.h"
#include "analyses/picture/step_stash.h"
#include "base/plain_number.h"
#include "model/averaging.h"
#include "model/head_gradient.h"
#include "model/nodal_fields.h"

namespace korva {

namespace {

PictureSettings settings_of(const ProductSettings* settings) {
    return settings != nullptr ? *static_cast<const PictureSettings*>(settings) : PictureSettings{};
}

// The title as Cairo can show it: printable ASCII, trailing blanks cut.
std::string printable_title(const Mesh& mesh) {
    std::string title;
    for (const char c : mesh.TITLE) title += c >= 0x20 && c < 0x7F ? c : c == '\0' ? ' ' : '?';
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

// The lowest and highest of the values seen, and how many were not numbers.
struct Extremes {
    double low = INFINITY;
    double high = -INFINITY;
    std::int64_t not_numbers = 0;

    void see(double value) {
        if (!std::isfinite(value)) {
            ++not_numbers;
            return;
        }
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool any() const { return low <= high; }
};

// A followed PDF is drawn anew once the steps it lacks are this share of
// those it shows (1/4): at most five pages drawn per arriving step.
constexpr std::int64_t kRedrawShare = 4;

class PictureSink final : public ProductSink {
public:
    PictureSink(const OutputRequest& request, const ProductSettings* settings)
        : settings_(settings_of(settings)),
          files_(request.files.at(0), page_format_of(request.files.at(0)), request.source),
          stop_(request.stop),
          step_(std::make_unique<StepValues>()),
          nodal_(std::make_unique<NodalFields>()),
          following_(request.following) {}

    void write_mesh_part(const Mesh& mesh) override {
        mesh_ = &mesh;
        collect_picture_mesh(mesh, cells_);
        stash_ = std::make_unique<StepStash>(files_.outputs_folder(), mesh.NUMNP, mesh.NUMEL, field_per_element(settings_.field));
    }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        take_values(mesh, step);
        stash_->store(*step_);
    }

    void finish() override {
        if (stash_ == nullptr) return;
        if (following_) bring_up_to_date(true);
        else draw(0);
    }

    // Following: a PNG or SVG shows the newest step, replaced whole. A PDF
    // holds a page for every step so far and must be drawn anew (the colour
    // scale spans the steps so far); it is, once the steps it lacks are a
    // quarter of those it shows, so that drawing costs a few pages per
    // arriving step however many there are.
    void caught_up() override {
        if (stash_ != nullptr) bring_up_to_date(false);
    }

    std::string step_folder() const override { return files_.step_folder(); }
    bool step_folder_only() const override { return true; }
    std::vector<std::string> warnings() const override;
    std::int64_t steps_kept() const override { return kept_; }

private:
    bool stop_asked() const { return stop_ != nullptr && *stop_ != 0; }
    // The stashed steps from `first` on, to the files.
    void draw(std::int64_t first);
    // Following: the files show the steps so far; a PDF is drawn anew at
    // the end, or once it lacks its share.
    void bring_up_to_date(bool at_end);
    void take_values(const Mesh& mesh, const Step& step);
    void take_element_values(const Mesh& mesh, const Step& step);
    PictureScene scene_of(const PictureFrame& frame) const;
    ContourLevels levels_now() const;

    PictureSettings settings_;
    PageFiles files_;
    const volatile std::sig_atomic_t* stop_;
    std::int64_t kept_ = -1;  // the steps drawn when a stop cut the drawing short
    const Mesh* mesh_ = nullptr;
    PictureMesh cells_;
    std::unique_ptr<StepStash> stash_;
    std::unique_ptr<StepValues> step_;     // about 160 KB: never on the stack
    std::unique_ptr<NodalFields> nodal_;   // about 200 KB
    std::unique_ptr<AveragingPlan> averaging_;  // made at the first step that needs it, for its mesh
    Extremes extremes_;
    bool following_;
    std::int64_t shown_ = 0;  // while following: the steps the files show
};

// A stop asked for before a page is begun gives the drawing up: what is
// complete stays (the pictures of a series drawn so far, the last whole
// PDF), nothing half drawn. One page takes a fraction of a second, so a
// stop takes effect within that.
void PictureSink::draw(std::int64_t first) {
    if (stash_->count() == 0) return;
    if (stop_asked() && !following_) {
        kept_ = 0;
        return;
    }
    // While following, a signal is the normal end: the last drawing it asks
    // for is made whole, so that the files hold every step the run reports
    // (a second signal ends the program at once).
    const bool stopped_before = stop_asked();
    const PictureFrame frame(settings_.extent.value_or(cells_.extent), settings_);
    const PictureScene scene = scene_of(frame);
    files_.begin(stash_->count() - first, static_cast<std::int32_t>(frame.width()), static_cast<std::int32_t>(frame.height()));
    PageWork work;
    for (std::int64_t i = first; i < stash_->count(); ++i) {
        if (i > first && !stopped_before && stop_asked()) {
            files_.abandon();
            kept_ = files_.one_file_per_page() ? i - first : 0;
            return;
        }
        stash_->load(i, *step_);
        draw_page(files_.page(), scene, *step_, work);
        files_.end_page();
    }
    files_.finish();
}

void PictureSink::bring_up_to_date(bool at_end) {
    const std::int64_t count = stash_->count();
    if (shown_ == count) return;
    if (files_.one_file_per_page()) draw(count - 1);
    else if (at_end || count - shown_ >= std::max<std::int64_t>(1, shown_ / kRedrawShare)) draw(0);
    else return;
    if (kept_ < 0) shown_ = count;
}

void PictureSink::take_values(const Mesh& mesh, const Step& step) {
    StepValues& into = *step_;
    into.ISTEP = step.ISTEP;
    into.TIME = step.TIME;
    into.P = step.P;
    into.VXE = step.VXE;
    into.VYE = step.VYE;
    if (settings_.field == ResultField::Speed) {
        if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
        derive_nodal_fields(mesh, step, *averaging_, *nodal_);
    }
    if (field_per_element(settings_.field)) {
        take_element_values(mesh, step);
        return;
    }
    for (std::int32_t n = 0; n < mesh.nodes(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        switch (settings_.field) {
            case ResultField::TotalHead: into.field[i] = total_head(step.P[i], mesh.Y[i]); break;
            case ResultField::PressureHead: into.field[i] = step.P[i]; break;
            case ResultField::Speed: into.field[i] = nodal_->V[i]; break;
            default: into.field[i] = 0.0; break;  // the materials: no scale
        }
        if (cells_.coloured[i] != 0) extremes_.see(into.field[i]);
    }
}

// The gradient's magnitude at each coloured element's centroid.
void PictureSink::take_element_values(const Mesh& mesh, const Step& step) {
    for (const ElementShape& element : cells_.active) {
        const double value = magnitude(element_gradient(element, corner_total_heads(element, mesh, step)));
        step_->field[static_cast<std::size_t>(element.element - 1)] = value;
        extremes_.see(value);
    }
}

// The scale given, or over the steps so far.
ContourLevels PictureSink::levels_now() const {
    ValueRange range;
    if (settings_.range) range = *settings_.range;
    else if (extremes_.any()) range = {extremes_.low, extremes_.high};
    // Materials have no scale: an interval has no meaning there.
    if (settings_.field == ResultField::Material) return {range, 0.0, false};
    ContourLevels levels = contour_levels(range, settings_.interval);
    if (field_per_element(settings_.field)) levels.interval = 0.0;  // flat per element: no lines
    return levels;
}

PictureScene PictureSink::scene_of(const PictureFrame& frame) const {
    const ContourLevels levels = levels_now();
    const ColourScale scale{levels.scale.low, levels.scale.high};
    return PictureScene{*mesh_, cells_, frame, settings_, scale, levels.interval, printable_title(*mesh_), stash_->count()};
}

std::vector<std::string> PictureSink::warnings() const {
    std::vector<std::string> lines;
    if (cells_.left_out > 0) lines.push_back(left_out_warning(cells_.left_out));
    if (cells_.not_finite > 0) lines.push_back(not_finite_warning(cells_.not_finite));
    if (mesh_ != nullptr && cells_.active.empty()) lines.push_back("no active element to colour: the picture shows the outline only");
    const ContourLevels levels = mesh_ != nullptr && stash_->count() > 0 ? levels_now() : ContourLevels{};
    const ValueRange range = settings_.range ? *settings_.range : ValueRange{extremes_.low, extremes_.high};
    const std::string range_text = "the " + std::string(field_name(settings_.field)) + " range " +
                                   plain_number(range.low) + " to " + plain_number(range.high);
    if (levels.one_colour) lines.push_back(range_text + " cannot be divided into round steps: one colour, no contour lines");
    if (levels.lines_left_out) {
        lines.push_back(range_text + " is too large for contour lines every " + plain_number(settings_.interval) +
                        " to be told apart: no contour lines");
    }
    if (extremes_.not_numbers > 0 && settings_.field != ResultField::Material) {
        const char* where = field_per_element(settings_.field) ? " element values" : " nodal values";
        lines.push_back(std::to_string(extremes_.not_numbers) + where + " are not numbers or infinite and are drawn as no data");
    }
    return lines;
}

std::unique_ptr<ProductSink> open_picture(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<PictureSink>(request, settings);
}

constexpr std::string_view kExtensions[] = {".png", ".svg", ".pdf"};

}  // namespace

// Offered on the command line only.
constinit const ProductDescriptor picture_product{
    .name = "picture",
    .described_as = "pictures of the seepage field",
    .extensions = kExtensions,
    .output_help = "picture (see plot)",
    .output_files = the_named_file,
    .open = open_picture,
};

}  // namespace korva
