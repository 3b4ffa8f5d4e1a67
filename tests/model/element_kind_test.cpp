// The two triangle rules of the element table, side by side on the corner
// numbers where they part or could be taken to part: an empty fourth slot,
// empty slots throughout, negative and out-of-range numbers, inactive
// elements of either shape.
#include <gtest/gtest.h>

#include <memory>

#include "model/mesh.h"

namespace korva {
namespace {

struct KindCase {
    const char* name;
    std::int32_t n1, n2, n3, n4, mat;
    bool triangle;                  // the fourth corner repeats the third
    bool triangle_or_blank_fourth;  // ... or the fourth slot is 0
    std::int32_t corners;
    ElementKind kind;
};

constexpr KindCase kCases[] = {
    {"quadrilateral", 1, 2, 3, 4, 1, false, false, 4, ElementKind::Quad},
    {"third corner repeated", 1, 2, 3, 3, 1, true, true, 3, ElementKind::Triangle},
    {"fourth slot empty", 1, 2, 3, 0, 1, false, true, 4, ElementKind::Quad},
    {"third and fourth empty", 1, 2, 0, 0, 1, true, true, 3, ElementKind::Triangle},
    {"every slot empty", 0, 0, 0, 0, 1, true, true, 3, ElementKind::Triangle},
    {"negative fourth", 1, 2, 3, -1, 1, false, false, 4, ElementKind::Quad},
    {"negative third repeated", 1, 2, -3, -3, 1, true, true, 3, ElementKind::Triangle},
    {"fourth beyond the nodes", 1, 2, 3, 5001, 1, false, false, 4, ElementKind::Quad},
    {"first corner repeated", 1, 1, 2, 3, 1, false, false, 4, ElementKind::Quad},
    {"inactive quadrilateral (MAT 0)", 1, 2, 3, 4, 0, false, false, 4, ElementKind::Inactive},
    {"inactive triangle (MAT -1)", 1, 2, 3, 3, -1, true, true, 3, ElementKind::Inactive},
    {"inactive, fourth slot empty", 1, 2, 3, 0, -7, false, true, 4, ElementKind::Inactive},
};

TEST(ElementKind, EachRuleOnOddCornerNumbers) {
    auto mesh = std::make_unique<Mesh>();
    std::int32_t e = 0;
    for (const KindCase& c : kCases) {
        const std::int32_t cells[] = {c.n1, c.n2, c.n3, c.n4, c.mat};
        for (std::int32_t j = 0; j < 5; ++j) mesh->elements.cells[static_cast<std::size_t>(j * MAXNODE + e)] = cells[j];
        ++e;
    }
    e = 0;
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ++e;
        const ElementTable& table = mesh->elements;
        EXPECT_EQ(table.triangle(e), c.triangle);
        EXPECT_EQ(table.triangle_or_blank_fourth(e), c.triangle_or_blank_fourth);
        EXPECT_EQ(table.corner_count(e), c.corners);
        EXPECT_EQ(table.kind(e), c.kind);
        EXPECT_EQ(table.active(e), c.kind != ElementKind::Inactive);
    }
}

}  // namespace
}  // namespace korva
