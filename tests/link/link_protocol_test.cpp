/*
 * Drives LinkProtocol, the transfer state machine, both by hand and through a LinkDriver over a
 * VirtualLine to a VirtualRadio, checking the order of block addresses in the radio's trace, the
 * image that arrives, and how the machine meets split replies, stray acknowledgements, silent
 * waits, damaged replies, passwords and failing ports. The machine takes bytes through Receive,
 * expiries through OnWaitTimer and answers through the Answer calls. Each of these returns
 * LinkActions naming what to send, how to set the timer, what to ask and whether the transfer
 * ended. VirtualSetup wires the machine to a RecordingHost so that a test needs only Read or
 * Write.
 */
#include "link/link_protocol.h"

#include <gtest/gtest.h>

#include "link/link_driver.h"

#include <deque>
#include <random>

#include "link/virtual_line.h"
#include "link/virtual_radio.h"
#include "link_fakes.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

using testing::RecordingHost;
using namespace std::chrono_literals;

void MarkChannelUsed(RadioImage& image, int number) {
  // Channels are numbered from 1: channel 10 sets bit 1 (0x02) of the map's second byte.
  image[AreaOffset(ImageArea::ChannelUsedMap) + (number - 1) / 8] |=
      static_cast<std::uint8_t>(1 << ((number - 1) % 8));
}

// A radio memory as the radio keeps it: random bytes in every area a transfer moves, zero in
// the unused channel slots and the unused area, the used bits of the chosen channels set.
RadioImage ConsistentMemory(std::mt19937& random, const ChannelPresence& used) {
  RadioImage memory;
  std::uniform_int_distribution<int> byte(0, 255);
  for (auto& b : memory.bytes) b = static_cast<std::uint8_t>(byte(random));
  const std::size_t usedMap = AreaOffset(ImageArea::ChannelUsedMap);
  // The used map is 32 bytes, one bit per channel, and is cleared before the chosen bits go in.
  std::fill_n(memory.bytes.begin() + usedMap, 32, 0);
  // The unused range's end is inclusive, hence the + 1.
  std::fill(memory.bytes.begin() + kUnusedSkipRange.start,
            memory.bytes.begin() + kUnusedSkipRange.end + 1, 0);
  for (int n = 1; n <= kNormalChannelCount; ++n) {
    if (used.test(n - 1)) {
      MarkChannelUsed(memory, n);
    } else {
      // Each channel slot is 32 bytes, with channel n's starting at (n - 1) * 32.
      std::fill_n(memory.bytes.begin() + (n - 1) * 32, 32, 0);
    }
  }
  return memory;
}

std::vector<std::int32_t> Blocks(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> blocks;
  // The to address itself is included when it is a block start, so Blocks(12800, 12944) gives ten
  // addresses.
  for (std::int32_t a = from; a <= to; a += 16) blocks.push_back(a);
  return blocks;
}

struct VirtualSetup {
  VirtualRadio radio;
  VirtualLine line{radio};
  RecordingHost host;
  RadioImage image;
  LinkProtocol protocol{image};
  LinkDriver driver{line, line, host, protocol, testing::ShippedTexts(Language::English)};

  bool Read() {
    // Cleared first so that the final comparison with the radio's memory cannot pass on bytes a
    // previous read left behind.
    ClearRadioImage(image);
    if (!driver.OpenLink(LinkMode::Read)) return false;
    protocol.SetSkipForRead(false);
    driver.StartTransfer();
    line.Run();
    return host.ended.value_or(false);
  }
  bool Write(const ChannelPresence& present) {
    if (!driver.OpenLink(LinkMode::Write)) return false;
    protocol.SetSkipForWrite(present);
    driver.StartTransfer();
    line.Run();
    return host.ended.value_or(false);
  }
};

