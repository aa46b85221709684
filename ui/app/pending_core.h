#pragma once
// Stand-ins for core pieces that are still being written elsewhere; each goes away when the
// core's own version lands.
#include "image/workspace.h"

namespace zrk71 {

void PendingNewData(Workspace& workspace);

}  // namespace zrk71
