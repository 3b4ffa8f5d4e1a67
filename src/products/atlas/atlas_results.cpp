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

void write_nodal_heads(TextStream& out, const Mesh& mesh, const Step& step) {
    write_formatted(out, nodal_tag, "GVAL");
    for (std::int32_t i = 1; i <= mesh.nodes(); ++i) {
        write_row<entity_number>(out, i);
        write_row<nodal_values>(out, step.P[static_cast<std::size_t>(i - 1)]);
    }
    write_formatted(out, nodal_end, std::int32_t{-1});
}

void write_element_velocities(TextStream& out, const Mesh& mesh, const Step& step) {
    write_formatted(out, element_tag, "EVAL");
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const auto k = static_cast<std::size_t>(e - 1);
        write_row<entity_number>(out, e);
        write_row<element_values>(out, step.VXE[k], step.VYE[k]);
    }
    write_formatted(out, element_end, std::int32_t{-1});
}

}  // namespace

void ATLPST(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t NSTEP) {
    write_header(out, NSTEP, step.TIME);
    write_nodal_heads(out, mesh, step);
    write_element_velocities(out, mesh, step);
}

}  // namespace korva
