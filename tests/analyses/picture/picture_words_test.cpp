// The words around the model: units named where the user named them, and
// where not, what was assumed said so; the step's time readable in the
// unit TIME is in.
#include "analyses/picture/picture_words.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

DisplayUnits named(std::string length, const char* time) {
    DisplayUnits units;
    units.length = std::move(length);
    if (time != nullptr) {
        units.time = *time_unit_named(time);
        units.time_named = true;
    }
    return units;
}

TEST(PictureWords, StepLineInTheUnitOfTime) {
    struct Case {
        std::int32_t step;
        double time;
        const char* unit;  // null: not named
        const char* line;
    };
    const Case cases[] = {
        {12, 720000.0, nullptr, "step 12, t = 8.33 d (TIME taken as s)"},  // 720000 s / 86400
        {3, 36.0, "h", "step 3, t = 1.5 d"},                                 // 36 h
        {1, 90.0, "min", "step 1, t = 1.5 h"},
        {0, 0.0, "s", "step 0, t = 0 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(step_line(c.step, c.time, named("", c.unit)), c.line);
}

TEST(PictureWords, AxisTitlesAndCaptionsWithTheirUnits) {
    const ScaleLabels plain = scale_labels(0.0, 10.0, 2.0);
    const ScaleLabels micro = scale_labels(0.0, 1.2e-5, 1e-6);
    EXPECT_EQ(axis_title("x", plain, named("m", nullptr)), "x (m)");
    EXPECT_EQ(axis_title("y", plain, named("", nullptr)), "y (analysis units)");
    EXPECT_EQ(axis_title("y", micro, named("ft", nullptr)), "y (\u00d710\u207b\u2076 ft)");
    struct Case {
        ResultField field;
        const char* length;
        const char* time;
        const ScaleLabels& labels;
        const char* caption;
    };
    const Case cases[] = {
        {ResultField::TotalHead, "m", nullptr, plain, "total head (m)"},
        {ResultField::PressureHead, "", nullptr, plain, "pressure head"},
        {ResultField::Speed, "m", nullptr, micro, "speed (\u00d710\u207b\u2076 m/s)"},  // TIME in seconds, assumed
        {ResultField::Speed, "m", "d", plain, "speed (m/d)"},
        {ResultField::Speed, "", "d", micro, "speed (\u00d710\u207b\u2076)"},
        {ResultField::Gradient, "m", "d", plain, "gradient (-)"},  // a head over a length
        {ResultField::Gradient, "", nullptr, plain, "gradient (-)"},
    };
    for (const Case& c : cases) {
        PictureSettings settings;
        settings.field = c.field;
        settings.units = named(c.length, c.time);
        EXPECT_EQ(field_caption(settings, c.labels), c.caption);
    }
}

}  // namespace
}  // namespace korva
