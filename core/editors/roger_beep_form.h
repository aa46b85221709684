#pragma once
// The roger-beep dialog's working copy (the eight sets and the one shown) and its table of
// fields over the set shown: the recycle times, the inter time, and the frequency and length of
// each of the fourteen tones. Every change goes into the set at once; a change that would leave
// no set defined is refused and the list shows the stored value again.
#include <vector>

#include "editors/form_fields.h"
#include "records/roger_beep.h"

namespace zrk71 {

// Language texts ("BUILTIN").
inline constexpr int kRogerBeepCaptionId = 29000;
inline constexpr int kRogerBeepMenuId = 12014;
inline constexpr int kRogerBeepTabId = 29001;  // "RB Tone" and the set's number
inline constexpr int kRogerBeepPlayId = 29006;
inline constexpr int kRogerBeepStopId = 29007;
// "OTHER": Play on a computer without a sound output.
inline constexpr int kTextNoSoundOutput = 7401;

struct RogerBeepForm {
  RogerBeepSets sets;
  int shown = 0;  // the set of the page shown, 0 .. 7

  RogerBeepSet& Shown() { return sets.Sets[std::size_t(shown)]; }
  const RogerBeepSet& Shown() const { return sets.Sets[std::size_t(shown)]; }
};

std::vector<FormField<RogerBeepForm>> RogerBeepFields();

// A tone's length; refused (false, nothing changed) when it would leave no set defined, as
// turning the recycle times of the last defined set off is.
bool SetToneLength(RogerBeepSets& sets, int set, int tone, std::int16_t length);

}  // namespace zrk71
