// Pieces shared by the neutral-file writers: block framing, runs of fixed
// text records, and the clamp that keeps every entity loop inside the store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/nodal_fields.h"
#include "model/mesh.h"
#include "model/step.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva::neutral {

// "-1" in I5, then the block id in I6.
void open_block(TextStream& out, std::int32_t id);
// "-1" in I5.
void close_block(TextStream& out);

// `count` list-directed records, each holding the one text item `text`.
struct TextRun {
    std::int32_t count;
    std::string_view text;
};
void write_text_runs(TextStream& out, std::span<const TextRun> runs);
void write_text_record(TextStream& out, std::string_view text);

// Blocks 100, 401 and 402 (properties 1..NMAT).
void write_header_blocks(TextStream& out, std::int32_t NMAT);
// Blocks 403 and 404.
void write_node_block(TextStream& out, const Mesh& mesh);
void write_element_block(TextStream& out, const Mesh& mesh);

// Output set NSET + 1: blocks 450 and 451 from the nodal fields of `step`.
// `rows` formats the value rows on two cores when it has a worker.
void NEUOUT(TextStream& out, const Mesh& mesh, const Step& step, const NodalFields& nodal, std::int32_t& NSET,
            RowSplitter& rows);

}  // namespace korva::neutral
