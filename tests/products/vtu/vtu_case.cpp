/*
 * Runs a conversion to the VTK series inside the test process and builds the JSON that an external
 * Python script checks the series against. convert_to_series drives one Conversion from reading
 * the mesh to finish(); describe_case turns a model and its steps into one JSON text; run_checker
 * starts the script on a JSON file and hands back what it printed. The JSON travels by path, so a
 * test must write describe_case's text to disk before it calls run_checker or gives that path to
 * convert_to_series.
 */
#include "products/vtu/vtu_case.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "conversion/product_registry.h"

namespace korva::testing {

namespace {

// Doubles in the fewest digits that read back exactly.
void put_number(std::string& out, double v) {
    char text[32];
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 suffice and the error code needs no look.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

template <class T, class Field>
void put_list(std::string& out, const std::vector<T>& items, Field field) {
    out += '[';
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += ',';
        put_number(out, field(items[k]));
    }
    out += ']';
}

void put_model(std::string& out, const fixture::Model& model) {
    out += "{\"coords\":[";
    for (std::size_t k = 0; k < model.coords.size(); ++k) {
        if (k > 0) out += ',';
        out += '[';
        put_number(out, model.coords[k].first);
        out += ',';
        put_number(out, model.coords[k].second);
        out += ']';
    }
    out += "],\"elements\":[";
    for (std::size_t k = 0; k < model.elements.size(); ++k) {
        const fixture::Element& e = model.elements[k];
        out += (k > 0 ? ",[" : "[") + std::to_string(e.n1) + ',' + std::to_string(e.n2) + ',' +
               std::to_string(e.n3) + ',' + std::to_string(e.n4) + ',' + std::to_string(e.mat) + ']';
    }
    out += "],\"title\":[";  // the raw bytes, whatever they are
    for (std::size_t k = 0; k < model.title.size(); ++k) {
        if (k > 0) out += ',';
        // A char may be signed: without the cast the byte 0x83 would come out as -125 instead of
        // 131. Numbers also spare the title JSON escaping.
        out += std::to_string(static_cast<unsigned char>(model.title[k]));
    }
    out += "]}";
}

void put_step(std::string& out, const fixture::Step& step) {
    out += "{\"istep\":" + std::to_string(step.istep) + ",\"time\":";
    put_number(out, step.time);
    out += ",\"ncode\":";
    put_list(out, step.nodes, [](const fixture::NodalResult& n) { return double(n.ncode); });
    out += ",\"p\":";
    put_list(out, step.nodes, [](const fixture::NodalResult& n) { return n.p; });
    out += ",\"q\":";
    put_list(out, step.nodes, [](const fixture::NodalResult& n) { return n.q; });
    out += ",\"vxe\":";
    put_list(out, step.velocity, [](const std::pair<double, double>& v) { return v.first; });
    out += ",\"vye\":";
    put_list(out, step.velocity, [](const std::pair<double, double>& v) { return v.second; });
    out += '}';
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

SeriesRun convert_to_series(const std::filesystem::path& result_path, const std::filesystem::path& pvd_path,
                            const std::filesystem::path& check_json) {
    SeriesRun run;
    // A Failure thrown by the conversion passes through uncaught; the refusal tests rely on that.
    Conversion conversion(result_path.string());
    conversion.read_mesh();
    OutputRequest request;
    request.files = {pvd_path.string()};
    conversion.open_outputs(*product_named("vtu"), request);
    conversion.write_mesh_parts();
    run.result = conversion.convert_steps(StepSelection::every_group());
    if (!check_json.empty()) run.checked_before_finish = run_checker(check_json);
    conversion.finish();
    run.warnings = conversion.product().warnings();
    return run;
}

std::string describe_case(const std::filesystem::path& pvd_path, const fixture::Model& model,
                          const std::vector<fixture::Step>& listed) {
    std::string out = "{\"pvd\":\"" + pvd_path.string() + "\",\"model\":";
    put_model(out, model);
    out += ",\"steps\":[";
    for (std::size_t k = 0; k < listed.size(); ++k) {
        if (k > 0) out += ',';
        put_step(out, listed[k]);
    }
    return out + "]}";
}

bool vtk_available() {
    // The static starts Python once per test process; later calls reuse the answer.
    static const bool available =
        std::system("/usr/bin/python3 -c 'import vtkmodules.vtkIOXML' > /dev/null 2>&1") == 0;
    return available;
}

std::string run_checker(const std::filesystem::path& json) {
    const std::filesystem::path report = json.string() + ".report";
    // The order of the redirections matters: 2>&1 after the file sends error output there too, so
    // a Python traceback ends up in the returned text.
    const std::string command = "/usr/bin/python3 '" KORVA_SOURCE_DIR "/tests/products/vtu/check_vtu_series.py' '" +
                                json.string() + "' > '" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::string text = slurp(report);
    // Added even when the script printed nothing, so that a failed run does not read as "". The
    // number is the raw value from std::system, on Linux 256 for exit code 1.
    if (status != 0) text += "checker status " + std::to_string(status) + "\n";
    return text;
}

}  // namespace korva::testing
