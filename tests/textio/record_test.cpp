// The format walk: literals, X, /, groups, repeat counts, the high-water mark
// for trailing X blanks and reversion, on whole records.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/run_program.h"
#include "textio/record_test_util.h"

namespace {

using korva::testing::Format;
using korva::testing::write_formatted;
using korva::testing::capture;
using korva::testing::crlf;

TEST(FormatWalk, WorkedRecords) {
    // The 11 characters of (I6,3E12.0) fill A11 exactly. The five of (8I6) are set to the right
    // behind six blanks, which with 4X makes ten after CONC.
    const Format grid{"(A4,4X,A11)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, grid, "GRID", "(I6,3E12.0)"); }),
              crlf("GRID    (I6,3E12.0)\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, grid, "CONC", "(8I6)"); }),
              crlf("CONC          (8I6)\n"));

    // E12.6 leaves no room for both a sign and a leading zero: 1.5 fills the 12 columns as
    // 0.150000E+01, while -2.25 gives up its zero. The repeat count also takes doubles and a float
    // side by side.
    const Format node{"(I6,3E12.6)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, node, 1, 1.5, -2.25, 0.0f); }),
              crlf("     10.150000E+01-.225000E+010.000000E+00\n"));

    // The 2X after the eighth number leaves no blanks behind, so the record ends at 78 characters,
    // not 80.
    const Format psiz{"(8(I8,2X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, psiz, 0, 1, 3, 0, 0, 0, 0, 0); }),
              crlf("       0         1         3         0         0         0         0         0\n"));

    // Unlike X, a literal is stored text, so the comma after the tenth number stays.
    const Format nodes10{"(10(I7,','))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, nodes10, 11, 12, 13, 0, 0, 0, 0, 0, 0, 0); }),
              crlf("     11,     12,     13,      0,      0,      0,      0,      0,      0,      0,\n"));

    // Each slash ends a record, giving two empty ones before the text. The blank before the
    // closing apostrophe belongs to the literal and is written.
    const Format normal_end{"(//'   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> ')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, normal_end); }),
              crlf("\n\n   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"));
}

TEST(FormatWalk, TrailingBlanksOfXAreNotWritten) {
    // With one value the walk passes 1X and stops at the second E12.6. Nothing is stored after the
    // blank, so the record ends at 12 characters.
    const Format six{"(6(E12.6,1X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, six, 12.5); }), crlf("0.125000E+02\n"));
    const Format two{"(2(E12.6,1X))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, two, -0.0015, 2.0E-7); }),
              crlf("-.150000E-02 0.200000E-06\n"));
    // A blank inside a record, between stored items, is written.
    const Format gap{"(I2,3X,I2)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, gap, 1, 2); }), crlf(" 1    2\n"));
}

TEST(FormatWalk, ScaleFactorRepeatsAndText) {
    // One field and six repeats take seven values. 1.0E-101 needs three exponent digits and drops
    // the letter E to keep its width; 9.99999999 rounds up to 1.0000E+01.
    const Format row{"(1P,E12.4,6(',',1P,E12.4))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, row, 1.5, -1.5, 0.0, 123456.0, 0.001, 1.0E-101, 9.99999999); }),
              crlf("  1.5000E+00, -1.5000E+00,  0.0000E+00,  1.2346E+05,  1.0000E-03,  1.0000-101,  1.0000E+01\n"));
    // 1P stays in force across a record end.
    const Format across{"(1PE12.4/E12.4)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, across, 1.5, 2.5); }),
              crlf("  1.5000E+00\n  2.5000E+00\n"));
    const Format title{"(20A4)"};
    const std::string t = "EMBANKMENT SECTION A                                                            ";
    // The slices below reach column 76 + 4, so a text of another length must stop the test here.
    // Its trailing blanks are data of the A4 items and have to appear in the record, unlike those
    // of X.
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
    // A without a width takes the length of the text itself.
    const Format whole{"(A)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, whole, "any length at all"); }),
              crlf("any length at all\n"));
    // F12.0 keeps the point even without decimals. 1.0E11 has 12 digits, 13 characters with the
    // point, so the field is filled with asterisks.
    const Format f{"(2(I8,2X),F12.0)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1, 1, 0.0); }),
              crlf("       1         1            0.\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 3, 1, 1.0E11); }),
              crlf("       3         1  ************\n"));
}

TEST(FormatWalk, FewerValuesStopAtTheNextDataItem) {
    // After 1 the literal a is still written, and the walk stops at the second I3, before b. With
    // no values it stops at the first I3, yet the empty record is still ended.
    const Format f{"(I3,'a',I3,'b')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1); }), crlf("  1a\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f); }), crlf("\n"));
    const Format literal_only{"('ELEM-GROUP 0 ')"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, literal_only); }), crlf("ELEM-GROUP 0 \n"));
}

