// NEUMODEL and NEUGROUP: property sets, element shapes, inactive elements,
// float coordinates, empty models and the refused material number.
#include <gtest/gtest.h>

#include <limits>

#include "base/failure.h"
#include "products/neutral/neutral_case.h"
#include "products/neutral/neutral_expected.h"

namespace korva::testing {
namespace {

// Corners of the unit square as nodes 1 to 4, in turn around it; the corner numbers in the element
// tables below refer to this order.
const std::vector<std::pair<double, double>> four_nodes{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};

// One element table and the number of property sets block 402 must then hold.
struct PropertyCase {
    const char* name;
    // Each entry is four corner numbers followed by the material.
    std::vector<Corners> elements;
    // Must stay below 10, because property_block pads the set number as a single digit.
    int property_sets;
};

// The sets are numbered without gaps up to the largest material, used or not: materials 2 and 7
// give sets 1 to 7. With no material above zero there is still one set.
TEST(NeutralModel, PropertySetsRunFromOneToTheLargestMaterial) {
    const PropertyCase cases[] = {
        {"no positive material", {{1, 2, 3, 4, 0}, {1, 3, 4, 4, -1}}, 1},
        {"all material 1", {{1, 2, 3, 4, 1}, {1, 3, 4, 4, 1}}, 1},
        {"only 2 and 7, the largest inactive-free", {{1, 2, 3, 4, 2}, {1, 3, 4, 4, 7}, {1, 2, 3, 3, 0}}, 7},
        {"largest on an element whatever its place", {{1, 2, 3, 4, 3}, {1, 3, 4, 4, -9}, {1, 2, 3, 3, 1}}, 3},
    };
    for (const PropertyCase& pc : cases) {
        // A new case for each row starts from a fresh store, so no elements remain from the row
        // before.
        NeutralCase c;
        c.nodes(four_nodes);
        c.elements(pc.elements);
        const std::string file = c.written([&](TextStream& out) { c.model(out); });
        EXPECT_EQ(block(file, 402), property_block(pc.property_sets)) << pc.name;
        // The two constant blocks must open the file whatever the materials are; comparing a
        // prefix of their joint length checks both their text and their order.
        EXPECT_EQ(file.substr(0, header_block.size() + material_block.size()), header_block + material_block)
            << pc.name;
    }
}

// A fourth corner that is 0 or repeats the third makes a triangle, written with shape number 2 and
// a fourth node of 0; the others are quads with 4. Materials 0 and -1 appear unchanged in block
// 404, but those elements are missing from the group.
TEST(NeutralModel, TrianglesEitherWayQuadsAndInactiveElements) {
    NeutralCase c;
    c.nodes(four_nodes);
    c.elements({{1, 2, 3, 3, 1}, {1, 3, 4, 0, 2}, {1, 2, 3, 4, -1}, {4, 3, 2, 1, 0}});
    const std::string file = c.written([&](TextStream& out) {
        c.model(out);
        c.group(out);
    });
    // Each element takes seven records: its own two, then the five of element_tail.
    const std::string expected =
        crlf("   -1\n"
             "   404\n"
             "           1 ,124,           1 ,19,           2 ,1,0,0,\n"
             "      1,      2,      3,      0,      0,      0,      0,      0,      0,      0,\n") +
        element_tail +
        crlf("           2 ,124,           2 ,19,           2 ,1,0,0,\n"
             "      1,      3,      4,      0,      0,      0,      0,      0,      0,      0,\n") +
        element_tail +
        crlf("           3 ,124,          -1 ,19,           4 ,1,0,0,\n"
             "      1,      2,      3,      4,      0,      0,      0,      0,      0,      0,\n") +
        element_tail +
        crlf("           4 ,124,           0 ,19,           4 ,1,0,0,\n"
             "      4,      3,      2,      1,      0,      0,      0,      0,      0,      0,\n") +
        element_tail + crlf("   -1\n");
    EXPECT_EQ(block(file, 404), expected);
    // Elements 3 and 4 have materials -1 and 0, so the group ends after member 2.
    EXPECT_EQ(block(file, 408), group_head + crlf("           1 ,0,1,1,\n           2 ,0,1,1,\n") + group_tail);
}

// An element belongs to the group when its material is above zero. Members keep their position in
// the mesh, so materials 1, 1, 0, 2, 3 list 1, 2, 4 and 5 and leave a gap at 3.
TEST(NeutralModel, GroupListsOnlyActiveElements) {
    struct GroupCase {
        std::vector<std::int32_t> materials;
        std::string members;
    };
    const GroupCase cases[] = {
        {{1, 1, 0, 2, 3}, crlf("           1 ,0,1,1,\n"
                               "           2 ,0,1,1,\n"
                               "           4 ,0,1,1,\n"
                               "           5 ,0,1,1,\n")},
        {{0, -1, 0}, ""},
    };
    for (const GroupCase& gc : cases) {
        NeutralCase c;
        c.nodes(four_nodes);
        std::vector<Corners> elements;
        // The corners are the same throughout, so membership can depend on the material alone.
        for (std::int32_t mat : gc.materials) elements.push_back({1, 2, 3, 4, mat});
        c.elements(elements);
        // The group is written without the model before it, so the file is block 408 and nothing
        // else and can be compared whole.
        const std::string file = c.written([&](TextStream& out) { c.group(out); });
        EXPECT_EQ(file, group_head + gc.members + group_tail);
    }
}

TEST(NeutralModel, CoordinatesShowTheDigitsOfTheNearestFloat) {
    NeutralCase c;
    c.nodes({{1.0000005, -2.5}, {123456.0, 0.001}});
    const std::string file = c.written([&](TextStream& out) { c.model(out); });
    EXPECT_EQ(block(file, 403),
              crlf("   -1\n"
                   "   403\n"
                   "      1,0,0,1,46,0,0,0,0,0,0, 1.000000E+00,-2.500000E+00, 0.000000E+00\n"
                   "      2,0,0,1,46,0,0,0,0,0,0, 1.234560E+05, 1.000000E-03, 0.000000E+00\n"
                   "   -1\n"));
}

// The case is left as constructed, with no nodes or elements. Blocks 403 and 404 shrink to opener,
// id and closer, property set 1 is still written, and the group is its head followed directly by
// its tail.
TEST(NeutralModel, EmptyModelHasEmptyNodeAndElementBlocks) {
    NeutralCase c;
    const std::string file = c.written([&](TextStream& out) {
        c.model(out);
        c.group(out);
    });
    EXPECT_EQ(file, header_block + material_block + property_block(1) +
                        crlf("   -1\n   403\n   -1\n"
                             "   -1\n   404\n   -1\n") +
                        group_head + group_tail);
}

// The counts are raised after the tables are filled, so the slots past node 4 and element 1 hold
// what the fresh store gave them.
TEST(NeutralModel, CountsBeyondTheStoreAreCutToItsCapacity) {
    NeutralCase c;
    c.nodes(four_nodes);
    c.elements({{1, 2, 3, 4, 1}});
    c.store().NUMNP = std::numeric_limits<std::int32_t>::max();
    c.store().NUMEL = std::numeric_limits<std::int32_t>::max();
    const std::string file = c.written([&](TextStream& out) {
        c.model(out);
        c.group(out);
    });
    // Opener, id and closer are the 3; a node adds one record and an element seven. With a
    // capacity of 5000 that is 5003 and 35003 records.
    EXPECT_EQ(record_count(block(file, 403)), 3u + MAXNODE);
    EXPECT_EQ(record_count(block(file, 404)), 3u + 7u * MAXNODE);
    EXPECT_EQ(block(file, 408), group_head + crlf("           1 ,0,1,1,\n") + group_tail);  // the rest hold MAT 0
}

// 100000 needs six digits. It stands on the second element, behind a valid one, so an empty file
// shows that the whole table is checked before the header block is written.
TEST(NeutralModel, MaterialAboveFiveDigitsIsRefusedBeforeAnyRecord) {
    NeutralCase c;
    c.nodes(four_nodes);
    c.elements({{1, 2, 3, 4, 1}, {1, 2, 3, 4, 100000}});
    std::string message;
    // The failure is caught inside the callback, so written can still close the stream and read
    // the file back.
    const std::string file = c.written([&](TextStream& out) {
        try {
            c.model(out);
        } catch (const Failure& f) {
            message = f.what();
        }
    });
    EXPECT_EQ(file, "");
    // The message must give both the reason and the offending number.
    EXPECT_NE(message.find("material number too large for the neutral file"), std::string::npos) << message;
    EXPECT_NE(message.find("100000"), std::string::npos) << message;
}

}  // namespace
}  // namespace korva::testing
