// The standard library's event loop, which the tool for Windows runs its transfers on: the
// port's bytes and the protocol's timer on the real clock.
#include "link/link_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/radio_transfers.h"
#include "link_fakes.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

using testing::FakeData;
using testing::FakePassword;
using testing::FakeProgress;
using testing::LinkTexts;
using testing::ScriptedPrompt;

struct LoopSetup {
  VirtualRadio radio;
  PacedVirtualPort port{radio, 0};  // baud 0: as fast as the loop turns
  LinkLoop loop;
  RadioImage image;
  FakeData data;
  ScriptedPrompt prompt;
  LinkTexts texts;
  FakeProgress progress;
  FakePassword password;
  RadioTransfers transfers{port, loop, image, data, {prompt, texts, progress, password}};
  std::optional<bool> ended;

  LoopSetup() {
    transfers.onEnded = [this](LinkMode, bool ok) { ended = ok; };
  }
  void Run() {
    loop.Run(port, [this] { return ended.has_value(); });
  }
};

TEST(LinkLoopTest, AReadOnTheLoopGivesTheRadiosMemory) {
  LoopSetup s;
  s.radio.memory[AreaOffset(ImageArea::ChannelUsedMap)] = 0x01;
  s.radio.memory[5] = 0x77;
  s.transfers.ReadFromRadio();
  s.Run();
  ASSERT_EQ(s.ended, true);
  ASSERT_TRUE(s.data.acceptedImage);
  EXPECT_EQ(*s.data.acceptedImage, s.radio.memory);
  EXPECT_FALSE(s.port.IsOpen());
}

// The protocol's waits run out on the loop's clock: a radio that stops answering ends the read
// with the question whether to try again (answered Cancel here), not with a loop that waits for
// ever.
TEST(LinkLoopTest, ARadioThatFallsSilentEndsTheReadThroughTheTimer) {
  LoopSetup s;
  s.radio.faults.silentAfterBlocks = 3;
  s.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};  // read it, then give up
  s.transfers.ReadFromRadio();
  s.Run();
  EXPECT_EQ(s.ended, false);
  EXPECT_FALSE(s.data.acceptedImage);
  EXPECT_FALSE(s.port.IsOpen());
  EXPECT_TRUE(std::any_of(s.prompt.shown.begin(), s.prompt.shown.end(),
                          [](const auto& shown) { return shown.buttons == PromptButtons::RetryCancel; }));
}

TEST(LinkLoopTest, TheLoopEndsWhenAskedWithoutAnythingToDo) {
  LinkLoop loop;
  VirtualRadio radio;
  PacedVirtualPort port(radio, 0);
  int asked = 0;
  loop.Run(port, [&asked] { return ++asked > 2; });
  EXPECT_EQ(asked, 3);
  bool fired = false;
  loop.SetExpiry([&fired] { fired = true; });
  loop.Start(std::chrono::milliseconds(0));
  loop.Run(port, [&fired] { return fired; });
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace zrk71
