#pragma once
// A new configuration: the built-in defaults of every record, the default channels at the
// middle of the bands, and the default data file of the installation when there is one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/band.h"
#include "document/workspace.h"

namespace zrk71 {

// (whole part of RxHigh + RxLow + 1) / 2, formatted "000.0000": 430 - 440 MHz gives
// "435.5000".
std::string MiddleFrequencyText(const BandLimits& band);

// "<programFolder>/Init/<modelId>_<bandCode>.dat".
std::filesystem::path DefaultDataFilePath(const std::filesystem::path& programFolder,
                                          const std::string& modelId, int bandCode);

// Resets every record to its defaults, adds channels VFO1, VFO2, TRF, 1 and 2, then loads the
// default file of the model and band (as it is), else "Init/ZRK71TA_0.dat" with this program's
// header, else keeps the built-in data. Afterwards the data is untitled ("new.dat", "new.cb")
// and unchanged. The caller redraws the window and clears the grids' clipboards.
void NewData(Workspace& workspace, const std::filesystem::path& programFolder,
             FileSystem& files = RealFileSystem());

// The model dialog's OK: the band variant becomes current and the data is new.
void ChangeBand(Workspace& workspace, std::int16_t bandCode,
                const std::filesystem::path& programFolder);

}  // namespace zrk71
