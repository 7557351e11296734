/*
 * Tests resurrection on a ViewTest world with a fake clock. Slot 1 holds a dead character at (120,
 * 120) who is in the world, with maxima 99/10/6, level 20, and a stored spot at (50, 60).
 * FOODONDEATH is 15 and PKPROTECTIONLEVEL is 6. The tests check the record fields, the positions
 * after the warp, the texts sent and the log lines.
 */
#include "players/resurrection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "modes/sieges.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

PlayerRecord& Dead() { return PlayerAt(1); }

class ResurrectionTest : public ViewTest {
 public:
  // The off-map test relies on this size: Xpos 241 is off the map, and the repaired middle is 120.
  ResurrectionTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    Settings.FOODONDEATH = 15;
    Settings.PKPROTECTIONLEVEL = 6;
    PlayerRecord& p = world.Character(1, 1, 120, 120, 0, "Dead");
    p.InWorld = -1;
    p.Life = p.Stamina = p.Mana = 0;
    p.MaxLife = 99;
    p.MaxStamina = 10;
    p.MaxMana = 6;
    // Level 20 is above PKPROTECTIONLEVEL 6, so food goes from 3 to FOODONDEATH's 15 and water
    // stays 4.
    p.Level = 20;
    p.Food = 3;
    p.Water = 4;
    p.Ice = 5;
    p.Poison = 9;
    p.Stealth = 1;
    p.NextScanTime = 500;
    p.DeathAnnounced = -1;
    p.ResXpos = 50;
    p.ResYpos = 60;
  }

  FakeClock clock;
};

TEST_F(ResurrectionTest, ComesBackAtTheSpotWithThreeQuarters) {
  modPlayer_Resurrect(1);
  const PlayerRecord& p = Dead();
  EXPECT_EQ(p.Life, 74);     // 74.25
  EXPECT_EQ(p.Stamina, 8);   // 7.5 to the even 8
  EXPECT_EQ(p.Mana, 4);      // 4.5 to the even 4
  EXPECT_EQ(p.Food, 15);
  EXPECT_EQ(p.Water, 4);
  EXPECT_EQ(p.Ice, 0);
  EXPECT_EQ(p.Poison, 0);
  EXPECT_EQ(p.Stealth, 0);
  EXPECT_EQ(p.NextScanTime, 0);
  EXPECT_EQ(p.DeathAnnounced, 0) << "a later death is told again";
  EXPECT_EQ(p.Xpos, 50);
  EXPECT_EQ(p.Ypos, 60);
  // OldXpos keeps the place of death (120) that the warp moved him from.
  EXPECT_EQ(p.OldXpos, 120);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You have been resurrected.", 6)});
}

TEST_F(ResurrectionTest, ANewcomerComesBackFed) {
  Dead().Level = 6;
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Food, 250);
  EXPECT_EQ(Dead().Water, 250);
}

TEST_F(ResurrectionTest, TheSpotTakenIsTheNearestFreeCell) {
  // Another character stands on the spot (50, 60), so the warp takes the nearest free cell, (49,
  // 59).
  world.Character(2, 2, 50, 60, 0, "Standing");
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Xpos, 49);
  EXPECT_EQ(Dead().Ypos, 59);
}

TEST_F(ResurrectionTest, OutOfTheWorldOnlyReset) {
  Dead().InWorld = 0;
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Life, 74);
  EXPECT_EQ(Dead().Xpos, 120);
  EXPECT_TRUE(TextsTo(world, 1).empty());
}

TEST_F(ResurrectionTest, APlaceOfDeathOffTheMapIsRepaired) {
  Dead().InWorld = 0;
  // 241 exceeds the map size of 240, so the position is moved to the middle even though he is not
  // in the world.
  Dead().Xpos = 241;
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Xpos, 120);
  EXPECT_EQ(Dead().Ypos, 120);
  EXPECT_EQ(Dead().Zpos, 0);
}

TEST_F(ResurrectionTest, ASiegeFighterReturnsToTheSiegeAndKeepsHisFood) {
  // A nonzero WarID makes the siege spot (70, 80) win over (50, 60), and it skips the FOODONDEATH
  // reset, so food stays 3.
  Sieges.Redim(kSiegeSlots, false);
  Sieges.at(3).ResX = 70;
  Sieges.at(3).ResY = 80;
  Dead().WarID = 11;
  Dead().WarSlot = 3;
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Xpos, 70);
  EXPECT_EQ(Dead().Ypos, 80);
  EXPECT_EQ(Dead().Food, 3);
}

TEST_F(ResurrectionTest, ABadWarSlotStopsBeforeTheWarp) {
  Sieges.Redim(kSiegeSlots, false);
  Dead().WarID = 11;
  // WarSlot 11 is outside 1 to kSiegeSlots, which raises an error after the stats were reset but
  // before any warp.
  Dead().WarSlot = 11;
  modPlayer_Resurrect(1);
  EXPECT_EQ(Dead().Life, 74);
  EXPECT_EQ(Dead().Xpos, 120);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modPlayer_Resurrect : Subscript out of range"});
}

TEST_F(ResurrectionTest, StartPlacesDrawnOnlyAmongThoseSet) {
  Settings.USESTARTPLACE = -1;
  Settings.StartPlaces.at(1) = StartPlace{30, 40, 0};
  {
    // Draws for place 3 and 4 find no x; the tries go on until place 1 comes.
    ScriptedRandom random{0.9, 0.7, 0.1};
    modPlayer_Get_Resurrect_Spot(1);
    EXPECT_EQ(Dead().ResXpos, 30);
    EXPECT_EQ(Dead().ResYpos, 40);
  }
  // An all-zero place has X 0, so no place counts as set and the draw is skipped.
  Settings.StartPlaces.at(1) = StartPlace{};
  Dead().ResXpos = 5;
  modPlayer_Get_Resurrect_Spot(1);
  EXPECT_EQ(Dead().ResXpos, 5) << "with no place set the spot stays";
  Settings.USESTARTPLACE = 0;
  Settings.StartPlaces.at(1) = StartPlace{30, 40, 0};
  modPlayer_Get_Resurrect_Spot(1);
  EXPECT_EQ(Dead().ResXpos, 5) << "without USESTARTPLACE the spot stays";
}

TEST_F(ResurrectionTest, OnlyPlayersAndGuardsEndTheOutlawMark) {
  // Slot 3 holds a monster with no connection whose kind has Type 0.
  world.Monster(3, 6, 10, 10).MonsterNo = 6;
  world.MonsterKind(6).Type = 0;
  Dead().Outlaw = -1;
  modPlayer_Outlaw_Death(1, 3);
  EXPECT_EQ(Dead().Outlaw, -1) << "an ordinary monster";
  // Any Type other than 0 ends the mark.
  world.MonsterKind(6).Type = 2;
  modPlayer_Outlaw_Death(1, 3);
  EXPECT_EQ(Dead().Outlaw, 0);
  EXPECT_EQ(Dead().OutlawDied, -1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You are no longer an outlaw.", 14)});
  // No jail stands yet: he goes to his usual spot, and the note is spent.
  modPlayer_Resurrect(1);
  // He goes to his stored spot (50, 60) because no jail is found.
  EXPECT_EQ(Dead().Xpos, 50);
  EXPECT_EQ(Dead().OutlawDied, 0);
}

}  // namespace