TEST(FormatWalk, ReversionRestartsAtTheLastTopLevelGroup) {
    // The third value starts a new record at 2(I2), so h is not repeated; 5 leaves the second I2
    // unused.
    const Format with_group{"('h',2(I2))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, with_group, 1, 2, 3, 4, 5); }),
              crlf("h 1 2\n 3 4\n 5\n"));
    // Without an inner group the whole format starts over, and 3 is written by I2, not I3.
    const Format without_group{"(I2,I3)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, without_group, 1, 2, 3); }), crlf(" 1  2\n 3\n"));
    // Nine values use up the format: 1, then twice an I1 with three I2. The tenth restarts at the
    // outer group, whose I1 gives "0"; the inner 3(I2) would give " 0".
    const Format nested{"(I1,2(I1,3(I2)))"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, nested, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0); }),
              crlf("12 3 4 56 7 8 9\n0\n"));
}

TEST(FormatWalk, ReversionTakesTheGroupWithItsRepeatCountAndWhatFollowsIt) {
    // Values 5 and 6 go through both repeats of the group and 7 through the I3 behind it. An
    // eighth value reverts again, and its x is written before the walk stops at the next I2.
    const Format f{"(I1,2(I2,'x'),I3)"};
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1, 2, 3, 4, 5, 6, 7); }),
              crlf("1 2x 3x  4\n 5x 6x  7\n"));
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, f, 1, 2, 3, 4, 5, 6, 7, 8); }),
              crlf("1 2x 3x  4\n 5x 6x  7\n 8x\n"));
    // The scale factor set before the group stays in force on reversion.
    const Format scaled{"(E10.2,1P,2(E10.2))"};
    // 1.5 is written before 1P takes effect. The second record starts behind the 1P, yet 4.5 comes
    // out as 4.50E+00 and not 0.45E+01.
    EXPECT_EQ(capture([&](auto& out) { write_formatted(out, scaled, 1.5, 2.5, 3.5, 4.5, 5.5); }),
              crlf("  0.15E+01  2.50E+00  3.50E+00\n  4.50E+00  5.50E+00\n"));
}

