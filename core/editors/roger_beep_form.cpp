/*
 * Builds the roger-beep dialog's field table over RogerBeepForm. Every field reads and writes
 * through Shown(), so changing `shown` points the whole table at another set without rebuilding
 * it. The tone fields come in frequency and length pairs that share one group id per tone, and
 * both choice lists are built once and copied into each pair. Recycle-time and length changes go
 * through setters that can refuse; inter time and frequency are written straight in.
 */
#include "editors/roger_beep_form.h"

#include <string>

namespace zrk71 {

namespace {

using Form = RogerBeepForm;

constexpr int kRecycleLabelId = 29002;
constexpr int kInterTimeLabelId = 29003;
constexpr int kFrequencyLabelId = 29004;
constexpr int kLengthLabelId = 29005;
constexpr int kFirstToneGroupId = 29100;  // "First Tone" to "Fourteenth Tone"
constexpr int kOffTextId = 29200;
constexpr int kNoneTextId = 29201;
constexpr int kLargestValue = 255;  // frequencies in 10 Hz, times in 10 ms
constexpr int kUnit = 10;

// 0, 10, 20, ... 2550, storing 0 .. 255; the first entry's text by id when one is given.
std::vector<FieldChoice> TensChoices(int firstTextId) {
  std::vector<FieldChoice> choices;
  for (int v = 0; v <= kLargestValue; ++v) {
    // Only the zero entry takes a language text. TensChoices(kNoneTextId) starts with that text,
    // while TensChoices(0) starts with "0"; in both lists entry 25 shows "250" and stores 25.
    if (v == 0 && firstTextId != 0) {
      choices.push_back({{}, firstTextId, 0});
    } else {
      choices.push_back({std::to_string(v * kUnit), 0, std::int16_t(v)});
    }
  }
  return choices;
}

}  // namespace

bool SetToneLength(RogerBeepSets& sets, int set, int tone, std::int16_t length) {
  if (length < 0 || length > kLargestValue) return false;
  // The change is tried on a copy so that a refusal leaves `sets` untouched. It is refused only
  // when the defined-set count goes from some to none; a change made while no set is defined is
  // still kept.
  RogerBeepSets changed = sets;
  changed.Sets.at(std::size_t(set)).Tones.at(std::size_t(tone)).Length = length;
  if (CountDefinedSets(changed) == 0 && CountDefinedSets(sets) > 0) return false;
  sets = changed;
  return true;
}

std::vector<FormField<RogerBeepForm>> RogerBeepFields() {
  std::vector<FormField<Form>> fields;
  FormField<Form> recycle;
  recycle.name = "ComboRecycleTimes";
  recycle.kind = FieldKind::List;
  recycle.labelId = kRecycleLabelId;
  recycle.choices.push_back({{}, kOffTextId, 0});
  for (int n = 1; n <= kMaxRecycleTimes; ++n) {
    recycle.choices.push_back({std::to_string(n), 0, std::int16_t(n)});
  }
  recycle.value = [](const Form& f) { return int(f.Shown().RecycleTimes); };
  recycle.setValue = [](Form& f, int v) { SetRecycleTimes(f.sets, f.shown, std::int16_t(v)); };
  fields.push_back(std::move(recycle));

  FormField<Form> inter;
  inter.name = "ComboInterTime";
  inter.kind = FieldKind::List;
  inter.labelId = kInterTimeLabelId;
  inter.choices = TensChoices(0);
  inter.value = [](const Form& f) { return int(f.Shown().InterTime); };
  inter.setValue = [](Form& f, int v) { f.Shown().InterTime = std::int16_t(v); };
  fields.push_back(std::move(inter));

  const std::vector<FieldChoice> frequencies = TensChoices(kNoneTextId);
  const std::vector<FieldChoice> lengths = TensChoices(0);
  for (int t = 0; t < kRogerBeepToneCount; ++t) {
    FormField<Form> frequency;
    frequency.name = "ComboFrequency" + std::to_string(t + 1);
    frequency.kind = FieldKind::List;
    frequency.labelId = kFrequencyLabelId;
    frequency.groupId = kFirstToneGroupId + t;
    frequency.choices = frequencies;
    frequency.value = [t](const Form& f) { return int(f.Shown().Tones[std::size_t(t)].Frequency); };
    frequency.setValue = [t](Form& f, int v) {
      f.Shown().Tones[std::size_t(t)].Frequency = std::int16_t(v);
    };
    fields.push_back(std::move(frequency));
    FormField<Form> length;
    length.name = "ComboLength" + std::to_string(t + 1);
    length.kind = FieldKind::List;
    length.labelId = kLengthLabelId;
    length.groupId = kFirstToneGroupId + t;
    length.choices = lengths;
    length.value = [t](const Form& f) { return int(f.Shown().Tones[std::size_t(t)].Length); };
    // The setter's result is dropped: a refused length leaves the set as it was, and the field's
    // value reads the stored length again.
    length.setValue = [t](Form& f, int v) { SetToneLength(f.sets, f.shown, t, std::int16_t(v)); };
    fields.push_back(std::move(length));
  }
  return fields;
}

}  // namespace zrk71
