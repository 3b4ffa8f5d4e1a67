// NEUOUT: block 450 (the output set) and block 451 (its nine output vectors:
// three nodal scalars, three nodal velocities, three element velocities).
#include "products/neutral/neutral_layouts.h"
#include "textio/record.h"
#include "textio/list_directed.h"
#include "products/neutral/neutral_blocks.h"
#include "products/neutral/neutral_vectors.h"

namespace korva::neutral {

namespace {


constexpr std::string_view no_components = "0,0,0,0,0,0,0,0,0,0,";
// The second number follows the kind of entity, 7 in both nodal texts and 8 in the element one;
// the first is 6 for the scalars and 1 for the velocities.
constexpr std::string_view nodal_scalar = ",6,7,";
constexpr std::string_view nodal_velocity = ",1,7,";
constexpr std::string_view element_velocity = ",1,8,";

constexpr VectorTexts total_head{",10,1,", "Total Head", no_components, nodal_scalar};
constexpr VectorTexts pressure_head{",11,1,", "Pressure Head", no_components, nodal_scalar};
constexpr VectorTexts second_result{",12,1,", "Q", no_components, nodal_scalar};
// The component list names 14 and 15, the numbers of the X and Y vectors defined next, so
// renumbering those means changing this text as well. element_speed refers to 70011 and 70012 in
// the same way.
constexpr VectorTexts node_speed{",13,1,", "Velocity(Node)", "14,15,0,0,0,0,0,0,0,0,", nodal_velocity};
constexpr VectorTexts node_vx{",14,1,", "X Velocity(Node)", "14,0,0,0,0,0,0,0,0,0,", nodal_velocity};
constexpr VectorTexts node_vy{",15,1,", "Y Velocity(Node)", "0,0,16,0,0,0,0,0,0,0,", nodal_velocity};
constexpr VectorTexts element_speed{",70010,1,", "Velocity", "70011,70012,0,0,0,0,0,0,0,0,", element_velocity};
constexpr VectorTexts element_vx{",70011,1,", "X Velocity", "70011,0,0,0,0,0,0,0,0,0,", element_velocity};
constexpr VectorTexts element_vy{",70012,1,", "Y Velocity", "70013,0,0,0,0,0,0,0,0,0,", element_velocity};

// Entity j (1-based) of a store array.
inline double at(const NodeArray<double>& a, std::int32_t j) { return a[static_cast<std::size_t>(j - 1)]; }

void write_output_set(TextStream& out, std::int32_t NSET, double TIME) {
    open_block(out, 450);
    write_list(out, NSET);
    // The time appears twice, both times narrowed to a float: here in the title with five
    // significant digits, 3600 giving " T=  3.6000E+03", and below as a list-directed value of its
    // own.
    write_record<set_title>(out, narrow(TIME));
    write_text_record(out, "0,0,");
    write_list(out, narrow(TIME));
    write_text_record(out, "1,");
    write_text_record(out, "  ");
    close_block(out);
}

// A nodal scalar: statistics on the doubles, values written as floats.
template <class ValueOf>
void write_nodal_scalar(TextStream& out, RowSplitter& rows, std::int32_t NSET, const VectorTexts& texts, std::int32_t nodes,
                        ValueOf value_of) {
    // value_of runs twice for each node, once here for the statistics and once for the rows, so it
    // must return the same value both times. Only the rows are narrowed, which means an extreme
    // can differ from its row in the last digits.
    const Extremes x = find_extremes(nodes, value_of);
    write_vector(out, rows, NSET, texts, x, x.abs_max(), nodes, [&](std::int32_t i) { return narrow(value_of(i)); });
}

void write_nodal_velocities(TextStream& out, RowSplitter& rows, std::int32_t NSET, const NodalFields& nodal, std::int32_t nodes) {
    const auto vx = [&](std::int32_t i) { return at(nodal.VX, i); };
    const auto vy = [&](std::int32_t i) { return at(nodal.VY, i); };
    const auto v = [&](std::int32_t i) { return at(nodal.V, i); };
    const Extremes s = find_extremes(nodes, v);
    // The speed passes its plain maximum where the other vectors pass abs_max(). The three nodal
    // velocity vectors hand their values over as doubles, unlike the scalars and the element
    // velocities, which are narrowed first.
    write_vector(out, rows, NSET, node_speed, s, s.max, nodes, v);
    const Extremes x = find_extremes(nodes, vx);
    write_vector(out, rows, NSET, node_vx, x, x.abs_max(), nodes, vx);
    const Extremes y = find_extremes(nodes, vy);
    write_vector(out, rows, NSET, node_vy, y, y.abs_max(), nodes, vy);
}

void write_element_velocities(TextStream& out, RowSplitter& rows, std::int32_t NSET, const NodeArray<double>& VXE,
                              const NodeArray<double>& VYE, std::int32_t elements) {
    const auto vx = [&](std::int32_t e) { return at(VXE, e); };
    const auto vy = [&](std::int32_t e) { return at(VYE, e); };
    const auto element_speed_of = [&](std::int32_t e) { return speed(vx(e), vy(e)); };
    // The written speed comes from the components as the file shows them.
    const auto shown_speed = [&](std::int32_t e) { return narrow(speed(narrow(vx(e)), narrow(vy(e)))); };
    // The extremes use the unrounded components while the rows use shown_speed, so the two may
    // differ slightly. For components 3 and 4, which a float holds exactly, both come from the
    // same numbers.
    const Extremes s = find_extremes(elements, element_speed_of);
    write_vector(out, rows, NSET, element_speed, s, s.abs_max(), elements, shown_speed);
    const Extremes x = find_extremes(elements, vx);
    write_vector(out, rows, NSET, element_vx, x, x.abs_max(), elements, [&](std::int32_t e) { return narrow(vx(e)); });
    const Extremes y = find_extremes(elements, vy);
    write_vector(out, rows, NSET, element_vy, y, y.abs_max(), elements, [&](std::int32_t e) { return narrow(vy(e)); });
}

}  // namespace

void NEUOUT(TextStream& out, const Mesh& mesh, const Step& step, const NodalFields& nodal, std::int32_t& NSET,
            RowSplitter& rows) {
    // NSET belongs to the caller and is raised before anything is written, so blocks 450 and 451
    // carry the same new number and the next call continues from it.
    NSET = NSET + 1;
    write_output_set(out, NSET, step.TIME);

    open_block(out, 451);
    // Step holds no counts of its own, so the mesh sets how far each array is read: nodes for the
    // nodal vectors, element rows for VXE and VYE.
    const std::int32_t nodes = mesh.nodes();
    const auto& P = step.P;
    // Head comes from `nodal`, while pressure head and Q come straight from `step`. Nothing here
    // checks that they belong together, so the caller must pass nodal fields made from this same
    // step.
    write_nodal_scalar(out, rows, NSET, total_head, nodes, [&](std::int32_t i) { return at(nodal.H, i); });
    write_nodal_scalar(out, rows, NSET, pressure_head, nodes, [&](std::int32_t i) { return at(P, i); });
    write_nodal_scalar(out, rows, NSET, second_result, nodes, [&](std::int32_t i) { return at(step.Q, i); });
    write_nodal_velocities(out, rows, NSET, nodal, nodes);
    write_element_velocities(out, rows, NSET, step.VXE, step.VYE, mesh.element_rows());
    close_block(out);
}

}  // namespace korva::neutral
