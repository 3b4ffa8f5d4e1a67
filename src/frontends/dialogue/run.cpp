#include "frontends/dialogue/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "base/descriptor.h"
#include "base/failure.h"
#include "conversion/conversion.h"
#include "frontends/dialogue/dialogue.h"
#include "frontends/exit_status.h"

namespace korva {

namespace {

constexpr const char* kJobList = "WORK.LST";

enum TransferType : std::int32_t { Restart = 1, Tecplot = 2, Atlas = 3, Neutral = 4 };

bool outside_zero_one(std::int32_t answer) { return answer < 0 || answer > 1; }

// The fourth line of WORK.LST names the result file; each line read replaces
// the one before, so a blank fourth line means a blank name.
FileName result_name_from_job_list() {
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

void require_name(const FileName& name, const char* asked) {
    if (trimmed(name).empty()) throw Failure("file name missing or blank", "", asked);
}

ProductKind product_of(std::int32_t ITYPE) {
    switch (ITYPE) {
        case Restart: return ProductKind::Restart;
        case Tecplot: return ProductKind::Tecplot;
        case Atlas: return ProductKind::Atlas;
        case Neutral: return ProductKind::Neutral;
        default: return ProductKind::None;  // an unknown type converts nothing
    }
}

class IselFilter final : public StepFilter {
public:
    explicit IselFilter(std::int32_t ISEL) : ISEL_(ISEL) {}
    bool selects(const Step& step, const GroupPlace& place) override {
        return selected(ISEL_, step.ISTEP, place.ends_file);
    }

private:
    std::int32_t ISEL_;
};

FileName ask_result_file(Dialogue& dialogue, DialogueAnswers& a) {
    dialogue.show_file_menu();
    const char* name_source = "";
    do {
        a.file_choice = dialogue.ask_number(a.file_choice, "the file choice");
        if (a.file_choice == 0) {
            a.result_file_name = result_name_from_job_list();
            name_source = "result file name, line 4 of WORK.LST";
        } else if (a.file_choice == 1) {
            a.result_file_name = dialogue.ask_result_file_name();
            name_source = "result file name typed at the console";
        }
    } while (outside_zero_one(a.file_choice));
    require_name(a.result_file_name, name_source);
    return a.result_file_name;
}

// The transfer type and, for restart data, the head style.
ProductTarget ask_product(Dialogue& dialogue, DialogueAnswers& a) {
    dialogue.show_transfer_menu();
    a.ITYPE = dialogue.ask_number(a.ITYPE, "the transfer type");
    if (a.ITYPE == Restart) {
        dialogue.show_head_style();
        a.IHEAD = dialogue.ask_number(a.IHEAD, "the head style");
    }
    ProductTarget target;
    target.kind = product_of(a.ITYPE);
    target.IHEAD = a.IHEAD;
    return target;
}

void refuse_data(TextStream& console) {
    console.flush();
    static constexpr char stop_code[] = "1111\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, stop_code, sizeof stop_code - 1);
}

}  // namespace

bool selected(std::int32_t ISEL, std::int32_t ISTEP, bool at_end) {
    if (ISEL > 0) return ISTEP == ISEL;
    if (ISEL < 0) return true;
    return at_end;
}

int run(DialogueAnswers& a, LineReader& input, TextStream& console) {
    Dialogue dialogue(console, input);

    dialogue.show_banner();
    do {
        a.banner_answer = dialogue.ask_number(a.banner_answer, "the banner question");
    } while (outside_zero_one(a.banner_answer));

    Conversion conversion(trimmed(ask_result_file(dialogue, a)));
    dialogue.show_mesh(conversion.read_mesh());

    a.data_check = dialogue.ask_number(a.data_check, "the data check");
    if (a.data_check != 0) {
        refuse_data(console);
        return kDataRefused;
    }

    ProductTarget target = ask_product(dialogue, a);
    if (target.kind == ProductKind::Atlas) {
        target.path = "atlas.msh";
        target.results_path = "atlas.pst";
        conversion.open_outputs(target);
        dialogue.show_atlas_outputs();
    } else {
        dialogue.show_output_name_prompt();
        a.output_file_name = dialogue.read_output_file_name();
        require_name(a.output_file_name, "output file name typed at the console");
        target.path = std::string(trimmed(a.output_file_name));
        conversion.open_outputs(target);
    }
    conversion.write_mesh_parts();

    dialogue.show_step_question();
    a.ISEL = dialogue.ask_number(a.ISEL, "the time-step question");

    IselFilter filter(a.ISEL);
    const ConversionResult result = conversion.convert_steps(filter);
    if (result.cut) throw *result.cut;

    // A full disk must end in a failure report, never in a reported success.
    conversion.finish();
    dialogue.show_normal_end();
    console.flush();
    return kSuccess;
}

}  // namespace korva
