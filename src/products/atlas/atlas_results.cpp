// atlas.pst: one block per converted step, pressure head per node and
// velocity per element, in the fixed columns ATLAS reads.
#include <cstddef>

#include "textio/fixed_row.h"
#include "textio/format.h"
#include "products/atlas/atlas_writer.h"

namespace korva {

namespace {

const Format version_tag{"(A7)"};
const Format version_number{"(I6)"};
const Format size_tag{"(A4)"};
const Format size_row{"(8(I8,2X))"};
const Format size_spare_row{"(8(I8,2X))"};
const Format step_tag{"(A4)"};
const Format step_row{"(2(I8,2X),F12.0)"};
const Format nodal_tag{"(A4)"};
constexpr RowLayout entity_number{"(I8)"};
constexpr RowLayout nodal_values{"(6(E12.6,1X))"};
const Format nodal_end{"(I2)"};
const Format element_tag{"(A4)"};
constexpr RowLayout element_values{"(2(E12.6,1X))"};
const Format element_end{"(I2)"};

// Constants of the ATLAS result format, independent of the data.
constexpr std::int32_t kVersion = 950400;
constexpr std::int32_t kStepKind = 1;

void write_header(TextStream& out, std::int32_t NSTEP, double TIME) {
    const std::int32_t zero = 0;
    write_formatted(out, version_tag, "VERSION");
    write_formatted(out, version_number, kVersion);
    write_formatted(out, size_tag, "PSIZ");
    write_formatted(out, size_row, zero, std::int32_t{1}, std::int32_t{3}, zero, zero, zero, zero, zero);
    write_formatted(out, size_spare_row, zero, zero, zero, zero, zero, zero, zero, zero);
    write_formatted(out, step_tag, "STEP");
    write_formatted(out, step_row, NSTEP, kStepKind, TIME);
}

// The entity number's record and the values' record of one entity, as one
// piece for the row splitter.
template <const RowLayout& Values, class... Reals>
int format_entity(char* at, std::int32_t number, Reals... values) {
    const int n = format_row<entity_number>(at, number);
    at[n] = '\r';
    at[n + 1] = '\n';
    return n + 2 + format_row<Values>(at + n + 2, values...);
}

void write_nodal_heads(TextStream& out, const Mesh& mesh, const Step& step) {
    write_formatted(out, nodal_tag, "GVAL");
    constexpr std::size_t length = entity_number.length(1) + 2 + nodal_values.length(1);
    out.rows().write_rows<length>(out, mesh.nodes(), [&](std::int32_t k, char* at) {
        return format_entity<nodal_values>(at, k + 1, step.P[static_cast<std::size_t>(k)]);
    });
    write_formatted(out, nodal_end, std::int32_t{-1});
}

void write_element_velocities(TextStream& out, const Mesh& mesh, const Step& step) {
    write_formatted(out, element_tag, "EVAL");
    constexpr std::size_t length = entity_number.length(1) + 2 + element_values.length(2);
    out.rows().write_rows<length>(out, mesh.element_rows(), [&](std::int32_t e, char* at) {
        const auto k = static_cast<std::size_t>(e);
        return format_entity<element_values>(at, e + 1, step.VXE[k], step.VYE[k]);
    });
    write_formatted(out, element_end, std::int32_t{-1});
}

}  // namespace

void ATLPST(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t NSTEP) {
    write_header(out, NSTEP, step.TIME);
    write_nodal_heads(out, mesh, step);
    write_element_velocities(out, mesh, step);
}

}  // namespace korva
