#pragma once
// The computer's sound output: 16-bit mono samples played in the background, stopped at once.
// Qt Multimedia plays them on Linux (a library of its own, so that only this file needs it), the
// system's player on Windows.
#include <cstdint>
#include <memory>
#include <span>

namespace zrk71 {

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Whether the computer has a sound output device.
  static bool Present();
  // Plays a copy of the samples on the default output (after stopping what plays); false when
  // there is no output.
  bool Play(std::span<const std::int16_t> samples, int sampleRate);
  void Stop();
  bool Playing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zrk71
