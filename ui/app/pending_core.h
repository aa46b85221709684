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

// Texts of columns 1 to 10 of a channel row.
std::array<std::string, 10> PendingChannelCells(const ChannelRecord& record,
                                                const TextSource& texts);
std::string PendingStoredToBroadcast(const std::string& stored);

}  // namespace zrk71
