// The edit descriptors, as tables of (value, expected field) pairs.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "textio/edit.h"

namespace {

using namespace korva::edit;

// Each helper fills its buffer with '?' before the writer runs, so a column that the writer leaves
// untouched shows up in the comparison. The writer gets a bare pointer and w, and the buffer holds
// exactly w characters, so it must stay within them. With e left at 0, a three-digit exponent
// takes the place of the letter E, as in 0.100000-100.
std::string E(int w, int d, int k, double v, int e = 0) {
    std::string f(static_cast<std::size_t>(w), '?');
    exponent(f.data(), w, d, k, v, e);
    return f;
}
std::string F(int w, int d, double v) {
    std::string f(static_cast<std::size_t>(w), '?');
    fixed(f.data(), w, d, v);
    return f;
}
// Unlike in E, the exponent width e is given in each call, because it also sets how many blanks
// follow a number written in fixed form.
std::string G(int w, int d, int e, double v) {
    std::string f(static_cast<std::size_t>(w), '?');
    general(f.data(), w, d, e, v);
    return f;
}
std::string I(int w, std::int32_t v) {
    std::string f(static_cast<std::size_t>(w), '?');
    integer(f.data(), w, v);
    return f;
}
std::string A(int w, std::string_view v) {
    std::string f(static_cast<std::size_t>(w), '?');
    text(f.data(), w, v);
    return f;
}

// One value and its field under three settings of (w, d, k): (12, 6, 0), (12, 4, 1) and (13, 6,
// 1).
struct ECase {
    double value;
    const char* e12_6;
    const char* p_e12_4;
    const char* p_e13_6;
};

TEST(ExponentEdit, WorkedTable) {
    // With k = 0 all d digits follow the point. With k = 1 one more digit stands before it, so d =
    // 4 gives five significant digits and 123456 becomes 1.2346E+05. The exponent moves with k:
    // 1.0E-101 is written with -100 under k = 0 and -101 under k = 1. 9.99999999 rounds up to 10,
    // which must raise the exponent rather than print a two-digit lead.
    const ECase cases[] = {
        {1.5, "0.150000E+01", "  1.5000E+00", " 1.500000E+00"},
        {-1.5, "-.150000E+01", " -1.5000E+00", "-1.500000E+00"},
        {123456.0, "0.123456E+06", "  1.2346E+05", " 1.234560E+05"},
        {0.001, "0.100000E-02", "  1.0000E-03", " 1.000000E-03"},
        {0.0, "0.000000E+00", "  0.0000E+00", " 0.000000E+00"},
        {1.0E-101, "0.100000-100", "  1.0000-101", " 1.000000-101"},
        {9.99999999, "0.100000E+02", "  1.0000E+01", " 1.000000E+01"},
    };
    for (const ECase& c : cases) {
        // The semicolon added to both sides marks the end of the field in a failure message, where
        // blanks at the end would otherwise be hard to see.
        EXPECT_EQ(E(12, 6, 0, c.value) + ";", std::string(c.e12_6) + ";") << c.value;
        EXPECT_EQ(E(12, 4, 1, c.value) + ";", std::string(c.p_e12_4) + ";") << c.value;
        EXPECT_EQ(E(13, 6, 1, c.value) + ";", std::string(c.p_e13_6) + ";") << c.value;
    }
}

TEST(ExponentEdit, RoundingTrapsAndLimits) {
    struct Case {
        int w, d, k;
        double v;
        const char* expected;
    };
    const double denorm_min = std::numeric_limits<double>::denorm_min();
    // Ties are judged on the exact binary value: 0.125 and 0.375 are exact in a double, so they go
    // to the even digit, 1.2 and 3.8. The zero before the point is the first thing given up when
    // space is short: -.100000-100 needs 1 + 1 + 6 + 4 = 12 columns. Below that minimum the whole
    // field becomes stars, as for 1.5 in width 10. Negative zero prints without a sign.
    const Case cases[] = {
        {12, 6, 0, 1.0E-100, "0.100000E-99"},
        {12, 6, 0, -0.0, "0.000000E+00"},
        {12, 4, 1, -0.0, "  0.0000E+00"},
        {12, 4, 1, 99999.95, "  1.0000E+05"},     // carries into a new digit
        {12, 4, 1, 2.5, "  2.5000E+00"},
        {12, 1, 1, 0.125, "     1.2E-01"},         // exact tie to two digits: to even
        {12, 1, 1, 0.375, "     3.8E-01"},         // exact tie: to even (8)
        {12, 2, 0, 0.125, "    0.12E+00"},
        {13, 6, 1, std::numeric_limits<double>::max(), " 1.797693+308"},
        {13, 6, 1, -std::numeric_limits<double>::max(), "-1.797693+308"},
        {13, 6, 1, denorm_min, " 4.940656-324"},
        {12, 6, 0, denorm_min, "0.494066-323"},
        {13, 6, 1, std::numeric_limits<double>::min(), " 2.225074-308"},
        {12, 6, 0, -1.0E-101, "-.100000-100"},    // fills the field exactly: no zero
        {11, 6, 0, 1.5, ".150000E+01"},           // no room for the optional zero
        {10, 6, 0, 1.5, "**********"},
        {12, 4, 1, -99999.95, " -1.0000E+05"},
        // Float values print the digits of the float itself.
        {13, 6, 1, static_cast<double>(1.0000005f), " 1.000000E+00"},
        {13, 6, 1, 1.0000005, " 1.000001E+00"},
    };
    for (const Case& c : cases) EXPECT_EQ(E(c.w, c.d, c.k, c.v) + ";", std::string(c.expected) + ";") << c.v;
}

TEST(FixedEdit, F12_0AndFriends) {
    struct Case {
        int w, d;
        double v;
        const char* expected;
    };
    // The point is written even when d = 0, so width 12 holds eleven digits, or ten and a minus
    // sign; 1.0E11 has twelve digits and overflows. For values below one the leading zero needs a
    // spare column: -0.1 with d = 7 takes 10 columns with it, 9 without it, and 8 gives stars. The
    // sign is decided after rounding, so -0.004 with d = 2 is 0.00.
    const Case cases[] = {
        {12, 0, 3600.0, "       3600."},
        {12, 0, 0.0, "          0."},
        {12, 0, 0.4, "          0."},
        {12, 0, 1.5, "          2."},
        {12, 0, 2.5, "          2."},  // tie to even
        {12, 0, 3.5, "          4."},
        {12, 0, -0.4, "          0."},  // rounds to zero: no sign
        {12, 0, -0.0, "          0."},
        {12, 0, -1.5, "         -2."},
        {12, 0, 86400.0, "      86400."},
        {12, 0, 1.0E11, "************"},
        {12, 0, 99999999999.0, "99999999999."},
        {12, 0, 1.0E13, "************"},
        {12, 0, -9999999999.0, "-9999999999."},
        {12, 0, 1.0E300, "************"},
        {11, 6, 1.0, "   1.000000"},
        {11, 7, 0.1, "  0.1000000"},
        {9, 7, 0.1, "0.1000000"},
        {8, 7, 0.1, ".1000000"},
        {8, 7, -0.1, "********"},
        {9, 7, -0.1, "-.1000000"},
        {10, 7, -0.1, "-0.1000000"},
        {6, 2, -0.004, "  0.00"},
        {6, 2, 0.125, "  0.12"},
    };
    for (const Case& c : cases) EXPECT_EQ(F(c.w, c.d, c.v) + ";", std::string(c.expected) + ";") << c.v;
}

TEST(GeneralEdit, FloatAndDoubleTables) {
    struct Case {
        double v;
        const char* float_field;
        const char* double_field;
    };
    // In the fixed form d counts significant digits, not decimals: with d = 7, 3600 has three
    // decimals and 1234567 has none. The e + 2 columns of the exponent are then left blank, four
    // for floats and five for doubles. The exponent form carries d + 1 digits, as in
    // 1.2345678E+07. Zero takes the exponent form.
    const Case cases[] = {
        {0.0, "  0.0000000E+00", "  0.000000000000000E+000"},
        {1.0, "   1.000000    ", "   1.00000000000000     "},
        {-2.5, "  -2.500000    ", "  -2.50000000000000     "},
        {0.1, "  0.1000000    ", "  0.100000000000000     "},
        {3600.0, "   3600.000    ", "   3600.00000000000     "},
        {123456.0, "   123456.0    ", "   123456.000000000     "},
        {1234567.0, "   1234567.    ", "   1234567.00000000     "},
        {12345678.0, "  1.2345678E+07", "   12345678.0000000     "},
        {1.0E-5, "  9.9999997E-06", "  1.000000000000000E-005"},
        {-0.001, " -1.0000000E-03", " -1.000000000000000E-003"},
    };
    for (const Case& c : cases) {
        // Narrowing to float and widening again keeps the float's own value, so 1.0E-5 prints as
        // 9.9999997E-06 here but as an exact-looking 1.0 in the double field.
        EXPECT_EQ(G(15, 7, 2, static_cast<double>(static_cast<float>(c.v))) + ";", std::string(c.float_field) + ";")
            << c.v;
        EXPECT_EQ(G(24, 15, 3, c.v) + ";", std::string(c.double_field) + ";") << c.v;
    }
}

TEST(GeneralEdit, EdgesOfTheFixedRange) {
    struct Case {
        int w, d, e;
        double v;
        const char* expected;
    };
    // The form is chosen after rounding to d digits. With d = 7, 0.099999999 becomes 0.1000000 and
    // is fixed, while 0.09999999 still has seven nines below 0.1 and takes the exponent form. At
    // the top, 9999999 fits in seven digits and 99999995 does not. An exponent too long for e
    // digits fills the field with stars instead of dropping the E.
    const Case cases[] = {
        {15, 7, 2, -0.0, "  0.0000000E+00"},
        {15, 7, 2, 0.05, "  5.0000000E-02"},
        {15, 7, 2, 0.0998, "  9.9800000E-02"},
        {15, 7, 2, -0.09999999, " -9.9999990E-02"},
        {15, 7, 2, -0.099999999, " -0.1000000    "},
        {15, 7, 2, 9999999.0, "   9999999.    "},
        {15, 7, 2, 99999995.0, "  9.9999995E+07"},
        {15, 7, 2, 0.099999999, "  0.1000000    "},  // rounds up into the fixed range
        {24, 15, 3, 1.0E-300, "  1.000000000000000E-300"},
        {24, 15, 3, 1.0E300, "  1.000000000000000E+300"},
        {15, 7, 2, 1.0E-300, "***************"},  // exponent needs three digits
        {24, 15, 3, -1.0E-5, " -1.000000000000000E-005"},
        {24, 15, 12, 1.0E-5, "************************"},  // a 12-digit exponent does not fit
    };
    for (const Case& c : cases) EXPECT_EQ(G(c.w, c.d, c.e, c.v) + ";", std::string(c.expected) + ";") << c.v;
}

TEST(IntegerEdit, WidthsAndOverflow) {
    EXPECT_EQ(I(6, 0), "     0");
    EXPECT_EQ(I(6, -1), "    -1");
    EXPECT_EQ(I(6, 123456), "123456");
    EXPECT_EQ(I(6, 1234567), "******");
    // The sign counts towards the width: five digits and a minus need six columns.
    EXPECT_EQ(I(5, -99999), "*****");
    EXPECT_EQ(I(5, -9999), "-9999");
    // The smallest 32-bit integer has no positive counterpart in its type, so a writer that
    // negated it in 32 bits would overflow. The subtraction is needed because 2147483648 alone is
    // not an int.
    EXPECT_EQ(I(12, -2147483647 - 1), " -2147483648");
    EXPECT_EQ(I(12, 1), "           1");
}

TEST(TextEdit, RightJustifiedOrCut) {
    EXPECT_EQ(A(11, "(8I6)"), "      (8I6)");
    EXPECT_EQ(A(4, "GRID"), "GRID");
    // Text that is too long keeps its leading characters and is not replaced by stars, unlike a
    // number.
    EXPECT_EQ(A(2, "GRID"), "GR");
    EXPECT_EQ(A(3, ""), "   ");
}

TEST(NonFinite, WrittenAsWordsOrStars) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(E(12, 4, 1, inf), "    Infinity");
    EXPECT_EQ(E(12, 4, 1, -inf), "   -Infinity");
    // The full word with its sign needs nine columns, so a width of 5 gets the short form, and a
    // width of 2 cannot hold even Inf.
    EXPECT_EQ(F(5, 0, -inf), " -Inf");
    EXPECT_EQ(F(2, 0, inf), "**");
    // NaN is right-justified over the whole width, without the blanks that a fixed G number has in
    // place of its exponent.
    EXPECT_EQ(G(15, 7, 2, std::numeric_limits<double>::quiet_NaN()), "            NaN");
}

}  // namespace
