/*
 * Checks how element velocities become nodal averages under two counting rules, one over active
 * corners and one over every slot. Each case is loaded into a fresh model state whose nodal arrays
 * are filled with stale values, then averaged, and the counts and means are compared node by node.
 * The averaging reads the mesh and the step and writes only the nodal arrays, so repeated runs on
 * one state must give the same result. The last test builds both plans once and reuses them after
 * the step's velocities change.
 */
#include "model/averaging.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/model_state.h"
#include "support/element_rows.h"

namespace korva {
namespace {

// Corners are node numbers from 1; a number outside 1..NUMNP marks a slot to be skipped. The
// velocity belongs to the whole element and is added unchanged at each corner counted.
struct TestElement {
    std::int32_t n1, n2, n3, n4, mat;
    double vx, vy;
};

struct NodeAverage {
    std::int32_t count;
    double vx, vy;
};

struct AveragingCase {
    std::string name;
    std::int32_t numnp;
    std::vector<TestElement> elements;
    std::vector<NodeAverage> expected;  // nodes 1..numnp
};

std::unique_ptr<testing::ModelState> load(const AveragingCase& c) {
    auto store = testing::fresh_state();
    store->NUMNP = c.numnp;
    store->NUMEL = static_cast<std::int32_t>(c.elements.size());
    std::int32_t e = 0;
    for (const TestElement& el : c.elements) {
        // Element numbers start at 1 here, while the velocity arrays below are indexed from 0.
        testing::set_element(store->elements, e + 1, {{el.n1, el.n2, el.n3, el.n4}, el.mat});
        store->VXE[e] = el.vx;
        store->VYE[e] = el.vy;
        ++e;
    }
    // Left-overs of an earlier step, also in the entry just above NUMNP,
    // which the averaging must leave alone.
    for (std::int32_t i = 0; i <= c.numnp; ++i) {
        store->NCNT[i] = 99;
        store->VX[i] = -7.0;
        store->VY[i] = -7.0;
    }
    return store;
}

// Values are compared exactly, not within a tolerance, so the expected means are written as
// quotients such as -1.0 / 3.0, to round as a sum divided by its count does.
void expect_averages(const testing::ModelState& s, const AveragingCase& c) {
    // Stops this helper before a short list of expected values would be read past its end.
    ASSERT_EQ(c.expected.size(), static_cast<std::size_t>(c.numnp));
    for (std::int32_t i = 0; i < c.numnp; ++i) {
        SCOPED_TRACE("node " + std::to_string(i + 1));
        EXPECT_EQ(s.NCNT[i], c.expected[i].count);
        EXPECT_EQ(s.VX[i], c.expected[i].vx);
        EXPECT_EQ(s.VY[i], c.expected[i].vy);
    }
    EXPECT_EQ(s.NCNT[c.numnp], 99) << "entry above NUMNP written";
    EXPECT_EQ(s.VX[c.numnp], -7.0) << "entry above NUMNP written";
}

TEST(NodalAveraging, Table) {
    // In the triangle case node 1 fills two slots of the first element and one of the second: (2 +
    // 2 + 5) / 3 = 3. Node 3 is the second element's repeated corner and counts once there: (2 +
    // 5) / 2 = 3.5. A node that no active element touches ends with count 0 and velocity 0, so
    // there is no division by zero.
    const AveragingCase cases[] = {
        {"shared node gets the mean of its two elements",
         6,
         {{1, 2, 3, 4, 1, 1.0, 0.0}, {2, 5, 6, 3, 1, 3.0, 2.0}},
         {{1, 1.0, 0.0}, {2, 2.0, 1.0}, {2, 2.0, 1.0}, {1, 1.0, 0.0}, {1, 3.0, 2.0}, {1, 3.0, 2.0}}},
        {"inactive elements (MAT 0 and negative) add nothing",
         5,
         {{1, 2, 3, 5, 0, 100.0, 100.0}, {1, 2, 3, 4, 1, 2.0, 4.0}, {5, 4, 3, 2, -1, 7.0, 7.0}},
         {{1, 2.0, 4.0}, {1, 2.0, 4.0}, {1, 2.0, 4.0}, {1, 2.0, 4.0}, {0, 0.0, 0.0}}},
        {"triangle counts its repeated corner once; a repeat in the first slots twice",
         3,
         {{1, 1, 2, 3, 1, 2.0, 0.0}, {1, 2, 3, 3, 1, 5.0, -1.0}},
         {{3, 3.0, -1.0 / 3.0}, {2, 3.5, -0.5}, {2, 3.5, -0.5}}},
        {"corners 0, -1 and NUMNP+1 are skipped",
         3,
         {{1, 2, 3, 0, 1, 4.0, 2.0}, {-1, 1, 2, 3, 2, 0.0, 2.0}, {4, 1, 2, 3, 3, 2.0, 2.0}},
         {{3, 2.0, 2.0}, {3, 2.0, 2.0}, {3, 2.0, 2.0}}},
        {"no elements leaves every node at zero", 2, {}, {{0, 0.0, 0.0}, {0, 0.0, 0.0}}},
    };
    for (const AveragingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = load(c);
        // Two runs on the same step must agree: nothing carries over.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            average_over_active_corners(s->mesh(), s->step(), s->nodal());
            expect_averages(*s, c);
        }
    }
}

// The neutral file's rule differs in exactly two ways: inactive elements
// count, and every slot counts, so a repeated third corner counts twice.
TEST(NodalAveraging, EverySlotTable) {
    // In the triangle case node 3 fills two slots of the first element and one of the second: VX
    // is (3 + 3 + 0) / 3 = 2 and VY is (0 + 0 + 3) / 3 = 1. Invalid corners are still skipped
    // under this rule.
    const AveragingCase cases[] = {
        {"inactive elements (MAT 0 and negative) count like active ones",
         4,
         {{1, 2, 3, 4, 0, 4.0, 0.0}, {1, 2, 3, 4, -1, 0.0, 2.0}},
         {{2, 2.0, 1.0}, {2, 2.0, 1.0}, {2, 2.0, 1.0}, {2, 2.0, 1.0}}},
        {"a triangle's repeated corner counts twice",
         3,
         {{1, 2, 3, 3, 1, 3.0, 0.0}, {3, 2, 1, 1, 1, 0.0, 3.0}},
         {{3, 1.0, 2.0}, {2, 1.5, 1.5}, {3, 2.0, 1.0}}},
        {"corners 0, -1 and NUMNP+1 are skipped",
         2,
         {{1, 0, -1, 3, 1, 4.0, 2.0}, {2, 2, 0, 0, 1, 1.0, 1.0}},
         {{1, 4.0, 2.0}, {2, 1.0, 1.0}}},
    };
    for (const AveragingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = load(c);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            average_over_every_slot(s->mesh(), s->step(), s->nodal());
            expect_averages(*s, c);
        }
    }
}