TEST(LinkProtocolTest, ReadOfOnlyChannelOneTakesBitmapsFirstThenUsedAreas) {
  VirtualSetup s;
  std::mt19937 random(7);
  ChannelPresence only1;
  only1.set(0);
  s.radio.memory = ConsistentMemory(random, only1);

  ASSERT_TRUE(s.Read());

  // The order is the password block, then the channel map at 6464 to 6527, then channel 1's slot
  // at 0 and 16, then every other block from 6400 to 12527, then 12800 to 12944 after the unused
  // range; the slots of unused channels are never asked for.
  std::vector<std::int32_t> expected{kPasswordBlockAddress, 6464, 6480, 6496, 6512, 0, 16};
  for (std::int32_t a : Blocks(6400, 12527)) {
    if (a < 6464 || a > 6527) expected.push_back(a);
  }
  for (std::int32_t a : Blocks(12800, 12944)) expected.push_back(a);
  EXPECT_EQ(s.radio.trace, expected);
  EXPECT_EQ(s.image, s.radio.memory);
  EXPECT_FALSE(s.radio.programming()) << "the end frame closes the radio's programming mode";
  EXPECT_EQ(s.protocol.blockDone(), s.protocol.blockTotal()) << "bitmap blocks are not counted";
  EXPECT_EQ(s.protocol.mode(), LinkMode::Idle);
  EXPECT_FALSE(s.line.IsOpen());
}

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// The machine alone, fed by hand: no port, no timer, no host.
TEST(LinkProtocolTest, HandshakeReplyInPiecesIsRecognisedOnceComplete) {
  RadioImage image;
  LinkProtocol protocol(image);
  protocol.Prepare(LinkMode::Read);
  const LinkActions start = protocol.Start();
  EXPECT_EQ(start.send, HandshakeFrame());
  EXPECT_EQ(start.timer, LinkActions::Timer::Arm);

  // The handshake reply arrives split in three, and no piece alone moves the machine.
  for (std::string_view piece : {"PRO", "GRAM", "J"}) {
    const LinkActions none = protocol.Receive(Text(piece));
    EXPECT_FALSE(none.send);
    EXPECT_EQ(none.timer, LinkActions::Timer::Keep) << "the wait timer runs on";
    EXPECT_EQ(protocol.state(), LinkState::AwaitHandshake);
  }
  // The last two bytes complete the reply, and the identify frame goes out.
  const LinkActions identify = protocol.Receive(Bytes{'W', kAck});
  EXPECT_EQ(protocol.state(), LinkState::AwaitIdentity);
  EXPECT_EQ(identify.send, IdentifyFrame());
  EXPECT_EQ(identify.timer, LinkActions::Timer::Arm);
  EXPECT_EQ(identify.progress, 0);
  // The identify frame's one-byte echo comes back ahead of the reply, so the machine waits for
  // both.
  EXPECT_EQ(protocol.receiveThreshold(), 1u + kIdentityReplyLength);
}

TEST(LinkProtocolTest, QuestionsWaitForTheirAnswersAndBytesMeanwhileAreStale) {
  RadioImage image;
  LinkProtocol protocol(image);
  protocol.Prepare(LinkMode::Write);
  protocol.Start();
  protocol.Receive(Text("PROGRAMJW\x06"));
  ASSERT_EQ(protocol.state(), LinkState::AwaitIdentity);
  // An ACK is no identity: the model check must not be passed over.
  Bytes acks = IdentifyFrame();
  acks.resize(1 + kIdentityReplyLength, kAck);
  EXPECT_EQ(protocol.Receive(acks).question, LinkQuestion::None);
  EXPECT_FALSE(protocol.radioIdentity());

  Bytes reply = IdentifyFrame();
  const Bytes identity = IdentityReply({"ZRK71TA", 1, "V100"});
  reply.insert(reply.end(), identity.begin(), identity.end());
  // The echo and a real reply together raise the identity question, which stops the timer until it
  // is answered.
  const LinkActions asked = protocol.Receive(reply);
  EXPECT_EQ(asked.question, LinkQuestion::Identity);
  EXPECT_EQ(asked.timer, LinkActions::Timer::Stop);
  EXPECT_FALSE(asked.send);
  EXPECT_EQ(protocol.radioIdentity(), (RadioIdentity{"ZRK71TA", 1, "V100"}));
  // While the question is open, neither bytes nor the timer move the machine.
  EXPECT_FALSE(protocol.Receive(reply).send);
  EXPECT_FALSE(protocol.OnWaitTimer().send);
  EXPECT_FALSE(protocol.AnswerRetry(true).send) << "only the open question is answered";

  const LinkActions refused = protocol.AnswerIdentity(false);
  ASSERT_TRUE(refused.end);
  EXPECT_EQ(refused.end->mode, LinkMode::Write);
  EXPECT_FALSE(refused.end->ok);
  EXPECT_TRUE(refused.closePort);
  EXPECT_EQ(protocol.mode(), LinkMode::Idle);
}

