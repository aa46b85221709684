#pragma once
// The programming protocol as a state machine. It does no I/O: the port feeds it received bytes,
// timer expiries and port loss, and it asks the port to send frames, gate and discard input and
// arm the wait timer. The transfer around it answers its questions and learns how it ended.
#include <bitset>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "image/radio_image.h"
#include "link/link_frames.h"
#include "link/link_port.h"
#include "link/skip_ranges.h"

namespace zrk71 {

enum class LinkMode { Idle = 0, Read = 1, Write = 2, InfoRead = 3 };

enum class LinkState {
  Idle = 0,
  AwaitHandshake = 1,
  AwaitIdentity = 2,
  BlockTransfer = 3,
  EndSent = 69,
};

inline constexpr std::chrono::milliseconds kWaitTimerInterval{300};
inline constexpr int kMaxResends = 2;  // a frame is sent at most three times
// The two channel bitmaps, read before everything else.
inline const std::vector<AddressRange> kReadFirstRanges{{6464, 6527}};
inline constexpr AddressRange kUnusedSkipRange{12528, 12799};
inline constexpr std::size_t kChannelSlotSize = 32;

using ChannelPresence = std::bitset<kNormalChannelCount>;

// The transfer's answers to the protocol (the Part of the read and write commands).
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // Checks the radio's identity, showing the messages of a mismatch; false ends the transfer.
  virtual bool AcceptIdentity(const RadioIdentity& radio, LinkMode mode) = 0;
  // The password dialog, opened with the current password; nullopt when cancelled.
  virtual std::optional<std::string> AskPassword(const std::string& current) = 0;
  // No valid reply after three sends: true for Retry, false for Cancel.
  virtual bool AskRetry() = 0;
  // The port could not be opened or written; `detail` says why.
  virtual void ShowPortFailure(const std::string& detail) = 0;
  virtual void OnProgress(int percent) = 0;
  // The transfer has ended; port closed, timer stopped, protocol idle. `portLost` holds the
  // reason when the port failed mid-transfer.
  virtual void OnLinkEnded(LinkMode mode, bool ok, const std::string& portLost) = 0;
};

class LinkProtocol : public LinkReceiver {
 public:
  LinkProtocol(LinkPort& port, LinkHost& host, RadioImage& image);
  ~LinkProtocol() override;

  // Prepares a transfer and opens the port; false (after the port message) when it cannot.
  bool OpenLink(LinkMode mode);
  // Sends the handshake.
  void StartTransfer();
  // Ends a transfer that was opened but not started (a cancelled confirmation).
  void CloseLink();
  void EndTransfer(bool ok);

  void SetSkipForRead(bool on);
  void SetSkipForWrite(const ChannelPresence& present);
  void SetSkipMode(bool on) { skipMode_ = on; }

  void OnReceive(std::span<const std::uint8_t> bytes) override;
  void OnWaitTimer() override;
  void OnPortLost(const std::string& reason) override;

  LinkMode mode() const { return mode_; }
  LinkState state() const { return state_; }
  std::int32_t blockAddress() const { return blockAddress_; }
  std::int32_t endAddress() const { return endAddress_; }
  int blockTotal() const { return blockTotal_; }
  int blockDone() const { return blockDone_; }
  int progressPercent() const { return progressPercent_; }
  bool skipMode() const { return skipMode_; }
  const SkipRanges& skipRanges() const { return skipRanges_; }
  // The identity of the radio of the current or last transfer.
  const std::optional<RadioIdentity>& radioIdentity() const { return radioIdentity_; }

  const std::string& linkPassword() const { return linkPassword_; }
  void SetLinkPassword(std::string password) { linkPassword_ = std::move(password); }
  bool testModeTransfer() const { return testModeTransfer_; }
  void SetTestModeTransfer(bool on) { testModeTransfer_ = on; }
  InfoBuffer& infoBuffer() { return info_; }
  TestBlock& testBlock() { return test_; }

 private:
  enum class Reply { None, Handshake, Identity, Password, Data };

  Reply Recognise(std::span<const std::uint8_t> bytes);
  void Advance();
  void NextBlock();
  void ContinueBlocks();
  void SendBlock();
  void Finish(bool ok, const std::string& portLost);
  void SendFrame(Bytes frame, std::size_t expectedLength, bool keepEcho, bool collect);
  void Restart();
  void AcceptIdentityReply(std::span<const std::uint8_t> reply);
  void AcceptPasswordReply(std::span<const std::uint8_t> reply);
  std::int32_t MapAddress(std::int32_t address, bool& exhausted) const;
  void CountProgress();
  void ComputeBlockTotal();
  bool IsReadMode() const { return mode_ == LinkMode::Read || mode_ == LinkMode::InfoRead; }
  RadioMemory Memory() { return {image_, info_, test_}; }

  LinkPort& port_;
  LinkHost& host_;
  RadioImage& image_;
  InfoBuffer info_{};
  TestBlock test_{};

  LinkMode mode_ = LinkMode::Idle;
  LinkState state_ = LinkState::Idle;
  std::int32_t blockAddress_ = 0;
  std::int32_t endAddress_ = kImageEndAddress;
  Bytes lastFrame_;
  std::size_t expectedLength_ = 0;
  std::size_t echoLength_ = 0;
  int sendCount_ = 0;
  Bytes handshakeBuffer_;
  SkipRanges skipRanges_;
  bool skipMode_ = false;
  int blockTotal_ = 0;
  int blockDone_ = 0;
  int progressPercent_ = 0;
  std::string linkPassword_;
  bool testModeTransfer_ = false;
  std::optional<RadioIdentity> radioIdentity_;
  // The block at blockAddress_ was sent and its reply not yet accepted: after a restart it is
  // sent again rather than skipped.
  bool blockPending_ = false;
  // A question to the user is open: bytes arriving meanwhile are stale.
  bool asking_ = false;
};

}  // namespace zrk71
