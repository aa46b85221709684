#pragma once
// A configuration to try the link with: the new-data defaults plus named channels in both bands.
#include <filesystem>

#include "document/workspace.h"

namespace zrk71 {

// NewData with channels 1 to `normalChannels` (at most 200): channels 3 and up are added, UHF
// for even numbers and VHF for odd ones, named "CH<n>", every second one in the scan list.
void BuildDemoConfiguration(Workspace& workspace, int normalChannels,
                            const std::filesystem::path& programFolder);

}  // namespace zrk71
