// The format walk: literals, X, /, groups, repeat counts, the high-water mark
// for trailing X blanks and reversion, on whole records.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/run_program.h"
#include "textio/format.h"
#include "textio/record_test_util.h"

namespace {

using korva::Format;
using korva::write_formatted;
using korva::testing::capture;
using korva::testing::crlf;

TEST(FormatWalk, WorkedRecords) {
    // The second value only looks like a format; to A11 it is plain text. "(I6,3E12.0)" fills the
    // eleven columns exactly, while "(8I6)" has five characters and gets six blanks in front,
    // after the four of 4X.
    const Format grid{"(A4,4X,A11)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, grid, "GRID", "(I6,3E12.0)"); }),
              crlf("GRID    (I6,3E12.0)\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, grid, "CONC", "(8I6)"); }),
              crlf("CONC          (8I6)\n"));

    // Nothing separates the fields, so a value that fills its width touches the one before it.
    // -2.25 has to give up its leading zero to stay within twelve columns.
    const Format node{"(I6,3E12.6)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, node, 1, 1.5, -2.25, 0.0f); }),
              crlf("     10.150000E+01-.225000E+010.000000E+00\n"));

    // The last 2X is followed by no stored item, so the record has 78 characters, not 80.
    const Format psiz{"(8(I8,2X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, psiz, 0, 1, 3, 0, 0, 0, 0, 0); }),
              crlf("       0         1         3         0         0         0         0         0\n"));

    // A literal after the last value is still written, since the walk goes on until it meets a
    // data item without a value. Hence the comma at the end.
    const Format nodes10{"(10(I7,','))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, nodes10, 11, 12, 13, 0, 0, 0, 0, 0, 0, 0); }),
              crlf("     11,     12,     13,      0,      0,      0,      0,      0,      0,      0,\n"));

    // Each slash ends a record, which gives two empty lines before the text. The blank at the end
    // of the literal is kept because it is stored text, unlike the blanks of an X.
    const Format normal_end{"(//'   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> ')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, normal_end); }),
              crlf("\n\n   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"));
}

TEST(FormatWalk, TrailingBlanksOfXAreNotWritten) {
    // With one value the walk passes the 1X and stops at the second E12.6. The skip only moved the
    // position, so nothing is written for it.
    const Format six{"(6(E12.6,1X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, six, 12.5); }), crlf("0.125000E+02\n"));
    // The first 1X becomes a blank because a field is stored after it; the second one disappears.
    const Format two{"(2(E12.6,1X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, two, -0.0015, 2.0E-7); }),
              crlf("-.150000E-02 0.200000E-06\n"));
    // A blank inside a record, between stored items, is written.
    const Format gap{"(I2,3X,I2)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, gap, 1, 2); }), crlf(" 1    2\n"));
}

TEST(FormatWalk, ScaleFactorRepeatsAndText) {
    const Format row{"(1P,E12.4,6(',',1P,E12.4))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, row, 1.5, -1.5, 0.0, 123456.0, 0.001, 1.0E-101, 9.99999999); }),
              crlf("  1.5000E+00, -1.5000E+00,  0.0000E+00,  1.2346E+05,  1.0000E-03,  1.0000-101,  1.0000E+01\n"));
    // 1P stays in force across a record end.
    const Format across{"(1PE12.4/E12.4)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, across, 1.5, 2.5); }),
              crlf("  1.5000E+00\n  2.5000E+00\n"));
    const Format title{"(20A4)"};
    // These blanks come from A4 fields, so they count as stored characters and the record keeps
    // all 80.
    const std::string t = "EMBANKMENT SECTION A                                                            ";
    // An assertion that ends the test is needed here, because substr throws when its start lies
    // beyond the end of the text.
    ASSERT_EQ(t.size(), 80u);
    EXPECT_EQ(capture([&](auto& out) {
                  std::string_view v(t);
                  write_formatted(out, title, v.substr(0, 4), v.substr(4, 4), v.substr(8, 4), v.substr(12, 4),
                                  v.substr(16, 4), v.substr(20, 4), v.substr(24, 4), v.substr(28, 4), v.substr(32, 4),
                                  v.substr(36, 4), v.substr(40, 4), v.substr(44, 4), v.substr(48, 4), v.substr(52, 4),
                                  v.substr(56, 4), v.substr(60, 4), v.substr(64, 4), v.substr(68, 4), v.substr(72, 4),
                                  v.substr(76, 4));
              }),
              crlf(t + "\n"));
    // A without a width takes the length of its value.
    const Format whole{"(A)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, whole, "any length at all"); }),
              crlf("any length at all\n"));
    const Format f{"(2(I8,2X),F12.0)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1, 1, 0.0); }),
              crlf("       1         1            0.\n"));
    // Overflow is confined to its own field: the two integers before it stay readable and no
    // exception is raised.
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 3, 1, 1.0E11); }),
              crlf("       3         1  ************\n"));
}

TEST(FormatWalk, FewerValuesStopAtTheNextDataItem) {
    // One value reaches past 'a' to the second I3 and stops there, so 'b' is left out. With no
    // values the walk stops at the first I3 and still ends an empty record.
    const Format f{"(I3,'a',I3,'b')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1); }), crlf("  1a\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f); }), crlf("\n"));
    const Format literal_only{"('ELEM-GROUP 0 ')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, literal_only); }), crlf("ELEM-GROUP 0 \n"));
}

TEST(FormatWalk, ReversionRestartsAtTheLastTopLevelGroup) {
    // Reversion goes back to the group together with its repeat count, so each later record takes
    // two values and 'h' appears just once.
    const Format with_group{"('h',2(I2))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, with_group, 1, 2, 3, 4, 5); }),
              crlf("h 1 2\n 3 4\n 5\n"));
    const Format without_group{"(I2,I3)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, without_group, 1, 2, 3); }), crlf(" 1  2\n 3\n"));
    // The group returned to is the outer 2(I1,3(I2)), not the 3(I2) inside it. The first record
    // uses 1 + 2 x 4 = 9 values, and the tenth is written by I1 as "0"; the inner group would have
    // given " 0".
    const Format nested{"(I1,2(I1,3(I2)))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, nested, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0); }),
              crlf("12 3 4 56 7 8 9\n0\n"));
}

TEST(FormatWalk, MalformedLayoutsAndWrongKindsAreProgrammingErrors) {
    // A bad layout is refused when the Format is built, before a record is started.
    for (const char* bad : {"I5", "(I5", "(Q5)", "(E12)", "('open)", "(I5))"}) {
        EXPECT_THROW(Format{bad}, std::invalid_argument) << bad;
    }
    const Format f{"(I5)"};
    EXPECT_THROW(capture([&](auto& out) { write_formatted(out, f, 1.5); }), std::invalid_argument);
}

}  // namespace
