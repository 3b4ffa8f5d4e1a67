#include "frontends/cli/file_survey.h"

#include <set>

#include "base/failure.h"
#include "model/mesh.h"
#include "model/result_reader.h"
#include "model/step.h"

namespace korva::cli {

namespace {

void survey_mesh(const Mesh& mesh, FileSurvey& s) {
    std::string_view title(mesh.TITLE.data(), mesh.TITLE.size());
    while (!title.empty() && (title.back() == ' ' || title.back() == '\0')) title.remove_suffix(1);
    s.title = title;
    s.NUMNP = mesh.NUMNP;
    s.NUMEL = mesh.NUMEL;
    std::set<std::int32_t> materials;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        s.active += mesh.elements.active(e) ? 1 : 0;
        s.triangles += mesh.elements.triangle(e) ? 1 : 0;
        materials.insert(mesh.elements.MAT(e));
    }
    s.materials.assign(materials.begin(), materials.end());
}

}  // namespace

Surveyor::Surveyor(const std::string& result)
    : reader_(std::make_unique<ResultReader>(result)), mesh_(std::make_unique<Mesh>()), step_(std::make_unique<Step>()) {
    reader_->read_mesh(*mesh_);
    survey_mesh(*mesh_, survey_);
}

Surveyor::~Surveyor() = default;

void Surveyor::read_steps(StepVisitor& visitor) {
    for (;;) {
        // Only the reader's failures describe the file; the visitor's go on
        // to the caller.
        try {
            if (!reader_->read_group(*step_)) break;
        } catch (const Failure& failure) {
            survey_.problem = std::string(failure.report());
            return;
        }
        add_step(*step_);
        visitor.visit(survey_.last_step);
    }
    note_end();
}

void Surveyor::add_step(const Step& step) {
    const StepEntry entry{step.ISTEP, step.TIME};
    if (survey_.step_groups == 0) survey_.first_step = entry;
    survey_.last_step = entry;
    ++survey_.step_groups;
    for (std::int32_t i = 0; i < mesh_->nodes(); ++i) {
        survey_.pressure_head.add(step.P[i]);
        survey_.total_head.add(step.P[i] + mesh_->Y[i]);
    }
}

void Surveyor::note_end() {
    const ResultReader& reader = *reader_;
    survey_.complete = reader.at_end();
    if (!survey_.complete) {
        survey_.problem = "stray bytes after the last step group: " + shown(reader.name()) + " (" +
                          std::to_string(reader.size() - reader.position()) + " bytes at byte offset " +
                          std::to_string(reader.position()) + ")";
    }
}

}  // namespace korva::cli
