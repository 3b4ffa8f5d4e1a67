// A registered product driven in process through the conversion core, as
// the command line drives it, over a result file in a scratch folder: the
// output's text, its warnings, or the failure that ended the run.
#pragma once

#include <string>
#include <vector>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "support/run_program.h"

namespace korva::testing {

struct ProductRun {
    std::string output;                 // "(missing)" when no file stands there
    std::vector<std::string> warnings;  // the product's
    std::string failure;                // "" when the run ended normally
};

// Writes `result` to r.res and `product` (with `settings`) to `output`.
inline ProductRun run_product_in_process(const std::string& result, const ProductDescriptor& product,
                                         const ProductSettings& settings, const std::string& output = "out.csv") {
    const ScratchDir dir;
    dir.write("r.res", result);
    ProductRun run;
    try {
        Conversion conversion((dir.path() / "r.res").string());
        conversion.read_mesh();
        OutputRequest request;
        request.files = {(dir.path() / output).string()};
        request.rules = {.regular_files_only = true, .only_this_run = true};
        conversion.open_outputs(product, request, &settings);
        conversion.write_mesh_parts();
        conversion.convert_steps(StepSelection::every_group());
        conversion.finish();
        run.warnings = conversion.product().warnings();
    } catch (const Failure& failure) {
        run.failure = failure.what();
    }
    run.output = dir.exists(output) ? dir.read(output) : "(missing)";
    return run;
}

}  // namespace korva::testing
