// ShowListByData over a full table: 203 channels with names, tones and offsets, and the whole
// broadcast list, drawn into the main window's grids (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <cstdlib>

#include "../silent_prompt.h"
#include "app/main_window.h"
#include "document/new_data.h"

namespace zrk71 {
namespace {

class NoFiles : public FileChooser {
 public:
  std::optional<std::string> ChooseFileToOpen(const std::string&) override { return {}; }
  std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&) override {
    return {};
  }
};

void FillEveryChannel(Workspace& workspace) {
  ChannelTable& table = workspace.Data.Channels;
  for (int i = 0; i < kChannelTableSize; ++i) {
    ChannelRecord r = table.records[0];
    r.Number = static_cast<std::int16_t>(i + 1);
    r.Used = 1;
    SetFixed(r.RxFreq, i % 2 ? "014612500" : "043862500");
    SetFixed(r.TxFreq, "000500000");
    r.OffsetDir = static_cast<std::int16_t>(i % 3);
    SetFixed(r.Name, "CH" + std::to_string(i + 1));
    r.RxToneType = 1;
    r.RxCtcss = static_cast<std::int16_t>(i % 52);
    r.TxToneType = 2;
    r.TxDcs = static_cast<std::int16_t>(19 + 512 * (i % 2));
    r.OptSignal = static_cast<std::int16_t>(i % 4);
    r.Power = static_cast<std::int16_t>(i % 3);
    table.records[i] = r;
  }
  table.ChannelCount = kChannelTableSize;
  for (int k = 0; k < kBroadcastEntryCount; ++k) {
    workspace.Data.Broadcast[k].Used = 1;
    SetFixed(workspace.Data.Broadcast[k].Frequency, "00875000");
  }
}

// The redraw itself (state.range(0) == 0), or with the grid's repaint that follows it (1).
void BM_ShowListByData(benchmark::State& state) {
  const std::filesystem::path resources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";
  LanguageTexts texts(resources, Language::English);
  SilentPrompt prompt;
  NoFiles files;
  RunSettings run;
  Workspace workspace;
  NewData(workspace, resources);
  FillEveryChannel(workspace);
  Session session{workspace, texts, prompt, files, run, resources};
  MainWindow window(session);
  window.resize(1100, 700);
  window.show();
  QApplication::processEvents();
  const bool repaint = state.range(0) != 0;
  for (auto _ : state) {
    window.ShowListByData();
    if (repaint) window.ChannelGrid()->viewport()->repaint();
  }
  state.counters["rows"] = kChannelTableSize;
}
BENCHMARK(BM_ShowListByData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zrk71

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
