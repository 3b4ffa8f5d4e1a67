// The ticks of a chart's axes, over a table of data ranges: round steps,
// ticks that lie on the axis and an axis that covers the data, about the
// count wanted, and labels that read back as their ticks and tell them
// apart.
#include "analyses/chart/axis_ticks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "analyses/chart/chart_units.h"

namespace korva {
namespace {

// A step of 1, 2, 2.5, 3, 4 or 5 times a power of ten, as people count.
bool round_step(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    for (const double nice : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 10.0}) {
        if (std::fabs(mantissa - nice) < 1e-9 * nice) return true;
    }
    return false;
}

// The ticks lie on the multiples of a round step: the step itself, or a
// part of it when labels are skipped (5, 15, 25: ten apart on fives).
bool on_round_multiples(const AxisTicks& ticks) {
    for (int j = 1; j <= 10; ++j) {
        const double index = ticks.first / (ticks.step / j);
        if (round_step(ticks.step / j) && std::fabs(index - std::round(index)) < 1e-6) return true;
    }
    return false;
}

struct Case {
    const char* name;
    double low;
    double high;
    int wanted;
};

constexpr Case kCases[] = {
    {"unit", 0.0, 1.0, 5},
    {"ten hours in seconds", 0.0, 36000.0, 8},
    {"negative", -37.2, -3.1, 6},
    {"across zero", -0.8, 2.3, 6},
    {"tiny span", 0.0, 1e-9, 5},
    {"tiny span far from zero", 1.0, 1.0 + 1e-9, 5},
    {"huge", 1e300, 5e300, 5},
    {"large offset", 1e6, 1e6 + 3.0, 4},
    {"many wanted", 0.0, 97.0, 12},
    {"two wanted", 3.0, 11.0, 2},
};

TEST(AxisTicks, AreRoundCoverTheDataAndReadBack) {
    for (const AxisFit fit : {AxisFit::Loose, AxisFit::Tight}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (fit == AxisFit::Loose ? ", loose" : ", tight"));
            const AxisTicks ticks = axis_ticks(c.low, c.high, c.wanted, fit);
            ASSERT_GT(ticks.step, 0.0);
            EXPECT_TRUE(on_round_multiples(ticks)) << ticks.first << " " << ticks.step;
            EXPECT_LE(ticks.low, c.low);
            EXPECT_GE(ticks.high, c.high);
            EXPECT_GE(ticks.count, 2);
            EXPECT_LE(ticks.count, 2 * c.wanted + 1);
            const double first = ticks.at(0), last = ticks.at(ticks.count - 1);
            const double hair = 1e-9 * ticks.step;
            EXPECT_GE(first, ticks.low - hair);
            EXPECT_LE(last, ticks.high + hair);
            // A loose axis ends on ticks; a tight one at the data, unless
            // fewer than two ticks would lie inside it: then each end at the
            // data or on a tick.
            const bool on_ticks = std::fabs(first - ticks.low) <= hair && std::fabs(last - ticks.high) <= hair;
            const bool at_data = std::fabs(ticks.low - c.low) <= hair && std::fabs(ticks.high - c.high) <= hair;
            const bool low_end = std::fabs(first - ticks.low) <= hair || std::fabs(ticks.low - c.low) <= hair;
            const bool high_end = std::fabs(last - ticks.high) <= hair || std::fabs(ticks.high - c.high) <= hair;
            EXPECT_TRUE(fit == AxisFit::Loose ? on_ticks : low_end && high_end);
            if (fit == AxisFit::Tight && c.high - c.low >= 3 * ticks.step) {
                EXPECT_TRUE(at_data);
            }
            // The axis no more than a step past the data each way.
            EXPECT_LE(c.low - ticks.low, ticks.step);
            EXPECT_LE(ticks.high - c.high, ticks.step);
            // With and without a common power of ten taken out.
            for (const int exponent : {0, tick_exponent(ticks)}) {
                const std::vector<std::string> labels = tick_labels(ticks, exponent);
                ASSERT_EQ(labels.size(), static_cast<std::size_t>(ticks.count));
                EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size());
                for (std::int32_t i = 0; i < ticks.count; ++i) {
                    const std::string& label = labels[static_cast<std::size_t>(i)];
                    EXPECT_LE(label.size(), 14u) << label;
                    EXPECT_NEAR(std::strtod(label.c_str(), nullptr) * std::pow(10.0, exponent), ticks.at(i),
                                ticks.step * 1e-6)
                        << label;
                }
            }
        }
    }
}

