// Layouts the walk cannot serve are refused by the parser, so that no record
// can loop for ever, run past its buffer or drop a scale factor; the refusal
// names where in the layout it is.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "textio/record_test_util.h"

namespace {

using korva::testing::Format;
using korva::testing::write_formatted;
using korva::testing::capture;
using korva::Field;
using korva::LayoutError;

// The parser runs at compile time: the products' layouts are checked there.
constexpr auto kParsedAtCompileTime = [] {
    // The caller supplies the storage for the parsed fields. It ends with the lambda, so only the
    // error and the offset are used afterwards.
    std::array<Field, 8> run{};
    return korva::parse_layout("(I5,Q3)", run);
}();
// Offsets count from 0 at the opening parenthesis, which puts the Q at 4.
static_assert(kParsedAtCompileTime.error == LayoutError::unknown_item && kParsedAtCompileTime.offset == 4);

TEST(FormatRejection, LayoutsTheWalkCannotServe) {
    struct Case {
        const char* layout;
        const char* why;
    };
    // For E the scale factor must satisfy -d < k < d + 2, so with d = 4 both 6 and -4 are out. For
    // F, d + k must not be negative, and -3 + 2 is. A scale factor stays in force until it is
    // changed, so a 4P at the very end still reaches the group's items when the walk reverts, and
    // there k = 4 = d + 2. Repeat counts multiply through groups: 100 x 100 gives 10000 items.
    const Case cases[] = {
        {"(I5,-2X,I5)", "a negative skip would move the position back through size_t"},
        {"(I5,0X,I5)", "a skip moves at least one character"},
        {"(I5,+2X)", "only a scale factor takes a sign"},
        {"(-2I5)", "a negative repeat count"},
        {"(0I5)", "a repeat count of zero"},
        {"(I5,0(I5))", "a group repeated zero times"},
        {"(I5,2('x'))", "the reversion part writes records without ever taking a value"},
        {"(I5,(/))", "the reversion part holds only a record end"},
        {"(I5,())", "the reversion part is empty"},
        {"(6PE12.4)", "k = d + 2 leaves no digit after the point"},
        {"(-4PE12.4)", "k = -d leaves no significant digit"},
        {"(-3PF8.2)", "F would round to the left of the point"},
        {"(E12.2,2(E12.2),4P)", "k = 4 reaches the group's E12.2 items on reversion"},
        {"(PE12.4)", "P without its scale factor"},
        {"(A0)", "A0"},
        {"(E0.4)", "E without a width"},
        {"(F0.2)", "F without a width"},
        {"(E12.4E0)", "an exponent of no digits"},
        {"(I5.3)", "Iw.m"},
        {"(5000I1)", "too many items once unrolled"},
        {"(100(100(I1)))", "too many items once the groups are unrolled"},
        {"(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(I1))))))))))))))))))", "groups nested seventeen deep"},
        {"(I5,'it''s)", "the doubled apostrophe does not end the literal"},
    };
    // The reason is only text for the failure message; this loop checks that the layout is
    // refused, not why.
    for (const Case& c : cases) EXPECT_THROW(Format{c.layout}, std::invalid_argument) << c.layout << ": " << c.why;
}

TEST(FormatRejection, TheErrorNamesItsOffset) {
    struct Case {
        const char* layout;
        std::size_t offset;
        LayoutError why;
    };
    // The offset points at what cannot be accepted, which may not be where the cause was written.
    // In (I5,6PE12.4) it is the E at 6, since 6P does no harm until an item uses it. An open
    // literal is reported at its opening apostrophe, and a missing parenthesis at the end of the
    // text, 3 for "(I5". G needs both 1P and an exponent width, so having just one of them is
    // refused.
    const Case cases[] = {
        {"I5", 0, LayoutError::expected_open_parenthesis},
        {"(I5", 3, LayoutError::missing_closing_parenthesis},
        {"(I5))", 4, LayoutError::text_after_the_closing_parenthesis},
        {"(I5,Q3)", 4, LayoutError::unknown_item},
        {"(I5,'abc)", 4, LayoutError::unterminated_literal},
        {"(I5,0X)", 4, LayoutError::counts_and_widths_start_at_1},
        {"(I5,6PE12.4)", 6, LayoutError::scale_factor_does_not_fit},
        {"(1PG15.7)", 3, LayoutError::g_needs_1p_and_exponent_width},
        {"(G15.7E2)", 1, LayoutError::g_needs_1p_and_exponent_width},
        {"(I5,E12)", 7, LayoutError::expected_a_point},
    };
    for (const Case& c : cases) {
        std::vector<Field> run(korva::kMaxLayoutFields);
        // parse_layout reports an error in its result, while Format turns the same error into an
        // exception; both routes are checked for each layout.
        const korva::ParsedLayout parsed = korva::parse_layout(c.layout, run);
        EXPECT_EQ(parsed.error, c.why) << c.layout;
        EXPECT_EQ(parsed.offset, c.offset) << c.layout;
        try {
            Format{c.layout};
            // Reached only if the constructor did not throw. The failure is recorded and the loop
            // goes on to the next layout.
            ADD_FAILURE() << c.layout << " accepted";
        } catch (const std::invalid_argument& e) {
            // The colon is part of the search text, so that offset 4 is not found inside a longer
            // number such as 40.
            EXPECT_NE(std::string(e.what()).find("at offset " + std::to_string(c.offset) + ": "), std::string::npos)
                << e.what();
        }
    }
}

TEST(FormatRejection, EdgesOfWhatIsAccepted) {
    // Many of these sit just inside a limit tested above: k = 5 and k = -3 for d = 4, 3P where 4P
    // fails for d = 2, and -2P with F8.2, where d + k is exactly 0. F has no matching upper bound
    // here, as 60P shows. A width of zero is accepted for I, though A, E and F refuse it.
    for (const char* good : {"(5PE12.4)", "(-3PE12.4)", "(-2PF8.2)", "(60PF8.0)", "(E12.2,2(E12.2),3P)",
                             "(I0)", "(16(I1))", "(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(I1)))))))))))))))))",
                             "(4096I1)", "('')", "(A)"}) {
        EXPECT_NO_THROW(Format{good}) << good;
    }
}

TEST(FormatRejection, ValuesForALayoutWithoutDataItemsAreAProgrammingError) {
    // Without a data item, going back to the start would never use up the value, so the call has
    // to fail instead of writing records for ever.
    const Format literal_only{"('ELEM-GROUP 0 ')"};
    std::string written = "untouched";
    // The assignment takes place only if capture returns, so the text set beforehand survives the
    // exception, which the last check confirms.
    EXPECT_THROW(written = capture([&](auto& out) { write_formatted(out, literal_only, 1); }),
                 std::invalid_argument);
    const Format slashes_only{"(//)"};
    EXPECT_THROW(capture([&](auto& out) { write_formatted(out, slashes_only, 1.5, 2.5); }), std::invalid_argument);
    EXPECT_EQ(written, "untouched");
}

}  // namespace
