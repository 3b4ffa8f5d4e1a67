/*
 * Carries one console conversion from the banner to the normal end. run drives a fixed sequence:
 * the helpers ask through the Dialogue, keep the answers in the shared DialogueAnswers, and hand
 * them to the Conversion. The order counts, since the answers are read one after another from a
 * single input: the mesh is read before the data check, and the outputs are opened before the mesh
 * parts and the steps are written. Failures leave as exceptions; a refused data check is the one
 * early return.
 */
#include "frontends/dialogue/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "base/descriptor.h"
#include "base/failure.h"
#include "conversion/conversion.h"
#include "conversion/product_registry.h"
#include "frontends/dialogue/dialogue.h"
#include "frontends/exit_status.h"

namespace korva {

namespace {

constexpr const char* kJobList = "WORK.LST";

// 0 and 1 are accepted; the loops calling this ask again for anything else, such as 2 or -1.
bool outside_zero_one(std::int32_t answer) { return answer < 0 || answer > 1; }

// The fourth line of WORK.LST names the result file; each line read replaces
// the one before, so a blank fourth line means a blank name.
FileName result_name_from_job_list() {
    // The LineReader below borrows this descriptor without owning it, so fd is declared first and
    // outlives it.
    const Descriptor fd(::open(kJobList, O_RDONLY | O_CLOEXEC));
    if (!fd.is_open()) throw Failure("file not found", kJobList);
    LineReader lines(fd.get(), kJobList);
    FileName name{};
    for (int line = 1; line <= 4; ++line) {
        const std::optional<std::string_view> text = lines.next_line();
        if (!text) {
            throw Failure("end-of-file during read", kJobList,
                          "it holds " + std::to_string(line - 1) + " lines; the 4th names the result file");
        }
        name = file_name_from_line(*text);
    }
    return name;
}

// The test is on the trimmed name, so a name that trims to nothing is refused like an empty one.
// `asked` tells the user which answer was at fault.
void require_name(const FileName& name, const char* asked) {
    if (trimmed(name).empty()) throw Failure("file name missing or blank", "", asked);
}


FileName ask_result_file(Dialogue& dialogue, DialogueAnswers& a) {
    dialogue.show_file_menu();
    const char* name_source = "";
    do {
        // The held value goes in as the default: with answers zero at start, a null first answer
        // means 0, while after a wrong 5 it keeps 5 and the question comes again.
        a.file_choice = dialogue.ask_number(a.file_choice, "the file choice");
        if (a.file_choice == 0) {
            a.result_file_name = result_name_from_job_list();
            name_source = "result file name, line 4 of WORK.LST";
        } else if (a.file_choice == 1) {
            a.result_file_name = dialogue.ask_result_file_name();
            name_source = "result file name typed at the console";
        }
    } while (outside_zero_one(a.file_choice));
    // Checked after the loop, so a blank name ends the run instead of repeating the question.
    require_name(a.result_file_name, name_source);
    return a.result_file_name;
}

// The transfer type and, for a product that takes one, the head style.
const ProductDescriptor& ask_product(Dialogue& dialogue, DialogueAnswers& a) {
    dialogue.show_transfer_menu();
    a.ITYPE = dialogue.ask_number(a.ITYPE, "the transfer type");
    const ProductDescriptor& product = product_for_transfer_type(a.ITYPE);
    // Without a head style no question is put and no answer is read, so the next input line
    // already belongs to the outputs.
    if (product.takes_head_style) {
        dialogue.show_head_style();
        a.IHEAD = dialogue.ask_number(a.IHEAD, "the head style");
    }
    return product;
}

// Under the product's fixed names, or under the name asked for.
void open_outputs(Conversion& conversion, const ProductDescriptor& product, Dialogue& dialogue, DialogueAnswers& a) {
    OutputRequest request;
    const HeadStyle head(product, a.IHEAD);
    // A null pointer tells the conversion that the product takes no head style; `head` itself is
    // built either way and stays alive through both calls below.
    const HeadStyle* settings = product.takes_head_style ? &head : nullptr;
    const DialogueEntry& entry = product.dialogue;
    if (!entry.fixed_files.empty()) {
        request.files.assign(entry.fixed_files.begin(), entry.fixed_files.end());
        conversion.open_outputs(product, std::move(request), settings);
        dialogue.show_fixed_outputs(entry.fixed_files_lines);
        return;
    }
    dialogue.show_output_name_prompt();
    a.output_file_name = dialogue.read_output_file_name();
    require_name(a.output_file_name, "output file name typed at the console");
    request.files = product.output_files(std::string(trimmed(a.output_file_name)));
    conversion.open_outputs(product, std::move(request), settings);
}

// The console is flushed first so that its held text comes out before the stop code, which goes
// straight to descriptor 2. The length leaves out the terminating NUL, so five bytes are written;
// a failed write changes nothing, as run still returns kDataRefused.
void refuse_data(TextStream& console) {
    console.flush();
    static constexpr char stop_code[] = "1111\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, stop_code, sizeof stop_code - 1);
}

}  // namespace

int run(DialogueAnswers& a, LineReader& input, TextStream& console) {
    Dialogue dialogue(console, input);

    dialogue.show_banner();
    do {
        a.banner_answer = dialogue.ask_number(a.banner_answer, "the banner question");
    } while (outside_zero_one(a.banner_answer));

    Conversion conversion(trimmed(ask_result_file(dialogue, a)));
    dialogue.show_mesh(conversion.read_mesh());

    // Unlike the banner question this is asked once: 0 goes on and any other number refuses the
    // data.
    a.data_check = dialogue.ask_number(a.data_check, "the data check");
    if (a.data_check != 0) {
        refuse_data(console);
        return kDataRefused;
    }

    // ask_product runs as an argument, so the transfer type and head style are answered before
    // open_outputs starts and asks for a name; `a` goes by reference and already holds the new
    // IHEAD.
    open_outputs(conversion, ask_product(dialogue, a), dialogue, a);
    conversion.write_mesh_parts();

    dialogue.show_step_question();
    a.ISEL = dialogue.ask_number(a.ISEL, "the time-step question");

    const ConversionResult result = conversion.convert_steps(StepSelection::by_isel(a.ISEL));
    // Thrown before finish and the normal-end text, so a cut result is never announced as a
    // success.
    if (result.cut) throw *result.cut;

    // A full disk must end in a failure report, never in a reported success.
    conversion.finish();
    dialogue.show_normal_end();
    console.flush();
    return kSuccess;
}

}  // namespace korva
