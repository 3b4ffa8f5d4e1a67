// One mesh in many frames: moved up to 10^6 from the origin and scaled
// from elements of 1 cm to 500 m, the locator finds the same element and
// the same weights for points inside elements, on shared edges and at
// nodes, and a linear head h = a + b x + c y comes back from the corners
// as the formula gives it. Elements with a corner that is not finite are
// no part of the flow region, and meshes of 1e-310 and 1e300 work alike.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analyses/probe/element_locator.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

constexpr int kColumns = 7, kRows = 5;

// A distorted grid, cells about 1 x 1; every third cell two triangles.
struct Grid {
    std::vector<std::pair<double, double>> nodes;
    std::vector<testing::ElementRow> elements;
};

Grid distorted_grid() {
    Grid g;
    for (int j = 0; j <= kRows; ++j) {
        for (int i = 0; i <= kColumns; ++i) g.nodes.emplace_back(i + 0.2 * std::sin(j * 1.7), j + 0.15 * std::cos(i * 2.3));
    }
    const auto node = [](int i, int j) { return j * (kColumns + 1) + i + 1; };
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            if ((i + j) % 3 == 0) {
                g.elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i + 1, j + 1)}, 1});
                g.elements.push_back({{node(i, j), node(i + 1, j + 1), node(i, j + 1), node(i, j + 1)}, 1});
            } else {
                g.elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}, 1});
            }
        }
    }
    return g;
}

struct Frame {
    double x0, y0;  // where the grid's origin goes
    double size;    // the length of a unit cell
};

const Frame kFrames[] = {
    {0, 0, 1},       {1e3, 1e3, 1},    {1e6, 1e6, 1},   {5e5, 1e2, 1},  {-1e6, 1e6, 1}, {0, 0, 0.01},
    {1e6, 1e6, 0.01}, {5e5, 1e2, 0.01}, {0, 0, 500},     {1e6, 1e6, 500}, {5e5, 1e2, 500}, {1e3, -1e3, 0.37},
};

double head(double x, double y) { return 7.0 + 0.3 * x - 1.1 * y; }  // in grid units

struct Placed {
    double x, y;     // in grid units
    double px, py;   // in the frame
};

class InFrame {
public:
    InFrame(const Frame& frame, const Grid& grid) : frame_(frame) {
        std::vector<std::pair<double, double>> nodes;
        for (const auto& [x, y] : grid.nodes) nodes.emplace_back(frame.x0 + frame.size * x, frame.y0 + frame.size * y);
        mesh_ = testing::mesh_of(nodes, grid.elements);
        locator_ = std::make_unique<ElementLocator>(*mesh_);
    }

    // The element found and the head interpolated there, against the formula
    // in grid units (the frame's own rounding is far below 1e-6 of a cell).
    std::int32_t check(const Placed& p, const char* what) const {
        const auto found = locator_->locate(p.px, p.py);
        if (!found) return 0;
        double h = 0.0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(found->element->corners); ++i) {
            const std::int32_t n = found->element->node[i] - 1;
            h += found->weights[i] * head((mesh_->X[n] - frame_.x0) / frame_.size, (mesh_->Y[n] - frame_.y0) / frame_.size);
        }
        EXPECT_NEAR(h, head(p.x, p.y), 1e-6) << what << " at " << p.x << "," << p.y;
        return found->element->element;
    }

    Placed place(double x, double y) const { return {x, y, frame_.x0 + frame_.size * x, frame_.y0 + frame_.size * y}; }
    Placed node(std::int32_t n) const {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        return {(mesh_->X[k] - frame_.x0) / frame_.size, (mesh_->Y[k] - frame_.y0) / frame_.size, mesh_->X[k], mesh_->Y[k]};
    }

private:
    Frame frame_;
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<ElementLocator> locator_;
};

