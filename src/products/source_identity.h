// The result file being read, which no output may overwrite: outputs are
// compared with it by device and inode, so no second name for it (a link, a
// path through another folder) slips through.
#pragma once

#include "base/file_identity.h"

namespace korva {

using SourceIdentity = FileIdentity;

}  // namespace korva
