// atlas.pst: one block per converted step, pressure head per node and
// velocity per element, in the fixed columns ATLAS reads.
#include <cstddef>

#include "products/atlas/atlas_layouts.h"
#include "products/atlas/atlas_writer.h"
#include "textio/record.h"

namespace korva {

namespace {

using namespace atlas;

// Constants of the ATLAS result format, independent of the data.
constexpr std::int32_t kVersion = 950400;
constexpr std::int32_t kStepKind = 1;

void write_header(TextStream& out, std::int32_t NSTEP, double TIME) {
    const std::int32_t zero = 0;
    write_record<version_tag>(out, "VERSION");
    write_record<version_number>(out, kVersion);
    write_record<size_tag>(out, "PSIZ");
    write_record<size_row>(out, zero, std::int32_t{1}, std::int32_t{3}, zero, zero, zero, zero, zero);
    write_record<size_row>(out, zero, zero, zero, zero, zero, zero, zero, zero);
    write_record<step_tag>(out, "STEP");
    write_record<step_row>(out, NSTEP, kStepKind, TIME);
}

// The entity number's record and the values' record of one entity, as one
// row for the row splitter.
template <const auto& Values, class Records, class... Reals>
void write_entity(Records& records, std::int32_t number, Reals... values) {
    write_record<entity_number>(records, number);
    write_record<Values>(records, values...);
}

void write_nodal_heads(TextStream& out, const Mesh& mesh, const Step& step, RowSplitter& rows) {
    write_record<nodal_tag>(out, "GVAL");
    constexpr std::size_t row = record_size(row_bytes<entity_number, 1>) + record_size(row_bytes<nodal_values, 1>);
    write_rows<row>(out, rows, mesh.nodes(), [&](std::int32_t k, auto& records) {
        write_entity<nodal_values>(records, k + 1, step.P[static_cast<std::size_t>(k)]);
    });
    write_record<nodal_end>(out, std::int32_t{-1});
}

void write_element_velocities(TextStream& out, const Mesh& mesh, const Step& step, RowSplitter& rows) {
    write_record<element_tag>(out, "EVAL");
    constexpr std::size_t row =
        record_size(row_bytes<entity_number, 1>) + record_size(row_bytes<element_values, 2>);
    write_rows<row>(out, rows, mesh.element_rows(), [&](std::int32_t e, auto& records) {
        const auto k = static_cast<std::size_t>(e);
        write_entity<element_values>(records, e + 1, step.VXE[k], step.VYE[k]);
    });
    write_record<element_end>(out, std::int32_t{-1});
}

}  // namespace

void ATLPST(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t NSTEP, RowSplitter& rows) {
    write_header(out, NSTEP, step.TIME);
    write_nodal_heads(out, mesh, step, rows);
    write_element_velocities(out, mesh, step, rows);
}

}  // namespace korva
