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

void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = std::uint8_t(value & 0xFF);
  bytes[at + 1] = std::uint8_t((value >> 8) & 0xFF);
}
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  PutU16(bytes, at, value & 0xFFFF);
  PutU16(bytes, at + 2, value >> 16);
}
void PutTag(std::vector<std::uint8_t>& bytes, std::size_t at, const char (&tag)[5]) {
  std::copy(tag, tag + 4, bytes.begin() + std::ptrdiff_t(at));
}

}  // namespace

long long RogerBeepMilliseconds(const RogerBeepSet& set) {
  if (!CanPlaySet(set)) return 0;
  long long pass = 0;
  for (const BeepStep& step : PassSteps(set)) pass += std::max(0, step.milliseconds);
  return pass * PassCount(set);
}

std::vector<std::int16_t> RenderRogerBeep(const RogerBeepSet& set, int sampleRate) {
  std::vector<std::int16_t> samples;
  if (!CanPlaySet(set) || sampleRate <= 0) return samples;
  const std::vector<BeepStep> pass = PassSteps(set);
  const long long fade = std::max<long long>(1, std::llround(sampleRate * kFadeMs / 1000.0));
  const long long lastSample =
      std::llround(double(kMaxRogerBeepMilliseconds) * sampleRate / 1000.0);
  samples.reserve(std::size_t(
      std::min(lastSample, std::llround(double(RogerBeepMilliseconds(set)) * sampleRate / 1000.0))));
  // Each step ends at the sample nearest to its end in time, so that the steps' roundings do
  // not add up.
  long long elapsedMs = 0;
  for (int p = 0; p < PassCount(set); ++p) {
    for (const BeepStep& step : pass) {
      if (static_cast<long long>(samples.size()) >= lastSample) return samples;
      elapsedMs += step.milliseconds;
      const long long end =
          std::min(lastSample, std::llround(double(elapsedMs) * sampleRate / 1000.0));
      const long long count = end - static_cast<long long>(samples.size());
      if (step.hertz <= 0) {
        samples.insert(samples.end(), std::size_t(std::max(0LL, count)), 0);
        continue;
      }
      // Sampled at the middle of each sample period: a tone starts and ends with sound.
      const double perSample = 2 * std::numbers::pi * step.hertz / sampleRate;
      for (long long i = 0; i < count; ++i) {
        const double edge = double(std::min({i + 1, count - i, fade})) / double(fade);
        const double value = kAmplitude * edge * std::sin(perSample * (double(i) + 0.5));
        samples.push_back(std::int16_t(std::lround(value)));
      }
    }
  }
  return samples;
}

std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, int sampleRate) {
  const std::uint32_t dataSize = std::uint32_t(samples.size() * sizeof(std::int16_t));
  const std::uint32_t blockAlign = kChannels * kBitsPerSample / 8;
  std::vector<std::uint8_t> bytes(kWavHeaderSize + dataSize);
  PutTag(bytes, wav::kRiffTag, "RIFF");
  PutU32(bytes, wav::kRiffSize, kWavHeaderSize - 8 + dataSize);
  PutTag(bytes, wav::kWaveTag, "WAVE");
  PutTag(bytes, wav::kFormatTag, "fmt ");
  PutU32(bytes, wav::kFormatSize, kFormatChunkSize);
  PutU16(bytes, wav::kFormat, kPcmFormat);
  PutU16(bytes, wav::kChannelCount, kChannels);
  PutU32(bytes, wav::kSampleRate, std::uint32_t(sampleRate));
  PutU32(bytes, wav::kByteRate, std::uint32_t(sampleRate) * blockAlign);
  PutU16(bytes, wav::kBlockAlign, blockAlign);
  PutU16(bytes, wav::kBits, kBitsPerSample);
  PutTag(bytes, wav::kDataTag, "data");
  PutU32(bytes, wav::kDataSize, dataSize);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    PutU16(bytes, kWavHeaderSize + 2 * i, std::uint16_t(samples[i]));
  }
  return bytes;
}

FileStatus WriteWavFile(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                        int sampleRate, FileSystem& files) {
  const std::vector<std::uint8_t> bytes = WavFileBytes(samples, sampleRate);
  return files.WriteFileAtomically(path, bytes);
}

}  // namespace zrk71