// The centroid of each element lies in it; each side's midpoint lies on
// it (the lower of the two elements sharing it); each node belongs to the
// lowest element that has it.
TEST(ProbeFrames, SameElementsAndValuesInEveryFrame) {
    const Grid grid = distorted_grid();
    const InFrame reference(kFrames[0], grid);
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(::testing::Message() << "offset " << frame.x0 << "," << frame.y0 << " size " << frame.size);
        const InFrame in(frame, grid);
        int checked = 0;
        for (std::size_t e = 0; e < grid.elements.size(); ++e) {
            const auto& row = grid.elements[e];
            const int corners = row.corners[2] == row.corners[3] ? 3 : 4;
            double cx = 0.0, cy = 0.0;
            for (int i = 0; i < corners; ++i) {
                cx += grid.nodes[static_cast<std::size_t>(row.corners[i] - 1)].first / corners;
                cy += grid.nodes[static_cast<std::size_t>(row.corners[i] - 1)].second / corners;
            }
            EXPECT_EQ(in.check(in.place(cx, cy), "interior"), static_cast<std::int32_t>(e + 1));
            for (int i = 0; i < corners; ++i) {
                const Placed a = in.node(row.corners[i]), b = in.node(row.corners[(i + 1) % corners]);
                const Placed mid{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.px + b.px) / 2, (a.py + b.py) / 2};
                EXPECT_EQ(in.check(mid, "edge"), reference.check({mid.x, mid.y, mid.x, mid.y}, "edge"));
                ++checked;
            }
        }
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(grid.nodes.size()); ++n) {
            EXPECT_EQ(in.check(in.node(n), "node"), reference.check(reference.node(n), "node")) << "node " << n;
        }
        EXPECT_GT(checked, 100);
        // Just left of the grid's first node, by a thousandth of a cell.
        EXPECT_EQ(in.check(in.place(grid.nodes[0].first - 1e-3, grid.nodes[0].second), "outside"), 0);
    }
}

// A corner at NaN or infinity takes its elements out of the flow region
// (and never reaches the grid of buckets); the others are found as before.
TEST(ProbeFrames, ElementsOfCornersNotFiniteAreNoPartOfTheFlowRegion) {
    const double kInfinity = std::numeric_limits<double>::infinity();
    for (const double bad : {std::nan(""), kInfinity, -kInfinity}) {
        auto mesh = testing::mixed_grid();
        mesh->X[2] = bad;  // node 3: a corner of element 2 only
        EXPECT_EQ(elements_not_finite(*mesh), 1);
        const ElementLocator locator(*mesh);
        EXPECT_FALSE(locator.locate(1.5, 0.5).has_value()) << bad;
        const auto in_first = locator.locate(0.5, 0.5);
        ASSERT_TRUE(in_first.has_value());
        EXPECT_EQ(in_first->element->element, 1);
        EXPECT_FALSE(locator.locate(bad, 0.5).has_value());
        EXPECT_FALSE(locator.locate(0.5, bad).has_value());
    }
}

// The mixed grid scaled to elements of 1e-310 (subnormal) and of 1e300,
// and moved to the ends of the range: the same elements and weights.
TEST(ProbeFrames, MeshesOfExtremeSize) {
    struct Case {
        double scale, x0;
    };
    for (const Case c : {Case{1e-310, 0.0}, Case{1e300, 0.0}, Case{1e300, -1.7e308}, Case{1e-300, 1e-295}}) {
        auto mesh = testing::mixed_grid();
        for (std::int32_t n = 0; n < mesh->NUMNP; ++n) {
            mesh->X[n] = c.x0 + c.scale * mesh->X[n];
            mesh->Y[n] = c.scale * mesh->Y[n];
        }
        const ElementLocator locator(*mesh);
        const double at[][3] = {{0.5, 0.5, 1}, {1.5, 0.25, 2}, {1.75, 1.5, 4}, {1.25, 1.75, 5}, {0.25, 1.75, 0}};
        for (const auto& p : at) {
            const auto found = locator.locate(c.x0 + c.scale * p[0], c.scale * p[1]);
            EXPECT_EQ(found ? found->element->element : 0, static_cast<std::int32_t>(p[2])) << c.scale << " " << p[0];
            if (found && found->element->corners == 4) {
                // x is linear: its weights give back the point's place in the element.
                const double left = found->element->element == 1 ? 0.0 : 1.0;
                const double x = left + found->weights[1] + found->weights[2];
                // Within the rounding of coordinates near 1.7e308 on elements of 1e300.
                EXPECT_NEAR(x, p[0], 1e-7);
            }
        }
    }
}

}  // namespace
}  // namespace korva
