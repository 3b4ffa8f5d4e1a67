/*
 * Formats each step as a Tecplot group: header, node rows, element rows. The constructor prepares
 * the element rows once, and each step derives its nodal fields, formats the node rows and then
 * refers to the prepared element rows without copying them.
 */
#include "products/tecplot/tecplot_writer.h"

#include <array>
#include <string_view>

#include "products/tecplot/tecplot_layouts.h"
#include "textio/record.h"

namespace korva {

namespace {

using tecplot::element_row;
using tecplot::group_header;
using tecplot::node_row;

// TIME, the title as twenty 4-character texts for 20A4, NUMNP and the count
// of active elements: the values of the one header statement.
void write_group_header(TextStream& out, const std::array<char, 80>& TITLE, double TIME, std::int32_t NUMNP,
                        std::int32_t active) {
    // Place 0 holds TIME, places 1 to 20 the 80 title characters in fours, and 21 and 22 the two
    // counts: 23 in all, in the order the layout takes them.
    std::array<Value, 23> values;
    values[0] = TIME;
    put_text_pieces<4>(TITLE, values.data() + 1);
    values[21] = NUMNP;
    values[22] = active;
    write_values(out, group_header, values);
}

}  // namespace

// The first pass counts the active elements so that the buffer gets its exact size before the
// second fills it; both must apply the same test. Elements are numbered from 1 here, unlike the
// node index in write_step().
TecplotWriter::TecplotWriter(const Mesh& mesh, RowSplitter& rows)
    : mesh_(mesh), rows_(rows), averaging_(mesh, Averaging::OverActiveCorners), places_(mesh) {
    const ElementTable& table = mesh.elements;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (table.active(e)) ++active_;
    }
    constexpr std::size_t row = record_size(row_bytes<element_row, 4>);
    element_rows_.resize(row * static_cast<std::size_t>(active_));
    RecordBlock records(element_rows_.data(), element_rows_.size());
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (!table.active(e)) continue;
        write_record<element_row>(records, table.NODE(e, 1), table.NODE(e, 2), table.NODE(e, 3), table.NODE(e, 4));
    }
}

void TecplotWriter::write_step(TextStream& out, const Step& step) {
    write_group_header(out, mesh_.TITLE, step.TIME, mesh_.NUMNP, active_);
    // Must precede the node rows, which read H, VX, VY and V from the fields filled here.
    derive_nodal_fields(mesh_, step, averaging_, *nodal_);

    const auto& H = nodal_->H;
    const auto& VX = nodal_->VX;
    const auto& VY = nodal_->VY;
    const auto& V = nodal_->V;
    const NodePlaces& places = places_;
    constexpr std::size_t row = record_size(row_bytes<node_row, 6>);
    write_rows<row>(out, rows_, mesh_.nodes(), [&](std::int32_t i, auto& records) {
        write_record<node_row>(records, places[i], step.P[i], H[i], VX[i], VY[i], V[i]);
    });
    // The stream holds the address of these rows until it is flushed, so element_rows_ must not be
    // resized or freed before then.
    out.hold_kept_records(element_rows_.data(), element_rows_.size());
}

}  // namespace korva
