// Damaged result files, hostile meshes and failing outputs, run through the
// real converter: every fault ends in one report line "korvaconv: ..." and
// status 2 (or is no fault at all and ends normally with status 0), and what
// was converted before the fault stays on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/tiny_model.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using fixture::Model;
using fixture::Step;

constexpr const char* kNormalEnd = "NORMAL TERMINATION";

Model tiny_model() { return testing::tiny_model("CUT TEST"); }
using testing::tiny_step;

std::string tiny_file(int steps) {
    std::vector<Step> list;
    for (int k = 1; k <= steps; ++k) list.push_back(tiny_step(k));
    return fixture::encode(tiny_model(), list);
}

const std::string kTitle = "CUT TEST" + std::string(72, ' ');

// Restart data (head style 0) of tiny_step(k), k = 1 or 2.
const std::string kRestart[] = {
    crlf("  LA,TIME            1   60.0000000000000     \n"
         "    1,    0,  0.0000E+00,  0.0000E+00,  1.0000E+00,  5.0000E-01\n"
         "    2,    0,  1.0000E+00,  0.0000E+00,  2.0000E+00,  5.0000E-01\n"
         "    3,    0,  0.0000E+00,  1.0000E+00,  3.0000E+00,  5.0000E-01\n"),
    crlf("  LA,TIME            2   120.000000000000     \n"
         "    1,    0,  0.0000E+00,  0.0000E+00,  2.0000E+00,  1.0000E+00\n"
         "    2,    0,  1.0000E+00,  0.0000E+00,  4.0000E+00,  1.0000E+00\n"
         "    3,    0,  0.0000E+00,  1.0000E+00,  6.0000E+00,  1.0000E+00\n"),
};

std::string restart_groups(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += kRestart[k];
    return text;
}

// Tecplot group of tiny_step(k), k = 1 or 2: every node gets the triangle's
// velocity, speed k*sqrt(1.25).
const std::string kTecplotHeadTail = " " + kTitle +
                                     "\"\n"
                                     "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
                                     "ZONE N=     3, E=     1, F=FEPOINT\n";
const std::string kTecplot[] = {
    crlf("TITTLE = \"TIME=  6.0000E+01" + kTecplotHeadTail +
         "  0.0000E+00,  0.0000E+00,  1.0000E+00,  1.0000E+00,  1.0000E+00,  5.0000E-01,  1.1180E+00\n"
         "  1.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  1.0000E+00,  5.0000E-01,  1.1180E+00\n"
         "  0.0000E+00,  1.0000E+00,  3.0000E+00,  4.0000E+00,  1.0000E+00,  5.0000E-01,  1.1180E+00\n"
         "    1,    2,    3,    3\n"),
    crlf("TITTLE = \"TIME=  1.2000E+02" + kTecplotHeadTail +
         "  0.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  2.0000E+00,  1.0000E+00,  2.2361E+00\n"
         "  1.0000E+00,  0.0000E+00,  4.0000E+00,  4.0000E+00,  2.0000E+00,  1.0000E+00,  2.2361E+00\n"
         "  0.0000E+00,  1.0000E+00,  6.0000E+00,  7.0000E+00,  2.0000E+00,  1.0000E+00,  2.2361E+00\n"
         "    1,    2,    3,    3\n"),
};

const std::string kAtlasMesh = crlf(
    "TITLE\n"
    "FEM ANALISYS\n"
    "STITLE\n" +
    kTitle +
    "\n"
    "GRID    (I6,3E12.0)\n"
    "     10.000000E+000.000000E+000.000000E+00\n"
    "     20.100000E+010.000000E+000.000000E+00\n"
    "     30.000000E+000.100000E+010.000000E+00\n"
    "-1\n"
    "CONC          (8I6)\n"
    "     1   203     1     1     2     3     1\n"
    "-1\n");

const std::string kAtlasStep1 = crlf(
    "VERSION\n"
    "950400\n"
    "PSIZ\n"
    "       0         1         3         0         0         0         0         0\n"
    "       0         0         0         0         0         0         0         0\n"
    "STEP\n"
    "       1         1           60.\n"
    "GVAL\n"
    "       1\n"
    "0.100000E+01\n"
    "       2\n"
    "0.200000E+01\n"
    "       3\n"
    "0.300000E+01\n"
    "-1\n"
    "EVAL\n"
    "       1\n"
    "0.100000E+01 0.500000E+00\n"
    "-1\n");

