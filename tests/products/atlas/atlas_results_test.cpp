// atlas.pst: one block per call, header constants, the step row, nodal heads
// and element velocities.
#include <gtest/gtest.h>

#include <string>

#include "atlas_expected.h"
#include "atlas_test_support.h"
#include "products/atlas/atlas_writer.h"

namespace korva::testing {
namespace {

// write_block appends one block to a stream the caller keeps open, so several can go into one
// file. block passes it through written_by, which closes the stream before the file is read, and
// returns the bytes of a single block. The store must be filled before the call, because the
// writer works from its mesh and step sections.
class AtlasResultsTest : public AtlasWriterTest {
protected:
    void write_block(TextStream& out, std::int32_t nstep) {
        ATLPST(out, store->mesh(), store->step(), nstep);
    }
    std::string block(std::int32_t nstep) {
        return written_by([&](TextStream& out) { write_block(out, nstep); });
    }
};

const std::string& kHeader = kResultsBlockHeader;

// Every value takes twelve characters. A negative one gives up its leading zero to the sign, so
// -0.0015 becomes -.150000E-02, and -0.0 is written as a zero without sign. Node records hold one
// value, element records two with a blank between.
TEST_F(AtlasResultsTest, WholeBlock) {
    store->NUMNP = 2;
    store->P[0] = 12.5;
    store->P[1] = -0.0;
    store->NUMEL = 2;
    store->VXE[0] = -0.0015, store->VYE[0] = 2.0E-7;
    store->VXE[1] = -0.0, store->VYE[1] = 123456.0;
    store->TIME = 86400.0;

    EXPECT_EQ(block(3), kHeader + crlf("       3         1        86400.\n"
                                       "GVAL\n"
                                       "       1\n"
                                       "0.125000E+02\n"
                                       "       2\n"
                                       "0.000000E+00\n"
                                       "-1\n"
                                       "EVAL\n"
                                       "       1\n"
                                       "-.150000E-02 0.200000E-06\n"
                                       "       2\n"
                                       "0.000000E+00 0.123456E+06\n"
                                       "-1\n"));
}

// The row is 8 characters for the step, 10 for the constant 1 and 14 for the time, whose number
// may fill twelve. A number that does not fit becomes asterisks: 123456789 has nine digits for
// eight places.
TEST_F(AtlasResultsTest, StepRow) {
    struct Case {
        std::int32_t nstep;
        double time;
        const char* row;
    };
    const Case cases[] = {
        {1, 0.0, "       1         1            0."},
        {3, 86400.0, "       3         1        86400."},
        {2, 172800.5, "       2         1       172800."},     // tie rounds to even
        {4, 3599.5, "       4         1         3600."},
        {5, 99999999999.0, "       5         1  99999999999."},  // twelve characters exactly
        {6, 1.0E11, "       6         1  ************"},        // thirteen needed
        {123456789, -0.4, "********         1            0."},   // no sign on a rounded zero
    };
    // No counts are set here, so both lists are empty and the step row is the one part that
    // varies.
    for (const Case& c : cases) {
        store->TIME = c.time;
        EXPECT_EQ(block(c.nstep), kHeader + crlf(std::string(c.row) + "\nGVAL\n-1\nEVAL\n-1\n")) << c.row;
    }
}

TEST_F(AtlasResultsTest, BlocksFollowEachOtherWithNothingBetween) {
    store->NUMNP = 1;
    store->NUMEL = 1;
    // Both blocks go through one open stream. The store is changed between the calls, so the
    // second block must show the values present at its own call, and the header is repeated.
    const std::string file = written_by([&](TextStream& out) {
        store->TIME = 0.0, store->P[0] = 1.0, store->VXE[0] = 0.5, store->VYE[0] = -0.5;
        write_block(out, 1);
        store->TIME = 60.0, store->P[0] = 2.0, store->VXE[0] = 0.25, store->VYE[0] = -0.25;
        write_block(out, 2);
    });
    EXPECT_EQ(file, kHeader + crlf("       1         1            0.\nGVAL\n       1\n0.100000E+01\n-1\n"
                                   "EVAL\n       1\n0.500000E+00 -.500000E+00\n-1\n") +
                        kHeader + crlf("       2         1           60.\nGVAL\n       1\n0.200000E+01\n-1\n"
                                   "EVAL\n       1\n0.250000E+00 -.250000E+00\n-1\n"));
}

TEST_F(AtlasResultsTest, CountsBelowOneAndBeyondTheStore) {
    store->TIME = 1.0;
    const std::string empty = kHeader + crlf("       7         1            1.\nGVAL\n-1\nEVAL\n-1\n");
    for (std::int32_t count : {0, -3}) {
        store->NUMNP = count;
        store->NUMEL = count;
        EXPECT_EQ(block(7), empty) << "count " << count;
    }

    store->NUMNP = MAXNODE + 1;
    store->NUMEL = 2 * MAXNODE;
    store->P[MAXNODE - 1] = 4.0;
    store->VYE[MAXNODE - 1] = 8.0;
    const std::string file = block(7);
    // The search text runs from the number of the last node into the EVAL tag, so a row for node
    // 5001 would break the match.
    EXPECT_NE(file.find(crlf("    5000\n0.400000E+01\n-1\nEVAL\n")), std::string::npos);
    EXPECT_TRUE(file.ends_with(crlf("    5000\n0.000000E+00 0.800000E+01\n-1\n")));
    // Header and step row, 10 + 14 bytes per node, 10 + 27 per element, four tags and closers.
    const std::size_t rows = static_cast<std::size_t>(MAXNODE) * (10 + 14 + 10 + 27);
    // The 34 is the step row, 8 + 10 + 14 characters and CR LF. With 5000 nodes and elements the
    // rows come to 5000 * 61 = 305000 bytes.
    EXPECT_EQ(file.size(), kHeader.size() + 34 + 6 + 4 + 6 + 4 + rows);
}

}  // namespace
}  // namespace korva::testing
