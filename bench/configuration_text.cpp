// The text form of a full configuration (203 channels, every area filled) written and read, and
// the compare of two configurations: one channel and one option apart, and every channel apart.
#include <benchmark/benchmark.h>
#include <yaml-cpp/yaml.h>

#include <string>

#include "text/configuration_text.h"
#include "base/language_texts.h"
#include "editors/configuration_diff.h"
#include "full_configuration.h"
#include "image/dtmf_codec.h"

namespace zrk71 {
namespace {

// Starts from the 203-channel configuration and then writes every communication-book entry, 5-tone
// call, stored DTMF code, two-tone code and roger-beep set, plus three options, so that the export
// has something in each area; what is returned is the workspace's FileCopy.
DataFileContent EveryAreaFilled() {
  Workspace workspace = FullConfiguration({});
  RadioData& d = workspace.Data;
  for (std::size_t i = 0; i < d.Book.Entries.size(); ++i) {
    // Call IDs count up from 10000, so entry 0 gets "10000" and entry 7 gets "10007", and no two
    // entries share one.
    SetFixed(d.Book.Entries[i].CallId, std::to_string(10000 + i));
    SetFixed(d.Book.Entries[i].Name, "N" + std::to_string(i));
  }
  for (std::size_t i = 0; i < d.FiveTone.Calls.size(); ++i) {
    CallRecord& call = d.FiveTone.Calls[i];
    call.Empty = 0;
    // "1E2E" plus the last digit of i is always five characters, which matches CodeLength 5: call
    // 13 gets "1E2E3".
    SetFixed(call.Code, "1E2E" + std::to_string(i % 10));
    call.CodeLength = 5;
    SetFixed(call.Name, "C" + std::to_string(i));
  }
  for (std::size_t i = 0; i < d.Dtmf.StoredCodes.size(); ++i) {
    SetDtmfCode(d.Dtmf.StoredCodes[i], "12*" + std::to_string(i));
  }
  for (std::size_t i = 0; i < d.Dtmf.TwoTone.Codes.size(); ++i) {
    // Code i gets tones 500 + 10i and 1500 + 10i, so code 3 holds 530 and 1530 and every code
    // differs.
    SetCodeTone(d.Dtmf.TwoTone.Codes[i], 0, 500 + 10.0 * double(i));
    SetCodeTone(d.Dtmf.TwoTone.Codes[i], 1, 1500 + 10.0 * double(i));
  }
  for (RogerBeepSet& set : d.RogerBeep.Sets) {
    set.RecycleTimes = 2;
    for (RogerBeepTone& tone : set.Tones) tone = {100, 10};
  }
  d.Options.SquelchLevelA = 3;
  d.Scan.ScanEntryBeep = 1;
  d.Alert.AlarmMode = 1;
  // PrepareFileCopy runs after all the edits above, so whatever it puts in FileCopy is made from
  // the filled data.
  PrepareFileCopy(workspace);
  return workspace.FileCopy;
}

void BM_ExportText(benchmark::State& state) {
  const DataFileContent content = EveryAreaFilled();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = ExportConfigurationText(content);
    // Only the last iteration's size is kept, and it is reported as the text_bytes counter after
    // the loop.
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_bytes"] = double(size);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State& state) {
  // The text is exported once, outside the loop, so that only the import is timed.
  const std::string text = ExportConfigurationText(EveryAreaFilled());
  const LanguageTexts texts;
  for (auto _ : state) {
    const ConfigurationTextImport import = ImportConfigurationText(text, texts);
    // A failed import stops the benchmark with its message, so the time of a failing path is never
    // reported as a success.
    if (!import.ok) state.SkipWithError(import.message.c_str());
    benchmark::DoNotOptimize(&import.content);
  }
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

// yaml-cpp's own reading of the same text into its nodes, which the import starts with: the
// floor under the import's time while the text is read by it.
void BM_ParseTextAlone(benchmark::State& state) {
  // The same exported text the import reads, so this time and the import's can be compared
  // directly.
  const std::string text = ExportConfigurationText(EveryAreaFilled());
  for (auto _ : state) {
    const YAML::Node root = YAML::Load(text);
    benchmark::DoNotOptimize(&root);
  }
}
BENCHMARK(BM_ParseTextAlone)->Unit(benchmark::kMillisecond);

void BM_CompareOneChannelAndOneOption(benchmark::State& state) {
  const DataFileContent a = EveryAreaFilled();
  DataFileContent b = a;
  // Two changes: the record at index 11 gets a new TxCtcss, and squelch A goes from the 3 set in
  // EveryAreaFilled to 5, so the compare should give exactly two lines.
  b.Data.Channels.records[11].TxCtcss = 13;
  b.Data.Options.SquelchLevelA = 5;
  const LanguageTexts texts;
  for (auto _ : state) {
    const auto lines = CompareConfigurations(a.Data, 0, b.Data, 0, texts);
    // Any other count stops the run, because the timing would then not be of the case this
    // benchmark names.
    if (lines.size() != 2) state.SkipWithError("not two lines");
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_CompareOneChannelAndOneOption)->Unit(benchmark::kMillisecond);

void BM_CompareEveryChannelApart(benchmark::State& state) {
  const DataFileContent a = EveryAreaFilled();
  DataFileContent b = a;
  // Power becomes (p + 1) % 3, which maps 0 to 1, 1 to 2 and 2 to 0, so every record differs from
  // its copy in a.
  for (ChannelRecord& record : b.Data.Channels.records) record.Power = std::int16_t((record.Power + 1) % 3);
  const LanguageTexts texts;
  for (auto _ : state) {
    const auto lines = CompareConfigurations(a.Data, 0, b.Data, 0, texts);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_CompareEveryChannelApart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zrk71