std::string answers(int type, const std::string& isel, const std::string& result = "r.res") {
    std::string a = "0\n1\n" + result + "\n0\n" + std::to_string(type) + "\n";
    if (type == 1) a += "0\n";
    if (type != 3) a += "out\n";
    return a + isel + "\n";
}

// One report line, status 2, no normal end.
void expect_report(const RunResult& r, const std::string& line) {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, line + "\n");
    EXPECT_EQ(r.out.find(kNormalEnd), std::string::npos);
}

void expect_report_starting(const RunResult& r, const std::string& start) {
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.out.find(kNormalEnd), std::string::npos);
}

void expect_normal_end(const RunResult& r) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(kNormalEnd), std::string::npos);
}

// ---- A result file cut at every byte ---------------------------------------

// The records of tiny_file(2) in file order, with their payload sizes.
struct Record {
    int group;  // 0: mesh
    int index;  // 1-based within the mesh part or the group
    const char* what;
    int payload;
};
const Record kRecords[] = {
    {0, 1, "title", 80},        {0, 2, "node count", 4},      {0, 3, "node coordinates", 48},
    {0, 4, "element count", 4}, {0, 5, "elements", 36},       {1, 1, "step header", 12},
    {1, 2, "nodal results", 60}, {1, 3, "element velocities", 16}, {2, 1, "step header", 12},
    {2, 2, "nodal results", 60}, {2, 3, "element velocities", 16},
};

struct Outcome {
    std::string report;  // empty: normal end
    int groups = 0;      // complete groups before the end
};

// What the end-of-file rules make of the file cut after `cut` bytes: walking
// the records, fewer than 4 bytes left at a step header is the normal end,
// fewer than 4 at any other record "end-of-file during read", a record
// shorter than its length word promises "error during read".
Outcome outcome_of_cut(int cut) {
    int start = 0;
    for (const Record& r : kRecords) {
        const std::string where =
            (r.group == 0 ? "mesh record " + std::to_string(r.index)
                          : "record " + std::to_string(r.index) + " of step group " + std::to_string(r.group)) +
            " (" + r.what + "), byte offset " + std::to_string(start) + ")";
        const int complete_groups = r.group == 0 ? 0 : r.group - 1;
        if (cut - start < 4) {
            if (r.group != 0 && r.index == 1) return {"", complete_groups};
            return {"korvaconv: end-of-file during read: r.res (" + where, complete_groups};
        }
        if (cut < start + r.payload + 8) return {"korvaconv: error during read: r.res (" + where, complete_groups};
        start += r.payload + 8;
    }
    return {"", 2};
}

TEST(Faults, ResultFileCutAtEveryByte) {
    const std::string whole = tiny_file(2);
    ASSERT_EQ(whole.size(), 436u);
    ScratchDir dir;
    for (int cut = 0; cut <= static_cast<int>(whole.size()); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::filesystem::remove(dir.path() / "out");
        dir.write("r.res", whole.substr(0, static_cast<std::size_t>(cut)));
        const RunResult r = dir.run(answers(1, "-1"));
        const Outcome expected = outcome_of_cut(cut);
        if (expected.report.empty()) {
            expect_normal_end(r);
        } else {
            expect_report(r, expected.report);
        }
        // The output is opened after the mesh is read; every group read
        // whole before the end was converted.
        const bool mesh_read = cut >= 212;
        ASSERT_EQ(dir.exists("out"), mesh_read);
        if (mesh_read) {
            EXPECT_EQ(dir.read("out"), restart_groups(expected.groups));
        }
    }
}

TEST(Faults, FailureInTheThirdGroupLeavesTheFirstTwoInTheTecplotFile) {
    ScratchDir dir;
    // Group 3 starts at 436, its nodal record at 456; cut 30 bytes into it.
    dir.write("r.res", tiny_file(3).substr(0, 456 + 30));
    expect_report(dir.run(answers(2, "-1")),
                  "korvaconv: error during read: r.res (record 2 of step group 3 (nodal results), byte offset 456)");
    EXPECT_EQ(dir.read("out"), kTecplot[0] + kTecplot[1]);
}

TEST(Faults, MeshOnlyProductsAreCompleteBeforeAGroupFails) {
    ScratchDir dir;
    // Cut inside the length word of group 2's velocity record.
    dir.write("r.res", tiny_file(2).substr(0, 412 + 2));
    expect_report(dir.run(answers(3, "-1")),
                  "korvaconv: end-of-file during read: r.res (record 3 of step group 2 (element velocities), byte "
                  "offset 412)");
    EXPECT_EQ(dir.read("atlas.msh"), kAtlasMesh);
    EXPECT_EQ(dir.read("atlas.pst"), kAtlasStep1);
}

TEST(Faults, OldOutputIsKeptUntilTheFirstRecordAndCutThen) {
    const std::string old_text(2000, 'o');
    const std::string whole = tiny_file(2);
    ScratchDir dir;
    // A failure in group 1: nothing written, the old file is untouched.
    dir.write("out", old_text);
    dir.write("r.res", whole.substr(0, 240));
    expect_report_starting(dir.run(answers(1, "-1")), "korvaconv: error during read: r.res (record 2 of step group 1");
    EXPECT_EQ(dir.read("out"), old_text);
    // A failure in group 2: the file holds group 1 and nothing of the old text.
    dir.write("r.res", whole.substr(0, 330));
    expect_report_starting(dir.run(answers(1, "-1")), "korvaconv: error during read: r.res (record 1 of step group 2");
    EXPECT_EQ(dir.read("out"), kRestart[0]);
}

// ---- Stray bytes and hostile length words ----------------------------------

TEST(Faults, OneToThreeStrayBytesAfterTheLastGroupEndNormally) {
    for (const std::string& stray : {std::string(1, '\0'), std::string("\xFF\xFF"), std::string("abc")}) {
        SCOPED_TRACE(stray.size());
        ScratchDir dir;
        dir.write("r.res", tiny_file(2) + stray);
        const RunResult every = dir.run(answers(1, "-1"));
        expect_normal_end(every);
        EXPECT_EQ(dir.read("out"), restart_groups(2));
        // No group is followed by the end of the file: the final step is none.
        const RunResult final_step = dir.run(answers(1, "0"));
        expect_normal_end(final_step);
        EXPECT_EQ(dir.read("out"), restart_groups(2));  // received no record: kept
        std::filesystem::remove(dir.path() / "out");
        expect_normal_end(dir.run(answers(1, "0")));
        EXPECT_EQ(dir.read("out"), "");
    }
}

TEST(Faults, FourOrMoreStrayBytesAreARecordCutShort) {
    for (const std::string& stray : {std::string("abcd"), std::string("\x01\x00\x00\x00\x07", 5)}) {
        ScratchDir dir;
        dir.write("r.res", tiny_file(2) + stray);
        expect_report(dir.run(answers(1, "-1")),
                      "korvaconv: error during read: r.res (record 1 of step group 3 (step header), byte offset 436)");
        EXPECT_EQ(dir.read("out"), restart_groups(2));
    }
}

// The leading length word of each record of group 2 replaced.
TEST(Faults, HostileLengthWordsInTheSecondGroup) {
    struct Case {
        int offset;
        const char* where;
        std::int32_t length;
        const char* failure;
    };
    const char* cut = "error during read";
    const char* short_payload = "input statement requires too much data";
    const Case cases[] = {
        {324, "record 1 of step group 2 (step header)", -1, cut},
        {324, "record 1 of step group 2 (step header)", 0, short_payload},
        {324, "record 1 of step group 2 (step header)", 2147483647, cut},
        {344, "record 2 of step group 2 (nodal results)", -1, cut},
        {344, "record 2 of step group 2 (nodal results)", 0, short_payload},
        {344, "record 2 of step group 2 (nodal results)", 2147483647, cut},
        {412, "record 3 of step group 2 (element velocities)", -1, cut},
        {412, "record 3 of step group 2 (element velocities)", 0, short_payload},
        {412, "record 3 of step group 2 (element velocities)", 2147483647, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " length " + std::to_string(c.length));
        std::string bytes = tiny_file(2);
        fixture::RecordWriter word;
        word.raw_i32(c.length);
        bytes.replace(static_cast<std::size_t>(c.offset), 4, word.bytes());
        ScratchDir dir;
        dir.write("r.res", bytes);
        expect_report(dir.run(answers(1, "-1")), std::string("korvaconv: ") + c.failure + ": r.res (" + c.where +
                                                     ", byte offset " + std::to_string(c.offset) + ")");
        EXPECT_EQ(dir.read("out"), kRestart[0]);
    }
}

// ---- Counts and corner numbers ----------------------------------------------

TEST(Faults, CountsAboveTheCapacityAreRefusedBeforeAnyOutput) {
    for (const bool nodes : {true, false}) {
        fixture::RecordWriter w;
        w.text(std::string(80, 'T')).record();
        w.i32(nodes ? 5001 : 3).record();
        w.text(std::string(nodes ? 0 : 48, '\0')).record();
        w.i32(5001).record();
        w.record();
        ScratchDir dir;
        dir.write("r.res", w.bytes());
        const RunResult r = dir.run(answers(2, "-1"));
        expect_report(r, nodes ? "korvaconv: too many nodes: 5001 (at most 5000): r.res (mesh record 2 (node "
                                 "count), byte offset 88)"
                               : "korvaconv: too many elements: 5001 (at most 5000): r.res (mesh record 4 "
                                 "(element count), byte offset 156)");
        EXPECT_FALSE(dir.exists("out"));
    }
}

// A negative count in an otherwise well-framed mesh part.
std::string negative_count_file(bool nodes) {
    fixture::RecordWriter w;
    w.text(kTitle).record();
    w.i32(nodes ? -5 : 0).record();
    w.record();
    w.i32(-5).record();
    w.record();
    w.i32(1).f64(60.0).record();
    w.record();
    w.record();
    return w.take();
}

// No analysis writes one, and the products would each read it differently:
// a damaged mesh part, in both front ends, before any output is opened.
TEST(Faults, NegativeCountsAreADamagedMeshPart) {
    for (const bool nodes : {true, false}) {
        const std::string line =
            nodes ? "korvaconv: negative number of nodes: -5: r.res (mesh record 2 (node count), byte offset 88)"
                  : "korvaconv: negative number of elements: -5: r.res (mesh record 4 (element count), byte offset "
                    "108)";
        ScratchDir dir;
        dir.write("r.res", negative_count_file(nodes));
        expect_report(dir.run(answers(2, "-1")), line);
        const RunResult cli = dir.run_args({"convert", "r.res", "out.plt"});
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.err, line + "\n");
        EXPECT_FALSE(dir.exists("out"));
        EXPECT_FALSE(dir.exists("out.plt"));
    }
}

// Corner numbers 0, -1 and 5001 on a 3-node mesh, in active and inactive
// elements: element 1 (active) names only node 2 among junk, element 2
// (inactive) only junk, element 3 is a good triangle, element 4 (active) a
// triangle whose fourth slot holds 0, element 5 (MAT -1) junk again.
std::string junk_corners_file() {
    Model m = tiny_model();
    m.elements = {{0, -1, 5001, 2, 1}, {5001, -1, 0, 0, 0}, {1, 2, 3, 3, 2}, {1, 2, 3, 0, 1}, {-1, 5001, 5001, -1, -1}};
    Step s = tiny_step(1);
    s.velocity = {{3.0, 0.0}, {100.0, 100.0}, {1.0, 0.0}, {2.0, 0.0}, {100.0, 100.0}};
    return fixture::encode(m, {s});
}

TEST(Faults, CornerNumbersOutsideTheMeshForEveryType) {
    // Tecplot: corners outside 1..3 name no node; node 2 averages elements
    // 1, 3 and 4, nodes 1 and 3 elements 3 and 4. Element rows as stored.
    const std::string tecplot = crlf(
        "TITTLE = \"TIME=  6.0000E+01 " + kTitle +
        "\"\n"
        "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
        "ZONE N=     3, E=     3, F=FEPOINT\n"
        "  0.0000E+00,  0.0000E+00,  1.0000E+00,  1.0000E+00,  1.5000E+00,  0.0000E+00,  1.5000E+00\n"
        "  1.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  2.0000E+00,  0.0000E+00,  2.0000E+00\n"
        "  0.0000E+00,  1.0000E+00,  3.0000E+00,  4.0000E+00,  1.5000E+00,  0.0000E+00,  1.5000E+00\n"
        "    0,   -1, 5001,    2\n"
        "    1,    2,    3,    3\n"
        "    1,    2,    3,    0\n");
    // ATLAS: every element as stored; a 0 in the fourth slot makes a triangle.
    const std::string atlas_elements = crlf(
        "CONC          (8I6)\n"
        "     1   204     1     0    -1  5001     2     1\n"
        "     2   203     0  5001    -1     0     0\n"
        "     3   203     2     1     2     3     2\n"
        "     4   203     1     1     2     3     1\n"
        "     5   204   100    -1  5001  5001    -1   100\n"
        "-1\n");
    for (const int type : {1, 2, 3, 4}) {
        SCOPED_TRACE("type " + std::to_string(type));
        ScratchDir dir;
        dir.write("r.res", junk_corners_file());
        expect_normal_end(dir.run(answers(type, "-1")));
        switch (type) {
            case 1: EXPECT_EQ(dir.read("out"), kRestart[0]); break;
            case 2: EXPECT_EQ(dir.read("out"), tecplot); break;
            case 3:
                EXPECT_TRUE(dir.read("atlas.msh").ends_with(atlas_elements)) << dir.read("atlas.msh");
                EXPECT_TRUE(dir.exists("atlas.pst"));
                break;
            default: EXPECT_TRUE(dir.exists("out")); break;
        }
    }
}

// Property numbers of the neutral file have five digits: a larger material
// number ends the run before the file receives its first record.
TEST(Faults, NeutralFileRefusesMaterialsAboveFiveDigits) {
    for (const std::int32_t mat : {100000, 2147483647}) {
        SCOPED_TRACE(mat);
        Model m = tiny_model();
        m.elements.push_back({1, 2, 3, 3, mat});
        Step s = tiny_step(1);
        s.velocity.push_back({0.0, 0.0});
        ScratchDir dir;
        dir.write("r.res", fixture::encode(m, {s}));
        dir.write("out", "left by an earlier run");
        expect_report(dir.run(answers(4, "-1")), "korvaconv: material number too large for the neutral file: out (largest MAT " +
                                                      std::to_string(mat) + ", at most 99999)");
        EXPECT_EQ(dir.read("out"), "left by an earlier run");
    }
}

// ---- Files that cannot be read or written ------------------------------------

TEST(Faults, OutputToAFullDevice) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(2));
    // A small product fails when it is flushed at the end.
    for (const int type : {1, 2, 4}) {
        SCOPED_TRACE(type);
        std::string a = answers(type, "-1");
        a.replace(a.find("out\n"), 3, "/dev/full");
        expect_report(dir.run(a), "korvaconv: error during write: /dev/full (No space left on device)");
    }
    // The ATLAS files are fixed names: one of them a link to the full device.
    std::filesystem::create_symlink("/dev/full", dir.path() / "atlas.pst");
    expect_report(dir.run(answers(3, "-1")), "korvaconv: error during write: atlas.pst (No space left on device)");
    EXPECT_EQ(dir.read("atlas.msh"), kAtlasMesh);

    // A large product fails in the middle of the step loop.
    const Model grid = fixture::make_grid(300, 280);
    std::vector<Step> steps;
    for (int k = 1; k <= 12; ++k) steps.push_back(fixture::make_step(grid, k, 3600.0 * k));
    dir.write("big.res", fixture::encode(grid, steps));
    std::string a = answers(2, "-1", "big.res");
    a.replace(a.find("out\n"), 3, "/dev/full");
    expect_report(dir.run(a), "korvaconv: error during write: /dev/full (No space left on device)");
}

TEST(Faults, ConsoleOnAFullDevice) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(1));
    dir.write("answers", answers(2, "-1"));
    const std::string command = "cd '" + dir.path().string() + "' && '" KORVACONV_PATH
                                "' < answers > /dev/full 2> err; echo $? > status";
    ASSERT_NE(std::system(command.c_str()), -1);
    EXPECT_EQ(dir.read("status"), "2\n");
    EXPECT_EQ(dir.read("err"), "korvaconv: error during write: standard output (No space left on device)\n");
    EXPECT_FALSE(dir.exists("out"));
}

TEST(Faults, FoldersWhereFilesBelong) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(1));
    std::filesystem::create_directory(dir.path() / "folder");
    expect_report(dir.run(answers(2, "-1", "folder")), "korvaconv: error during read: folder (Is a directory)");

    std::string a = answers(2, "-1");
    a.replace(a.find("out\n"), 3, "folder");
    expect_report(dir.run(a), "korvaconv: cannot open file: folder (Is a directory)");

    std::filesystem::create_directory(dir.path() / "atlas.msh");
    expect_report(dir.run(answers(3, "-1")), "korvaconv: cannot open file: atlas.msh (Is a directory)");
    EXPECT_FALSE(dir.exists("atlas.pst"));
}

}  // namespace
}  // namespace korva::testing
