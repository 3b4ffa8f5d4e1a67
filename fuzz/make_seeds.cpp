// Writes the seed corpus of the fuzz targets into FOLDER:
//   convert/   small valid result files with 1 to 3 steps behind the choice
//              bytes, for every transfer type and step choice
//   answer/    answer lines, line/ file-name lines, steps/ --steps lists
//   make_seeds FOLDER
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "convert_input.h"
#include "result_file.h"

namespace {

namespace fs = std::filesystem;
using korva::fixture::Model;
using korva::fixture::Step;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    struct Mesh {
        int nodes, elements, steps;
    };
    const Mesh meshes[] = {{4, 1, 1}, {6, 3, 2}, {9, 5, 3}, {12, 8, 2}};
    int n = 0;
    for (const Mesh& m : meshes) {
        const std::string file = result_file(m.nodes, m.elements, m.steps);
        for (int type = 1; type <= 5; ++type) {
            for (const int isel : {-1, 0, 2}) {
                const korva::fuzz::Choices c{type, type == 1 ? (n % 2) : 0, isel};
                put(root / "convert", "seed-" + std::to_string(n++), korva::fuzz::encode_choices(c) + file);
            }
        }
    }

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
    return 0;
}