// Hand-derived: the simplest steps that cover the data exactly win.
TEST(AxisTicks, ChooseTheSimplestCoveringSteps) {
    const AxisTicks unit = axis_ticks(0.0, 1.0, 5);
    EXPECT_DOUBLE_EQ(unit.first, 0.0);
    EXPECT_DOUBLE_EQ(unit.at(unit.count - 1), 1.0);
    EXPECT_EQ(tick_labels(axis_ticks(0.0, 100.0, 6)), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    const AxisTicks nano = axis_ticks(0.0, 1e-9, 3);
    EXPECT_EQ(tick_labels(nano), (std::vector<std::string>{"0", "5e-10", "1e-9"}));
    EXPECT_EQ(tick_exponent(nano), -9);
    EXPECT_EQ(tick_labels(nano, -9), (std::vector<std::string>{"0.0", "0.5", "1.0"}));
    const AxisTicks speeds = axis_ticks(0.0, 2e-5, 5);
    EXPECT_EQ(tick_exponent(speeds), -6);
    EXPECT_EQ(tick_labels(speeds, -6), (std::vector<std::string>{"0", "5", "10", "15", "20"}));
    EXPECT_EQ(tick_exponent(axis_ticks(0.0, 100.0, 6)), 0);
}

// Ten hours of TIME in seconds: an axis in hours, 0 to 10 on round ticks.
TEST(AxisTicks, ShowTenHoursOfSecondsInHours) {
    const TimeAxis axis = time_axis(0.0, 36000.0, DisplayUnits{});
    EXPECT_EQ(axis.title, "t (h)");
    EXPECT_DOUBLE_EQ(axis.factor, 1.0 / 3600.0);
    const AxisTicks ticks = axis_ticks(0.0, 36000.0 * axis.factor, 6);
    EXPECT_DOUBLE_EQ(ticks.first, 0.0);
    EXPECT_DOUBLE_EQ(ticks.at(ticks.count - 1), 10.0);
    EXPECT_TRUE(round_step(ticks.step));
}

TEST(AxisTicks, TakeTheUnitTheAxisSpansTwoOf) {
    struct Span {
        double low, high;
        const char* title;
    };
    const DisplayUnits seconds;
    for (const Span& s : {Span{0, 90, "t (s)"}, Span{0, 5400, "t (min)"}, Span{0, 36000, "t (h)"},
                          Span{0, 3 * 86400, "t (d)"}, Span{86400, 86460, "t (s)"}, Span{7200, 7200, "t (h)"}}) {
        EXPECT_EQ(time_axis(s.low, s.high, seconds).title, s.title) << s.low << " " << s.high;
    }
    DisplayUnits hours;
    hours.time = *time_unit_named("h");
    const TimeAxis days = time_axis(0.0, 240.0, hours);  // ten days of TIME in hours
    EXPECT_EQ(days.title, "t (d)");
    EXPECT_DOUBLE_EQ(days.factor, 1.0 / 24.0);
}

// What no range divides: an axis around a single value, finite ends for
// the rest, and the work bounded.
TEST(AxisTicks, MakeAnAxisOfWhatNoRangeDivides) {
    struct Odd {
        const char* name;
        double low, high;
    };
    const Odd odd[] = {{"single value", 5.0, 5.0},          {"zero", 0.0, 0.0},
                       {"not numbers", NAN, NAN},            {"one end not a number", NAN, 3.0},
                       {"the whole line", -DBL_MAX, DBL_MAX}, {"near the largest", DBL_MAX, DBL_MAX},
                       {"subnormal", 4e-320, 4e-320},        {"reversed", 10.0, -10.0}};
    for (const Odd& c : odd) {
        SCOPED_TRACE(c.name);
        const AxisTicks ticks = axis_ticks(c.low, c.high, 5);
        EXPECT_TRUE(std::isfinite(ticks.low) && std::isfinite(ticks.high));
        EXPECT_LT(ticks.low, ticks.high);
        for (const double end : {c.low, c.high}) {
            if (std::isfinite(end)) {
                EXPECT_TRUE(ticks.low <= end && end <= ticks.high) << end;
            }
        }
        EXPECT_GE(ticks.count, 2);
        EXPECT_EQ(tick_labels(ticks).size(), static_cast<std::size_t>(ticks.count));
    }
}

}  // namespace
}  // namespace korva
