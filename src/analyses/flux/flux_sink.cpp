#include "analyses/flux/flux_sink.h"

#include <cstdio>

#include "analyses/common/csv_output.h"
#include "analyses/flux/sections.h"
#include "base/failure.h"
#include "model/element_shape.h"

namespace korva {

namespace {

// Six digits: the outside length is what is left of the whole after the
// pieces, and its last digits are rounding.
std::string length_text(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", length);
    return text;
}

class FluxSink final : public ProductSink {
public:
    FluxSink(const FluxSettings& settings, const OutputRequest& request) : lines_(settings.lines), out_(request) {}

    void write_mesh_part(const Mesh& mesh) override {
        sections_ = cut_sections(mesh, lines_);
        totals_.resize(sections_.size());
        not_finite_ = elements_not_finite(mesh);
        out_.text("step");
        out_.text("time");
        for (const Section& s : sections_) out_.text(s.name);
        for (const Section& s : sections_) out_.text(s.name + ".absolute");
        out_.end_row();
    }

    void write_step(const Mesh&, const Step& step, std::int32_t) override {
        for (std::size_t k = 0; k < sections_.size(); ++k) totals_[k] = discharge(sections_[k], step);
        out_.integer(step.ISTEP);
        out_.number(step.TIME);
        for (const Discharge& d : totals_) out_.number(d.signed_total);
        for (const Discharge& d : totals_) out_.number(d.absolute_total);
        out_.end_row();
    }

    void finish() override { out_.close(); }
    void end_step() override { out_.flush_step(); }

    std::vector<std::string> warnings() const override {
        std::vector<std::string> lines;
        for (const Section& s : sections_) {
            if (s.outside == 0.0) continue;
            lines.push_back("line " + shown(s.name) + ": " + length_text(s.outside) + " of its length " +
                            length_text(s.length) + " lies outside the flow region and counts zero");
        }
        if (not_finite_ > 0) lines.push_back(not_finite_warning(not_finite_));
        return lines;
    }

private:
    std::vector<NamedPolyline> lines_;
    std::vector<Section> sections_;
    std::vector<Discharge> totals_;
    CsvOutput out_;
    std::int64_t not_finite_ = 0;
};

std::unique_ptr<ProductSink> open_flux(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<FluxSink>(*static_cast<const FluxSettings*>(settings), request);
}

}  // namespace

constinit const ProductDescriptor flux_product{
    .name = "flux",
    .described_as = "discharges through lines",
    .output_files = the_named_file,
    .open = open_flux,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva
