// Runs of `korvaconv convert` and checks of what they leave on disk: every
// name in a folder (to see that a refused run left nothing new), the step
// files a VTK collection lists, and the products of a run compared whole
// with those of a lone run of the same binary in a clean folder.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace korva::testing {

// {"convert", "r.res", args...}
std::vector<std::string> convert_args(const std::vector<std::string>& args);

// Runs `korvaconv convert r.res args...` in `dir` with `environment` added
// (see ChildRun); its standard output and error are kept outside `dir`.
RunResult convert_in(const ScratchDir& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {});

// A new folder holding r.res (`result`) and what `convert r.res args...`
// writes there alone; the run is expected to end with `status`.
std::unique_ptr<ScratchDir> lone_run(const std::string& result, const std::vector<std::string>& args, int status = 0);

// Every name below `root`, hidden ones included, as paths relative to it
// ("o.pvd", "o", "o/o_000001.vtu"); symbolic links are listed, not followed.
std::set<std::string> folder_tree(const std::filesystem::path& root);

// `names` and `more` together.
std::set<std::string> with(std::set<std::string> names, const std::set<std::string>& more);

// Every regular file of `reference` but r.res is in `dir` with the same bytes.
void expect_products_of(const ScratchDir& dir, const ScratchDir& reference);

// The `file` attributes of a collection's DataSet elements, in order (plain
// names only: no character references are resolved).
std::vector<std::string> listed_files(const std::string& collection);

// A collection that lists no step file.
inline const std::string kEmptyCollection =
    "<?xml version=\"1.0\"?>\n"
    "<VTKFile type=\"Collection\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
    "  <Collection>\n"
    "  </Collection>\n"
    "</VTKFile>\n";

// The collection `pvd` (relative to `dir`) and its step folder `folder`:
// the folder holds exactly the files the collection lists, each of them
// there, and nothing else (no temporary collection, no unlisted step). A
// collection that lists nothing may have no folder.
void expect_series_consistent(const std::filesystem::path& dir, const std::string& pvd, const std::string& folder);

}  // namespace korva::testing