// A late acknowledgement arrives ahead of the next frame's echo, whose last byte is an ACK too:
// that is no acknowledgement of the next block, which the radio may never have received. The
// block is read back, and written again as the radio does not hold it.
TEST(LinkProtocolTest, AByteAheadOfTheEchoIsNoAcknowledgement) {
  RadioImage image;
  LinkProtocol protocol(image);
  protocol.Prepare(LinkMode::Write);
  // Every channel is present, so the write has a slot to send from address 0.
  protocol.SetSkipForWrite(ChannelPresence{}.set());
  protocol.Start();
  protocol.Receive(Text("PROGRAMJW\x06"));
  Bytes identity = IdentifyFrame();
  const Bytes reply = IdentityReply(kThisRadio);
  identity.insert(identity.end(), reply.begin(), reply.end());
  protocol.Receive(identity);
  // Accepting the identity sends the read of the password block.
  const Bytes passwordRead = *protocol.AnswerIdentity(true).send;
  Bytes password = passwordRead;
  // The radio's reply to the password read is the echo and a block of 0xFF, after which the first
  // write, of block 0, goes out.
  const Bytes block = BlockDataFrame(kPasswordBlockAddress, Bytes(kBlockSize, 0xFF));
  password.insert(password.end(), block.begin(), block.end());
  const Bytes firstBlock = *protocol.Receive(password).send;
  ASSERT_EQ(protocol.blockAddress(), 0);

  Bytes stale{kAck};
  stale.insert(stale.end(), firstBlock.begin(), firstBlock.end());
  // Nothing is sent and the address stays at 0: the block is neither confirmed nor written again
  // yet.
  EXPECT_FALSE(protocol.Receive(stale).send);
  EXPECT_EQ(protocol.blockAddress(), 0);
  const Bytes readBack = ReadFrame(0);
  // When the wait runs out, the block is read back rather than written again.
  EXPECT_EQ(protocol.OnWaitTimer().send, readBack);
  Bytes notHeld = readBack;
  const Bytes held = BlockDataFrame(0, Bytes(kBlockSize, 0xFF));
  notHeld.insert(notHeld.end(), held.begin(), held.end());
  // The radio holds 0xFF, not the bytes written, so the same write frame goes out again.
  EXPECT_EQ(protocol.Receive(notHeld).send, firstBlock);

  Bytes acknowledged = firstBlock;
  acknowledged.push_back(kAck);
  protocol.Receive(acknowledged);
  // The echo followed by a separate acknowledgement confirms block 0 and moves the machine on to
  // 16.
  EXPECT_EQ(protocol.blockAddress(), 16);
}

// A line whose frames reach the radio only when the test says so; the echo of a frame comes
// back at once, the radio's replies as it answers. Identities are accepted.
struct HeldLine {
  HeldLine(LinkProtocol& p, VirtualRadio& r) : protocol(p), radio(r) {}
  LinkProtocol& protocol;
  VirtualRadio& radio;
  std::deque<Bytes> toRadio;
  std::optional<LinkEnd> end;
  std::int32_t loseFirstWriteAt = -1;  // the first write frame of this block never arrives

  void Carry(const LinkActions& actions) {
    if (actions.send) {
      toRadio.push_back(*actions.send);
      // Each sent frame's echo is fed back at once, ahead of any reply the radio gives.
      Carry(protocol.Receive(*actions.send));
    }
    // Every identity question is answered yes.
    if (actions.question == LinkQuestion::Identity) Carry(protocol.AnswerIdentity(true));
    if (actions.end) end = actions.end;
  }
  void ReachRadio() {
    const Bytes frame = toRadio.front();
    toRadio.pop_front();
    // The address is read high byte first from bytes 1 and 2; only the first write frame to that
    // address is dropped, because the mark is reset.
    if (frame.front() == kWriteCommand && ((frame[1] << 8) | frame[2]) == loseFirstWriteAt) {
      loseFirstWriteAt = -1;
      return;
    }
    for (const Bytes& reply : radio.Receive(frame)) Carry(protocol.Receive(reply));
  }
  void RunToTheEnd() {
    // A cap of 10000 steps stops a machine that never ends, so the check on its end fails instead
    // of the loop hanging.
    for (int step = 0; !end && step < 10000; ++step) {
      if (toRadio.empty()) {
        // With no frame on its way, the wait is taken to run out.
        Carry(protocol.OnWaitTimer());
      } else {
        ReachRadio();
      }
    }
  }
};

