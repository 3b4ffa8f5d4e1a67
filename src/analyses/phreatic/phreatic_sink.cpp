/*
 * Traces each step's line and writes it either as table rows or as a GeoJSON feature. The
 * constructor fills just one of `csv_` and `file_`, and the later methods branch on which is
 * there. The mesh part has to come before any step, because it builds the tracer and the JSON
 * writer and puts out the header. Finishing closes the table, or ends the document and commits the
 * file.
 */
#include "analyses/phreatic/phreatic_sink.h"

#include <array>
#include <optional>
#include <string_view>

#include "analyses/common/csv_output.h"
#include "analyses/phreatic/geojson_lines.h"
#include "analyses/phreatic/phreatic_lines.h"
#include "base/failure.h"
#include "products/replaced_file.h"

namespace korva {

namespace {

// Told apart by the product itself, a product of its own command (not
// among `convert`'s extensions).
constexpr std::array<std::string_view, 3> kExtensions = {".csv", ".geojson", ".json"};

// The title as the file holds it, without the blanks that pad it.
std::string_view title_of(const Mesh& mesh) {
    std::string_view title(mesh.TITLE.data(), mesh.TITLE.size());
    // The length 2 is given because the NUL would otherwise end the literal and leave only the
    // blank in the set. A title held as "Dam" followed by blanks and NULs becomes "Dam"; one of
    // padding alone becomes empty.
    const std::size_t end = title.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string_view() : title.substr(0, end + 1);
}

class PhreaticSink final : public ProductSink {
public:
    explicit PhreaticSink(const OutputRequest& request) {
        if (phreatic_format_of(request.files.at(0), request.standard_output) == PhreaticFormat::Csv) {
            csv_.emplace(request);
        } else {
            file_.emplace(request.files.at(0), request.source);
        }
    }

    void write_mesh_part(const Mesh& mesh) override {
        lines_.emplace(mesh);
        not_finite_ = elements_not_finite(mesh);
        if (file_) {
            json_.emplace(title_of(mesh));
            json_->begin(file_->begin());
            return;
        }
        for (const std::string_view name : {"step", "time", "piece", "x", "y"}) csv_->text(name);
        csv_->end_row();
    }

    void write_step(const Mesh&, const Step& step, std::int32_t) override {
        // Replaces the polylines of the step before, so both formats must write theirs out within
        // this call.
        lines_->trace(step.P);
        if (json_) {
            json_->feature(*file_->in_hand(), step.ISTEP, step.TIME, *lines_);
            return;
        }
        for (std::size_t k = 0; k < lines_->pieces(); ++k) {
            for (const Point& p : lines_->piece(k)) {
                csv_->integer(step.ISTEP);
                csv_->number(step.TIME);
                // Pieces count from 0 in the tracer and from 1 in the table; the number starts
                // again with each step.
                csv_->integer(static_cast<std::int64_t>(k + 1));
                csv_->number(p.x);
                csv_->number(p.y);
                csv_->end_row();
            }
        }
    }

    void finish() override {
        if (csv_) {
            csv_->close();
            return;
        }
        // Without a mesh part no document was begun, so there is nothing to end or commit.
        if (!json_) return;
        // The closing brackets must be written before the commit, which puts the file in place.
        json_->end(*file_->in_hand());
        file_->commit();
    }
    void end_step() override {
        if (csv_) csv_->flush_step();
    }

    std::vector<std::string> warnings() const override {
        if (not_finite_ > 0) return {not_finite_warning(not_finite_)};
        return {};
    }

private:
    std::optional<CsvOutput> csv_;
    std::optional<ReplacedFile> file_;  // the GeoJSON document
    std::optional<GeoJsonLines> json_;
    std::optional<PhreaticLines> lines_;
    std::int64_t not_finite_ = 0;
};

std::unique_ptr<ProductSink> open_phreatic(const OutputRequest& request, const ProductSettings*) {
    return std::make_unique<PhreaticSink>(request);
}

}  // namespace

PhreaticFormat phreatic_format_of(const std::string& output, bool standard_output) {
    // Comes before the extension is looked at, so the output's name plays no part on standard
    // output.
    if (standard_output) return PhreaticFormat::Csv;
    const std::string extension = extension_of(output);
    if (extension == kExtensions[0]) return PhreaticFormat::Csv;
    if (extension == kExtensions[1] || extension == kExtensions[2]) return PhreaticFormat::GeoJson;
    throw Failure("no format of that name for the phreatic line", output, "name a .csv, .geojson or .json file, or - for CSV on standard output");
}

constinit const ProductDescriptor phreatic_product{
    .name = "phreatic",
    .described_as = "the phreatic line's coordinates",
    .output_files = the_named_file,
    .open = open_phreatic,
    .to_standard_output = true,
    .needs_settings = true,
};

}  // namespace korva
