// The console dialogue: banner, file choice, mesh, transfer type, outputs,
// step question, then the conversion, then the normal end. The dialogue only
// collects the choices; the conversion does the work.
#pragma once

#include <array>
#include <cstdint>

#include "frontends/dialogue/answers.h"
#include "frontends/dialogue/line_reader.h"
#include "textio/text_stream.h"

namespace korva {

// The answers of one run, zero at start. A null answer (a lone comma or
// slash) keeps the value held here.
struct DialogueAnswers {
    std::int32_t banner_answer = 0;
    std::int32_t file_choice = 0;
    std::int32_t data_check = 0;
    std::int32_t ITYPE = 0;
    std::int32_t IHEAD = 0;
    std::int32_t ISEL = 0;
    FileName result_file_name{};
    FileName output_file_name{};
};

// Runs the dialogue on `console` with answers from `input`. Returns kSuccess
// after the normal end, kDataRefused after a refused data check (both in
// frontends/exit_status.h). Throws Failure.
int run(DialogueAnswers& answers, LineReader& input, TextStream& console);

}  // namespace korva
