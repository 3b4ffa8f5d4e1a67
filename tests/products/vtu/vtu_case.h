// A VTK series produced in-process from a generated result file, and the
// description of that file the Python checker compares the series with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {

struct SeriesRun {
    ConversionResult result;
    std::vector<std::string> warnings;  // the product's
    std::string checked_before_finish;  // the checker's report, when asked
};

// Converts every group of `result_path` into `pvd_path`. With `check_json`,
// the checker runs after the groups and before finish().
SeriesRun convert_to_series(const std::filesystem::path& result_path, const std::filesystem::path& pvd_path,
                            const std::filesystem::path& check_json = {});

// The JSON the checker reads: the model and the steps the series must list.
std::string describe_case(const std::filesystem::path& pvd_path, const fixture::Model& model,
                          const std::vector<fixture::Step>& listed);

// Whether /usr/bin/python3 can load VTK's XML readers.
bool vtk_available();

// Runs the checker on `json`; returns its report ("" when all is equal, or
// a line naming the exit status).
std::string run_checker(const std::filesystem::path& json);

}  // namespace korva::testing
