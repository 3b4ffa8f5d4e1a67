// Small meshes for the analyses' tests, written as node coordinates and
// element rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/mesh.h"
#include "support/element_rows.h"

namespace korva::testing {

// About 200 KB: never on the stack.
inline std::unique_ptr<Mesh> mesh_of(const std::vector<std::pair<double, double>>& nodes,
                                     const std::vector<ElementRow>& elements) {
    auto mesh = std::make_unique<Mesh>();
    mesh->NUMNP = static_cast<std::int32_t>(nodes.size());
    mesh->NUMEL = static_cast<std::int32_t>(elements.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        mesh->X[k] = nodes[k].first;
        mesh->Y[k] = nodes[k].second;
    }
    for (std::size_t e = 0; e < elements.size(); ++e) set_element(mesh->elements, static_cast<std::int32_t>(e + 1), elements[e]);
    return mesh;
}

// Nodes 1..9 on the 3 x 3 grid x, y in {0, 1, 2}, row by row from y = 0.
// Elements: 1 the quadrilateral [0,1]x[0,1], 2 the quadrilateral [1,2]x[0,1],
// 3 the triangle (0,1) (1,1) (1,2), 4 the triangle (1,1) (2,1) (2,2),
// 5 the triangle (1,1) (2,2) (1,2), 6 the inactive triangle (0,1) (1,2) (0,2).
inline std::unique_ptr<Mesh> mixed_grid() {
    std::vector<std::pair<double, double>> nodes;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) nodes.emplace_back(i, j);
    }
    return mesh_of(nodes, {{{1, 2, 5, 4}, 1},
                           {{2, 3, 6, 5}, 2},
                           {{4, 5, 8, 8}, 1},
                           {{5, 6, 9, 9}, 1},
                           {{5, 9, 8, 8}, 3},
                           {{4, 8, 7, 7}, 0}});
}

}  // namespace korva::testing
