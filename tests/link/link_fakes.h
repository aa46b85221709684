/*
 * Test doubles for the link layer: RecordingHost stands in for the LinkHost the protocol calls
 * back, FakeData for the TransferData a transfer encodes from and hands a read to, FakeProgress
 * for the progress window and FakePassword for the password dialog. Each records its calls in
 * public fields and answers from fields or queues a test fills before the run, so a test sets
 * answers, runs the transfer and then inspects what was recorded. Queued answers are taken front
 * first; an empty queue means Cancel or no password.
 */
#pragma once
// Fakes around the protocol: a host that records what the protocol asked, a text source, the
// data side, the progress window and the password dialog of a transfer.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/link_driver.h"
#include "link/link_protocol.h"
#include "link/link_texts.h"
#include "link/radio_transfers.h"
#include "support/fake_texts.h"
#include "support/shipped_texts.h"

namespace zrk71::testing {

// Accepts this program's radio; answers Retry and the password from scripts.
class RecordingHost : public LinkHost {
 public:
  std::vector<RadioIdentity> identities;
  std::vector<int> progress;
  std::deque<bool> retryAnswers;  // when empty: Cancel
  // When set, runs before each retry answer is taken from the queue.
  std::function<void()> beforeRetryAnswer;
  std::deque<std::optional<std::string>> passwords;
  int retryQuestions = 0;
  int passwordQuestions = 0;
  std::vector<std::string> portFailures;
  std::optional<bool> ended;
  std::string portLost;
  LinkMode endedMode = LinkMode::Idle;

  bool AcceptIdentity(const RadioIdentity& radio, LinkMode) override {
    identities.push_back(radio);
    // Every offered identity is recorded, but only model ZRK71TA with version V100 is accepted.
    return radio.model == "ZRK71TA" && radio.version == "V100";
  }
  std::optional<std::string> AskPassword(const std::string&) override {
    ++passwordQuestions;
    // Once the scripted passwords run out, every further question gets no answer.
    if (passwords.empty()) return std::nullopt;
    auto answer = passwords.front();
    passwords.pop_front();
    return answer;
  }
  bool AskRetry() override {
    ++retryQuestions;
    if (beforeRetryAnswer) beforeRetryAnswer();
    if (retryAnswers.empty()) return false;
    const bool answer = retryAnswers.front();
    retryAnswers.pop_front();
    return answer;
  }
  void ShowPortFailure(const std::string& detail) override { portFailures.push_back(detail); }
  void OnProgress(int percent) override { progress.push_back(percent); }
  // ended stays unset until the link ends, so a test can tell a link that never ended from one
  // that failed.
  void OnLinkEnded(LinkMode mode, bool ok, const std::string& lost) override {
    ended = ok;
    endedMode = mode;
    portLost = lost;
  }
};


class FakeData : public TransferData {
 public:
  bool changed = false;
  int saves = 0;
  int bandCode = 0;
  bool encodeOk = true;
  RadioImage encoded;  // what EncodeImage puts into the image
  ChannelPresence present;
  std::optional<RadioImage> acceptedImage;
  std::optional<RadioIdentity> acceptedRadio;
  std::optional<InfoBuffer> shownInfo;

  bool DataChanged() const override { return changed; }
  void SaveDataFirst() override { ++saves; }
  int CurrentBandCode() const override { return bandCode; }
  bool EncodeImage(RadioImage& image, UserPrompt& prompt) override {
    // With encodeOk false the encode shows the frequency error message and returns false without
    // touching the image.
    if (!encodeOk) {
      prompt.Show("SetCommDataByFrequencyError");
      return false;
    }
    image = encoded;
    return true;
  }
  ChannelPresence ChannelsPresent() const override { return present; }
  void AcceptRead(RadioImage& image, const RadioIdentity& radio) override {
    acceptedImage = image;
    acceptedRadio = radio;
  }
  void ShowRadioInfo(const InfoBuffer& info) override { shownInfo = info; }
};

class FakeProgress : public TransferProgress {
 public:
  std::vector<std::string> titles;
  std::vector<int> values;
  int closes = 0;
  void Open(const std::string& title, const std::string& label,
            const std::function<void()>& start) override {
    titles.push_back(title + " | " + label);
    // start is called at once, so the whole transfer runs inside Open before it returns.
    start();
  }
  std::vector<std::string> phases;
  void SetProgressValue(int percent) override { values.push_back(percent); }
  void SetPhase(const std::string& phase) override { phases.push_back(phase); }
  void Close() override { ++closes; }
};

class FakePassword : public PasswordDialog {
 public:
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> shownWith;
  std::optional<std::string> AskPassword(const std::string& current) override {
    shownWith.push_back(current);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace zrk71::testing
