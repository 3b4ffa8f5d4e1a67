/*
 * Checks that result fields and their names translate both ways, and that lists of names join into
 * readable text. Lookups are limited to the fields a caller passes in, so the same name may be
 * found in one list and not in another.
 */
#include "model/field_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korva {
namespace {

// Kept by hand: a field missing here escapes the uniqueness and read-back checks.
constexpr ResultField kEvery[] = {ResultField::TotalHead, ResultField::PressureHead, ResultField::Q,       ResultField::Velocity,
                            ResultField::Speed,     ResultField::Gradient,     ResultField::NCODE,   ResultField::Material};

TEST(FieldNames, EveryFieldHasOneNameThatReadsBack) {
    std::set<std::string_view> seen;
    for (const ResultField field : kEvery) {
        EXPECT_TRUE(seen.insert(field_name(field)).second) << field_name(field);
        EXPECT_EQ(field_named(field_name(field), kEvery), field);
    }
}

TEST(FieldNames, ACommandFindsOnlyItsOwnFields) {
    constexpr ResultField drawn[] = {ResultField::TotalHead, ResultField::Speed};
    EXPECT_EQ(field_named("speed", drawn), ResultField::Speed);
    EXPECT_EQ(field_named("NCODE", drawn), std::nullopt);
    // Case matters, and an unknown name gives nullopt.
    EXPECT_EQ(field_named("Speed", drawn), std::nullopt);
    EXPECT_EQ(field_named("", drawn), std::nullopt);
}

TEST(FieldNames, ListsReadAsASentence) {
    constexpr ResultField three[] = {ResultField::TotalHead, ResultField::PressureHead, ResultField::Material};
    // The default last separator is " or "; a single name gets no separator.
    EXPECT_EQ(field_names(three), "total_head, pressure_head or material");
    EXPECT_EQ(field_names(three, ", ", ", "), "total_head, pressure_head, material");
    EXPECT_EQ(field_names(std::span<const ResultField>(three, 1)), "total_head");
    EXPECT_EQ(field_names({}), "");
}

}  // namespace
}  // namespace korva
