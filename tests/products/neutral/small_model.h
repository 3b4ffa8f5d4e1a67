// A small model with one step, and its neutral-file blocks derived by hand:
// used by the writer tests and by the end-to-end runs.
#pragma once

#include <string>

#include "result_file.h"
#include "support/run_program.h"
#include "products/neutral/neutral_expected.h"

namespace korva::testing {

// Five nodes; a quad, a triangle with its third corner repeated and an
// inactive triangle with an empty fourth slot.
//
// Averaged nodal velocities (element velocities (1,0), (3,2), (2,-4)):
//   node 1: e1                      -> (1, 0)
//   node 2: e1, e2                  -> (2, 1)
//   node 3: e1, e2 twice, e3        -> (9/4, 0/4) = (2.25, 0)
//   node 4: e1, e3                  -> (1.5, -2)
//   node 5: e2, e3                  -> (2.5, -1)
// Speeds 1, sqrt 5, 2.25, 2.5, sqrt 7.25; element speeds 1, sqrt 13, sqrt 20.
inline fixture::Model small_model() {
    fixture::Model m;
    m.title = "SMALL NEUTRAL MODEL";
    // A node's number is its place in this list, counted from 1. The second coordinate is also the
    // elevation that turns pressure head into total head.
    m.coords = {{0.0, 0.0}, {2.5, 0.0}, {2.5, 1.25}, {0.0, 1.25}, {5.0, 0.5}};
    // Four corner nodes, then the material. The two triangles show both ways to store one: third
    // corner repeated, or 0 in the fourth slot. Material 0 makes the last one inactive, yet it
    // keeps its rows in element_block and its share in the nodal velocity averages.
    m.elements = {{1, 2, 3, 4, 1}, {2, 5, 3, 3, 2}, {4, 3, 5, 0, 0}};
    return m;
}

// Only the step number varies; time and values are the same for every istep, so small_output_set()
// fits any step once its set number is filled in.
inline fixture::Step small_step(std::int32_t istep) {
    fixture::Step s;
    s.istep = istep;
    s.time = 3600.0;
    // The second value is the pressure head, the third Q. Total head is pressure head plus y: node
    // 4 gives 1.0 + 1.25 = 2.25, which moves the maximum from node 1, highest in pressure head, to
    // node 4.
    s.nodes = {{0, 2.0, 0.0}, {0, 1.5, 0.125}, {0, 0.5, -0.001}, {0, 1.0, 0.0}, {0, 0.25, 0.0}};
    // One pair per element, the inactive one included. The negative y makes the largest magnitude
    // differ from the maximum: 4 against 2 over the elements.
    s.velocity = {{1.0, 0.0}, {3.0, 2.0}, {2.0, -4.0}};
    return s;
}

// Follows the coords of small_model() row by row, with a third coordinate of 0. crlf() turns the
// plain newlines into CR LF.
inline const std::string node_block = crlf(
    "   -1\n"
    "   403\n"
    "      1,0,0,1,46,0,0,0,0,0,0, 0.000000E+00, 0.000000E+00, 0.000000E+00\n"
    "      2,0,0,1,46,0,0,0,0,0,0, 2.500000E+00, 0.000000E+00, 0.000000E+00\n"
    "      3,0,0,1,46,0,0,0,0,0,0, 2.500000E+00, 1.250000E+00, 0.000000E+00\n"
    "      4,0,0,1,46,0,0,0,0,0,0, 0.000000E+00, 1.250000E+00, 0.000000E+00\n"
    "      5,0,0,1,46,0,0,0,0,0,0, 5.000000E+00, 5.000000E-01, 0.000000E+00\n"
    "   -1\n");

// An element's first row holds its number, its material and 4 for the quad or 2 for a triangle.
// Both triangle forms come out alike: 2, 5, 3, 3 loses its repeated corner and becomes 2, 5, 3, 0.
// element_tail is joined outside crlf(), so it has to bring its own line endings.
inline const std::string element_block =
    crlf("   -1\n"
         "   404\n"
         "           1 ,124,           1 ,19,           4 ,1,0,0,\n"
         "      1,      2,      3,      4,      0,      0,      0,      0,      0,      0,\n") +
    element_tail +
    crlf("           2 ,124,           2 ,19,           2 ,1,0,0,\n"
         "      2,      5,      3,      0,      0,      0,      0,      0,      0,      0,\n") +
    element_tail +
    crlf("           3 ,124,           0 ,19,           2 ,1,0,0,\n"
         "      4,      3,      5,      0,      0,      0,      0,      0,      0,      0,\n") +
    element_tail + crlf("   -1\n");

// Two rows for three elements: the one with material 0 adds none here, although element_block
// lists it.
inline const std::string group_block = group_head +
                                crlf("           1 ,0,1,1,\n"
                                     "           2 ,0,1,1,\n") +
                                group_tail;

// Output set of small_step; `set` is the set number in I12.
inline std::string small_output_set(const std::string& set) {
    // set is pasted in unchanged, so the caller pads it: eleven blanks and a 1 for set 1. Under
    // each quantity's name stand minimum, maximum and largest magnitude, and three lines further
    // down the nodes or elements where the first two occur. For Y Velocity(Node) that is -2, 1 and
    // 2, at nodes 4 and 2. Nodal velocities are listed with 15 digits, their extremes with 7.
    return crlf(
    "   -1\n"
    "   450\n"
    + set + "\n"
    " T=  3.6000E+03\n"
    " 0,0,\n"
    "   3600.000    \n"
    " 1,\n"
    "   \n"
    "   -1\n"
    "   -1\n"
    "   451\n"
    // Total head 2.0, 1.5, 1.75, 2.25, 0.75
    + set + " ,10,1,\n"
    " Total Head\n"
    "  0.7500000       2.250000       2.250000    \n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           5 ,           4 ,6,7,\n"
    " 0,1,1,\n"
    "           1 ,   2.000000    \n"
    "           2 ,   1.500000    \n"
    "           3 ,   1.750000    \n"
    "           4 ,   2.250000    \n"
    "           5 ,  0.7500000    \n"
    "          -1 ,  0.0000000E+00\n"
    + set + " ,11,1,\n"
    " Pressure Head\n"
    "  0.2500000       2.000000       2.000000    \n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           5 ,           1 ,6,7,\n"
    " 0,1,1,\n"
    "           1 ,   2.000000    \n"
    "           2 ,   1.500000    \n"
    "           3 ,  0.5000000    \n"
    "           4 ,   1.000000    \n"
    "           5 ,  0.2500000    \n"
    "          -1 ,  0.0000000E+00\n"
    + set + " ,12,1,\n"
    " Q\n"
    " -1.0000000E-03  0.1250000      0.1250000    \n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           3 ,           2 ,6,7,\n"
    " 0,1,1,\n"
    "           1 ,  0.0000000E+00\n"
    "           2 ,  0.1250000    \n"
    "           3 , -1.0000000E-03\n"
    "           4 ,  0.0000000E+00\n"
    "           5 ,  0.0000000E+00\n"
    "          -1 ,  0.0000000E+00\n"
    + set + " ,13,1,\n"
    " Velocity(Node)\n"
    "   1.000000       2.692582       2.692582    \n"
    " 14,15,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           1 ,           5 ,1,7,\n"
    " 0,1,1,\n"
    "           1 ,   1.00000000000000     \n"
    "           2 ,   2.23606797749979     \n"
    "           3 ,   2.25000000000000     \n"
    "           4 ,   2.50000000000000     \n"
    "           5 ,   2.69258240356725     \n"
    "          -1 ,  0.000000000000000E+000\n"
    + set + " ,14,1,\n"
    " X Velocity(Node)\n"
    "   1.000000       2.500000       2.500000    \n"
    " 14,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           1 ,           5 ,1,7,\n"
    " 0,1,1,\n"
    "           1 ,   1.00000000000000     \n"
    "           2 ,   2.00000000000000     \n"
    "           3 ,   2.25000000000000     \n"
    "           4 ,   1.50000000000000     \n"
    "           5 ,   2.50000000000000     \n"
    "          -1 ,  0.000000000000000E+000\n"
    + set + " ,15,1,\n"
    " Y Velocity(Node)\n"
    "  -2.000000       1.000000       2.000000    \n"
    " 0,0,16,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           4 ,           2 ,1,7,\n"
    " 0,1,1,\n"
    "           1 ,  0.000000000000000E+000\n"
    "           2 ,   1.00000000000000     \n"
    "           3 ,  0.000000000000000E+000\n"
    "           4 ,  -2.00000000000000     \n"
    "           5 ,  -1.00000000000000     \n"
    "          -1 ,  0.000000000000000E+000\n"
    + set + " ,70010,1,\n"
    " Velocity\n"
    "   1.000000       4.472136       4.472136    \n"
    " 70011,70012,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           1 ,           3 ,1,8,\n"
    " 0,1,1,\n"
    "           1 ,   1.000000    \n"
    "           2 ,   3.605551    \n"
    "           3 ,   4.472136    \n"
    "          -1 ,  0.0000000E+00\n"
    + set + " ,70011,1,\n"
    " X Velocity\n"
    "   1.000000       3.000000       3.000000    \n"
    " 70011,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           1 ,           2 ,1,8,\n"
    " 0,1,1,\n"
    "           1 ,   1.000000    \n"
    "           2 ,   3.000000    \n"
    "           3 ,   2.000000    \n"
    "          -1 ,  0.0000000E+00\n"
    + set + " ,70012,1,\n"
    " Y Velocity\n"
    "  -4.000000       2.000000       4.000000    \n"
    " 70013,0,0,0,0,0,0,0,0,0,\n"
    " 0,0,0,0,0,0,0,0,0,0,\n"
    "           3 ,           2 ,1,8,\n"
    " 0,1,1,\n"
    "           1 ,  0.0000000E+00\n"
    "           2 ,   2.000000    \n"
    "           3 ,  -4.000000    \n"
    "          -1 ,  0.0000000E+00\n"
    "   -1\n");
}


// The whole file for conversions of the small model.
inline std::string small_model_blocks() {
    // The model alone, without any output set; the text of a step comes from small_output_set().
    // The 2 matches the highest material number in small_model().
    return header_block + material_block + property_block(2) + node_block + element_block + group_block;
}

}  // namespace korva::testing
