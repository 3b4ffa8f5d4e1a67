// NEUGROUP: block 408, one group holding every active element (MAT > 0).
#include "products/neutral/neutral_layouts.h"
#include "textio/record.h"
#include "textio/list_directed.h"
#include "products/neutral/neutral_blocks.h"
#include "products/neutral/neutral_writer.h"

namespace korva {

namespace {

// Between the title and the member records. Most of these have no
// trailing comma.
constexpr neutral::TextRun group_head_records[] = {
    {1, "0,0,0"},
    {1, "0,0,0,0,0.,0."},
    {1, "0,0"},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "0,0"}, {1, "0.,0.,0."}, {1, "0.,0.,0."},
    {1, "38"},
    {1, "21"},
};

// Written even when no element is active. The "-1" records here are list-directed text of the
// group itself; the block's own closing marker comes after them from close_block, in I5.
constexpr neutral::TextRun group_tail_records[] = {
    {1, "-1,-1,-1,-1,"},
    {1, "-1"},
    {1, "15"},
    {1, "-1"},
};

}  // namespace

void NEUGROUP(TextStream& out, const Mesh& mesh, NeutralCounters& counters) {
    // Raised before it is written, so the counter holds the number of the last group, and a
    // counter of 0 yields group 1.
    counters.NGROUP = counters.NGROUP + 1;
    neutral::open_block(out, 408);
    write_list(out, counters.NGROUP, ",1");
    write_record<neutral::group_title>(out);
    neutral::write_text_runs(out, group_head_records);
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        // Members keep their element numbers: with element 2 of 3 inactive, records for 1 and 3
        // are written, without renumbering.
        if (mesh.elements.active(e)) write_list(out, e, ",", "0,1,1,");
    }
    neutral::write_text_runs(out, group_tail_records);
    neutral::close_block(out);
}

}  // namespace korva
