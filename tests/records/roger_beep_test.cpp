/*
 * Checks roger beep sets: when a set counts as defined, how its recycle count may change, and how
 * its tones turn into playing steps and drawn spans. In these cases a set is defined only with a
 * nonzero recycle count and at least one tone with a length; DefinedSet builds such a set and each
 * test changes one field at a time.
 */
#include "records/roger_beep.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

RogerBeepSet DefinedSet() {
  RogerBeepSet set;
  set.RecycleTimes = 2;
  set.Tones[0] = {100, 10};
  return set;
}

TEST(RogerBeep, DefinedNeedsARecycleAndALength) {
  RogerBeepSets sets;
  EXPECT_EQ(CountDefinedSets(sets), 0);
  sets.Sets[1] = DefinedSet();
  sets.Sets[2].RecycleTimes = 3;      // no tone of any length
  sets.Sets[3].Tones[5] = {100, 10};  // off
  sets.Sets[6] = DefinedSet();
  EXPECT_EQ(CountDefinedSets(sets), 2);
  EXPECT_EQ(CountDefinedSets(DefaultRogerBeepSets()), 1);
}

TEST(RogerBeep, TheOnlyDefinedSetCannotBeTurnedOff) {
  RogerBeepSets sets;
  sets.Sets[2] = DefinedSet();
  // Turning off the only defined set is refused and leaves it unchanged; counts above ten are
  // refused too.
  EXPECT_FALSE(SetRecycleTimes(sets, 2, 0));
  EXPECT_EQ(sets.Sets[2].RecycleTimes, 2);

  EXPECT_TRUE(SetRecycleTimes(sets, 2, 5));
  EXPECT_EQ(sets.Sets[2].RecycleTimes, 5);
  EXPECT_FALSE(SetRecycleTimes(sets, 2, 11));
  EXPECT_EQ(sets.Sets[2].RecycleTimes, 5);

  // Once another set is defined, set 2 may be turned off.
  sets.Sets[0] = DefinedSet();
  EXPECT_TRUE(SetRecycleTimes(sets, 2, 0));
  EXPECT_EQ(sets.Sets[2].RecycleTimes, 0);
  EXPECT_TRUE(SetRecycleTimes(sets, 4, 0));  // an undefined set may be off
}

// Frequencies, lengths and InterTime are all in tens, so InterTime 30 gives the closing 300 ms of
// silence.
TEST(RogerBeep, PassStepsSkipShortTonesAndSilenceLowFrequencies) {
  RogerBeepSet set;
  set.RecycleTimes = 1;
  set.InterTime = 30;
  set.Tones[0] = {4, 10};    // 40 Hz: 100 ms of silence
  set.Tones[1] = {0, 0};     // skipped
  set.Tones[2] = {150, 20};  // 1500 Hz for 200 ms
  set.Tones[3] = {5, 1};     // 50 Hz for 10 ms
  EXPECT_TRUE(CanPlaySet(set));
  const std::vector<BeepStep> expected{{0, 100}, {1500, 200}, {50, 10}, {0, 300}};
  EXPECT_EQ(PassSteps(set), expected);
}

// PassCount holds RecycleTimes to 0 through 10.
TEST(RogerBeep, PassesAreHeldToTen) {
  RogerBeepSet set = DefinedSet();
  EXPECT_EQ(PassCount(set), 2);
  set.RecycleTimes = 30000;  // from a damaged file
  EXPECT_EQ(PassCount(set), 10);
  set.RecycleTimes = -3;
  EXPECT_EQ(PassCount(set), 0);
}

TEST(RogerBeep, ASetWithoutLengthNeitherPlaysNorDraws) {
  RogerBeepSet set;
  set.RecycleTimes = 1;
  set.Tones[0] = {100, 0};
  EXPECT_FALSE(CanPlaySet(set));
  EXPECT_TRUE(DrawSpans(set, 1000).empty());
}

// Of width 500, 50 at each side is margin; the remaining 400 are shared by length, 10 and 30 of
// 40, giving 100 and 300, with the second span starting at 150, where the first ends.
TEST(RogerBeep, DrawingSharesTheWidthInsideTheMargins) {
  RogerBeepSet set;
  set.Tones[0] = {100, 10};
  set.Tones[4] = {100, 30};
  const std::vector<ToneSpan> spans = DrawSpans(set, 500);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].tone, 0);
  EXPECT_DOUBLE_EQ(spans[0].left, 50);
  EXPECT_DOUBLE_EQ(spans[0].width, 100);
  EXPECT_EQ(spans[1].tone, 4);
  EXPECT_DOUBLE_EQ(spans[1].left, 150);
  EXPECT_DOUBLE_EQ(spans[1].width, 300);
}

}  // namespace
}  // namespace zrk71