// The radio acknowledges a write with a bare ACK, which names no block. A write frame the
// program repeated after a silent wait leaves an acknowledgement on its way that would pass for
// that of the next block, though the radio never received it: an unacknowledged block is read
// back instead, and written again only when the radio does not hold it.
TEST(LinkProtocolTest, LateAcknowledgementNeverPassesForThatOfTheNextBlock) {
  RadioImage image;
  // The pattern changes from byte to byte, so neighbouring blocks differ.
  for (std::size_t i = 0; i < kRadioImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 1);
  // The unused range is never written, so it must already match the radio's memory for the final
  // comparison.
  std::fill(image.bytes.begin() + kUnusedSkipRange.start,
            image.bytes.begin() + kUnusedSkipRange.end + 1, 0);
  VirtualRadio radio;
  LinkProtocol protocol(image);
  protocol.Prepare(LinkMode::Write);
  protocol.SetSkipForWrite(ChannelPresence{}.set());
  HeldLine line(protocol, radio);
  // The first write of block 16 is lost on its way to the radio.
  line.loseFirstWriteAt = 16;
  line.Carry(protocol.Start());
  for (int frame = 0; frame < 3; ++frame) line.ReachRadio();  // handshake, identity, password
  ASSERT_EQ(protocol.blockAddress(), 0);
  ASSERT_EQ(line.toRadio.size(), 1u) << "the write of block 0, slow on its way";

  // The timer runs out before block 0's write has reached the radio.
  line.Carry(protocol.OnWaitTimer());
  EXPECT_EQ(line.toRadio.back(), ReadFrame(0)) << "read back, not written again blindly";
  line.ReachRadio();  // the first write arrives; its ACK comes behind the second frame's echo
  line.RunToTheEnd();

  ASSERT_TRUE(line.end);
  EXPECT_TRUE(line.end->ok);
  EXPECT_EQ(radio.memory, image) << "block 16, lost on its first way, is written again";
}

TEST(LinkProtocolTest, ThreeSilentWaitsCloseThePortAndAskRetryWhichReopensIt) {
  RadioImage image;
  LinkProtocol protocol(image);
  protocol.Prepare(LinkMode::Read);
  protocol.Start();
  // The first two silent waits send the handshake again; the third gives up.
  EXPECT_EQ(protocol.OnWaitTimer().send, HandshakeFrame());
  EXPECT_EQ(protocol.OnWaitTimer().send, HandshakeFrame());
  const LinkActions asked = protocol.OnWaitTimer();
  EXPECT_TRUE(asked.closePort);
  EXPECT_EQ(asked.question, LinkQuestion::Retry);
  EXPECT_FALSE(asked.send);
  // Retrying reopens the port and starts again from the handshake.
  const LinkActions retried = protocol.AnswerRetry(true);
  EXPECT_TRUE(retried.reopenPort);
  EXPECT_EQ(retried.send, HandshakeFrame());
  // The port cannot be opened again: the transfer ends and says why.
  const LinkActions failed = protocol.OnOpenFailed("gone");
  ASSERT_TRUE(failed.end);
  EXPECT_EQ(failed.end->openFailure, "gone");
  EXPECT_FALSE(failed.end->ok);
}

TEST(LinkProtocolTest, AreaRangesComeFromTheAreaMap) {
  EXPECT_EQ(kReadFirstRanges, (std::vector<AddressRange>{{6464, 6527}}));
  EXPECT_EQ(kUnusedSkipRange, (AddressRange{12528, 12799}));
  EXPECT_EQ(kChannelSlotSize, 32u);
}

TEST(LinkProtocolTest, BadChecksumIsIgnoredAndTheBlockAskedForAgain) {
  VirtualSetup s;
  std::mt19937 random(3);
  s.radio.memory = ConsistentMemory(random, ChannelPresence{}.set());
  RadioFaults faults;
  faults.corruptEvery = 10;  // after handshake, identity, password and 4 bitmaps: block 32
  s.radio.SetFaults(faults);

  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.image, s.radio.memory);
  ASSERT_GE(s.radio.trace.size(), 10u);
  // Replies 8, 9 and 10 answer blocks 0, 16 and 32; the damaged tenth makes 32 appear twice before
  // 48.
  EXPECT_EQ(std::vector<std::int32_t>(s.radio.trace.begin() + 5, s.radio.trace.begin() + 10),
            (std::vector<std::int32_t>{0, 16, 32, 32, 48}));
}

