#include "analyses/picture/picture_product.h"

#include <cmath>
#include <memory>

#include "analyses/common/element_shape.h"
#include "analyses/picture/picture_files.h"
#include "analyses/picture/picture_mesh.h"
#include "analyses/picture/picture_scene.h"
#include "analyses/picture/round_steps.h"
#include "analyses/picture/step_stash.h"
#include "model/averaging.h"
#include "model/nodal_fields.h"

namespace korva {

namespace {

PictureSettings settings_of(const OutputRequest& request) {
    if (const auto* settings = std::any_cast<PictureSettings>(&request.settings)) return *settings;
    return {};
}

PictureFormat format_of(const std::string& output) {
    const std::optional<PictureFormat> format = picture_format(output);
    if (!format) throw Failure("cannot tell the picture format from the output name", output, ".png, .svg or .pdf");
    return *format;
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

class PictureSink final : public ProductSink {
public:
    explicit PictureSink(const OutputRequest& request)
        : settings_(settings_of(request)),
          files_(request.files.at(0), format_of(request.files.at(0)), request.source),
          step_(std::make_unique<StepValues>()),
          nodal_(std::make_unique<NodalFields>()) {}

    void write_mesh_part(const Mesh& mesh) override {
        mesh_ = &mesh;
        collect_picture_mesh(mesh, cells_);
        stash_ = std::make_unique<StepStash>(files_.outputs_folder(), mesh.NUMNP, mesh.NUMEL);
    }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        take_values(mesh, step);
        stash_->store(*step_);
    }

    void finish() override {
        if (!following_ && stash_ != nullptr) draw(0);
    }

    void end_step() override {
        following_ = true;
        drawn_ = false;
    }
    // Following: a PNG or SVG shows the newest step, replaced whole; a PDF
    // is drawn anew with a page for every step so far. The colour scale
    // spans the steps so far.
    void caught_up() override {
        if (drawn_ || stash_ == nullptr) return;
        draw(files_.one_file_per_page() ? stash_->count() - 1 : 0);
        drawn_ = true;
    }

    std::int64_t elements_left_out() const override { return cells_.left_out; }
    std::string step_folder() const override { return files_.step_folder(); }
    bool step_folder_only() const override { return true; }
    std::vector<std::string> warnings() const override;

private:
    // The stashed steps from `first` on, to the files.
    void draw(std::int64_t first);
    void take_values(const Mesh& mesh, const Step& step);
    PictureScene scene_of(const PictureFrame& frame) const;

    PictureSettings settings_;
    PictureFiles files_;
    const Mesh* mesh_ = nullptr;
    PictureMesh cells_;
    std::unique_ptr<StepStash> stash_;
    std::unique_ptr<StepValues> step_;     // about 160 KB: never on the stack
    std::unique_ptr<NodalFields> nodal_;   // about 200 KB
    std::unique_ptr<AveragingPlan> averaging_;  // made at the first step that needs it, for its mesh
    Extremes extremes_;
    bool following_ = false;
    bool drawn_ = true;  // while following: the files show every step stored
};

void PictureSink::draw(std::int64_t first) {
    if (stash_->count() == 0) return;
    const PictureFrame frame(cells_.extent, settings_.width, settings_.height);
    const PictureScene scene = scene_of(frame);
    files_.begin(stash_->count() - first, settings_.width, settings_.height);
    ArrowCells arrows;
    for (std::int64_t i = first; i < stash_->count(); ++i) {
        stash_->load(i, *step_);
        draw_page(files_.page(), scene, *step_, arrows);
        files_.end_page();
    }
    files_.finish();
}

void PictureSink::take_values(const Mesh& mesh, const Step& step) {
    StepValues& into = *step_;
    into.ISTEP = step.ISTEP;
    into.TIME = step.TIME;
    into.P = step.P;
    into.VXE = step.VXE;
    into.VYE = step.VYE;
    if (settings_.field == PictureField::Speed) {
        if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
        derive_nodal_fields(mesh, step, *averaging_, *nodal_);
    }
    for (std::int32_t n = 0; n < mesh.nodes(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        switch (settings_.field) {
            case PictureField::TotalHead: into.field[i] = total_head(step.P[i], mesh.Y[i]); break;
            case PictureField::PressureHead: into.field[i] = step.P[i]; break;
            case PictureField::Speed: into.field[i] = nodal_->V[i]; break;
            case PictureField::Material: into.field[i] = 0.0; break;
        }
        if (cells_.coloured[i] != 0) extremes_.see(into.field[i]);
    }
}

PictureScene PictureSink::scene_of(const PictureFrame& frame) const {
    ColourScale scale{0.0, 0.0};
    if (settings_.range) scale = {settings_.range->low, settings_.range->high};
    else if (extremes_.any()) scale = {extremes_.low, extremes_.high};
    const double interval = settings_.interval > 0.0 ? settings_.interval : round_step(scale.high - scale.low, 15);
    return PictureScene{*mesh_, cells_, frame, settings_, scale, interval, printable_title(*mesh_), stash_->count()};
}

std::vector<std::string> PictureSink::warnings() const {
    std::vector<std::string> lines;
    if (cells_.not_finite > 0) lines.push_back(not_finite_warning(cells_.not_finite));
    if (mesh_ != nullptr && cells_.active.empty()) lines.push_back("no active element to colour: the picture shows the outline only");
    if (extremes_.not_numbers > 0 && settings_.field != PictureField::Material) {
        lines.push_back(std::to_string(extremes_.not_numbers) +
                        " nodal values are not numbers or infinite and are drawn as no data");
    }
    return lines;
}

std::unique_ptr<ProductSink> open_picture(const OutputRequest& request) { return std::make_unique<PictureSink>(request); }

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
