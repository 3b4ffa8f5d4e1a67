// A whole neutral file of a small model, compared byte for byte: the model
// blocks, the group and one output set.
#include <gtest/gtest.h>

#include "products/neutral/neutral_case.h"
#include "products/neutral/small_model.h"

namespace korva::testing {
namespace {

TEST(NeutralFile, SmallModelWithOneOutputSetIsWrittenWhole) {
    NeutralCase c;
    c.load(small_model(), small_step(1));
    const std::string file = c.written([&](TextStream& out) {
        c.model(out);
        c.group(out);
        c.step(out);
    });
    EXPECT_EQ(file, small_model_blocks() + small_output_set("           1"));
    EXPECT_EQ(c.store().NSET, 1);
    EXPECT_EQ(c.store().NGROUP, 20001);
}

TEST(NeutralFile, AveragingCountsRepeatedCornersAndEveryMaterial) {
    NeutralCase c;
    c.load(small_model(), small_step(1));
    c.written([&](TextStream& out) { c.step(out); });
    const ModelState& s = c.store();
    const std::int32_t counts[] = {1, 2, 4, 2, 2};
    const double vx[] = {1.0, 2.0, 2.25, 1.5, 2.5};
    const double vy[] = {0.0, 1.0, 0.0, -2.0, -1.0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.NCNT[i], counts[i]) << "node " << i + 1;
        EXPECT_EQ(s.VX[i], vx[i]) << "node " << i + 1;
        EXPECT_EQ(s.VY[i], vy[i]) << "node " << i + 1;
    }
}

}  // namespace
}  // namespace korva::testing
