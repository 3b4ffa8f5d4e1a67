// Where a profile's points lie: evenly spaced by the distance along the
// line, and found in the flow region of the mixed grid
// (tests/support/mesh_builder.h: [0,2]x[0,1] two quadrilaterals, three
// active triangles above, the triangle (0,1) (1,2) (0,2) inactive).
#include "analyses/profile/profile_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/failure.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

using testing::mesh_of;
using testing::mixed_grid;

// The mixed grid moved to (x0, y0) and scaled by `scale`.
std::unique_ptr<Mesh> placed_grid(double x0, double y0, double scale) {
    std::unique_ptr<Mesh> mesh = mixed_grid();
    for (std::int32_t k = 0; k < mesh->NUMNP; ++k) {
        mesh->X[k] = x0 + scale * mesh->X[k];
        mesh->Y[k] = y0 + scale * mesh->Y[k];
    }
    return mesh;
}

NamedPolyline line_of(std::vector<Vertex> vertices) { return {"L", std::move(vertices)}; }

// An L of length 3 + 4 in eight points: one unit apart, the corner among
// them; the same in every frame the model may be drawn in.
TEST(ProfileSamples, SpacesThePointsEvenlyAlongEverySegmentInAnyFrame) {
    struct Frame {
        double x0, y0, scale;
    };
    for (const Frame f : {Frame{0, 0, 1}, Frame{1e6, -1e6, 1}, Frame{0, 0, 0.01}, Frame{-3e5, 2e5, 400}}) {
        SCOPED_TRACE(f.scale);
        const auto mesh = placed_grid(f.x0, f.y0, f.scale);
        const auto at = [&](double x, double y) { return Vertex{f.x0 + f.scale * x, f.y0 + f.scale * y}; };
        const std::vector<ProfileSample> profile = profile_samples(*mesh, line_of({at(0, 0), at(3, 0), at(3, 4)}), 8);
        ASSERT_EQ(profile.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            const Vertex want = i <= 3 ? at(i, 0) : at(3, i - 3);
            EXPECT_NEAR(profile[i].distance, i * f.scale, 1e-12 * f.scale) << i;
            EXPECT_NEAR(profile[i].at.x, want.x, 1e-12 * f.scale) << i;
            EXPECT_NEAR(profile[i].at.y, want.y, 1e-12 * f.scale) << i;
        }
        // The points on the grid's x from 0 to 2 lie in it; (3, y) beyond it.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(profile[i].place.has_value(), i <= 2) << i;
    }
}

// Outside the mesh, or in its inactive element, a point has no place; in
// the flow region it has the element that holds it.
TEST(ProfileSamples, LeavesPointsOutsideTheFlowRegionWithoutAPlace) {
    const auto mesh = mixed_grid();
    // From (-1, 1.5) to (2, 1.5): x = -1, -0.5, 0, ..., 2 (seven points).
    const std::vector<ProfileSample> profile = profile_samples(*mesh, line_of({{-1, 1.5}, {2, 1.5}}), 7);
    // x = 0 touches the inactive triangle alone; on a shared edge the lower
    // number holds the point.
    const std::int32_t element[] = {0, 0, 0, 3, 3, 4, 4};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(profile[i].place ? profile[i].place->element : 0, element[i]);
    }
}

TEST(ProfileSamples, RefusesALineOfNoLength) {
    const auto mesh = mixed_grid();
    EXPECT_THROW(profile_samples(*mesh, line_of({{1, 1}, {1, 1}, {1, 1}}), 5), Failure);
    EXPECT_THROW(profile_samples(*mesh, line_of({{-1e308, 0}, {1e308, 0}, {-1e308, 0}}), 5), Failure);
}

}  // namespace
}  // namespace korva
