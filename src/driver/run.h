// The whole run: banner, file choice, mesh, transfer type, outputs, step
// loop, normal end.
#pragma once

#include <cstdint>

#include "driver/line_reader.h"
#include "driver/store.h"
#include "textio/text_stream.h"

namespace korva {

// Exit status of a run the user stopped at the data check.
inline constexpr int kDataRefused = 1111;

// Whether a group just read is converted. ISEL > 0: the step of that
// number; ISEL < 0: every step; ISEL = 0: the last group of the file (one
// after which nothing follows).
bool selected(std::int32_t ISEL, std::int32_t ISTEP, bool at_end);

// Runs the dialogue on `console` with answers from `input`. Returns 0 after
// the normal end, kDataRefused after a refused data check. Throws Failure.
int run(Store& store, LineReader& input, TextStream& console);

}  // namespace korva
