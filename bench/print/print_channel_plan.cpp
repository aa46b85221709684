// The printout of 200 channels (offscreen): the layout measured with the printout's font, the
// whole PDF as Export PDF and zrk71-cli print make it, and the print preview opened until its
// pages are painted, in English and in Chinese.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <cstdlib>

#include "../full_configuration.h"
#include "../silent_prompt.h"
#include "app/print_commands.h"
#include "print/print_painter.h"

namespace zrk71 {
namespace {

const std::filesystem::path kResources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";

Language LanguageOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Language::English : Language::Chinese;
}

// Channels 1 to 200 of the full configuration.
PrintOptions TwoHundredChannels() {
  PrintOptions options;
  for (int number = 1; number <= kNormalChannelCount; ++number) options.channels.push_back(number);
  return options;
}

void BM_Layout(benchmark::State& state) {
  const LanguageTexts texts(kResources, LanguageOf(state));
  const Workspace workspace = FullConfiguration(kResources);
  const PrintOptions options = TwoHundredChannels();
  const PrintHeader header = PrintHeaderFor(workspace);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LayOutWithFont(workspace.Data, options, header, texts));
  }
}
BENCHMARK(BM_Layout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Layout and PDF, as Export PDF runs them (without the disk).
void BM_Pdf(benchmark::State& state) {
  const LanguageTexts texts(kResources, LanguageOf(state));
  const Workspace workspace = FullConfiguration(kResources);
  const PrintOptions options = TwoHundredChannels();
  const PrintHeader header = PrintHeaderFor(workspace);
  std::size_t pages = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const PrintLayout layout = LayOutWithFont(workspace.Data, options, header, texts);
    bytes = std::size_t(PrintPdf(layout, options, PrintFontFamily(texts), "plan").size());
    pages = layout.pages.size();
  }
  state.counters["pages"] = double(pages);
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The preview from the command to its pages on the screen.
void BM_Preview(benchmark::State& state) {
  LanguageTexts texts(kResources, LanguageOf(state));
  SilentPrompt prompt;
  NoFiles files;
  RunSettings run;
  Workspace workspace = FullConfiguration(kResources);
  Session session{workspace, texts, prompt, files, run, kResources};
  const PrintOptions options = TwoHundredChannels();
  int pages = 0;
  for (auto _ : state) {
    const std::unique_ptr<PrintPreview> preview = MakePrintPreview(session, options, nullptr);
    preview->resize(900, 700);
    preview->show();
    QApplication::processEvents();
    preview->findChild<QPrintPreviewWidget*>()->repaint();
    pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    preview->close();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_Preview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zrk71
