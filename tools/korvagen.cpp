// korvagen: writes a valid result file of the analysis for tests, examples
// and benchmarks.
//   korvagen FILE [--nodes N] [--elements M] [--steps S] [--dt SECONDS]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "result_file.h"

namespace {

int usage() {
    std::cerr << "usage: korvagen FILE [--nodes N] [--elements M] [--steps S] [--dt SECONDS]\n"
                 "  N, M up to 5000 (default 300 and 280); S steps (default 10); dt default 3600\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string path = argv[1];
    long nodes = 300, elements = 280, steps = 10;
    double dt = 3600.0;
    for (int k = 2; k + 1 < argc; k += 2) {
        const char* flag = argv[k];
        const char* value = argv[k + 1];
        if (std::strcmp(flag, "--nodes") == 0) nodes = std::strtol(value, nullptr, 10);
        else if (std::strcmp(flag, "--elements") == 0) elements = std::strtol(value, nullptr, 10);
        else if (std::strcmp(flag, "--steps") == 0) steps = std::strtol(value, nullptr, 10);
        else if (std::strcmp(flag, "--dt") == 0) dt = std::strtod(value, nullptr);
        else return usage();
    }
    if (argc % 2 != 0 || nodes < 4 || nodes > 5000 || elements < 0 || elements > 5000 || steps < 0) return usage();

    using namespace korva::fixture;
    const Model model = make_grid(static_cast<int>(nodes), static_cast<int>(elements));
    RecordWriter w;
    encode_mesh(w, model);
    for (long s = 1; s <= steps; ++s) encode_step(w, make_step(model, static_cast<std::int32_t>(s), dt * static_cast<double>(s)));
    try {
        write_file(path, w.bytes());
    } catch (const std::exception& e) {
        std::cerr << "korvagen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
