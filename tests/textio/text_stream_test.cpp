// Output files: opened unchanged, cut at the first record, CR LF framing,
// clean failures for targets that cannot be opened or written.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "textio/failure.h"
#include "textio/format.h"
#include "textio/text_stream.h"

namespace {

using korva::Failure;
using korva::open_output;
using korva::TextStream;
using korva::testing::crlf;
using korva::testing::ScratchDir;

TEST(TextStreamFile, ShortRunOverALongerOldFileLeavesNoTrace) {
    ScratchDir dir;
    dir.write("out.txt", std::string(5000, 'o') + "\r\nold tail\r\n");
    {
        TextStream out = open_output((dir.path() / "out.txt").string());
        out.write_record("new");
        out.write_record("");
    }
    EXPECT_EQ(dir.read("out.txt"), "new\r\n\r\n");
}

TEST(TextStreamFile, AStreamThatReceivesNothingLeavesTheOldFileUntouched) {
    ScratchDir dir;
    dir.write("keep.txt", "old contents\n");
    { TextStream out = open_output("  " + (dir.path() / "keep.txt").string() + "   "); }
    EXPECT_EQ(dir.read("keep.txt"), "old contents\n");
}

TEST(TextStreamFile, ManyRecordsPassThroughTheBufferInOrder) {
    ScratchDir dir;
    std::string expected;
    {
        TextStream out = open_output((dir.path() / "big.txt").string());
        const korva::Format row{"(I8)"};
        for (std::int32_t i = 0; i < 100000; ++i) korva::write_formatted(out, row, i);
    }
    const std::string got = dir.read("big.txt");
    ASSERT_EQ(got.size(), 100000u * 10);
    EXPECT_EQ(got.substr(0, 20), "       0\r\n       1\r\n");
    EXPECT_EQ(got.substr(got.size() - 10), "   99999\r\n");
}

TEST(TextStreamFile, FailuresNameTheFile) {
    ScratchDir dir;
    try {
        open_output(dir.path().string());  // a folder
        FAIL() << "opening a folder must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.file(), dir.path().string());
        EXPECT_NE(std::string(f.what()).find("korvaconv: cannot open file: "), std::string::npos) << f.what();
    }
    EXPECT_THROW(open_output((dir.path() / "no/such/folder/x").string()), Failure);
    EXPECT_THROW(open_output("    "), Failure);

    TextStream full = open_output("/dev/full");
    full.write_record("anything");
    try {
        full.flush();
        FAIL() << "writing to /dev/full must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "error during write");
        EXPECT_EQ(f.file(), "/dev/full");
    }
}

}  // namespace
