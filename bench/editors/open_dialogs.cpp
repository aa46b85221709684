// Opening every dialog that `zrk71 --screenshot --dialog NAME` names, as the user does: built over
// a full configuration (203 channels with tones and signalling, the real language file), shown
// and painted once (offscreen). Each should open within 30 ms.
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

void BM_OpenDialog(benchmark::State& state, const QString& name) {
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

}  // namespace
}  // namespace zrk71

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  for (const QString& name : zrk71::DialogNames()) {
    benchmark::RegisterBenchmark(("BM_OpenDialog/" + name.toStdString()).c_str(),
                                 zrk71::BM_OpenDialog, name)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
