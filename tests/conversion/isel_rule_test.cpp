// Which group the step loop converts.
#include <gtest/gtest.h>

#include "conversion/step_selection.h"

namespace {

TEST(Selection, Rule) {
    struct Case {
        std::int32_t isel, istep;
        bool at_end, expected;
    };
    const Case cases[] = {
        {3, 3, false, true},  {3, 4, false, false}, {3, 4, true, false},  {3, 3, true, true},
        {-1, 1, false, true}, {-9, 0, true, true},  {0, 5, false, false}, {0, 5, true, true},
        {0, 0, false, false},  // a step numbered 0 that is not the last is not converted
        {7, 5, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(korva::selected(c.isel, c.istep, c.at_end), c.expected)
            << c.isel << ' ' << c.istep << ' ' << c.at_end;
    }
}

}  // namespace
