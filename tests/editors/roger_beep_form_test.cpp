// The roger-beep dialog's rules and the sound of a set, without a window: the last defined set
// cannot be switched off, a set becomes samples of the right tones and lengths, and the samples
// a WAV file written a chunk at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "editors/roger_beep_form.h"
#include "editors/roger_beep_sound.h"
#include "support/memory_file_system.h"

namespace zrk71 {
namespace {

RogerBeepSets OnlySet(int index) {
  RogerBeepSets sets;
  sets.Sets[std::size_t(index)].RecycleTimes = 2;
  sets.Sets[std::size_t(index)].Tones[0] = {100, 10};
  return sets;
}

TEST(RogerBeepForm, TheLastDefinedSetCannotBeSwitchedOff) {
  const auto fields = RogerBeepFields();
  RogerBeepForm form{OnlySet(2), 2};
  const FormField<RogerBeepForm>* recycle = FindField(fields, "ComboRecycleTimes");
  const FormField<RogerBeepForm>* length = FindField(fields, "ComboLength1");
  ASSERT_TRUE(recycle && length);
  EXPECT_EQ(recycle->choices[0].textId, 29200);  // "Off"
  recycle->setValue(form, 0);
  EXPECT_EQ(form.Shown().RecycleTimes, 2) << "the list springs back to the stored value";
  length->setValue(form, 0);
  EXPECT_EQ(form.Shown().Tones[0].Length, 10) << "a length of 0 would switch it off as well";

  // With a second set defined, either may go.
  form.sets.Sets[5] = form.sets.Sets[2];
  length->setValue(form, 0);
  EXPECT_EQ(form.Shown().Tones[0].Length, 0);
  form.shown = 5;
  recycle->setValue(form, 0);
  EXPECT_EQ(form.Shown().RecycleTimes, 2);
  EXPECT_EQ(CountDefinedSets(form.sets), 1);

  // The lists of the set shown: frequency "None" or 10 Hz steps, lengths in 10 ms steps.
  const FormField<RogerBeepForm>* frequency = FindField(fields, "ComboFrequency14");
  ASSERT_NE(frequency, nullptr);
  EXPECT_EQ(frequency->choices[0].textId, 29201);
  EXPECT_EQ(frequency->choices[255].fixed, "2550");
  EXPECT_EQ(frequency->groupId, 29113);
  frequency->setValue(form, 44);
  EXPECT_EQ(form.sets.Sets[5].Tones[13].Frequency, 44);
}

// Where the signal crosses zero upwards, in samples (interpolated).
std::vector<double> RisingCrossings(const std::vector<std::int16_t>& s, std::size_t from,
                                    std::size_t to) {
  std::vector<double> crossings;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      crossings.push_back(double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]));
    }
  }
  return crossings;
}

// The runs of sound and silence: [start, end) of every stretch without 5 ms of silence.
struct SoundRun {
  std::size_t start, end;
};
std::vector<SoundRun> SoundRuns(const std::vector<std::int16_t>& s, int rate) {
  const std::size_t quiet = std::size_t(rate / 200);
  std::vector<SoundRun> runs;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == 0) ++i;
    if (i >= s.size()) break;
    std::size_t end = i, zeros = 0;
    for (std::size_t j = i; j < s.size() && zeros < quiet; ++j) {
      zeros = s[j] == 0 ? zeros + 1 : 0;
      if (s[j] != 0) end = j + 1;
    }
    runs.push_back({i, end});
    i = end;
  }
  return runs;
}

TEST(RogerBeepSound, EachToneHasItsFrequencyAndLengthAndTheGapsAreSilent) {
  RogerBeepSet set;
  set.RecycleTimes = 2;
  set.InterTime = 15;            // 150 ms after each pass
  set.Tones[0] = {100, 12};      // 1000 Hz, 120 ms
  set.Tones[1] = {4, 10};        // 40 Hz is a silent gap of 100 ms
  set.Tones[2] = {253, 7};       // 2530 Hz, 70 ms
  set.Tones[3] = {50, 0};        // no length: skipped
  for (const int rate : {22050, 8000}) {
    const std::vector<std::int16_t> samples = RenderRogerBeep(set, rate);
    const double ms = rate / 1000.0;
    EXPECT_NEAR(double(samples.size()), 2 * (120 + 100 + 70 + 150) * ms, 2) << rate;
    const std::vector<SoundRun> runs = SoundRuns(samples, rate);
    ASSERT_EQ(runs.size(), 4u) << rate;
    const struct {
      double hertz;
      double startMs;
      double lengthMs;
    } tones[] = {{1000, 0, 120}, {2530, 220, 70}, {1000, 440, 120}, {2530, 660, 70}};
    for (std::size_t t = 0; t < runs.size(); ++t) {
      const SoundRun& run = runs[t];
      // Within one sample period of where and how long the tone should sound.
      EXPECT_NEAR(double(run.start), tones[t].startMs * ms, 1.0) << rate << " tone " << t;
      EXPECT_NEAR(double(run.end - run.start), tones[t].lengthMs * ms, 1.0) << rate << " tone " << t;
      const std::vector<double> up = RisingCrossings(samples, run.start, run.end);
      ASSERT_GE(up.size(), 3u);
      const double measured = (double(up.size()) - 1) * rate / (up.back() - up.front());
      EXPECT_NEAR(measured, tones[t].hertz, tones[t].hertz * 0.01) << rate << " tone " << t;
    }
  }
}

// The longest set the fields allow plays for twelve hours; its sound is cut at the cap.
TEST(RogerBeepSound, TheLongestSetIsCutAtTheCap) {
  RogerBeepSet set;
  set.RecycleTimes = 10;
  for (RogerBeepTone& tone : set.Tones) tone = {100, 32767};  // 1000 Hz, 327.67 s each
  EXPECT_EQ(RogerBeepMilliseconds(set), 10LL * 14 * 327670);
  const int rate = 8000;
  const std::vector<std::int16_t> samples = RenderRogerBeep(set, rate);
  EXPECT_EQ(samples.size(), std::size_t(kMaxRogerBeepMilliseconds * rate / 1000));
  // Faded out over the last millisecond (8 samples) at the cut: no click.
  EXPECT_LE(std::abs(samples.back()), 32767 / 2 / 8 + 1);
}

TEST(RogerBeepSound, ASetWithoutLengthGivesNoSamples) {
  RogerBeepSet set;
  set.RecycleTimes = 3;
  set.Tones[0] = {100, 0};
  EXPECT_TRUE(RenderRogerBeep(set).empty());
}

TEST(RogerBeepSound, TheWavFileHoldsItsHeaderAndTheSamplesLittleEndian) {
  const std::vector<std::int16_t> samples{0, 1, -1, 0x1234, -32768};
  const std::vector<std::uint8_t> wav = WavFileBytes(samples, 22050);
  ASSERT_EQ(wav.size(), 44u + 10u);
  const auto text = [&](std::size_t at) { return std::string(wav.begin() + long(at), wav.begin() + long(at) + 4); };
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
  };
  const auto u16 = [&](std::size_t at) { return std::uint16_t(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(text(0), "RIFF");
  EXPECT_EQ(u32(4), 46u);
  EXPECT_EQ(text(8), "WAVE");
  EXPECT_EQ(text(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // one channel
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(text(36), "data");
  EXPECT_EQ(u32(40), 10u);
  EXPECT_EQ(u16(46), 1);
  EXPECT_EQ(u16(48), 0xFFFF);
  EXPECT_EQ(wav[50], 0x34);
  EXPECT_EQ(wav[51], 0x12);
  EXPECT_EQ(u16(52), 0x8000);
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// Two passes of tones, a gap and a pause, at a rate whose steps do not fall on whole chunks.
RogerBeepSet ShortSet() {
  RogerBeepSet set;
  set.RecycleTimes = 2;
  set.InterTime = 3;        // 30 ms
  set.Tones[0] = {100, 7};  // 1000 Hz, 70 ms
  set.Tones[1] = {4, 2};    // a gap of 20 ms
  set.Tones[2] = {253, 5};  // 2530 Hz, 50 ms
  return set;
}

// The sound made a part at a time is the sound made whole, however it is cut: a tone that
// spans two parts keeps its phase and its fades.
TEST(RogerBeepSound, TheSoundIsTheSameHoweverItIsCutIntoParts) {
  const RogerBeepSet set = ShortSet();
  const int rate = 8000;
  const std::vector<std::int16_t> whole = RenderRogerBeep(set, rate);
  ASSERT_EQ(whole.size(), std::size_t(2 * (70 + 20 + 50 + 30) * 8));
  for (const std::size_t part : {std::size_t(1), std::size_t(7), std::size_t(333)}) {
    RogerBeepSamples sound(set, rate);
    EXPECT_EQ(sound.Count(), whole.size());
    std::vector<std::int16_t> joined;
    std::vector<std::int16_t> buffer(part);
    for (std::size_t made = sound.Next(buffer); made > 0; made = sound.Next(buffer)) {
      joined.insert(joined.end(), buffer.begin(), buffer.begin() + long(made));
    }
    EXPECT_EQ(joined, whole) << "parts of " << part;
  }

  // The file written in chunks is byte for byte the file of the whole sound.
  testing::MemoryFileSystem files;
  ASSERT_TRUE(WriteRogerBeepWav("beep.wav", set, files, rate));
  EXPECT_EQ(files.Find("beep.wav")->Bytes, WavFileBytes(whole, rate));
}

// The longest set the fields allow is written as its first minute, the header's sizes those
// of the data, in chunks of tens of kilobytes; a full disk keeps the file that was there.
TEST(RogerBeepSound, TheLongestSetIsWrittenInSmallChunksAsAWavOfTheCappedLength) {
  RogerBeepSet set;
  set.RecycleTimes = 10;
  for (RogerBeepTone& tone : set.Tones) tone = {100, 32767};
  testing::MemoryFileSystem files;
  ASSERT_TRUE(WriteRogerBeepWav("beep.wav", set, files));
  const std::vector<std::uint8_t>& wav = files.Find("beep.wav")->Bytes;
  const std::size_t dataSize = 2 * std::size_t(kMaxRogerBeepMilliseconds) * 22050 / 1000;
  ASSERT_EQ(wav.size(), 44 + dataSize);
  EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
  EXPECT_EQ(U32At(wav, 40), dataSize);
  EXPECT_LE(files.LargestChunk(), 64u * 1024);

  const std::vector<std::uint8_t> kept = wav;
  files.FreeSpace = 1000;
  EXPECT_FALSE(WriteRogerBeepWav("beep.wav", ShortSet(), files)) << "a full disk is reported";
  EXPECT_EQ(files.Find("beep.wav")->Bytes, kept);
}

}  // namespace
}  // namespace zrk71
