// ShowListByData over a full table: 203 channels with names, tones and offsets, and the whole
// broadcast list, drawn into the main window's grids (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <cstdlib>

#include "../full_configuration.h"
#include "../silent_prompt.h"
#include "app/main_window.h"
#include "document/new_data.h"

namespace zrk71 {
namespace {

// The redraw itself (state.range(0) == 0), or with the grid's repaint that follows it (1).
void BM_ShowListByData(benchmark::State& state) {
  const std::filesystem::path resources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";
  LanguageTexts texts(resources, Language::English);
  SilentPrompt prompt;
  NoFiles files;
  RunSettings run;
  Workspace workspace = FullConfiguration(resources);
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
