// Tecplot ASCII data in finite-element point form: one group of title,
// variables and zone lines, node rows and active-element rows per step.
#pragma once

#include "model/nodal_fields.h"
#include "model/mesh.h"
#include "model/step.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

// `nodal` is work space, derived anew with the averaging over active corners.
// `rows` formats the node rows on two cores when it has a worker.
void write_tecplot_step(TextStream& out, const Mesh& mesh, const Step& step, NodalFields& nodal,
                        RowSplitter& rows = RowSplitter::unthreaded());

}  // namespace korva
