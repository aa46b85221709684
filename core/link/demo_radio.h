#pragma once
// The configuration the virtual radio starts with, so that a new user can try reading, writing
// and the embedded message without hardware: named channels in both bands with tones, a
// communication book and a 5-tone call list.
#include <filesystem>
#include <string>

#include "document/workspace.h"
#include "link/virtual_radio.h"

namespace zrk71 {

// NewData, then the demonstration channels, book entries and 5-tone calls.
void BuildDemoRadioData(Workspace& workspace, const std::filesystem::path& programFolder);

// A radio of band 0 holding the demonstration configuration; its information block carries the
// sample dealer texts. An encoder failure (which would be a fault of the demonstration data)
// leaves the radio's memory cleared and is returned as text.
std::string LoadDemoRadio(VirtualRadio& radio, const std::filesystem::path& programFolder);

}  // namespace zrk71
