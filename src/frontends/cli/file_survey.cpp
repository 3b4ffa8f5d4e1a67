/*
 * Fills one FileSurvey in two stages. Constructing the Surveyor reads the mesh and records its
 * counts, materials and extents; read_steps then runs the conversion with an observer that widens
 * the head ranges and passes each step's number and time to the caller's visitor. The mesh must
 * come first, because total head is worked out from node heights as well as pressure heads.
 */
#include "frontends/cli/file_survey.h"

#include <set>

#include "base/failure.h"
#include "model/element_shape.h"
#include "model/mesh.h"
#include "model/mesh_extent.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "model/title_text.h"

namespace korva::cli {

namespace {

void survey_extents(const Mesh& mesh, FileSurvey& s) {
    s.nodes = node_extent(mesh);
    s.nodes_not_finite = static_cast<std::int32_t>(nodes_not_finite(mesh));
    s.flow_region = extent_of(flow_region(mesh));
    s.active_not_finite = static_cast<std::int32_t>(elements_not_finite(mesh));
}

void survey_mesh(const Mesh& mesh, FileSurvey& s) {
    s.title = title_utf8({mesh.TITLE.data(), mesh.TITLE.size()});
    s.NUMNP = mesh.NUMNP;
    s.NUMEL = mesh.NUMEL;
    // The set drops repeats and sorts: MAT values 3, 1, 3 come out as 1, 3.
    std::set<std::int32_t> materials;
    // Elements are numbered from 1, unlike the nodes in group_read, which are indexed from 0.
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        s.active += mesh.elements.active(e) ? 1 : 0;
        s.triangles += mesh.elements.triangle(e) ? 1 : 0;
        s.off_mesh += mesh.elements.active(e) && !mesh.corners_name_nodes(e) ? 1 : 0;
        materials.insert(mesh.elements.MAT(e));
    }
    s.materials.assign(materials.begin(), materials.end());
    survey_extents(mesh, s);
}

}  // namespace

// Adds each group the conversion reads to the survey and hands it on.
class Surveyor::Collector final : public StepObserver {
public:
    Collector(const Mesh& mesh, FileSurvey& survey, StepVisitor& visitor)
        : mesh_(mesh), survey_(survey), visitor_(visitor) {}

    void group_read(const Step& step, std::int32_t, bool) override {
        const StepEntry entry{step.ISTEP, step.TIME};
        // Must come before the increment below: the count is 0 for the first group alone.
        if (survey_.step_groups == 0) survey_.first_step = entry;
        survey_.last_step = entry;
        ++survey_.step_groups;
        for (std::int32_t i = 0; i < mesh_.nodes(); ++i) {
            survey_.pressure_head.add(step.P[i]);
            survey_.total_head.add(total_head(step.P[i], mesh_.Y[i]));
        }
        // Called last, so a Failure thrown by the visitor leaves this group already counted.
        visitor_.visit(entry);
    }

private:
    const Mesh& mesh_;
    FileSurvey& survey_;
    StepVisitor& visitor_;
};

Surveyor::Surveyor(const std::string& result) : conversion_(std::make_unique<Conversion>(result)) {
    conversion_->reader().require_result_file();
    survey_mesh(conversion_->read_mesh(), survey_);
}

Surveyor::~Surveyor() = default;

// The conversion's own reading, with no product: the same groups, the same
// end-of-file rules and the same words for how the file ends as `convert`.
void Surveyor::read_steps(StepVisitor& visitor) {
    Collector collector(conversion_->mesh(), survey_, visitor);
    const ConversionResult result = conversion_->convert_steps(StepSelection::every_group(), &collector);
    // An empty text means a complete file. The two fields are set together because the text form
    // of info dereferences problem whenever complete is false.
    const std::string end = end_of_groups(result, conversion_->reader());
    survey_.complete = end.empty();
    if (!survey_.complete) survey_.problem = end;
}

}  // namespace korva::cli
