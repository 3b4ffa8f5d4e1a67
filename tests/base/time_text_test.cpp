// Times for people: the largest unit of which the time is at least one,
// three significant digits.
#include "base/time_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korva {
namespace {

TEST(TimeText, LargestUnitThreeDigits) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {720000.0, "8.33 d"},     // 720000 / 86400
        {0.0, "0 s"},             {45.0, "45 s"},        {0.25, "0.25 s"},
        {59.9, "59.9 s"},         {60.0, "1 min"},       {5400.0, "1.5 h"},
        {86400.0 * 1234.5, "1230 d"},                    // 1234.5 to three digits
        {86399.0, "24 h"},        // 23.9997 h rounds to 24.0, shown without the zero
        {-7200.0, "-2 h"},        {NAN, "nan s"},
        {3.0 * 86400.0 * 365.0, "1100 d"},               // three years: days still
        {0.001, "0.001 s"},       {3599.0, "60 min"},    // 59.98 min to three digits
    };
    for (const Case& c : cases) EXPECT_EQ(readable_time(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, UnitsByName) {
    EXPECT_EQ(time_unit_named("h")->seconds, 3600.0);
    EXPECT_EQ(time_unit_named("d")->seconds, 86400.0);
    EXPECT_FALSE(time_unit_named("days"));
    EXPECT_EQ(time_unit_names(), "s, min, h or d");
}

}  // namespace
}  // namespace korva