TEST(LinkProtocolTest, ResendComesAfterThreeHundredMilliseconds) {
  VirtualSetup clean;
  ASSERT_TRUE(clean.Read());
  VirtualSetup s;
  RadioFaults faults;
  faults.corruptEvery = 40;
  s.radio.SetFaults(faults);
  ASSERT_TRUE(s.Read());
  // Both read a default radio on the line's own clock, so the difference is the time the damaged
  // replies cost.
  const auto extra = s.line.Now() - clean.line.Now();
  const int damaged = s.radio.repliesDamaged();
  ASSERT_GT(damaged, 0);
  // Each damaged reply costs the rest of its 300 ms wait and one more exchange.
  EXPECT_GE(extra, damaged * 270ms);
  EXPECT_LE(extra, damaged * 330ms);
}

TEST(LinkProtocolTest, UnansweredEndFrameStillEndsInSuccess) {
  VirtualSetup s;
  MarkChannelUsed(s.radio.memory, 1);
  VirtualSetup counter;
  // A clean read of the same memory counts the block frames, so the radio falls silent just after
  // the last block and leaves only the end frame unanswered.
  counter.radio.memory = s.radio.memory;
  ASSERT_TRUE(counter.Read());
  RadioFaults faults;
  faults.silentAfterBlocks = counter.radio.blockFrames();
  s.radio.SetFaults(faults);

  const int framesBefore = s.line.framesSent;
  ASSERT_TRUE(s.Read());
  // There are two more frames than in the clean read because the end frame goes out three times,
  // yet the read ends ok without a retry question.
  EXPECT_EQ(s.line.framesSent - framesBefore, counter.line.framesSent + 2) << "END sent 3 times";
  EXPECT_EQ(s.host.retryQuestions, 0);
  EXPECT_EQ(s.image, s.radio.memory);
}

TEST(LinkProtocolTest, TestModeReadsTheTestBlockAfterTheImage) {
  VirtualSetup s;
  for (std::size_t i = 0; i < kTestBlockSize; ++i)
    s.radio.test[i] = static_cast<std::uint8_t>(i + 1);
  s.protocol.SetTestModeTransfer(true);
  ASSERT_TRUE(s.Read());
  const std::vector<std::int32_t> tail(s.radio.trace.end() - 6, s.radio.trace.end());
  // The image ends at 12944, and the test block follows in four blocks from 16256.
  EXPECT_EQ(tail, (std::vector<std::int32_t>{12928, 12944, 16256, 16272, 16288, 16304}));
  EXPECT_EQ(s.protocol.testBlock(), s.radio.test);

  // And a write sends it.
  VirtualSetup w;
  w.protocol.SetTestModeTransfer(true);
  w.protocol.testBlock().fill(0x5A);
  // With no channel present, the write still sends the test block, last.
  ASSERT_TRUE(w.Write(ChannelPresence{}));
  EXPECT_EQ(w.radio.trace.back(), 16304);
  EXPECT_EQ(w.radio.test, w.protocol.testBlock());
}

TEST(LinkProtocolTest, RetryAsksAgainForTheBlockWhoseReplyWentMissing) {
  for (bool write : {false, true}) {
    SCOPED_TRACE(write ? "write" : "read");
    VirtualSetup s;
    std::mt19937 random(11);
    const ChannelPresence all = ChannelPresence{}.set();
    const RadioImage source = ConsistentMemory(random, all);
    if (write) {
      s.image = source;
    } else {
      s.radio.memory = source;
    }
    RadioFaults faults;
    faults.silentAfterBlocks = 20;
    s.radio.SetFaults(faults);
    s.host.retryAnswers = {true};
    // The radio answers again before the retry is accepted, so the repeated transfer can run to
    // its end.
    s.host.beforeRetryAnswer = [&] { s.radio.SetFaults({}); };  // the radio is back

    ASSERT_TRUE(write ? s.Write(all) : s.Read());
    EXPECT_EQ(s.host.retryQuestions, 1);
    EXPECT_EQ(write ? s.radio.memory : s.image, source) << "no zero or stale block left behind";
    // The 21st block frame went unanswered three times; after the new handshake (and the password
    // read of a read or write) the same address comes again.
    const std::int32_t missing = s.radio.trace[20];
    EXPECT_EQ(s.radio.trace[21], missing);
    EXPECT_EQ(s.radio.trace[22], missing);
    EXPECT_EQ(s.radio.trace[23], kPasswordBlockAddress);
    EXPECT_EQ(s.radio.trace[24], missing);
  }
}

