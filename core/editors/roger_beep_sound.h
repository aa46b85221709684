#pragma once
// A roger-beep set as sound: the samples its tones and silences make (as the radio would play
// it: every pass, each audible tone of its frequency and length, silence for the gaps and the
// pause), and those samples as a 16-bit PCM WAV file.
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
// set is cut there); empty when the set cannot be played (CanPlaySet). Every step lasts its
// length to the nearest sample; a tone is a sine at half the full scale, faded in and out over
// its first and last millisecond so that it does not click.
std::vector<std::int16_t> RenderRogerBeep(const RogerBeepSet& set,
                                          int sampleRate = kRogerBeepSampleRate);

// A RIFF/WAVE file of one channel of 16-bit PCM samples: the 44-byte header, then the samples
// little-endian.
std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, int sampleRate);
// The WAV file written through the safe save.
FileStatus WriteWavFile(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                        int sampleRate, FileSystem& files = RealFileSystem());

}  // namespace zrk71
