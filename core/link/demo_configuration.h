#pragma once
// A configuration to try the link with: the new-data defaults plus named channels in both bands.
#include <filesystem>

#include "image/workspace.h"

namespace zrk71 {

// NewData, then channels 3 to `normalChannels` (at most 200), UHF for even numbers and VHF for
// odd ones, named "CH<n>", every second one in the scan list.
void BuildDemoConfiguration(Workspace& workspace, int normalChannels,
                            const std::filesystem::path& programFolder);

}  // namespace zrk71
