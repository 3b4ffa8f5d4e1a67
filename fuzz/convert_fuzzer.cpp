// A whole conversion of an arbitrary result file, in process. The choice
// bytes (convert_input.h) pick a route: the conversion core driven directly
// into one of the five products with a step rule, or the console dialogue,
// the front end most users drive the same core through. The rest is the
// result file.
//
// A korva::Failure is the expected end of a damaged file. Anything else is a
// finding: a crash, leak, hang, undefined behaviour, an exception of another
// type, or a finished conversion whose groups or VTK series disagree with
// what the core reported (group_log.h, series_check.h).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis_sink.h"
#include "base/failure.h"
#include "conversion/conversion.h"
#include "convert_input.h"
#include "dialogue_input.h"
#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "group_log.h"
#include "home_artifacts.h"
#include "material_cap.h"
#include "memory_file.h"
#include "product_choice.h"
#include "route_tally.h"
#include "scratch_folder.h"
#include "series_check.h"
#include "step_choice.h"
#include "textio/text_stream.h"

namespace {

using namespace korva::fuzz;

constexpr const char* kResult = "r.res";

std::optional<ScratchFolder> scratch;
std::optional<korva::TextStream> console;
int answers_fd = -1;

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    write_whole(fd, data, size);
    ::close(fd);
}

bool writes_neutral(const Choices& c) {
    return c.route == Route::Neutral || (c.route == Route::Dialogue && decode_dialogue(c.detail, c.steps).type == 4);
}

// The stages in the order both front ends call them; the cut of a damaged
// group is not thrown here, so that the groups before it are still checked.
void run_core(const Choices& c, RouteCount& count) {
    korva::Conversion conversion(kResult);
    const korva::Mesh& mesh = conversion.read_mesh();
    count.largest_nodes = std::max<std::int64_t>(count.largest_nodes, mesh.nodes());
    const CoreTarget target = target_for(c);
    std::unique_ptr<korva::ProductSettings> settings;
    if (c.route == Route::Probe || c.route == Route::Flux) {
        settings = analysis_settings(c.route == Route::Probe, mesh, c.detail);
    } else if (c.route == Route::Profile) {
        settings = profile_settings(mesh, c.detail);
    } else if (target.head) {
        settings = std::make_unique<korva::HeadStyle>(*target.head);
    }
    conversion.open_outputs(*target.product, target.request, settings.get());
    conversion.write_mesh_parts();
    const StepChoice steps = decode_steps(c.steps);
    GroupLog log;
    const korva::ConversionResult result = conversion.convert_steps(selection_of(steps), &log);
    conversion.finish();
    log.check(result, steps);
    if (c.route == Route::Vtu) check_series(series_name(c.detail), result.steps_written);
    count.steps += result.steps_written;
}

void run_dialogue(const Choices& c) {
    const std::string answers = answers_for(decode_dialogue(c.detail, c.steps), kResult, "out.txt");
    refill(answers_fd, answers.data(), answers.size());
    korva::LineReader input(answers_fd, "answers");
    korva::DialogueAnswers record;
    // The answers always accept the data check.
    if (korva::run(record, input, *console) != 0) broken("the dialogue did not end normally");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    default_artifacts_here(argc, argv);
    scratch.emplace();
    std::atexit([] { scratch->remove(); });
    answers_fd = make_memory_file("answers");
    console.emplace(korva::open_output("/dev/null"));
    tally_at_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) return -1;  // not worth keeping
    const Choices c = decode_choices(data);
    const std::uint8_t* file = data + kChoiceBytes;
    const std::size_t file_size = size - kChoiceBytes;
    if (writes_neutral(c) && largest_material(file, file_size) > kLargestFuzzedMaterial) return -1;

    RouteCount& count = count_of(c.route);
    ++count.runs;
    const InScratch in_scratch(*scratch);
    write_file(kResult, file, file_size);
    try {
        if (c.route == Route::Dialogue) {
            run_dialogue(c);
        } else {
            run_core(c, count);
        }
        ++count.finished;
    } catch (const korva::Failure&) {
        // A damaged result file ends in a failure report: expected.
    }
    return 0;
}
