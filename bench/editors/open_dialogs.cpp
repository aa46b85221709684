// Opening an editing dialog as the user does: built over a full configuration (203 channels with
// tones and signalling, the real language file), shown and painted once (offscreen). The
// channel editor should open within 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "../full_configuration.h"
#include "../silent_prompt.h"
#include "editors/channel_list.h"
#include "editors/dialog_names.h"
#include "document/new_data.h"

namespace zrk71 {
namespace {

void BM_OpenDialog(benchmark::State& state, const char* name) {
  const std::filesystem::path resources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";
  LanguageTexts texts(resources, Language::English);
  SilentPrompt prompt;
  NoFiles files;
  RunSettings run;
  Workspace workspace = FullConfiguration(resources);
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
