// The smallest useful result file for end-to-end tests: three nodes, one
// triangle. Step k has ISTEP k, TIME 60k, P(i) = k*i, Q = k/2 and the
// triangle moving at (k, k/2). The mesh part takes 212 bytes and each group
// 112: group g starts at 212 + 112(g-1), its nodal record 20 bytes later.
#pragma once

#include <string>
#include <vector>

#include "result_file.h"

namespace korva::testing {

inline fixture::Model tiny_model(const std::string& title) {
    fixture::Model m;
    m.title = title;
    m.coords = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
    m.elements = {{1, 2, 3, 3, 1}};
    return m;
}

inline fixture::Step tiny_step(int k) {
    fixture::Step s;
    s.istep = k;
    s.time = 60.0 * k;
    for (int i = 1; i <= 3; ++i) s.nodes.push_back({0, static_cast<double>(k * i), 0.5 * k});
    s.velocity = {{static_cast<double>(k), 0.5 * k}};
    return s;
}

// The mesh part alone, and group k alone, as an analysis appends them.
inline std::string tiny_mesh_bytes(const std::string& title) {
    fixture::RecordWriter w;
    fixture::encode_mesh(w, tiny_model(title));
    return w.take();
}

inline std::string tiny_group_bytes(int k) {
    fixture::RecordWriter w;
    fixture::encode_step(w, tiny_step(k));
    return w.take();
}

// Steps 1 to `steps` of the tiny model.
inline std::string tiny_file(const std::string& title, int steps) {
    std::vector<fixture::Step> list;
    for (int k = 1; k <= steps; ++k) list.push_back(tiny_step(k));
    return fixture::encode(tiny_model(title), list);
}

}  // namespace korva::testing
