// Opening an editing dialog as the user does: built over a full configuration (203 channels with
// tones and signalling, the real language file), shown and painted once (offscreen). The
// channel editor should open within 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "../silent_prompt.h"
#include "editors/channel_list.h"
#include "editors/dialog_names.h"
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
    ChannelRecord r = NewChannelRecord(i + 1, i % 2 ? "146.125" : "438.625");
    SetFixed(r.TxFreq, "000500000");
    r.OffsetDir = static_cast<std::int16_t>(i % 3);
    SetFixed(r.Name, "CH" + std::to_string(i + 1));
    r.RxToneType = 1;
    r.RxCtcss = static_cast<std::int16_t>(i % 52);
    r.TxToneType = 2;
    r.TxDcs = static_cast<std::int16_t>(19 + 512 * (i % 2));
    r.OptSignal = static_cast<std::int16_t>(i % 4);
    table.records[static_cast<std::size_t>(i)] = r;
  }
  table.ChannelCount = kChannelTableSize;
}

void BM_OpenDialog(benchmark::State& state, const char* name) {
  const std::filesystem::path resources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";
  LanguageTexts texts(resources, Language::English);
  SilentPrompt prompt;
  NoFiles files;
  RunSettings run;
  Workspace workspace;
  NewData(workspace, resources);
  FillEveryChannel(workspace);
  Session session{workspace, texts, prompt, files, run, resources};
  for (auto _ : state) {
    std::unique_ptr<QDialog> dialog = MakeDialog(name, session, nullptr);
    dialog->show();
    dialog->repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.get());
  }
}
BENCHMARK_CAPTURE(BM_OpenDialog, channel, "channel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDialog, functions, "functions")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDialog, keys, "keys")->Unit(benchmark::kMillisecond);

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
