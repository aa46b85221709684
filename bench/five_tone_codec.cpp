// The 5-tone area with a full call list: its share of every read and write, and the editor's
// save of the call list.
#include <benchmark/benchmark.h>

#include <string>

#include "base/fixed_text.h"
#include "image/five_tone_codec.h"
#include "editors/five_tone_rules.h"
#include "silent_prompt.h"

namespace zrk71 {
namespace {

// The own ID is "54321" with length 5; each call's code is a 26-character prefix plus n, so
// CodeLength is 27 for call 7 and 28 for call 42.
FiveToneSettings FullCallList() {
  FiveToneSettings settings;
  settings.SelfIdLength = 5;
  SetFixed(settings.SelfId, "54321");
  for (std::size_t n = 0; n < kCallCount; ++n) {
    CallRecord& call = settings.Calls[n];
    call.Empty = 0;
    const std::string code = "1122334455667788990012345C" + std::to_string(n);
    SetFixed(call.Code, code);
    call.CodeLength = static_cast<std::uint8_t>(code.size());
    SetFixed(call.Name, "CALL" + std::to_string(n));
  }
  for (InfoCodeRecord& info : settings.InfoCodes) {
    // Each info code is the 12-character string "0123456789AB", matching its length of 12.
    info.CodeLength = 12;
    SetFixed(info.Code, "0123456789AB");
  }
  return settings;
}

void BM_EncodeFiveTone(benchmark::State& state) {
  FiveToneSettings settings = FullCallList();
  RadioImage image;
  SilentPrompt prompt;
  CodecContext context{prompt};
  for (auto _ : state) {
    // A failed encode stops the run, so the time of a failing path is never reported.
    if (!EncodeFiveTone(settings, image, context)) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_EncodeFiveTone);

void BM_DecodeFiveTone(benchmark::State& state) {
  FiveToneSettings settings = FullCallList();
  RadioImage image;
  SilentPrompt prompt;
  CodecContext context{prompt};
  EncodeFiveTone(settings, image, context);
  for (auto _ : state) {
    // A new, empty FiveToneSettings in each iteration, so no decode starts from the result of the
    // one before.
    FiveToneSettings decoded;
    DecodeFiveTone(image, decoded);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_DecodeFiveTone);

void BM_SaveCallCodes(benchmark::State& state) {
  const FiveToneSettings full = FullCallList();
  for (auto _ : state) {
    // Each iteration saves a fresh copy of full; the ID passed is the same "54321" set as the own
    // ID.
    FiveToneSettings settings = full;
    SaveCallCodes(settings, "54321");
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_SaveCallCodes);

}  // namespace
}  // namespace zrk71
