// The whole upkeep pass on its clock: a character left standing gets hungry, then starves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/upkeep/upkeep_test_fixture.h"

namespace {

using view_test::Said;

TEST_F(UpkeepTest, ACharacterLeftStandingGetsHungryThenStarves) {
  Settings.IDLEPLAYERTIMEOUT = 32767;  // left alone, not booted
  PlayerRecord& p = Walker(1);
  p.Food = 55;
  int hungryAt = 0, starvingAt = 0;
  for (int pass = 1; pass <= 600 && starvingAt == 0; ++pass) {
    world.Clear();
    Pass();
    clock.Advance(4);
    for (const Said& s : TextsTo(1)) {
      if (s == Told("You are hungry", 7) && hungryAt == 0) {
        hungryAt = pass;
        EXPECT_EQ(p.Food, 49);
      }
      if (s == Told("You are starving!", 3)) starvingAt = pass;
    }
  }
  EXPECT_EQ(hungryAt, 60) << "six slow passes: 55 down to 49";
  EXPECT_EQ(starvingAt, 560) << "the 56th slow pass finds nothing left";
  EXPECT_EQ(p.Food, 0);
}

TEST_F(UpkeepTest, AFailingSlotIsLoggedAndThePassGoesOn) {
  // A monster slot whose definition number lies beyond the table.
  PlayerRecord& broken = Beast(1);
  broken.Name.Assign("Broken");
  broken.MonsterNo = 999;
  PlayerRecord& next = Walker(2, "Next");
  // Extremes stored in 16-bit fields do not stop a slot either.
  next.TempLevel = -32768;
  next.StalkerTimer = -32768;
  next.Level = 50;
  next.Food = 60;
  PlayerProcessState.Tick = 9;
  Pass();
  EXPECT_EQ(next.Food, 0) << "starved at once";
  EXPECT_EQ(next.StalkerTimer, 0);
  std::vector<std::string> ours;
  for (const std::string& line : world.LogLines()) {
    if (line.rfind("Error_modPlayer_Process_Players", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, std::vector<std::string>{
                      "Error_modPlayer_Process_Players : Subscript out of range stage=-9 player=Broken"});
  EXPECT_NE(PlayerProcessState.LastTime, 0) << "the pass completed";
  EXPECT_EQ(PlayerProcessState.Busy, 0);
}

TEST_F(UpkeepTest, PoisonKillsAndTheDeathTestOfTheSamePassAnnouncesIt) {
  PlayerRecord& p = Walker(1, "Victim");
  p.Poison = 10;
  p.PoisonStrength = 10;
  Pass();
  EXPECT_EQ(p.Life, 0);
  int resurrects = 0;
  for (const EventRecord& e : Events) resurrects += e.InUse != 0 && e.EventType == Resurrect ? 1 : 0;
  EXPECT_EQ(resurrects, 1);
  const std::vector<Said> texts = TextsTo(1);
  // The death's own texts come first; the announcement of the death test ends the pass.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], Told("You are dead.", 3));
  EXPECT_EQ(texts.back(), Told("Victim has died.", 6));
}

}  // namespace
