#include "analyses/flux/flux_sink.h"

#include "analyses/common/csv_output.h"
#include "model/element_shape.h"

namespace korva {

namespace {

class FluxSink final : public ProductSink {
public:
    FluxSink(std::vector<Section> sections, const std::string& output, const OutputRequest& request)
        : sections_(std::move(sections)), totals_(sections_.size()), out_(output, request) {}

    void write_mesh_part(const Mesh& mesh) override {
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

    std::vector<std::string> warnings() const override {
        if (not_finite_ == 0) return {};
        return {not_finite_warning(not_finite_)};
    }

private:
    std::vector<Section> sections_;
    std::vector<Discharge> totals_;
    CsvOutput out_;
    std::int64_t not_finite_ = 0;
};

}  // namespace

std::unique_ptr<ProductSink> open_flux(std::vector<Section> sections, const std::string& output,
                                       const OutputRequest& request) {
    return std::make_unique<FluxSink>(std::move(sections), output, request);
}

}  // namespace korva
