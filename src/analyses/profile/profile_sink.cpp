#include "analyses/profile/profile_sink.h"

#include <string>

#include "analyses/common/csv_output.h"
#include "analyses/probe/place_values.h"
#include "analyses/probe/probe_fields.h"
#include "analyses/profile/profile_samples.h"
#include "base/failure.h"

namespace korva {

namespace {

class ProfileSink final : public ProductSink {
public:
    ProfileSink(const ProfileSettings& settings, const OutputRequest& request)
        : settings_(settings), result_(request.result), out_(request) {
        for (const ResultField field : settings_.fields) {
            if (field == ResultField::NCODE) throw Failure("NCODE is held at nodes only", settings_.line.name, "a profile takes the other fields");
            columns_ += static_cast<std::int64_t>(column_names(field).size());
        }
    }

    void write_mesh_part(const Mesh& mesh) override { samples_ = profile_samples(mesh, settings_.line, settings_.samples); }

    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        const std::int64_t more = static_cast<std::int64_t>(samples_.size()) * columns_;
        if (static_cast<std::int64_t>(values_.size()) + more > kMostProfileValues) {
            throw Failure("profile too large", result_,
                          "more than " + std::to_string(kMostProfileValues) +
                              " values over its points and steps: take fewer --samples, or fewer steps with --steps or --every");
        }
        steps_.push_back(step.ISTEP);
        for (const ProfileSample& sample : samples_) {
            for (const ResultField field : settings_.fields) {
                for (std::size_t c = 0; c < column_names(field).size(); ++c) {
                    values_.push_back(sample.place ? point_value(*sample.place, field, c, mesh, step) : 0.0);
                }
            }
        }
    }

    void finish() override {
        write_header();
        const std::size_t row = static_cast<std::size_t>(columns_);
        for (std::size_t s = 0; s < samples_.size(); ++s) {
            out_.number(samples_[s].distance);
            out_.number(samples_[s].at.x);
            out_.number(samples_[s].at.y);
            for (std::size_t k = 0; k < steps_.size(); ++k) {
                for (std::size_t c = 0; c < row; ++c) {
                    if (samples_[s].place) out_.number(values_[(k * samples_.size() + s) * row + c]);
                    else out_.text("");  // outside the flow region
                }
            }
            out_.end_row();
        }
        out_.close();
    }

private:
    void write_header() {
        out_.text("distance");
        out_.text("x");
        out_.text("y");
        std::string name;
        for (const std::int32_t step : steps_) {
            for (const ResultField field : settings_.fields) {
                for (const std::string_view column : column_names(field)) {
                    name.assign("step").append(std::to_string(step)).append(".").append(column);
                    out_.text(name);
                }
            }
        }
        out_.end_row();
    }

    ProfileSettings settings_;
    std::string result_;
    CsvOutput out_;
    std::int64_t columns_ = 0;  // per step: one per field, two for the velocity
    std::vector<ProfileSample> samples_;
    std::vector<std::int32_t> steps_;  // ISTEP of each step taken, in order
    std::vector<double> values_;       // per step, per point, per column
};

std::unique_ptr<ProductSink> open_profile(const OutputRequest& request, const ProductSettings* settings) {
    return std::make_unique<ProfileSink>(*static_cast<const ProfileSettings*>(settings), request);
}

}  // namespace

constinit const ProductDescriptor profile_product{
    .name = "profile",
    .described_as = "values along a line",
    .output_files = the_named_file,
    .open = open_profile,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva
