#pragma once
// A roger-beep set as sound: the samples its tones and silences make (as the radio would play
// it: every pass, each audible tone of its frequency and length, silence for the gaps and the
// pause), and those samples as a 16-bit PCM WAV file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/file_system.h"
#include "records/roger_beep.h"

namespace zrk71 {

inline constexpr int kRogerBeepSampleRate = 22050;  // samples a second, one channel
inline constexpr int kWavHeaderSize = 44;
// The most of a set that is made into sound. The fields allow ten passes of fourteen tones of
// 327.67 s each, twelve hours that would take gigabytes; a roger beep is heard in a second or
// two, and a minute is more than any set worth listening to: 2.6 MB of samples at most.
inline constexpr long long kMaxRogerBeepMilliseconds = 60'000;

// How long the set plays, every pass and pause, in milliseconds (0 when it cannot be played).
long long RogerBeepMilliseconds(const RogerBeepSet& set);

// The set's samples at `sampleRate`, 16-bit signed, up to kMaxRogerBeepMilliseconds (a longer
// set is cut there), made a part at a time so that a file of them need not be held whole. None
// when the set cannot be played (CanPlaySet). Every step lasts its length to the nearest
// sample; a tone is a sine at half the full scale, faded in and out over its first and last
// millisecond (and at the cut) so that it does not click.
class RogerBeepSamples {
 public:
  explicit RogerBeepSamples(const RogerBeepSet& set, int sampleRate = kRogerBeepSampleRate);
  // How many samples the whole sound holds.
  std::size_t Count() const { return std::size_t(count_); }
  // The next samples into `out`: how many, fewer than out.size() only at the end.
  std::size_t Next(std::span<std::int16_t> out);

 private:
  std::vector<BeepStep> pass_;
  int sampleRate_;
  long long stepsLeft_;  // of every pass
  long long fade_;
  long long count_;
  std::size_t nextStep_ = 0;  // in pass_
  int hertz_ = 0;             // of the step being made
  long long elapsedMs_ = 0;   // at the end of the step being made
  long long stepStart_ = 0;
  long long stepEnd_ = 0;
  long long position_ = 0;
};

// All of the set's samples at once (RogerBeepSamples), for Play.
std::vector<std::int16_t> RenderRogerBeep(const RogerBeepSet& set,
                                          int sampleRate = kRogerBeepSampleRate);

// A RIFF/WAVE file of one channel of 16-bit PCM samples: the 44-byte header, then the samples
// little-endian.
std::array<std::uint8_t, kWavHeaderSize> WavHeader(std::size_t sampleCount, int sampleRate);
std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, int sampleRate);
// The set's sound as a WAV file through the safe save, rendered and written a few thousand
// samples at a time: what is held stays small however long the sound.
FileStatus WriteRogerBeepWav(const std::filesystem::path& path, const RogerBeepSet& set,
                             FileSystem& files = RealFileSystem(),
                             int sampleRate = kRogerBeepSampleRate);

}  // namespace zrk71
