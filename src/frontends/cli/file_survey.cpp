#include "frontends/cli/file_survey.h"

#include <algorithm>
#include <memory>
#include <set>

#include "model/mesh.h"
#include "model/result_reader.h"
#include "model/step.h"
#include "textio/failure.h"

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

void survey_step(const Mesh& mesh, const Step& step, FileSurvey& s) {
    s.steps.push_back({step.ISTEP, step.TIME});
    for (std::int32_t i = 0; i < mesh.nodes(); ++i) {
        s.pressure_head.add(step.P[i]);
        s.total_head.add(step.P[i] + mesh.Y[i]);
    }
}

}  // namespace

FileSurvey survey(const std::string& result) {
    FileSurvey s;
    ResultReader reader(result);
    const auto mesh = std::make_unique<Mesh>();
    const auto step = std::make_unique<Step>();
    reader.read_mesh(*mesh);
    survey_mesh(*mesh, s);
    try {
        while (reader.read_group(*step)) survey_step(*mesh, *step, s);
    } catch (const Failure& failure) {
        s.problem = std::string(failure.report());
        return s;
    }
    s.complete = reader.at_end();
    if (!s.complete) {
        s.problem = "stray bytes after the last step group: " + shown(reader.name()) + " (" +
                    std::to_string(reader.size() - reader.position()) + " bytes at byte offset " +
                    std::to_string(reader.position()) + ")";
    }
    return s;
}

}  // namespace korva::cli
