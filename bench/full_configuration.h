#pragma once
// What the window benchmarks work on: the default data with all 203 channels in use (names,
// tones, offsets, powers, signalling) and the whole broadcast list, and a file chooser that
// never chooses.
#include <filesystem>
#include <optional>
#include <string>

#include "base/file_chooser.h"
#include "document/new_data.h"
#include "document/workspace.h"
#include "editors/channel_list.h"

namespace zrk71 {

class NoFiles : public FileChooser {
 public:
  std::optional<std::string> ChooseFileToOpen(const std::string&) override { return {}; }
  std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&) override {
    return {};
  }
};

inline void FillEveryChannel(Workspace& workspace) {
  ChannelTable& table = workspace.Data.Channels;
  for (int i = 0; i < kChannelTableSize; ++i) {
    ChannelRecord r = NewChannelRecord(i + 1, i % 2 ? "146.125" : "438.625");
    SetFixed(r.TxFreq, "000060000");  // 0.6 MHz: up or down, inside the band
    r.OffsetDir = static_cast<std::int16_t>(i % 3);
    SetFixed(r.Name, "CH" + std::to_string(i + 1));
    r.RxToneType = 1;
    r.RxCtcss = static_cast<std::int16_t>(i % 52);
    r.TxToneType = 2;
    r.TxDcs = static_cast<std::int16_t>(19 + 512 * (i % 2));
    r.OptSignal = static_cast<std::int16_t>(i % 4);
    r.Power = static_cast<std::int16_t>(i % 3);
    table.records[static_cast<std::size_t>(i)] = r;
  }
  table.ChannelCount = kChannelTableSize;
  for (BroadcastChannelEntry& entry : workspace.Data.Broadcast) {
    entry.Used = 1;
    SetFixed(entry.Frequency, "00875000");
  }
}

inline Workspace FullConfiguration(const std::filesystem::path& resources) {
  Workspace workspace;
  NewData(workspace, resources);
  FillEveryChannel(workspace);
  return workspace;
}

}  // namespace zrk71
