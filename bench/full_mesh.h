// The store the writer benchmarks run on: the generator's full 5000-node,
// 5000-element grid and one of its steps, loaded as the reader would.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "products/neutral/neutral_writer.h"
#include "result_file.h"

namespace korva::bench {

// The mesh, one step, the nodal work arrays and the neutral counters.
struct FullModel : Mesh, Step, NodalFields, NeutralCounters {
    const Mesh& mesh() const { return *this; }
    const Step& step() const { return *this; }
    NodalFields& nodal() { return *this; }
    NeutralCounters& counters() { return *this; }
    std::int32_t NSTEP = 0;
};

inline void load_full_mesh(FullModel& s, std::int32_t istep, double time) {
    const fixture::Model model = fixture::make_grid(MAXNODE, MAXNODE);
    const fixture::Step step = fixture::make_step(model, istep, time);
    std::fill(s.TITLE.begin(), s.TITLE.end(), ' ');
    std::copy_n(model.title.begin(), std::min(model.title.size(), s.TITLE.size()), s.TITLE.begin());
    s.NUMNP = static_cast<std::int32_t>(model.coords.size());
    s.NUMEL = static_cast<std::int32_t>(model.elements.size());
    for (std::size_t i = 0; i < model.coords.size(); ++i) {
        s.X[i] = model.coords[i].first;
        s.Y[i] = model.coords[i].second;
        s.NCODE[i] = step.nodes[i].ncode;
        s.P[i] = step.nodes[i].p;
        s.Q[i] = step.nodes[i].q;
    }
    for (std::size_t e = 0; e < model.elements.size(); ++e) {
        const auto& el = model.elements[e];
        const std::int32_t column[] = {el.n1, el.n2, el.n3, el.n4, el.mat};
        for (std::size_t j = 0; j < 5; ++j) s.elements.cells[j * MAXNODE + e] = column[j];
        s.VXE[e] = step.velocity[e].first;
        s.VYE[e] = step.velocity[e].second;
    }
    s.ISTEP = step.istep;
    s.TIME = step.time;
}

}  // namespace korva::bench
