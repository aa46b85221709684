/*
 * Turns a roger-beep set into 16-bit mono samples and WAV bytes. RogerBeepSamples steps through
 * the set's pass PassCount times, and Next hands out samples in whatever slices the caller's
 * buffer allows, keeping its position, the current step's bounds and the elapsed milliseconds
 * between calls. RenderRogerBeep takes everything in one Next call, while WriteRogerBeepWav builds
 * the header from Count() and then feeds the file writer one chunk per callback.
 */
#include "editors/roger_beep_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zrk71 {

namespace {

constexpr double kAmplitude = 0.5 * 32767;
constexpr int kFadeMs = 1;
constexpr int kBitsPerSample = 16;
constexpr int kChannels = 1;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kFormatChunkSize = 16;

// Where the header keeps its fields.
namespace wav {
constexpr std::size_t kRiffTag = 0;
constexpr std::size_t kRiffSize = 4;  // the file's length minus 8
constexpr std::size_t kWaveTag = 8;
constexpr std::size_t kFormatTag = 12;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kFormat = 20;
constexpr std::size_t kChannelCount = 22;
constexpr std::size_t kSampleRate = 24;
constexpr std::size_t kByteRate = 28;
constexpr std::size_t kBlockAlign = 32;
constexpr std::size_t kBits = 34;
constexpr std::size_t kDataTag = 36;
constexpr std::size_t kDataSize = 40;
static_assert(kDataSize + 4 == kWavHeaderSize);
}  // namespace wav

// Samples a chunk of the WAV file holds: 32 KB, small beside the 2.6 MB of the longest sound.
constexpr std::size_t kChunkSamples = 16384;

template <typename Bytes>
void PutU16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // Little-endian, low byte first; PutU32 writes its low half at `at` and its high half at `at +
  // 2`.
  bytes[at] = std::uint8_t(value & 0xFF);
  bytes[at + 1] = std::uint8_t((value >> 8) & 0xFF);
}
template <typename Bytes>
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  PutU16(bytes, at, value & 0xFFFF);
  PutU16(bytes, at + 2, value >> 16);
}
template <typename Bytes>
void PutTag(Bytes& bytes, std::size_t at, const char (&tag)[5]) {
  std::copy(tag, tag + 4, bytes.begin() + std::ptrdiff_t(at));
}

}  // namespace

long long RogerBeepMilliseconds(const RogerBeepSet& set) {
  if (!CanPlaySet(set)) return 0;
  long long pass = 0;
  // Negative step lengths count as 0. For example, a pass of 100, 50 and 200 ms played 3 times
  // gives 1050 ms.
  for (const BeepStep& step : PassSteps(set)) pass += std::max(0, step.milliseconds);
  return pass * PassCount(set);
}

// fade_ is the fade length in samples and is at least 1: at 22050 Hz, llround(22.05) = 22.
// stepsLeft_ covers every pass, so 4 steps and 3 passes give 12.
RogerBeepSamples::RogerBeepSamples(const RogerBeepSet& set, int sampleRate)
    : pass_(PassSteps(set)),
      sampleRate_(sampleRate),
      stepsLeft_(static_cast<long long>(pass_.size()) * PassCount(set)),
      fade_(std::max<long long>(1, std::llround(sampleRate * kFadeMs / 1000.0))),
      count_(0) {
  // A set that cannot play, a rate of 0 or less, or an empty pass makes no samples: count_ stays 0
  // and stepsLeft_ is cleared, so Next returns 0.
  if (!CanPlaySet(set) || sampleRate <= 0 || pass_.empty()) {
    stepsLeft_ = 0;
    return;
  }
  const long long cut = std::llround(double(kMaxRogerBeepMilliseconds) * sampleRate / 1000.0);
  // The sound's length in samples, capped at the cut; at 22050 Hz the cut is 1,323,000 samples.
  count_ = std::min(cut, std::llround(double(RogerBeepMilliseconds(set)) * sampleRate / 1000.0));
}

