#pragma once
// A model of the radio's programming side, free of I/O: fed the bytes that reach it, it answers
// as the radio does. The emulator serves it on a pseudo-terminal, the tests and the window's
// virtual radio run it in-process. Faults can be injected into its replies.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "image/radio_image.h"
#include "link/link_frames.h"

namespace zrk71 {

inline const RadioIdentity kThisRadio{"ZRK71TA", 0, "V100"};

struct RadioFaults {
  int dropEvery = 0;     // every Nth reply is lost (0: none)
  int corruptEvery = 0;  // every Nth reply arrives damaged so the program can tell
  double dropRate = 0;   // or at random, with this probability per reply
  double corruptRate = 0;
  std::uint32_t seed = 1;
  int splitPieces = 1;  // each reply arrives in this many pieces
  // Once this many block frames are answered, the radio answers nothing more (-1: never);
  // 0 leaves only the handshake and identity answered.
  int silentAfterBlocks = -1;
  // A write of the block at this address is acknowledged but stored wrong (-1: none).
  std::int32_t storeWrongAt = -1;
};

class VirtualRadio {
 public:
  explicit VirtualRadio(const RadioIdentity& identity = kThisRadio);

  RadioIdentity identity;
  RadioImage memory;
  InfoBuffer info{};
  TestBlock test{};
  RadioFaults faults;
  // Addresses of the block frames received, in order (reads and writes alike).
  std::vector<std::int32_t> trace;

  void SetPassword(const std::string& password);
  std::string Password() const;
  // Fills the information block with this identity and sample dealer texts.
  void ResetInfoBlock();
  // Sets the faults, restarts their counting and ends a silence.
  void SetFaults(const RadioFaults& newFaults);

  // Feeds bytes from the line; returns the reply pieces they caused, in order.
  std::vector<Bytes> Receive(std::span<const std::uint8_t> bytes);

  int blockFrames() const { return blockFrames_; }
  int repliesDamaged() const { return repliesDamaged_; }
  bool programming() const { return programming_; }

 private:
  // Parses one frame from the front of the input; returns the bytes it used (0: need more).
  std::size_t TakeFrame(std::vector<Bytes>& out);
  void Reply(Bytes reply, std::vector<Bytes>& out);
  void CountBlockFrame(std::int32_t address);
  void EndBlockFrame();
  RadioMemory Memory() { return {memory, info, test}; }

  Bytes input_;
  bool programming_ = false;
  bool silent_ = false;
  int blockFrames_ = 0;
  int replies_ = 0;
  int repliesDamaged_ = 0;
  std::mt19937 random_{1};
};

}  // namespace zrk71
