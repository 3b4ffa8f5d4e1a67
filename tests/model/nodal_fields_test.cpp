// The nodal fields of a step: total head and speed come out of one place
// for every product, each with the averaging its product asks for.
#include "model/nodal_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/model_state.h"

namespace korva {
namespace {

struct FieldsCase {
    const char* name;
    Averaging averaging;
    std::vector<double> Y;  // nodes 1..NUMNP
    std::vector<double> P;
    std::vector<double> H;  // expected
    std::vector<double> V;  // expected speed of the averaged velocity
};

// Two elements on four nodes: a quadrilateral (1,2,3,4) moving at (3, 4)
// and an inactive triangle (2,3,4,4) moving at (6, 8). Over active corners
// every node takes (3, 4), speed 5. Over every slot the triangle counts:
// node 1 keeps (3, 4); nodes 2 and 3 take the mean (4.5, 6), speed 7.5;
// node 4 is named twice by the triangle: (15, 20) / 3, speed 25/3.
const FieldsCase kCases[] = {
    {"over active corners", Averaging::OverActiveCorners, {0.0, 1.0, -2.5, 10.0}, {2.0, 2.0, 0.5, -10.0},
     {2.0, 3.0, -2.0, 0.0}, {5.0, 5.0, 5.0, 5.0}},
    {"over every slot", Averaging::OverEverySlot, {0.0, 1.0, -2.5, 10.0}, {2.0, 2.0, 0.5, -10.0},
     {2.0, 3.0, -2.0, 0.0}, {5.0, 7.5, 7.5, 25.0 / 3.0}},
};

std::unique_ptr<testing::ModelState> load(const FieldsCase& c) {
    auto s = testing::fresh_state();
    s->NUMNP = static_cast<std::int32_t>(c.Y.size());
    s->NUMEL = 2;
    const std::int32_t rows[2][5] = {{1, 2, 3, 4, 1}, {2, 3, 4, 4, -1}};
    for (std::int32_t e = 0; e < 2; ++e) {
        for (std::int32_t j = 0; j < 5; ++j) s->elements.cells[static_cast<std::size_t>(j * MAXNODE + e)] = rows[e][j];
    }
    s->VXE[0] = 3.0;
    s->VYE[0] = 4.0;
    s->VXE[1] = 6.0;
    s->VYE[1] = 8.0;
    for (std::size_t k = 0; k < c.Y.size(); ++k) {
        s->Y[k] = c.Y[k];
        s->P[k] = c.P[k];
    }
    // Left-overs of an earlier step just above NUMNP, which stay.
    s->H[c.Y.size()] = -7.0;
    s->V[c.Y.size()] = -7.0;
    return s;
}

TEST(NodalFields, TotalHeadAndSpeedPerAveraging) {
    for (const FieldsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto s = load(c);
        derive_nodal_fields(s->mesh(), s->step(), c.averaging, s->nodal());
        for (std::size_t k = 0; k < c.Y.size(); ++k) {
            SCOPED_TRACE("node " + std::to_string(k + 1));
            EXPECT_EQ(s->H[k], c.H[k]);
            EXPECT_DOUBLE_EQ(s->V[k], c.V[k]);
        }
        EXPECT_EQ(s->H[c.Y.size()], -7.0) << "entry above NUMNP written";
        EXPECT_EQ(s->V[c.Y.size()], -7.0) << "entry above NUMNP written";
    }
}

// The neutral file's extremes start at the first entry even without nodes:
// it must hold the head and speed of what the store holds there.
TEST(NodalFields, FirstEntryOfAMeshWithoutNodes) {
    auto s = testing::fresh_state();
    s->P[0] = 1.5;
    s->Y[0] = 2.0;
    s->H[0] = -7.0;
    s->VX[0] = 6.0;  // not cleared by an averaging over no node
    s->VY[0] = 8.0;
    derive_nodal_fields(s->mesh(), s->step(), Averaging::OverEverySlot, s->nodal());
    EXPECT_EQ(s->H[0], 3.5);
    EXPECT_EQ(s->V[0], 10.0);
}

TEST(NodalFields, Rules) {
    EXPECT_EQ(total_head(-2.5, 10.0), 7.5);
    EXPECT_EQ(speed(3.0, -4.0), 5.0);
    EXPECT_EQ(speed(0.0, 0.0), 0.0);
}

}  // namespace
}  // namespace korva
