/*
 * Works out defaults, validity, playback steps and drawing spans for roger-beep sets. Lengths are
 * kept in units of 10 ms and frequencies in units of 10 Hz, and each function scales them to
 * milliseconds and hertz. SetRecycleTimes keeps at least one set defined by refusing to switch off
 * the last one.
 */
#include "records/roger_beep.h"

#include <algorithm>

namespace zrk71 {

namespace {

constexpr int kTimeUnitMs = 10;
constexpr int kFrequencyUnitHz = 10;
constexpr int kShortestAudibleMs = 4;  // tones of this length or shorter are skipped

int TotalLengthMs(const RogerBeepSet& set) {
  int total = 0;
  for (const RogerBeepTone& tone : set.Tones) total += tone.Length * kTimeUnitMs;
  return total;
}

}  // namespace

RogerBeepSets DefaultRogerBeepSets() {
  RogerBeepSets sets;
  RogerBeepSet& first = sets.Sets[0];
  first.RecycleTimes = 1;
  // Frequency 100 and Length 10 give 1000 Hz for 100 ms.
  first.Tones[0] = {100, 10};
  return sets;
}

bool IsSetDefined(const RogerBeepSet& set) {
  if (set.RecycleTimes < 1) return false;
  for (const RogerBeepTone& tone : set.Tones) {
    if (tone.Length > 0) return true;
  }
  return false;
}

int CountDefinedSets(const RogerBeepSets& sets) {
  int count = 0;
  for (const RogerBeepSet& set : sets.Sets) count += IsSetDefined(set) ? 1 : 0;
  return count;
}

bool SetRecycleTimes(RogerBeepSets& sets, int index, std::int16_t recycleTimes) {
  RogerBeepSet& set = sets.Sets.at(index);
  if (recycleTimes < 0 || recycleTimes > kMaxRecycleTimes) return false;
  // The refusal applies only when this set is defined and is the only defined set. Switching off
  // an undefined set, or one of several, is allowed.
  if (recycleTimes == 0 && IsSetDefined(set) && CountDefinedSets(sets) == 1) return false;
  set.RecycleTimes = recycleTimes;
  return true;
}

int PassCount(const RogerBeepSet& set) {
  return std::clamp<int>(set.RecycleTimes, 0, kMaxRecycleTimes);
}

bool CanPlaySet(const RogerBeepSet& set) {
  return TotalLengthMs(set) > kShortestAudibleMs;
}

std::vector<BeepStep> PassSteps(const RogerBeepSet& set) {
  std::vector<BeepStep> steps;
  for (const RogerBeepTone& tone : set.Tones) {
    const int length = tone.Length * kTimeUnitMs;
    // A Length of 1 already gives 10 ms, so in practice only tones of zero or negative Length are
    // skipped.
    if (length <= kShortestAudibleMs) continue;
    // A frequency value of 4 or less still takes its time, but plays as silence.
    const bool audible = tone.Frequency > kSilentFrequencyValue;
    steps.push_back({audible ? tone.Frequency * kFrequencyUnitHz : 0, length});
  }
  if (set.InterTime > 0) steps.push_back({0, set.InterTime * kTimeUnitMs});
  return steps;
}

std::vector<ToneSpan> DrawSpans(const RogerBeepSet& set, double canvasWidth) {
  std::vector<ToneSpan> spans;
  const int total = TotalLengthMs(set);
  if (total <= 0) return spans;
  const double usable = canvasWidth - 2 * kDrawMargin;
  double left = kDrawMargin;
  for (int tone = 0; tone < kRogerBeepToneCount; ++tone) {
    const int length = set.Tones[tone].Length * kTimeUnitMs;
    if (length <= 0) continue;
    // The spans share the canvas width minus both margins. On a 500-unit canvas, tones of 100 ms
    // and 300 ms get widths 100 and 300, starting at 50 and 150.
    const double width = usable * length / total;
    spans.push_back({tone, left, width});
    left += width;
  }
  return spans;
}

}  // namespace zrk71
