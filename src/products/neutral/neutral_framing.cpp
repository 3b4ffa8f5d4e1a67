/*
 * Frames the blocks of the neutral file and writes their fixed text: a marker and an id open a
 * block, a second marker closes it, and text runs are expanded into single list-directed records.
 */
#include "products/neutral/neutral_layouts.h"
#include "textio/record.h"
#include "textio/list_directed.h"
#include "products/neutral/neutral_blocks.h"

namespace korva::neutral {

void open_block(TextStream& out, std::int32_t id) {
    write_record<block_marker>(out, -1);
    write_record<block_id>(out, id);
}

void close_block(TextStream& out) { write_record<block_marker>(out, -1); }

void write_text_record(TextStream& out, std::string_view text) { write_list(out, text); }

void write_text_runs(TextStream& out, std::span<const TextRun> runs) {
    for (const TextRun& run : runs) {
        for (std::int32_t k = 0; k < run.count; ++k) write_text_record(out, run.text);
    }
}

}  // namespace korva::neutral
