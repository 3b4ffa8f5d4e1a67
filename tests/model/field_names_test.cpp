#include "model/field_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korva {
namespace {

constexpr Field kEvery[] = {Field::TotalHead, Field::PressureHead, Field::Q,       Field::Velocity,
                            Field::Speed,     Field::NCODE,        Field::Material};

TEST(FieldNames, EveryFieldHasOneNameThatReadsBack) {
    std::set<std::string_view> seen;
    for (const Field field : kEvery) {
        EXPECT_TRUE(seen.insert(field_name(field)).second) << field_name(field);
        EXPECT_EQ(field_named(field_name(field), kEvery), field);
    }
}

TEST(FieldNames, ACommandFindsOnlyItsOwnFields) {
    constexpr Field drawn[] = {Field::TotalHead, Field::Speed};
    EXPECT_EQ(field_named("speed", drawn), Field::Speed);
    EXPECT_EQ(field_named("NCODE", drawn), std::nullopt);
    EXPECT_EQ(field_named("Speed", drawn), std::nullopt);
    EXPECT_EQ(field_named("", drawn), std::nullopt);
}

TEST(FieldNames, ListsReadAsASentence) {
    constexpr Field three[] = {Field::TotalHead, Field::PressureHead, Field::Material};
    EXPECT_EQ(field_names(three), "total_head, pressure_head or material");
    EXPECT_EQ(field_names(three, ", ", ", "), "total_head, pressure_head, material");
    EXPECT_EQ(field_names(std::span<const Field>(three, 1)), "total_head");
    EXPECT_EQ(field_names({}), "");
}

}  // namespace
}  // namespace korva
