#pragma once
// Stand-ins for core pieces that are still being written elsewhere; each goes away when the
// core's own version lands.
#include <array>
#include <string>

#include "app/texts.h"
#include "image/radio_data.h"

namespace zrk71 {

struct Workspace {
  RadioData data;
  std::int16_t BandCode = 0;
  std::string BandText =
      "UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)} VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}";
  std::string ModelDisplayName = "ZR-K71TAX";
  std::string CurrentFilePath = "new.dat";
  bool Untitled = true;
};

void PendingNewData(Workspace& workspace);

}  // namespace zrk71
