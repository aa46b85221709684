/*
 * Plays 16-bit mono samples on the default output through Qt Multimedia. Each Play stops the
 * previous sound, copies the samples into a buffer and starts a new sink reading it. Stop halts
 * the sink before the buffer closes.
 */
#include "sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace zrk71 {

struct SoundOutput::Impl {
  QBuffer samples;
  std::unique_ptr<QAudioSink> sink;
};

SoundOutput::SoundOutput() : impl_(std::make_unique<Impl>()) {}

SoundOutput::~SoundOutput() {
  Stop();
}

bool SoundOutput::Present() {
  return !QMediaDevices::defaultAudioOutput().isNull();
}

bool SoundOutput::Play(std::span<const std::int16_t> samples, int sampleRate) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  // The buffer keeps its own copy, so the caller's samples may go once Play returns.
  impl_->samples.setData(reinterpret_cast<const char*>(samples.data()),
                         qsizetype(samples.size_bytes()));
  impl_->samples.open(QIODevice::ReadOnly);
  impl_->sink = std::make_unique<QAudioSink>(device, format);
  impl_->sink->start(&impl_->samples);
  return true;
}

void SoundOutput::Stop() {
  if (impl_->sink) impl_->sink->stop();
  impl_->sink.reset();
  impl_->samples.close();
}

bool SoundOutput::Playing() const {
  // Once the buffer is drained, the sink leaves the active state, so this turns false by itself.
  return impl_->sink && impl_->sink->state() == QAudio::ActiveState;
}

}  // namespace zrk71
