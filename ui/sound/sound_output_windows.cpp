// The computer's sound output on Windows, where the program is built without Qt Multimedia: the
// samples as a WAV file in memory, played by the system's own player.
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <vector>

#include "editors/roger_beep_sound.h"
#include "sound_output.h"

namespace zrk71 {

struct SoundOutput::Impl {
  std::vector<std::uint8_t> wav;  // the player reads it while it plays
  std::chrono::steady_clock::time_point ends;
};

SoundOutput::SoundOutput() : impl_(std::make_unique<Impl>()) {}

SoundOutput::~SoundOutput() {
  Stop();
}

bool SoundOutput::Present() {
  return waveOutGetNumDevs() > 0;
}

bool SoundOutput::Play(std::span<const std::int16_t> samples, int sampleRate) {
  Stop();
  if (!Present() || sampleRate <= 0) return false;
  impl_->wav = WavFileBytes(samples, sampleRate);
  if (!PlaySoundA(reinterpret_cast<LPCSTR>(impl_->wav.data()), nullptr,
                  SND_MEMORY | SND_ASYNC | SND_NODEFAULT)) {
    impl_->wav.clear();
    return false;
  }
  impl_->ends = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(samples.size()) * 1000 / sampleRate);
  return true;
}

void SoundOutput::Stop() {
  // Stopped before its samples go.
  if (!impl_->wav.empty()) PlaySoundA(nullptr, nullptr, 0);
  impl_->wav.clear();
}

bool SoundOutput::Playing() const {
  return !impl_->wav.empty() && std::chrono::steady_clock::now() < impl_->ends;
}

}  // namespace zrk71
