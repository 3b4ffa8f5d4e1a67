// A failure is one line that names the program, the fault and the file; what
// the user typed is shown, never obeyed, by the terminal it reaches.
#include <gtest/gtest.h>

#include <string>

#include "base/failure.h"
#include "base/program.h"

namespace {

using korva::Failure;
using korva::shown;

TEST(Shown, PrintableBytesStayAsTheyAre) { EXPECT_EQ(shown("run 7/result.res"), "run 7/result.res"); }

TEST(Shown, ControlBytesBecomeHexEscapes) {
    EXPECT_EQ(shown("a\x1b[2Jb"), "a\\x1B[2Jb");
    EXPECT_EQ(shown(std::string("\0\n\x7f", 3)), "\\x00\\x0A\\x7F");
}

TEST(Shown, BytesAboveAsciiPassForTheConsoleTexts) { EXPECT_EQ(shown("\x83\x65"), "\x83\x65"); }

TEST(Failure, OneLineWithTheProgramNameFileAndDetail) {
    const Failure failure("error during read", "r\x07.res", "record 3");
    EXPECT_STREQ(failure.what(), "korvaconv: error during read: r\\x07.res (record 3)");
    EXPECT_EQ(failure.text(), "error during read");
    EXPECT_EQ(failure.file(), "r\x07.res");
}

TEST(Failure, NoFileAndNoDetailLeaveNoMarks) {
    EXPECT_STREQ(Failure("file name missing or blank", "").what(), "korvaconv: file name missing or blank");
}

TEST(Failure, TheReportIsTheLineWithoutTheProgramName) {
    const Failure failure("file not found", "a.res");
    EXPECT_EQ(failure.report(), "file not found: a.res");
    EXPECT_EQ(korva::program_line(failure.report()), failure.what());
}

}  // namespace