TEST(LinkProtocolTest, CancelAfterThreeSendsEndsTheTransferAsFailed) {
  VirtualSetup s;
  RadioFaults faults;
  // The radio is silent from the first block frame, which is the password read, giving three sends
  // and one retry question before the read ends failed with the port closed.
  faults.silentAfterBlocks = 0;
  s.radio.SetFaults(faults);
  EXPECT_FALSE(s.Read());
  EXPECT_EQ(s.host.retryQuestions, 1);
  EXPECT_EQ(s.radio.trace, (std::vector<std::int32_t>(3, kPasswordBlockAddress)));
  EXPECT_FALSE(s.line.IsOpen());
}

TEST(LinkProtocolTest, PasswordIsAskedOnlyWhenItDiffers) {
  struct Case {
    std::string radioPassword;
    std::string linkPassword;
    std::deque<std::optional<std::string>> typed;
    bool ok;
    int questions;
  };
  // No question is asked when the link already holds the radio's password.
  const std::vector<Case> cases{
      {"", "", {}, true, 0},
      {"1234", "1234", {}, true, 0},
      {"1234", "", {std::string("1234  ")}, true, 1},  // typed text is trimmed
      {"1234", "", {std::string("9999")}, false, 1},
      {"1234", "", {std::nullopt}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioPassword + "/" + c.linkPassword);
    VirtualSetup s;
    s.radio.SetPassword(c.radioPassword);
    s.protocol.SetLinkPassword(c.linkPassword);
    s.host.passwords = c.typed;
    EXPECT_EQ(s.Read(), c.ok);
    EXPECT_EQ(s.host.passwordQuestions, c.questions);
    if (c.ok && c.questions > 0) {
      EXPECT_EQ(s.protocol.linkPassword(), "1234");
      EXPECT_EQ(s.host.identities.size(), 2u) << "the handshake restarts after the dialog";
    }
    if (!c.ok) {
      // A wrong or cancelled password stops the read after the password read, before any other
      // block.
      EXPECT_EQ(s.radio.trace, std::vector<std::int32_t>{kPasswordBlockAddress});
    }
  }
}

TEST(LinkProtocolTest, InfoReadTakesTheInformationBlockWithoutPassword) {
  VirtualSetup s;
  s.radio.SetPassword("7777");
  ASSERT_TRUE(s.driver.OpenLink(LinkMode::InfoRead));
  s.protocol.SetSkipMode(true);
  s.driver.StartTransfer();
  s.line.Run();
  ASSERT_EQ(s.host.ended, true);
  EXPECT_EQ(s.host.endedMode, LinkMode::InfoRead);
  // kInfoEndAddress is the last byte, so the last block starts 15 below it; no password read comes
  // first and no progress is shown.
  EXPECT_EQ(s.radio.trace, Blocks(kInfoAddress, kInfoEndAddress - 15));
  EXPECT_EQ(s.protocol.infoBuffer(), s.radio.info);
  EXPECT_TRUE(s.host.progress.empty());
  EXPECT_EQ(s.host.passwordQuestions, 0);
}

TEST(LinkProtocolTest, WriteSendsUsedSlotsAndEveryAreaInAddressOrder) {
  VirtualSetup s;
  std::mt19937 random(5);
  ChannelPresence present;
  // Channels 1, 3 and 200 have slots at 0, 64 and 199 * 32 = 6368.
  present.set(0).set(2).set(199);
  s.image = ConsistentMemory(random, present);
  ASSERT_TRUE(s.Write(present));
  std::vector<std::int32_t> expected{kPasswordBlockAddress, 0, 16, 64, 80};
  // From channel 200's slot on, everything up to the unused range is sent, then 12800 to 12944.
  for (std::int32_t a : Blocks(6368, 12527)) expected.push_back(a);
  for (std::int32_t a : Blocks(12800, 12944)) expected.push_back(a);
  EXPECT_EQ(s.radio.trace, expected);
  EXPECT_EQ(s.radio.memory, s.image);
  // The password read is outside the total.
  EXPECT_EQ(s.protocol.blockTotal(), static_cast<int>(expected.size()) - 1);
  EXPECT_EQ(s.host.progress.front(), 0);
  // Here 4 + 385 + 10 = 399 blocks, so the last report is 399 * 100 / 400 = 99, short of 100.
  EXPECT_EQ(s.host.progress.back(),
            (s.protocol.blockTotal() * 100) / (s.protocol.blockTotal() + 1));
}

