// Writes the seed corpus of the fuzz targets into FOLDER:
//   convert/   valid result files behind the choice bytes, for every route
//              and step rule: small ones (4 to 12 nodes, 1 to 3 steps) and
//              two meshes of hundreds of nodes, which the search cannot grow
//              from the small ones in a short run; meshes with a node at
//              NaN or infinite, or scaled to 1e-310 and 1e300, for the
//              picture, probe and flux routes
//   answer/    answer lines, line/ file-name lines, steps/ --steps lists,
//              places/ tables and places, contour/ spans and levels
//   geometry/  small meshes in several frames, some of a corner not finite
//   make_seeds FOLDER
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "convert_input.h"
#include "result_file.h"
#include "step_choice.h"

namespace {

namespace fs = std::filesystem;
using korva::fixture::Model;
using korva::fixture::Step;
using korva::fuzz::Choices;
using korva::fuzz::Route;
using korva::fuzz::StepChoice;
using korva::fuzz::StepRule;

void put(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    korva::fixture::write_file((folder / name).string(), bytes);
}

std::string result_file(int nodes, int elements, int steps) {
    const Model model = korva::fixture::make_grid(nodes, elements);
    std::vector<Step> list;
    for (int s = 1; s <= steps; ++s) list.push_back(korva::fixture::make_step(model, s, 3600.0 * s));
    return korva::fixture::encode(model, list);
}

struct MeshSize {
    int nodes, elements, steps;
};

// The step byte of the n-th seed of a route: the core's rules in turn, or
// the dialogue's ISEL -1, 0 and 2.
std::uint8_t steps_byte(Route route, int n) {
    if (route == Route::Dialogue) {
        const std::uint8_t isel_bytes[] = {0, 1, 5};
        return isel_bytes[n % 3];
    }
    const StepChoice rules[] = {{StepRule::All, 0}, {StepRule::Number, 2}, {StepRule::Last, 0}, {StepRule::EveryKth, 2}};
    return korva::fuzz::encode_steps(rules[n % 4]);
}

// The detail byte: both head styles, every series name, every dialogue
// transfer type with both head styles.
std::uint8_t detail_byte(Route route, int n) {
    if (route == Route::Restart) return static_cast<std::uint8_t>(n % 2);
    if (route == Route::Dialogue) return static_cast<std::uint8_t>(n % 10);
    return static_cast<std::uint8_t>(n % 4);
}

// `variants` seeds per route for each mesh.
void convert_seeds(const fs::path& folder, const std::vector<MeshSize>& meshes, int variants, int& n) {
    int variant = 0;
    for (const MeshSize& m : meshes) {
        const std::string file = result_file(m.nodes, m.elements, m.steps);
        for (int r = 0; r < korva::fuzz::kRoutes; ++r) {
            const auto route = static_cast<Route>(r);
            for (int v = 0; v < variants; ++v, ++variant) {
                // The detail shifted by one every 4 seeds: no series name stays tied to one rule.
                const Choices c{route, detail_byte(route, variant + variant / 4), steps_byte(route, variant)};
                put(folder, "seed-" + std::to_string(n++), korva::fuzz::encode_choices(c) + file);
            }
        }
    }
}

// The picture, probe and flux routes on meshes with a node at NaN or an
// infinity, and on meshes scaled to 1e-310 and 1e300.
void non_finite_seeds(const fs::path& folder, int& n) {
    const double changes[][2] = {{std::nan(""), 1}, {INFINITY, 1}, {-INFINITY, 1}, {0, 1e-310}, {0, 1e300}};
    for (const auto& change : changes) {
        Model model = korva::fixture::make_grid(12, 8);
        std::vector<Step> list;
        for (int s = 1; s <= 2; ++s) list.push_back(korva::fixture::make_step(model, s, 3600.0 * s));
        for (auto& [x, y] : model.coords) {
            x *= change[1];
            y *= change[1];
        }
        if (change[0] != 0) model.coords[4].first = change[0];
        const std::string file = korva::fixture::encode(model, list);
        for (const Route route : {Route::Picture, Route::Probe, Route::Flux, Route::Phreatic}) {
            for (const int detail : {0, 3, 130}) {
                const Choices c{route, static_cast<std::uint8_t>(detail), steps_byte(route, detail)};
                put(folder, "seed-" + std::to_string(n++), korva::fuzz::encode_choices(c) + file);
            }
        }
    }
}

// The geometry target's input (geometry_fuzzer.cpp): two unit squares
// (6 nodes) scaled and moved, points and a line through them; one corner
// NaN or infinite in some.
void geometry_seeds(const fs::path& folder) {
    const double nan = std::nan(""), inf = INFINITY;
    const double frames[][3] = {{1, 0, 0}, {1e-310, 0, 0}, {1e300, 0, 0}, {0.01, 1e6, 1e6}, {500, 5e5, 1e2}, {1, 1e308, -1e308}};
    const double corner[] = {0, nan, inf, -inf};
    int n = 0;
    for (const auto& f : frames) {
        for (const double bad : corner) {
            std::string bytes{char(3), char(1), 0, 1, 4, 3, 1, 1, 2, 5, 4, 1};
            const auto add = [&](double d) { bytes.append(reinterpret_cast<const char*>(&d), sizeof d); };
            const double nodes[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
            for (const auto& p : nodes) {
                add(f[1] + f[0] * p[0] + (bad != 0 && p[0] == 2 && p[1] == 1 ? bad : 0.0));
                add(f[2] + f[0] * p[1]);
            }
            for (const double at : {0.5, 1.0, 1.5, 2.0}) {
                add(f[1] + f[0] * at);
                add(f[2] + f[0] * 0.5);
            }
            for (const auto& p : {std::pair{-1.0, 0.5}, std::pair{3.0, 0.5}, std::pair{1.0, 2.0}}) {
                add(f[1] + f[0] * p.first);
                add(f[2] + f[0] * p.second);
            }
            put(folder, "seed-" + std::to_string(n++), bytes);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    int n = 0;
    convert_seeds(root / "convert", {{4, 1, 1}, {6, 3, 2}, {9, 5, 3}, {12, 8, 2}}, 4, n);
    // About 31 and 54 KB: within the target's -max_len (run.sh).
    convert_seeds(root / "convert", {{200, 190, 3}, {600, 300, 2}}, 2, n);
    non_finite_seeds(root / "convert", n);

    const char* answers[] = {"0",     "1",     "  3",  "-1",    "2.9",   "-2.7", "1,2",   "/",   ",",
                             "1E3",   "1.5D2", "+7",   "\t 4 /", "yes",  "--1",  "2147483647",
                             "-2147483648", "2147483648", "1.0e-5", "  \r"};
    n = 0;
    for (const char* a : answers) put(root / "answer", "seed-" + std::to_string(n++), std::string(a) + "\n0\n");

    const char* lines[] = {"r.res\n", "  r.res  \r\n", "a\nb\nc\nr.res\nfive\n", "abcdefghijklmnopqrstuvwxyz\n",
                           "no line end", "\r\n\r\n", ""};
    n = 0;
    for (const char* l : lines) put(root / "line", "seed-" + std::to_string(n++), l);
    put(root / "line", "seed-long", std::string(5000, 'x') + "\r\nshort\n");

    const char* step_lists[] = {"all",  "last", "1",    "1,5,10-20,last", " 3 , 4-4 ,last", "2147483647",
                                "0-7",  "5-3",  "1-",   "-1",             "1,,2",           "all,1",
                                "\t7\t", "007",  "1--2", "2147483648"};
    n = 0;
    for (const char* s : step_lists) put(root / "steps", "seed-" + std::to_string(n++), s);

    // The first byte picks the parser (see places_fuzzer.cpp).
    const std::pair<char, const char*> places[] = {
        {0, "name,x,y\nwell 1,10.5,-2\n\"a \"\"b\"\"\",1e3,2\r\n\n"},
        {1, "name,x,y\ntoe,0,0\ntoe,5,0\ncrest,1,1\ncrest,1,2\n"},
        {1, "p,1,2\n"},
        {1, "\xEF\xBB\xBFname,x,y\r\nP1,1,2\r\n"},
        {1, "toe,1.5,O\ntoe,1.5,2\n"},
        {1, "name,x,y\n,1,2\n"},
        {2, "W1=10.5,-2.25"},
        {2, "3,4"},
        {2, "-1e-9,5e21"},
        {2, " =1,2"},
        {3, "dam=0,0:5,1:10,0"},
        {3, "0,0:5,1:10,0"},
        {4, "total_head,pressure_head,Q,velocity,speed,NCODE"},
        {5, " -1.5e-3 "}};
    n = 0;
    for (const auto& [parser, text] : places) put(root / "places", "seed-" + std::to_string(n++), parser + std::string(text));
    geometry_seeds(root / "geometry");

    // The first byte picks the check, doubles follow (see contour_fuzzer.cpp):
    // the spans and values that once made the drawing spin.
    const std::vector<std::pair<std::uint8_t, std::vector<double>>> contours = {
        {0, {17.0}},           {0, {1e-322}},           {0, {1.7976931348623157e308}},
        {1, {0.0, 17.0, 0.001}}, {1, {1e17, 1e17 + 17.0, 2.0}}, {1, {0.0, 1e-322, 5e-324}},
        {2, {2.5, 19.5, 0.001}}, {2, {2.5, 19.5, 1e-300}},   {2, {0.0, 1e-322, 0.0}},
        {2, {1e17, 1e17 + 17.0, 0.0}}, {3, {0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 2.0, 1.5}}};
    n = 0;
    for (const auto& [check, numbers] : contours) {
        std::string bytes(1, static_cast<char>(check));
        bytes.append(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(double));
        if (check == 0) bytes += static_cast<char>(23);  // 15 parts
        put(root / "contour", "seed-" + std::to_string(n++), bytes);
    }
    return 0;
}
