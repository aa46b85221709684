#pragma once
// Roger-beep tone sets: eight sets of up to fourteen tones, kept in the data file only.
#include <array>
#include <cstdint>
#include <vector>

namespace zrk71 {

inline constexpr int kRogerBeepSetCount = 8;
inline constexpr int kRogerBeepToneCount = 14;
inline constexpr int kMaxRecycleTimes = 10;
// A frequency value of 4 or less (48 Hz or less once times 10) is a silent gap.
inline constexpr int kSilentFrequencyValue = 4;

struct RogerBeepTone {
  std::int16_t Frequency = 0;  // units of 10 Hz
  std::int16_t Length = 0;     // units of 10 ms; 0 skips the tone
  bool operator==(const RogerBeepTone&) const = default;
};

struct RogerBeepSet {
  std::int16_t RecycleTimes = 0;  // passes, 0 .. 10; 0 = off
  std::int16_t InterTime = 0;     // pause after each pass, units of 10 ms
  std::array<RogerBeepTone, kRogerBeepToneCount> Tones{};
  bool operator==(const RogerBeepSet&) const = default;
};

struct RogerBeepSets {
  std::array<RogerBeepSet, kRogerBeepSetCount> Sets{};
  bool operator==(const RogerBeepSets&) const = default;
};

// Set 1 plays one 1000 Hz tone of 100 ms once; the others are off. At least one set must be
// defined.
RogerBeepSets DefaultRogerBeepSets();

// Played at least once and holding a tone of some length.
bool IsSetDefined(const RogerBeepSet& set);
int CountDefinedSets(const RogerBeepSets& sets);

// Sets RecycleTimes of set `index` (0 .. 7); a value outside 0 .. 10, or turning off the only
// defined set, is refused and leaves the set unchanged. Returns whether the value was taken.
bool SetRecycleTimes(RogerBeepSets& sets, int index, std::int16_t recycleTimes);

// One step of playing a set: a tone (hertz > 0) or silence (hertz 0) of a length.
struct BeepStep {
  int hertz = 0;
  int milliseconds = 0;
  bool operator==(const BeepStep&) const = default;
};
// The sum of the tone lengths is above 4 ms.
bool CanPlaySet(const RogerBeepSet& set);
// How many passes playing makes: RecycleTimes held to 0 .. 10, so that a damaged value from a
// file cannot make playback endless.
int PassCount(const RogerBeepSet& set);
// The steps of one pass: each tone longer than 4 ms, then the pause (if any).
std::vector<BeepStep> PassSteps(const RogerBeepSet& set);

// The drawing: each tone's horizontal span on a canvas, inside a margin of 50 units, its
// width proportional to its length. Empty when the set's total length is 0.
inline constexpr double kDrawMargin = 50;
struct ToneSpan {
  int tone = 0;  // 0 .. 13
  double left = 0;
  double width = 0;
};
std::vector<ToneSpan> DrawSpans(const RogerBeepSet& set, double canvasWidth);

}  // namespace zrk71
