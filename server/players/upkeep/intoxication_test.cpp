/*
 * Tests the intoxication upkeep steps through full upkeep passes, scripting the random draws and
 * reading back the texts and animation packets each connection was sent. The fixture swaps in an
 * animation table with entries 30 and 32 in use for the hiccup and its stars, and restores the
 * shared table afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "players/upkeep/upkeep_test_fixture.h"
#include "protocol/messages/effect_messages.h"

namespace {

using view_test::Said;

class IntoxicationTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    saved = Animations;
    Animations.assign(40, AnimationRecord{});
    Animations[30].InUse = -1;
    Animations[32].InUse = -1;
  }
  void TearDown() override {
    Animations = saved;
    UpkeepTest::TearDown();
  }
  // The animations a connection was sent, as (number, x, y).
  std::vector<std::vector<int>> AnimationsTo(std::int16_t connection) const {
    std::vector<std::vector<int>> seen;
    for (const auto& bytes : world.SentTo(connection)) {
      clsPktAnimation2 a;
      // Only packets that match an empty animation packet's size and first byte are decoded; all
      // other sends are ignored.
      if (bytes.size() != a.GetData().size() || bytes[0] != a.GetData()[0]) continue;
      a.SetData(bytes);
      seen.push_back({a.AnimationID(), a.Xpos(), a.Ypos()});
    }
    return seen;
  }
  std::vector<AnimationRecord> saved;
};

TEST_F(IntoxicationTest, PassingOutNeedsMoreThanFiftyAfterTheStep) {
  struct Case {
    std::int16_t penalty;
    double draw;  // the pass-out draw
    bool out;
    int passes;  // what passing out sets; the same pass already counts one down
  } cases[] = {{52, 0.9, true, 5}, {52, 0.89, false, 0}, {51, 0.999, false, 0}, {61, 0.81, true, 6}};
  for (const Case& c : cases) {
    // The skill-list draw, the pass-out draw, then the hiccup draws.
    ScriptedRandom draws{0.1, c.draw, 0.0};
    Settings.PASSEDOUTIMAGE = 99;
    PlayerAt(1) = BlankPlayer;
    PlayerRecord& p = Walker(1);
    p.Image = 7;
    p.Blind = 1;
    p.DrunkPenalty = c.penalty;
    world.Clear();
    Pass();
    EXPECT_EQ(p.DrunkPenalty, c.penalty - 1);
    EXPECT_EQ(p.PassedOut, c.out ? c.passes - 1 : 0) << c.penalty << "/" << c.draw;
    if (!c.out) {
      EXPECT_EQ(p.Image, 7);
      continue;
    }
    EXPECT_EQ(p.Image, 99);
    EXPECT_EQ(p.CarryImage, 7);
    EXPECT_EQ(p.Blind, c.passes) << "1 + the passes, less the pass's own countdown";
    const std::vector<Said> texts = TextsTo(1);
    // A hiccup can follow, since 51 - 20 plus 0 x 50 = 31 > 25, so only the first two texts are
    // checked.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], Told("You have passed out!", 6));
    EXPECT_EQ(texts[1], Told("You have passed out!", 7));
  }
}

TEST_F(IntoxicationTest, APassedOutCharacterWakesAfterHisPassesAndSeesAgain) {
  Settings.PASSEDOUTIMAGE = 0;  // the own image is kept and given back
  PlayerRecord& p = Walker(1);
  p.Image = 7;
  p.CarryImage = 7;
  p.PassedOut = 5;
  p.Blind = 5;
  Passes(4);
  EXPECT_EQ(p.PassedOut, 1);
  world.Clear();
  // The fifth pass reaches 0, restores Image from CarryImage and clears CarryImage. The blindness
  // ends in the same pass, and its text comes after the wake-up.
  Pass();
  EXPECT_EQ(p.PassedOut, 0);
  EXPECT_EQ(p.Image, 7);
  EXPECT_EQ(p.CarryImage, 0);
  EXPECT_EQ(p.Blind, 0);
  EXPECT_EQ(TextsTo(1), (std::vector<Said>{Told("You wake up.", 6), Told("Your blindness has expired", 18)}));
}

TEST_F(IntoxicationTest, ALargerFactorWakesEarlier) {
  PlayerRecord& p = Walker(1);
  p.PassedOut = 3;
  Pass();  // the first pass has Multi 1
  EXPECT_EQ(p.PassedOut, 2);
  p.PassedOut = 3;
  clock.Advance(6);  // Multi 1.5: 3 - 1.5 rounds to 2, then 2 - 1.5 to 0
  Pass();
  // Rounding is half to even, which is why 1.5 goes up to 2 while 0.5 goes down to 0.
  EXPECT_EQ(p.PassedOut, 2);
  clock.Advance(6);
  Pass();
  EXPECT_EQ(p.PassedOut, 0);
}

TEST_F(IntoxicationTest, HiccupsShowToWhoeverSeesTheCellAndStarsToTheDrinkerAlone) {
  PlayerRecord& drinker = Walker(1);  // at (21, 20)
  Walker(2);                          // at (22, 20): sees the cell
  // 30 steps to 29, below the 50 a pass-out needs, so only the hiccup draws are used.
  drinker.DrunkPenalty = 30;
  // No skill list; the hiccup draw 0.5 x 50 + 9 > 25; n = 0 x 5 + 5; stars at the draws 0 and 1.
  ScriptedRandom draws{0.1, 0.5, 0.0, 0.0, 0.99, 0.5, 0.5};
  Pass();
  const std::vector<std::vector<int>> mine = AnimationsTo(1);
  // n = 5 and the loop runs k = 0 to n, which gives six stars.
  ASSERT_EQ(mine.size(), 7u) << "the hiccup and six stars";
  EXPECT_EQ(mine[0], (std::vector<int>{30, 21, 20}));
  EXPECT_EQ(mine[1], (std::vector<int>{32, 18, 24}));  // 0 x 7 + 21 - 3, 0.99 x 7 + 20 - 3 = 23.93
  // Its y is 0.5 x 7 + 17 = 20.5, which rounds to 20.
  EXPECT_EQ(mine[2], (std::vector<int>{32, 22, 20}));  // 0.5 x 7 + 21 - 3 = 21.5 rounds to even
  EXPECT_EQ(AnimationsTo(2), (std::vector<std::vector<int>>{{30, 21, 20}}));
  EXPECT_EQ(TextsTo(1), std::vector<Said>{Told("**HICCUP**", 7)});
}

TEST_F(IntoxicationTest, SoberingUpAndWhatMonstersKeep) {
  PlayerRecord& p = Walker(1);
  // Reaching 0 sends the sober text and the skill list. It is below both the pass-out and hiccup
  // thresholds, so no further draw is used.
  p.DrunkPenalty = 1;
  p.Drunk = 3;
  ScriptedRandom draws{0.1};
  Pass();
  EXPECT_EQ(p.DrunkPenalty, 0);
  EXPECT_EQ(p.Drunk, 2);
  EXPECT_EQ(TextsTo(1), std::vector<Said>{Told("You are no longer intoxicated.", 6)});

  PlayerRecord& m = Beast(150);
  m.DrunkPenalty = 80;
  m.Drunk = 2;
  draws.Push(0.99);
  Pass();
  EXPECT_EQ(m.DrunkPenalty, 80) << "a monster never sobers, hiccups or passes out";
  EXPECT_EQ(m.PassedOut, 0);
  EXPECT_EQ(m.Drunk, 1) << "but its level decays";
}

}  // namespace
