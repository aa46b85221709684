// Save and open of a full data file (45755 bytes, 203 channels), on disk and in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/language_texts.h"
#include "editors/channel_list.h"
#include "document/data_file.h"
#include "document/workspace.h"

namespace zrk71 {
namespace {

// Fills every table slot with a new channel at 435.5, numbered 1 to kChannelTableSize, and raises
// ChannelCount as it goes, so the record at index n - 1 holds channel n; the path given is the one
// save and open use.
Workspace FullWorkspace(const std::filesystem::path& file) {
  Workspace workspace;
  ChannelTable& table = workspace.Data.Channels;
  for (int number = 1; number <= kChannelTableSize; ++number) {
    table.records[table.ChannelCount++] = NewChannelRecord(number, "435.5");
  }
  workspace.CurrentFilePath = file.string();
  return workspace;
}

std::filesystem::path BenchFile() {
  // One fixed name in the temporary folder, shared by every benchmark here; only the open
  // benchmark removes it.
  return std::filesystem::temp_directory_path() / "zrk71-bench-data-file.dat";
}

void BM_SaveDataFile(benchmark::State& state) {
  Workspace workspace = FullWorkspace(BenchFile());
  for (auto _ : state) {
    if (!SaveDataFile(workspace, LanguageTexts())) state.SkipWithError("save failed");
  }
  // Throughput counts kDataFileSize for each iteration; it is not the size the save reported.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataFileSize));
}
BENCHMARK(BM_SaveDataFile);

void BM_OpenDataFile(benchmark::State& state) {
  Workspace saved = FullWorkspace(BenchFile());
  // The file is saved once before the loop; a fresh workspace holding only the path then opens it
  // in each iteration.
  if (!SaveDataFile(saved, LanguageTexts())) state.SkipWithError("save failed");
  Workspace workspace;
  workspace.CurrentFilePath = saved.CurrentFilePath;
  for (auto _ : state) {
    if (!OpenDataFile(workspace, LanguageTexts())) {
      state.SkipWithError("open failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataFileSize));
  // Removed after the open benchmark, so the save benchmark's file is left until then.
  std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_OpenDataFile);

void BM_EncodeDataFile(benchmark::State& state) {
  Workspace workspace = FullWorkspace(BenchFile());
  PrepareFileCopy(workspace);
  // Encode and decode work on this in-memory buffer, with no disk involved.
  DataFileBytes bytes{};
  for (auto _ : state) {
    EncodeDataFile(workspace.FileCopy, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataFileSize));
}
BENCHMARK(BM_EncodeDataFile);

void BM_DecodeDataFile(benchmark::State& state) {
  Workspace workspace = FullWorkspace(BenchFile());
  PrepareFileCopy(workspace);
  DataFileBytes bytes{};
  // Encoded once before the loop, so the loop times only the decode.
  EncodeDataFile(workspace.FileCopy, bytes);
  DataFileContent content;
  for (auto _ : state) {
    DecodeDataFile(bytes, content);
    benchmark::DoNotOptimize(&content);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataFileSize));
}
BENCHMARK(BM_DecodeDataFile);

void BM_DataChanged(benchmark::State& state) {
  Workspace workspace = FullWorkspace(BenchFile());
  PrepareFileCopy(workspace);
  // DataChanged is timed right after PrepareFileCopy, before any edit.
  for (auto _ : state) benchmark::DoNotOptimize(DataChanged(workspace));
}
BENCHMARK(BM_DataChanged);

}  // namespace
}  // namespace zrk71