TEST(LinkProtocolTest, PortLostMidTransferEndsItOnceWithTheReason) {
  VirtualSetup s;
  // The count stops at 31 frames sent, and the read ends once with the reason and no retry
  // question.
  s.line.losePortAfterFrames = 30;
  EXPECT_FALSE(s.Read());
  EXPECT_EQ(s.host.portLost, "The serial port was removed.");
  EXPECT_EQ(s.host.retryQuestions, 0);
  EXPECT_EQ(s.line.framesSent, 31);
}

// A port that stops taking data after a number of frames.
class RefusingLine : public VirtualLine {
 public:
  using VirtualLine::VirtualLine;
  int framesTaken = 0;
  bool Send(std::span<const std::uint8_t> frame) override {
    // With the postfix decrement and framesTaken at 3, the first three frames go through and every
    // later one is refused.
    return framesTaken-- > 0 && VirtualLine::Send(frame);
  }
};

TEST(LinkProtocolTest, APortThatRefusesDataEndsTheTransferSayingSoInTheActiveLanguage) {
  VirtualRadio radio;
  RefusingLine line{radio};
  line.framesTaken = 3;
  RecordingHost host;
  RadioImage image;
  LinkProtocol protocol{image};
  // The texts are in Chinese, so the port message must come from the active language.
  LinkDriver driver{line, line, host, protocol, testing::ShippedTexts(Language::Chinese)};
  ASSERT_TRUE(driver.OpenLink(LinkMode::Read));
  driver.StartTransfer();
  line.Run();
  EXPECT_EQ(host.ended, false);
  EXPECT_EQ(host.portLost, "串口没有接受数据。");
}

TEST(LinkProtocolTest, PortThatCannotOpenStartsNothing) {
  VirtualSetup s;
  // The open failure's text reaches the host unchanged, and nothing is sent or started.
  s.line.openFailure = "Permission denied: add your user to the dialout group.";
  EXPECT_FALSE(s.driver.OpenLink(LinkMode::Read));
  EXPECT_EQ(s.host.portFailures,
            std::vector<std::string>{"Permission denied: add your user to the dialout group."});
  EXPECT_EQ(s.protocol.mode(), LinkMode::Idle);
  EXPECT_EQ(s.line.framesSent, 0);
}

// Many transfers over a line that loses or damages 1 % of the replies: every one ends with the
// radio's image, never with a silently wrong block.
TEST(LinkProtocolTest, ThousandTransfersWithOnePercentFaultsEndIdentical) {
  std::mt19937 random(2026);
  int damaged = 0;
  int retries = 0;
  for (int transfer = 0; transfer < 1000; ++transfer) {
    VirtualSetup s;
    ChannelPresence used;
    // Every fourth transfer draws 200 channels and the others 1 to 40; draws may repeat, so fewer
    // channels may be set.
    const int channels = transfer % 4 == 0 ? 200 : 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < channels; ++i) used.set(random() % kNormalChannelCount);
    const RadioImage source = ConsistentMemory(random, used);
    RadioFaults faults;
    // Half a percent of replies are dropped and half a percent corrupted, 1 % together, with a
    // seed per transfer so that a failure can be repeated.
    faults.dropRate = 0.005;
    faults.corruptRate = 0.005;
    faults.seed = static_cast<std::uint32_t>(transfer + 1);
    s.radio.SetFaults(faults);
    s.host.retryAnswers = {true, true, true};
    const bool write = transfer % 2 == 1;
    if (write) {
      s.image = source;
    } else {
      s.radio.memory = source;
    }
    const bool ok = write ? s.Write(used) : s.Read();
    ASSERT_TRUE(ok) << "transfer " << transfer;
    ASSERT_EQ(write ? s.radio.memory : s.image, source) << "transfer " << transfer;
    damaged += s.radio.repliesDamaged();
    retries += s.host.retryQuestions;
  }
  // More than one damaged reply per transfer on average shows the faults really occurred.
  EXPECT_GT(damaged, 1000);
  RecordProperty("damaged_replies", damaged);
  RecordProperty("retry_questions", retries);
}

}  // namespace
}  // namespace zrk71
