// Everything one conversion holds for a step, in one object, so that a test
// can fill a mesh and a step by field name and hand the parts to a writer.
#pragma once

#include <memory>

#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "products/neutral/neutral_writer.h"

namespace korva::testing {

struct ModelState : Mesh, Step, NodalFields, NeutralCounters {
    const Mesh& mesh() const { return *this; }
    const Step& step() const { return *this; }
    NodalFields& nodal() { return *this; }
    NeutralCounters& counters() { return *this; }
};

// About 1 MB: never on the stack.
inline std::unique_ptr<ModelState> fresh_state() { return std::make_unique<ModelState>(); }

}  // namespace korva::testing
