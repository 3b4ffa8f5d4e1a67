// NEUSTEP: the worked examples, empty meshes, ties and signs in the
// statistics, the element speed, successive sets and hostile corner numbers.
#include <gtest/gtest.h>

#include <limits>

#include "products/neutral/neutral_case.h"

namespace korva::testing {
namespace {

// The characters of the last record of `records`, without its CR LF.
std::string last_record(const std::string& records) {
    // Text shorter than one CR LF holds no record; without this test the subtraction below would
    // wrap around.
    if (records.size() < 2) return {};
    const std::size_t end = records.size() - 2;
    // Searching back from just before the closing CR LF finds the end of the previous record. When
    // there is none, the text is a single record and is taken from its start.
    const std::size_t begin = records.rfind("\r\n", end - 1);
    return records.substr(begin == std::string::npos ? 0 : begin + 2, end - (begin == std::string::npos ? 0 : begin + 2));
}

// Total head is the stored head plus the node's Y: 10 + 2 = 12 at node 1 and 12 + 0.5 = 12.5 at
// node 2. The statistics record gives minimum, maximum and larger magnitude, and a later record
// names their nodes, 1 and 2.
TEST(NeutralOutputSet, SecondSetAtOneHourWithTotalHead) {
    NeutralCase c;
    c.nodes({{0.0, 10.0}, {1.0, 12.0}});
    c.heads({2.0, 0.5}, {});
    c.store().TIME = 3600.0;
    // One set counts as already written, so this step must number itself 2 and leave 2 in the
    // store.
    c.store().NSET = 1;
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    const std::string expected = crlf(
        "   -1\n"
        "   450\n"
        "           2\n"
        " T=  3.6000E+03\n"
        " 0,0,\n"
        "   3600.000    \n"
        " 1,\n"
        "   \n"
        "   -1\n"
        "   -1\n"
        "   451\n"
        "           2 ,10,1,\n"
        " Total Head\n"
        "   12.00000       12.50000       12.50000    \n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           2 ,6,7,\n"
        " 0,1,1,\n"
        "           1 ,   12.00000    \n"
        "           2 ,   12.50000    \n"
        "          -1 ,  0.0000000E+00\n");
    // Compares the output set heading and the first vector; the vectors after it are left to other
    // tests.
    EXPECT_EQ(file.substr(0, expected.size()), expected);
    EXPECT_EQ(c.store().NSET, 2);
}

// The speed at node 1 is the root of 3 * 3 + 4 * 4, which is 5. Node 2 has a count of zero and
// must get a speed of 0, not the result of a division by zero. The statistics are printed with
// float digits, the nodal values with double digits.
TEST(NeutralOutputSet, NodalSpeedOfThreeFourAndOfAnUnnamedNode) {
    NeutralCase c;
    c.nodes({{0.0, 0.0}, {1.0, 0.0}});
    c.elements({{1, 0, 0, 0, 1}});  // node 2 is named by no corner
    c.velocities({{3.0, 4.0}});
    c.store().NSET = 1;
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    // Ten records are the seven that head a vector, one for each of the two nodes, and the closing
    // -1 record.
    EXPECT_EQ(records_from(file, "           2 ,13,1,", 10),
              crlf("           2 ,13,1,\n"
                   " Velocity(Node)\n"
                   "  0.0000000E+00   5.000000       5.000000    \n"
                   " 14,15,0,0,0,0,0,0,0,0,\n"
                   " 0,0,0,0,0,0,0,0,0,0,\n"
                   "           2 ,           1 ,1,7,\n"
                   " 0,1,1,\n"
                   "           1 ,   5.00000000000000     \n"
                   "           2 ,  0.000000000000000E+000\n"
                   "          -1 ,  0.000000000000000E+000\n"));
    EXPECT_EQ(c.store().NCNT[1], 0);
}

// With nothing to scan, minimum and maximum are 0 and both point to entity 1, although no such
// node or element exists. All nine vectors are still written, each with seven heading records and
// its closing one, which makes 9 + 2 + 9 * 8 + 1 = 84 records in the file.
TEST(NeutralOutputSet, NoNodesAndNoElementsGiveStatisticsFromEntryOne) {
    NeutralCase c;
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    // Joined in before crlf is applied, so its plain line end is converted together with the rest.
    const std::string zero_floats = "  0.0000000E+00  0.0000000E+00  0.0000000E+00\n";
    const std::string expected = crlf(
        "   -1\n"
        "   450\n"
        "           1\n"
        " T=  0.0000E+00\n"
        " 0,0,\n"
        "  0.0000000E+00\n"
        " 1,\n"
        "   \n"
        "   -1\n"
        "   -1\n"
        "   451\n"
        "           1 ,10,1,\n"
        " Total Head\n" + zero_floats +
        " 0,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,6,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "           1 ,11,1,\n"
        " Pressure Head\n" + zero_floats +
        " 0,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,6,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "           1 ,12,1,\n"
        " Q\n" + zero_floats +
        " 0,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,6,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "           1 ,13,1,\n"
        " Velocity(Node)\n" + zero_floats +
        " 14,15,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.000000000000000E+000\n"
        "           1 ,14,1,\n"
        " X Velocity(Node)\n" + zero_floats +
        " 14,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.000000000000000E+000\n"
        "           1 ,15,1,\n"
        " Y Velocity(Node)\n" + zero_floats +
        " 0,0,16,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,7,\n"
        " 0,1,1,\n"
        "          -1 ,  0.000000000000000E+000\n"
        "           1 ,70010,1,\n"
        " Velocity\n" + zero_floats +
        " 70011,70012,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,8,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "           1 ,70011,1,\n"
        " X Velocity\n" + zero_floats +
        " 70011,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,8,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "           1 ,70012,1,\n"
        " Y Velocity\n" + zero_floats +
        " 70013,0,0,0,0,0,0,0,0,0,\n"
        " 0,0,0,0,0,0,0,0,0,0,\n"
        "           1 ,           1 ,1,8,\n"
        " 0,1,1,\n"
        "          -1 ,  0.0000000E+00\n"
        "   -1\n");
    EXPECT_EQ(file, expected);
}

// Four nodes in a row, three elements; element 1 is inactive.
TEST(NeutralOutputSet, ExtremesKeepTheLowestEntityAndTheLargerMagnitude) {
    NeutralCase c;
    c.nodes({{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}});
    c.elements({{1, 2, 2, 0, -1}, {2, 3, 3, 0, 1}, {3, 4, 4, 0, 1}});
    // Y is 0 at every node, so total and pressure head coincide here. For the heads the minimum -3
    // is shared by nodes 1 and 3, the maximum -1 by nodes 2 and 4, and the lower number of each
    // pair is kept.
    c.heads({-3.0, -1.0, -3.0, -1.0}, {0.5, 0.5, 0.5, 0.5});
    // One velocity per element. The -1 belongs to the inactive element, so it shows whether such
    // elements enter the averages and the extremes.
    c.velocities({{-1.0, 0.0}, {-5.0, 0.0}, {-5.0, 0.0}});
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    // The expected statistics of one vector, found by its first record.
    struct Statistics {
        const char* vector;
        // Third record: minimum, maximum and the larger of their magnitudes, so -5 and -1 give 5.
        const char* r3;
        // Sixth record: the entity of the minimum, then that of the maximum.
        const char* r6;
    };
    const Statistics cases[] = {
        // All negative, ties at both ends: nodes 1 and 3 share the minimum.
        {"           1 ,11,1,", "  -3.000000      -1.000000       3.000000    ", "           1 ,           2 ,6,7,"},
        // All equal: both at entity 1.
        {"           1 ,12,1,", "  0.5000000      0.5000000      0.5000000    ", "           1 ,           1 ,6,7,"},
        // Node VX: -1, (-1-5-5)/3, (-5-5-5)/3, -5 -> max at node 1, min -5 first at node 3.
        {"           1 ,14,1,", "  -5.000000      -1.000000       5.000000    ", "           3 ,           1 ,1,7,"},
        // The inactive element supplies the maximum; the minimum is tied at 2 and 3.
        {"           1 ,70011,1,", "  -5.000000      -1.000000       5.000000    ",
         "           2 ,           1 ,1,8,"},
        {"           1 ,70012,1,", "  0.0000000E+00  0.0000000E+00  0.0000000E+00",
         "           1 ,           1 ,1,8,"},
    };
    for (const Statistics& s : cases) {
        // records_from returns the vector up to and including the wanted record, and last_record
        // then takes that one off the end.
        EXPECT_EQ(last_record(records_from(file, s.vector, 3)), s.r3) << s.vector;
        EXPECT_EQ(last_record(records_from(file, s.vector, 6)), s.r6) << s.vector;
    }
    // Every element, inactive ones too, has its value record.
    EXPECT_EQ(records_from(file, "           1 ,70011,1,", 11),
              crlf("           1 ,70011,1,\n"
                   " X Velocity\n"
                   "  -5.000000      -1.000000       5.000000    \n"
                   " 70011,0,0,0,0,0,0,0,0,0,\n"
                   " 0,0,0,0,0,0,0,0,0,0,\n"
                   "           2 ,           1 ,1,8,\n"
                   " 0,1,1,\n"
                   "           1 ,  -1.000000    \n"
                   "           2 ,  -5.000000    \n"
                   "           3 ,  -5.000000    \n"
                   "          -1 ,  0.0000000E+00\n"));
}

TEST(NeutralOutputSet, ElementSpeedIsWrittenFromTheNarrowedComponents) {
    // The float components give 8.523424; the double speed narrows to 8.523423.
    NeutralCase c;
    c.nodes({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}});
    c.elements({{1, 2, 3, 3, 1}});
    // Picked so that the two ways of rounding differ in the last printed digit; for most values
    // both would give the same text and the test would prove nothing.
    c.velocities({{1.4167696, 8.4048506}});
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    // The statistics must show 8.523423, the speed computed in double and then narrowed, while the
    // value record of the same element shows 8.523424, computed from the narrowed components.
    EXPECT_EQ(records_from(file, "           1 ,70010,1,", 9),
              crlf("           1 ,70010,1,\n"
                   " Velocity\n"
                   "   8.523423       8.523423       8.523423    \n"
                   " 70011,70012,0,0,0,0,0,0,0,0,\n"
                   " 0,0,0,0,0,0,0,0,0,0,\n"
                   "           1 ,           1 ,1,8,\n"
                   " 0,1,1,\n"
                   "           1 ,   8.523424    \n"
                   "          -1 ,  0.0000000E+00\n"));
}

// The set number comes from a counter in the store that each step raises, and the time is read
// anew at each call.
TEST(NeutralOutputSet, SuccessiveStepsAreSetsOneAndTwo) {
    NeutralCase c;
    c.nodes({{0.0, 0.0}});
    c.store().TIME = 60.0;
    const std::string file = c.written([&](TextStream& out) {
        c.step(out);
        c.store().TIME = 120.0;
        c.step(out);
    });
    EXPECT_EQ(records_from(file, "   450", 3), crlf("   450\n           1\n T=  6.0000E+01\n"));
    // Cuts the text at the second set, because records_from returns the first match and would
    // otherwise find records of set 1.
    const std::string second = file.substr(file.find(crlf("   450\n           2\n")));
    EXPECT_EQ(records_from(second, "   450", 5), crlf("   450\n           2\n T=  1.2000E+02\n 0,0,\n   120.0000    \n"));
    for (const char* id : {",10,1,", ",11,1,", ",12,1,", ",13,1,", ",14,1,", ",15,1,", ",70010,1,", ",70011,1,",
                           ",70012,1,"}) {
        // Every vector of the second set must carry the number 2, and none may repeat the 1 of the
        // set before.
        EXPECT_NE(records_from(second, std::string("           2 ") + id, 1), "") << id;
        EXPECT_EQ(records_from(second, std::string("           1 ") + id, 1), "") << id;
    }
}

// The mesh has two nodes. Element 1 contributes through its first corner alone, as 3, -2 and the
// huge number name no node of it. Element 2 names node 2 twice, so that node has a count of 2 and
// an average of (4 + 4) / 2 = 4.
TEST(NeutralOutputSet, CornersAndCountsOutsideTheStoreArePassedOver) {
    NeutralCase c;
    c.nodes({{0.0, 0.0}, {1.0, 0.0}});
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    c.elements({{1, 3, -2, huge, 1}, {2, MAXNODE + 1, 0, 2, 1}});
    c.velocities({{2.0, 0.0}, {4.0, 0.0}});
    // The returned text is not needed; the checks look at the averages and counts the step leaves
    // in the store.
    c.written([&](TextStream& out) { c.step(out); });
    EXPECT_EQ(c.store().NCNT[0], 1);
    EXPECT_EQ(c.store().NCNT[1], 2);
    EXPECT_EQ(c.store().VX[0], 2.0);
    EXPECT_EQ(c.store().VX[1], 4.0);
    EXPECT_EQ(c.store().VY[0], 0.0);  // the entry just past VX
    EXPECT_EQ(c.store().NCNT[2], 0);  // a node number of the store, but not of the mesh

    // Counts above the capacity must be cut to it for nodes and elements alike, so that the loops
    // end inside the tables.
    c.store().NUMNP = huge;
    c.store().NUMEL = huge;
    const std::string file = c.written([&](TextStream& out) { c.step(out); });
    // Seven records head a vector and one closes it, apart from its values.
    const std::size_t per_vector = 7 + 1;
    // The 9 is the output set block, the 2 the opener and id of block 451, the last 1 its closer.
    // With 5000 values in each of nine vectors the sum is 9 + 2 + 72 + 45000 + 1 = 45084.
    EXPECT_EQ(record_count(file), 9 + 2 + 9 * per_vector + 9u * MAXNODE + 1);
}

}  // namespace
}  // namespace korva::testing
