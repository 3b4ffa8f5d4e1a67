#include "textio/format.h"
#include "textio/list_directed.h"
#include "products/neutral/neutral_blocks.h"

namespace korva::neutral {

namespace {
const Format block_marker{"(I5)"};
const Format block_id{"(I6)"};
}  // namespace

void open_block(TextStream& out, std::int32_t id) {
    write_formatted(out, block_marker, -1);
    write_formatted(out, block_id, id);
}

void close_block(TextStream& out) { write_formatted(out, block_marker, -1); }

void write_text_record(TextStream& out, std::string_view text) { write_list(out, text); }

void write_text_runs(TextStream& out, std::span<const TextRun> runs) {
    for (const TextRun& run : runs) {
        for (std::int32_t k = 0; k < run.count; ++k) write_text_record(out, run.text);
    }
}

}  // namespace korva::neutral
