// Language texts: loading a file of the shipped size and the lookups a full redraw of the
// channel grid makes (four texts per row of 203).
#include <benchmark/benchmark.h>

#include <string>

#include "base/language_texts.h"

namespace {

// About as many keys as the shipped files hold, in three sections.
std::string SampleLanguageFile() {
  std::string text = "\xEF\xBB\xBF; sample\r\n[OTHER]\r\n";
  for (int id = 1000; id < 1360; ++id) {
    text += std::to_string(id) + "=Text number " + std::to_string(id) + "\r\n";
  }
  text += "[OPTION]\r\n";
  for (int id = 60000; id < 60080; ++id) text += std::to_string(id) + "=Option text\r\n";
  text += "[MSG]\r\n9001=Save the changed data?\r\n";
  return text;
}

void BM_LoadLanguageFile(benchmark::State& state) {
  const std::string text = SampleLanguageFile();
  for (auto _ : state) {
    zrk71::LanguageTexts texts;
    texts.LoadFromText(text);
    benchmark::DoNotOptimize(texts);
  }
}
BENCHMARK(BM_LoadLanguageFile);

void BM_GridRedrawLookups(benchmark::State& state) {
  zrk71::LanguageTexts texts;
  texts.LoadFromText(SampleLanguageFile());
  for (auto _ : state) {
    for (int row = 0; row < 203; ++row) {
      benchmark::DoNotOptimize(texts.LookupText(1144 + row % 2));
      benchmark::DoNotOptimize(texts.LookupText(1204 + row % 3));
      benchmark::DoNotOptimize(texts.LookupText(1206));
      benchmark::DoNotOptimize(texts.LookupText(1355));
    }
  }
}
BENCHMARK(BM_GridRedrawLookups);

}  // namespace
