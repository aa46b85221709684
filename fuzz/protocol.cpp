// The programming protocol over a line the input controls, to a virtual radio: frames and
// replies are delivered, held back, lost whole, damaged in one byte or split; the wait timer
// fires whenever the input says; the port can be lost or refuse to open again; the questions
// (identity, password, Retry or Cancel) are answered as the input says, and bytes may arrive
// before an answer. Whatever happens, each transfer ends exactly once, and one that ends as a
// success has an image (or a radio memory, for a write) byte-exact where the transfer carried
// it; a partial write changes exactly the blocks it was given. Where the input makes the line lie (bytes of its own), only the first promise holds: a
// checksum of 8 bits cannot tell every forgery.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "link/image_compare.h"
#include "link/link_protocol.h"
#include "link/virtual_radio.h"

using namespace zrk71;

namespace {

// Takes bytes from the front of the input; zeros once it is used up.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return position_ >= size_; }
  std::uint8_t Byte() { return empty() ? 0 : data_[position_++]; }
  bool Bit() { return (Byte() & 1) != 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// One direction of the line: whole frames (or reply pieces), in order. A piece is damaged in one
// byte at most, so that its checksum always tells.
struct Piece {
  Bytes bytes;
  bool damaged = false;
};
using Wire = std::deque<Piece>;

constexpr const char* kRadioPassword = "1234";

// The protocol with what a driver does around it: the port, the timer, the questions.
class Harness {
 public:
  Harness(LinkProtocol& protocol, VirtualRadio& radio, InputReader& input)
      : protocol_(protocol), radio_(radio), input_(input) {}

  Wire toRadio;
  Wire toProgram;  // the echo of each frame, then the radio's replies
  bool open = true;
  bool timerArmed = false;
  bool refuseOpen = false;
  LinkQuestion question = LinkQuestion::None;
  int ended = 0;
  std::optional<LinkEnd> end;

  void Carry(LinkActions actions) {
    if (actions.closePort) open = false;
    if (actions.reopenPort) {
      if (refuseOpen) {
        Carry(protocol_.OnOpenFailed("The port is gone."));
        return;
      }
      open = true;
    }
    if (actions.timer == LinkActions::Timer::Stop) timerArmed = false;
    if (actions.send) {
      if (actions.timer == LinkActions::Timer::Arm) timerArmed = true;
      if (!open) {
        Carry(protocol_.OnPortLost("The serial port did not accept the data."));
        return;
      }
      toRadio.push_back({*actions.send});
      toProgram.push_back({std::move(*actions.send)});  // the cable's echo
    }
    if (actions.progress) FUZZ_REQUIRE(*actions.progress >= 0 && *actions.progress <= 100);
    if (actions.question != LinkQuestion::None) {
      FUZZ_REQUIRE(question == LinkQuestion::None);
      question = actions.question;
    }
    if (actions.end) {
      question = LinkQuestion::None;
      ++ended;
      end = actions.end;
      FUZZ_REQUIRE(protocol_.mode() == LinkMode::Idle);
    }
  }

  // The question's answer, as the input (or, once it is used up, a user who cancels) gives it.
  void Answer() {
    const LinkQuestion asked = question;
    question = LinkQuestion::None;
    switch (asked) {
      case LinkQuestion::Identity:
        Carry(protocol_.AnswerIdentity(*protocol_.radioIdentity() == kThisRadio || input_.Bit()));
        break;
      case LinkQuestion::Password: {
        const std::uint8_t choice = input_.Byte() % 3;
        Carry(protocol_.AnswerPassword(choice == 0   ? std::nullopt
                                       : choice == 1 ? std::optional<std::string>(kRadioPassword)
                                                     : std::optional<std::string>("9999")));
        break;
      }
      case LinkQuestion::Retry:
        Carry(protocol_.AnswerRetry(!input_.empty() && input_.Bit()));
        break;
      case LinkQuestion::None:
        break;
    }
  }

  void ToRadio() {
    const Bytes frame = std::move(toRadio.front().bytes);
    toRadio.pop_front();
    if (!open) return;
    for (Bytes& reply : radio_.Receive(frame)) toProgram.push_back({std::move(reply)});
  }

  void ToProgram(std::size_t split) {
    const Bytes piece = std::move(toProgram.front().bytes);
    toProgram.pop_front();
    if (!open) return;
    split = std::min(split, piece.size());
    Carry(protocol_.Receive(std::span(piece).first(split)));
    if (!open) return;
    Carry(protocol_.Receive(std::span(piece).subspan(split)));
  }

  // The driver's timer: a question waiting for the next turn, or the wait timer.
  void Timer() {
    if (question != LinkQuestion::None) {
      Answer();
    } else if (timerArmed) {
      timerArmed = false;
      Carry(protocol_.OnWaitTimer());
    }
  }

 private:
  LinkProtocol& protocol_;
  VirtualRadio& radio_;
  InputReader& input_;
};

bool ChannelUsed(const RadioImage& memory, int number) {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  return (memory[AreaOffset(ImageArea::ChannelUsedMap) + index / 8] >> (index % 8)) & 1;
}

// The bytes a transfer carries: everything but the unused area and the slots of unused channels
// (by the channel map of `map`).
bool Carried(std::size_t offset, const RadioImage& map) {
  const auto address = static_cast<std::int32_t>(offset);
  if (kUnusedSkipRange.Contains(address)) return false;
  if (offset >= Area(ImageArea::ChannelSlots).end()) return true;
  return ChannelUsed(map, static_cast<int>(offset / kChannelSlotSize) + 1);
}

void FillRadio(VirtualRadio& radio, InputReader& input) {
  // A memory with a pattern in every byte and some channels in use.
  for (std::size_t i = 0; i < kRadioImageSize; ++i) {
    radio.memory[i] = static_cast<std::uint8_t>(i * 31 + 7);
  }
  const std::uint8_t used = input.Byte();
  for (std::size_t i = 0; i < 25; ++i) {
    radio.memory[AreaOffset(ImageArea::ChannelUsedMap) + i] = static_cast<std::uint8_t>(used + i);
  }
  for (std::size_t i = 0; i < radio.info.size(); ++i) {
    radio.info[i] = static_cast<std::uint8_t>(i ^ 0xA5);
  }
  radio.SetPassword(input.Bit() ? kRadioPassword : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::uint8_t setup = input.Byte();
  const LinkMode mode = setup % 3 == 0   ? LinkMode::Read
                        : setup % 3 == 1 ? LinkMode::Write
                                         : LinkMode::InfoRead;
  VirtualRadio radio;
  FillRadio(radio, input);
  const RadioImage radioBefore = radio.memory;

  RadioImage image;
  ChannelPresence present;
  if (mode == LinkMode::Write) {
    for (std::size_t i = 0; i < kRadioImageSize; ++i) {
      image[i] = static_cast<std::uint8_t>(i * 17 + 3);
    }
    for (int number = 1; number <= kNormalChannelCount; ++number) {
      present.set(static_cast<std::size_t>(number - 1), ChannelUsed(image, number));
    }
  }
  LinkProtocol protocol(image);
  if ((setup & 0x80) != 0) protocol.SetLinkPassword(kRadioPassword);
  protocol.Prepare(mode);
  if (mode == LinkMode::Read) protocol.SetSkipForRead(false);
  if (mode == LinkMode::Write) protocol.SetSkipForWrite(present);
  // A partial write: the blocks a full write sends, thinned by a pattern (every Nth block from
  // an offset, or none), as the differences from a radio's backup would leave them.
  BlockSet sent = BlocksOutside(protocol.skipRanges());
  if (mode == LinkMode::Write && (setup & 0x40) != 0) {
    const std::size_t every = input.Byte() % 24;
    const std::size_t offset = input.Byte();
    for (std::size_t block = 0; block < kImageBlockCount; ++block) {
      if (every == 0 || (block + offset) % every != 0) sent.reset(block);
    }
    protocol.SetSkipForBlocks(sent);
  }
  if (mode == LinkMode::InfoRead) protocol.SetSkipMode(true);

  Harness line(protocol, radio, input);
  line.Carry(protocol.Start());

  bool lied = false;
  // Every step moves something, and the input ends the transfer once it is used up: a bound
  // keeps a fault of the protocol from looping forever.
  for (int step = 0; protocol.mode() != LinkMode::Idle; ++step) {
    FUZZ_REQUIRE(step < 200000);
    const int op = input.empty() ? 9 : input.Byte() % 10;
    switch (op) {
      case 0:  // a frame reaches the radio whole
      case 1:
      case 2:
        if (!line.toRadio.empty()) line.ToRadio();
        break;
      case 3:  // what is on the way reaches the program, whole or in two pieces
      case 4:
      case 5:
        if (!line.toProgram.empty()) line.ToProgram(input.Byte());
        break;
      case 6:  // the timer: the wait timer, or the turn on which a question is asked
        line.Timer();
        break;
      case 7: {  // a frame or reply lost whole, or damaged in one byte
        Wire& wire = input.Bit() ? line.toRadio : line.toProgram;
        if (wire.empty()) break;
        Piece& piece = wire.front();
        if (input.Bit()) {
          wire.pop_front();
        } else if (!piece.damaged && !piece.bytes.empty()) {
          const std::size_t at = input.Byte() % piece.bytes.size();
          piece.bytes[at] ^= static_cast<std::uint8_t>(input.Byte() | 1);
          piece.damaged = true;
        }
        break;
      }
      case 8:  // bytes of the line's own (from here on the line may lie), or a lost port
        if (input.Bit()) {
          Bytes noise(1 + input.Byte() % 24);
          for (std::uint8_t& byte : noise) byte = input.Byte();
          line.toProgram.push_front({noise});
          lied = true;
        } else {
          line.refuseOpen = input.Bit();
          line.open = false;
          line.timerArmed = false;
          line.Carry(protocol.OnPortLost("The port was lost."));
        }
        break;
      default:  // an honest line, the questions, then the timer (always, once the input is used up)
        if (!line.toRadio.empty()) {
          line.ToRadio();
        } else if (!line.toProgram.empty()) {
          line.ToProgram(SIZE_MAX);
        } else if (line.question != LinkQuestion::None || line.timerArmed) {
          line.Timer();
        } else {
          FUZZ_REQUIRE(!"a transfer waits with nothing on the line, no question and no timer");
        }
        break;
    }
  }

  FUZZ_REQUIRE(line.ended == 1);
  FUZZ_REQUIRE(line.end->mode == mode);
  if (!line.end->ok || lied) return 0;
  FUZZ_REQUIRE(line.end->portLost.empty() && line.end->openFailure.empty());
  switch (mode) {
    case LinkMode::Read:
      for (std::size_t i = 0; i < kRadioImageSize; ++i) {
        if (Carried(i, radio.memory)) FUZZ_REQUIRE(image[i] == radio.memory[i]);
      }
      break;
    case LinkMode::Write:
      for (std::size_t i = 0; i < kRadioImageSize; ++i) {
        const bool written = Carried(i, image) && sent.test(i / kBlockSize);
        FUZZ_REQUIRE(radio.memory[i] == (written ? image[i] : radioBefore[i]));
      }
      break;
    default:
      FUZZ_REQUIRE(protocol.infoBuffer() == radio.info);
      break;
  }
  return 0;
}