// Scale factors on E and F, I0 and doubled apostrophes, as Fortran writes them.
TEST(FormatWalk, ScaleFactorsMinimalIntegersAndApostrophes) {
    struct Case {
        const char* layout;
        std::string got;
        const char* expected;
    };
    // Builds the format anew for each case, so no scale factor can carry over from one row to the
    // next.
    const auto one = [](const char* layout, auto... values) {
        const Format f{layout};
        return capture([&](auto& out) { write_formatted(out, f, values...); });
    };
    // Exact ties go to the even digit: 0.0625 under 1PF6.2 becomes 0.625, then 0.62, and 2.25
    // under 1PF8.0 becomes 22.5, then 22. A negative value that rounds to zero loses its sign, as
    // -0.04 does under -1PF8.2. Under 1PF4.1, 12.5 becomes 125.0, five characters for four
    // columns, hence asterisks.
    const Case cases[] = {
        // E with k > 0: k digits in front of the point, d - k + 1 after it.
        {"(0PE12.4)", one("(0PE12.4)", 1.5), "  0.1500E+01"},
        {"(2PE12.4)", one("(2PE12.4)", 1.5), "  15.000E-01"},
        {"(2PE12.4)", one("(2PE12.4)", -1.5), " -15.000E-01"},
        {"(3PE12.4)", one("(3PE12.4)", 123456.0), "  123.46E+03"},
        {"(5PE12.4)", one("(5PE12.4)", 1.5), "  15000.E-04"},
        // E with k < 0: |k| zeros after the point, d - |k| significant digits.
        {"(-1PE12.4)", one("(-1PE12.4)", 1.5), "  0.0150E+02"},
        {"(-3PE12.4)", one("(-3PE12.4)", 1.5), "  0.0002E+04"},
        {"(-1PE12.4)", one("(-1PE12.4)", -0.001), " -0.0100E-01"},
        {"(-1PE10.4)", one("(-1PE10.4)", -0.001), "-.0100E-01"},
        // Zero takes k as 0.
        {"(2PE12.4)", one("(2PE12.4)", 0.0), "  0.0000E+00"},
        // F writes the value times 10^k, rounded once.
        {"(1PF8.2)", one("(1PF8.2)", 1.5), "   15.00"},
        {"(2PF8.1)", one("(2PF8.1)", 0.375), "    37.5"},
        {"(1PF6.2)", one("(1PF6.2)", 0.0625), "  0.62"},
        {"(1PF8.0)", one("(1PF8.0)", 2.25), "     22."},
        {"(-1PF8.3)", one("(-1PF8.3)", 1.5), "   0.150"},
        {"(-2PF6.2)", one("(-2PF6.2)", 250.0), "  2.50"},
        {"(-2PF6.2)", one("(-2PF6.2)", 0.5), "  0.00"},
        {"(-1PF8.2)", one("(-1PF8.2)", -0.04), "    0.00"},
        {"(1PF4.1)", one("(1PF4.1)", 12.5), "****"},
        // 1P before an E goes on to act on a later F.
        {"(1PE10.3,F8.3)", one("(1PE10.3,F8.3)", 1.5, 1.5), " 1.500E+00  15.000"},
        // I0: as many characters as the value needs.
        {"(I0,',',I0,',',I0)", one("(I0,',',I0,',',I0)", 7, -42, 0), "7,-42,0"},
        {"(I0)", one("(I0)", -2147483647 - 1), "-2147483648"},
        // '' inside a literal is one apostrophe.
        {"('it''s',I2,'''')", one("('it''s',I2,'''')", 5), "it's 5'"},
        {"('''',A,'''')", one("('''',A,'''')", "x"), "'x'"},
        {"('a''''b')", one("('a''''b')"), "a''b"},
        // An empty literal raises the high-water mark over the blanks of an X.
        {"(I2,3X,'')", one("(I2,3X,'')", 1), " 1   "},
        {"('')", one("('')"), ""},
    };
    // The layout is printed on failure because the records alone do not tell which row they came
    // from.
    for (const Case& c : cases) EXPECT_EQ(c.got, crlf(std::string(c.expected) + "\n")) << c.layout;
}

TEST(FormatWalk, MalformedLayoutsAndWrongKindsAreProgrammingErrors) {
    // These must fail while the format is being built, before any value is written.
    for (const char* bad : {"I5", "(I5", "(Q5)", "(E12)", "('open)", "(I5))"}) {
        EXPECT_THROW(Format{bad}, std::invalid_argument) << bad;
    }
    // This layout is valid, so the error comes from the write: a double given to I5 is refused,
    // not converted.
    const Format f{"(I5)"};
    EXPECT_THROW(capture([&](auto& out) { write_formatted(out, f, 1.5); }), std::invalid_argument);
}

}  // namespace