// A plan is made once per mesh and serves every step: the second step's
// averages are its own, nothing of the first carries over.
TEST(NodalAveraging, OnePlanForEveryStep) {
    // Used only to load the state, so its name and expected averages stay empty; the third element
    // is inactive.
    const AveragingCase mesh = {"", 4, {{1, 2, 3, 3, 1, 1.0, 2.0}, {2, 3, 4, 4, 1, 3.0, -2.0}, {1, 4, 4, 4, 0, 0.0, 0.0}}, {}};
    auto s = load(mesh);
    const AveragingPlan active(s->mesh(), Averaging::OverActiveCorners);
    const AveragingPlan every(s->mesh(), Averaging::OverEverySlot);
    active.average(s->step(), s->nodal());
    expect_averages(*s, {"", 4, {}, {{1, 1.0, 2.0}, {2, 2.0, 0.0}, {2, 2.0, 0.0}, {1, 3.0, -2.0}}});
    // Only velocities change, so the plans stay valid. The 9.0 goes to the inactive element and
    // must not show in the active averages.
    s->VXE[0] = 5.0;
    s->VYE[1] = 6.0;
    s->VXE[2] = 9.0;
    active.average(s->step(), s->nodal());
    // Node 2 lies in elements 1 and 2: VX is (5 + 3) / 2 = 4 and VY is (2 + 6) / 2 = 4.
    expect_averages(*s, {"", 4, {}, {{1, 5.0, 2.0}, {2, 4.0, 4.0}, {2, 4.0, 4.0}, {1, 3.0, 6.0}}});
    // Every slot: the inactive third element counts, node 4 three times.
    every.average(s->step(), s->nodal());
    // Both plans write the same nodal arrays, so these replace the active averages. Node 4 has two
    // slots of element 2 and three of element 3: VX is (2 * 3 + 3 * 9) / 5 = 33 / 5.
    expect_averages(*s, {"", 4, {}, {{2, 7.0, 1.0}, {2, 4.0, 4.0}, {3, 13.0 / 3.0, 10.0 / 3.0}, {5, 33.0 / 5.0, 12.0 / 5.0}}});
}

}  // namespace
}  // namespace korva