std::size_t RogerBeepSamples::Next(std::span<std::int16_t> out) {
  std::size_t written = 0;
  while (written < out.size() && position_ < count_) {
    if (position_ >= stepEnd_) {
      if (stepsLeft_ == 0) break;
      --stepsLeft_;
      const BeepStep& step = pass_[nextStep_];
      nextStep_ = (nextStep_ + 1) % pass_.size();
      // Each step ends at the sample nearest to its end in time, so that the steps' roundings
      // do not add up; the cut ends the step that it falls in.
      elapsedMs_ += step.milliseconds;
      hertz_ = step.hertz;
      stepStart_ = position_;
      // At 22050 Hz, steps of 100 and 33 ms end at samples 2205 and round(2932.65) = 2933, so the
      // second step gets 728 samples. A step that rounds to no samples ends where it starts, and
      // the continue moves straight on to the next step.
      stepEnd_ = std::min(count_, std::llround(double(elapsedMs_) * sampleRate_ / 1000.0));
      continue;
    }
    const long long n =
        std::min<long long>(static_cast<long long>(out.size() - written), stepEnd_ - position_);
    std::int16_t* to = out.data() + written;
    if (hertz_ <= 0) {
      std::fill(to, to + n, std::int16_t(0));
    } else {
      // Sampled at the middle of each sample period: a tone starts and ends with sound.
      const double perSample = 2 * std::numbers::pi * hertz_ / sampleRate_;
      const long long length = stepEnd_ - stepStart_;
      for (long long k = 0; k < n; ++k) {
        const long long i = position_ - stepStart_ + k;
        // Ramps linearly over fade_ samples at each end of the step: with fade_ 22, the first and
        // last samples get 1/22 of the amplitude. Because stepEnd_ was cut at count_, a cut step
        // fades out at the cut.
        const double edge = double(std::min({i + 1, length - i, fade_})) / double(fade_);
        const double value = kAmplitude * edge * std::sin(perSample * (double(i) + 0.5));
        to[k] = std::int16_t(std::lround(value));
      }
    }
    position_ += n;
    written += std::size_t(n);
  }
  return written;
}

std::vector<std::int16_t> RenderRogerBeep(const RogerBeepSet& set, int sampleRate) {
  RogerBeepSamples sound(set, sampleRate);
  std::vector<std::int16_t> samples(sound.Count());
  samples.resize(sound.Next(samples));
  return samples;
}

std::array<std::uint8_t, kWavHeaderSize> WavHeader(std::size_t sampleCount, int sampleRate) {
  const std::uint32_t dataSize = std::uint32_t(sampleCount * sizeof(std::int16_t));
  const std::uint32_t blockAlign = kChannels * kBitsPerSample / 8;
  std::array<std::uint8_t, kWavHeaderSize> bytes{};
  PutTag(bytes, wav::kRiffTag, "RIFF");
  // The RIFF size counts everything after this field: 36 header bytes plus the data, so 1000
  // samples give 2036.
  PutU32(bytes, wav::kRiffSize, kWavHeaderSize - 8 + dataSize);
  PutTag(bytes, wav::kWaveTag, "WAVE");
  PutTag(bytes, wav::kFormatTag, "fmt ");
  PutU32(bytes, wav::kFormatSize, kFormatChunkSize);
  PutU16(bytes, wav::kFormat, kPcmFormat);
  PutU16(bytes, wav::kChannelCount, kChannels);
  PutU32(bytes, wav::kSampleRate, std::uint32_t(sampleRate));
  // One channel of 16 bits makes blockAlign 2, so 22050 samples a second take 44100 bytes a
  // second.
  PutU32(bytes, wav::kByteRate, std::uint32_t(sampleRate) * blockAlign);
  PutU16(bytes, wav::kBlockAlign, blockAlign);
  PutU16(bytes, wav::kBits, kBitsPerSample);
  PutTag(bytes, wav::kDataTag, "data");
  PutU32(bytes, wav::kDataSize, dataSize);
  return bytes;
}

std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, int sampleRate) {
  const auto header = WavHeader(samples.size(), sampleRate);
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.resize(kWavHeaderSize + 2 * samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    PutU16(bytes, kWavHeaderSize + 2 * i, std::uint16_t(samples[i]));
  }
  return bytes;
}

FileStatus WriteRogerBeepWav(const std::filesystem::path& path, const RogerBeepSet& set,
                             FileSystem& files, int sampleRate) {
  RogerBeepSamples sound(set, sampleRate);
  const auto header = WavHeader(sound.Count(), sampleRate);
  std::vector<std::int16_t> samples(kChunkSamples);
  std::vector<std::uint8_t> bytes(2 * kChunkSamples);
  bool headerGiven = false;
  // The first callback returns the header; each later one returns the next chunk of samples as
  // bytes, and an empty span once the sound is exhausted. The span points into `bytes`, which the
  // next callback overwrites.
  return files.WriteFileAtomicallyInChunks(path, [&]() -> std::span<const std::uint8_t> {
    if (!headerGiven) {
      headerGiven = true;
      return header;
    }
    const std::size_t made = sound.Next(samples);
    for (std::size_t i = 0; i < made; ++i) PutU16(bytes, 2 * i, std::uint16_t(samples[i]));
    return std::span<const std::uint8_t>(bytes).first(2 * made);
  });
}

}  // namespace zrk71
