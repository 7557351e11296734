/*
 * Drives the taming commands through the test fixture. Each test places the tamer and monsters in
 * fixed player slots, fixes the random draws with ScriptedRandom and the time with the FakeClock
 * member, calls one entry point, and checks the texts sent, their colours and the records changed.
 * Table-driven tests share one fixture across their cases, so each case first resets the state it
 * depends on. Moving the clock lets a test cross the one-second wait after a taming try and the
 * ten-second wait after a release.
 */
#include "npcs/taming.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "guilds/land_parcels.h"
#include "npcs/tame_test_fixture.h"
#include "platform/console_model.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/world_maps.h"

namespace {

// Player slot of the wolf most tests tame; 100 is the slot the default /tame text names.
constexpr std::int16_t kWolf = 100;

class TamingTest : public TameTest {
 protected:
  // Each test starts with a level 12 wolf at (21, 20) and nothing sent. Under these skill settings
  // a level 12 monster needs a roll of 96, so a draw of 0.096 or more tames it.
  void SetUp() override {
    TameTest::SetUp();
    // The seconds count from this test's clock, whatever an earlier test started.
    GetTime_Start();
    // An untrained TAME skill is worth 10: the roll is the scripted draw times 1000.
    Settings.SKILLROLLALPHA = 10;
    Settings.SkillRollSpread = 1000;
    Beast(kWolf, 21, 20).Level = 12;
    world.Clear();
  }
  // The first text sent, or an empty string when nothing was sent, so a test can compare without
  // checking the count first.
  std::string First() const {
    const auto t = Texts();
    return t.empty() ? std::string() : t.front();
  }
  // TAME as the tamer would type it, with the slot number after the keyword.
  void Tame(std::int16_t slot = kWolf) { modTame_Tame(kMe, "/tame " + std::to_string(slot)); }
  PlayerRecord& Wolf() { return PlayerAt(kWolf); }
  FakeClock clock;
};

// Each case calls Beast again for the level 12 wolf and scripts a draw of 0.99 that would tame it.
// The silence, the zero owner index and the unchanged 50 stamina therefore come from the case
// alone: no slot, an unreadable number, or a wolf just outside the tamer's view in x, y or level.
TEST_F(TamingTest, AMonsterItsTamerDoesNotSeeOrNoMonsterAtAllEndsWithoutAReply) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void()> setup;
  } cases[] = {
      {"slot 0", "/tame 0", [] {}},
      {"beyond the table", "/tame 999", [] {}},
      {"no number", "/tame wolf", [] {}},
      {"one cell east of the window", "/tame 100", [] { PlayerAt(kWolf).Xpos = 28; }},
      {"one cell south of the window", "/tame 100", [] { PlayerAt(kWolf).Ypos = 27; }},
      {"another level", "/tame 100", [] { PlayerAt(kWolf).Zpos = 1; }},
  };
  for (const Case& c : cases) {
    Beast(kWolf, 21, 20).Level = 12;
    c.setup();
    world.Clear();
    ScriptedRandom random{0.99};
    modTame_Tame(kMe, c.text);
    EXPECT_TRUE(world.sent.empty()) << c.name;
    EXPECT_EQ(Wolf().TameOwnerIndex, 0) << c.name;
    EXPECT_EQ(Me().Stamina, 50) << c.name;
  }
  // The window's own corner is in sight.
  Wolf().Xpos = 27;
  Wolf().Ypos = 26;
  Wolf().Zpos = 0;
  ScriptedRandom random{0.99};
  Tame();
  EXPECT_EQ(First(), "You succeed to tame Wolf");
}

// Each case also sets up the condition of the refusal listed after it, so only the earlier check
// answering proves their order. For example, the first case sets both Admin and TameDisabled and
// expects the Admins text. A refusal sends exactly one text, in colour 6, and leaves stamina, the
// last tame time and the tame group untouched.
TEST_F(TamingTest, EachRefusalInItsOrderChangesNothing) {
  struct Case {
    std::string told;
    std::function<void()> setup;
  } cases[] = {
      {"Admins cannot tame.", [] { Me().Admin = -1; Me().TameDisabled = -1; }},
      {"Sorry, this feature is disabled on YOU!", [] { Me().TameDisabled = -1; }},
      {"You can only tame monsters.", [this] {
         world.Character(2, 2, 22, 20, 0, "Other");
         PlayerAt(kWolf).TameOwnerIndex = 0;
       }},
      {"That monster is already tamed.", [] { PlayerAt(kWolf).TameOwnerIndex = 3; PlayerAt(kWolf).GuildID = 1; }},
      {"Guild monsters cannot be tamed.", [] { PlayerAt(kWolf).GuildID = 1; PlayerAt(kWolf).WarID = 1; }},
      {"Siege monsters cannot be tamed.", [] { PlayerAt(kWolf).WarID = 1; PlayerAt(kWolf).Level = 40; }},
      {"Your level must be greater than or equal to monster level - 5", [] { PlayerAt(kWolf).Level = 16; }},
      {"This monster is NOT tamable", [] { MonsterDefs.at(kBeast).NotTamable = -1; }},
      {"This monster is NOT tamable", [] { MonsterDefs.at(kBeast).Type = MonsterTypeNormal; }},
      {"This monster is NOT tamable", [] { MonsterDefs.at(kBeast).Type = MonsterTypeTrader; Me().LastTameTime = 1e9; }},
      {"You are taming too fast", [] { Me().LastTameTime = GetTime() + 0.5; Me().Stamina = 5; }},
      {"You need stamina to tame", [] { Me().Stamina = 5; }},
  };
  for (const Case& c : cases) {
    PlayerAt(kWolf) = PlayerRecord{};
    Beast(kWolf, 21, 20).Level = 12;
    MonsterDefs.at(kBeast).NotTamable = 0;
    MonsterDefs.at(kBeast).Type = MonsterTypeMonster;
    Me().Admin = Me().TameDisabled = 0;
    Me().Stamina = 50;
    Me().LastTameTime = 0;
    c.setup();
    const PlayerRecord before = Me();
    world.Clear();
    ScriptedRandom random{0.99};
    // Only the not-a-monster case names slot 2, the other character placed beside the wolf.
    modTame_Tame(kMe, c.told == "You can only tame monsters." ? "/tame 2" : "/tame 100");
    EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told(c.told, 6)})) << c.told;
    EXPECT_EQ(Me().Stamina, before.Stamina) << c.told;
    EXPECT_EQ(Me().LastTameTime, before.LastTameTime) << c.told;
    EXPECT_EQ(Me().TameGroup, 0) << c.told;
  }
}

// A failed roll costs 5 stamina, stops stamina regeneration and blocks the next try for one
// second, exactly as a success does. Per the case names, a level 12 wolf needs 96 and needs twice
// that, 192, while it chases, so draws giving 95 or 191 fail.
TEST_F(TamingTest, TheLevelRangeTheRollAndTheChaseDecide) {
  struct Case {
    const char* name;
    std::int16_t level;
    std::int16_t chase;
    double draw;
    bool tamed;
  } cases[] = {
      {"level 15 is in range", 15, 0, 0.99, true},
      {"level 12 needs 96: 95 fails", 12, 0, 0.095, false},
      {"level 12 needs 96", 12, 0, 0.096, true},
      {"a chasing monster needs 192: 191 fails", 12, 3, 0.191, false},
      {"a chasing monster needs 192", 12, 3, 0.192, true},
  };
  for (const Case& c : cases) {
    Beast(kWolf, 21, 20).Level = c.level;
    Wolf().ChaseCounter = c.chase;
    // A chasing wolf gets both a counter and a target, slot 7, that is not the tamer.
    Wolf().Target = c.chase > 0 ? 7 : 0;
    Me().LastTameTime = 0;
    Me().Stamina = 50;
    world.Clear();
    ScriptedRandom random{c.draw};
    Tame();
    EXPECT_EQ(First(), std::string(c.tamed ? "You succeed to tame Wolf" : "You fail to tame Wolf")) << c.name;
    EXPECT_EQ(Said().front().colour, view_test::Told("", c.tamed ? 14 : 6).colour) << c.name;
    EXPECT_EQ(Wolf().TameOwnerIndex > 0, c.tamed) << c.name;
    if (!c.tamed) {
      // A calm monster turns on its tamer; one that chases keeps its enemy.
      EXPECT_EQ(Wolf().Target, c.chase > 0 ? 7 : kMe) << c.name;
      EXPECT_EQ(Wolf().ChaseCounter, c.chase > 0 ? c.chase : 15) << c.name;
    } else {
      // A tamed wolf takes the tamer as its leader, and the tamer's tame group becomes the owner
      // record the wolf now names.
      EXPECT_EQ(Record(kWolf).Leader, kMe) << c.name;
      EXPECT_EQ(Me().TameGroup, Wolf().TameOwnerIndex) << c.name;
    }
    EXPECT_EQ(Me().Stamina, 45) << c.name;
    EXPECT_EQ(Me().StaminaRegen, 0) << c.name;
    EXPECT_EQ(Me().LastTameTime, GetTime() + 1) << c.name;
    // Clears the owner index so the next case sees a wild wolf again.
    PlayerAt(kWolf).TameOwnerIndex = 0;
  }
}

// A draw of 0.0 fails the roll, so only stamina and the wait are measured. Six stamina pays the 5
// and leaves 1. After 0.9 seconds the wait set one second ahead still refuses; after 1.1 seconds
// it passes.
TEST_F(TamingTest, StaminaSixIsEnoughAndTheNextTryWaitsOneSecond) {
  Me().Stamina = 6;
  ScriptedRandom random{0.0};
  Tame();
  EXPECT_EQ(First(), "You fail to tame Wolf");
  EXPECT_EQ(Me().Stamina, 1);
  Me().Stamina = 50;
  world.Clear();
  clock.Advance(0.9);
  Tame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You are taming too fast"}));
  clock.Advance(0.2);
  world.Clear();
  Tame();
  EXPECT_EQ(First(), "You fail to tame Wolf");
}

// Slots 101 to 118 give 18 tames, one per cell and ten to a row. The bought trader makes 19, so
// the wolf is the twentieth. Slot 120 is a level 1 monster that passes every other check, so it
// meets only the limit of 20.
TEST_F(TamingTest, NineteenTamesAllowOneMoreAndTwentyNone) {
  Owner(1, kMe);
  Me().TameGroup = 1;
  for (int s = 101; s <= 118; ++s) Tamed(static_cast<std::int16_t>(s), 1, 10 + (s - 101) % 10, 30 + (s - 101) / 10);
  // A bought trader counts like any tame.
  PlayerRecord& trader = Tamed(119, 1, 5, 35);
  trader.OwnerUUID = kMe;
  ScriptedRandom random{0.99};
  Tame();
  EXPECT_EQ(First(), "You succeed to tame Wolf");
  Beast(120, 22, 21).Level = 1;
  // Clears the one-second wait the wolf left, so the limit is what answers.
  Me().LastTameTime = 0;
  world.Clear();
  Tame(120);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You already have the MAX (20) allowed monsters tamed."}));
}

// With SuperAdmin set and Admin not, the tame succeeds despite low stamina and level, a wait far
// ahead, an untamable guard and a limit of 0. The 5 stamina is still taken, which leaves -3.
TEST_F(TamingTest, ASuperAdministratorWithoutAdminIsSparedTheLimits) {
  Me().SuperAdmin = -1;
  Me().Stamina = 2;
  Me().Level = 1;
  Me().LastTameTime = GetTime() + 100;
  MonsterDefs.at(kBeast).NotTamable = -1;
  MonsterDefs.at(kBeast).Type = MonsterTypeGuard;
  Settings.MAXTAMECOUNT = 0;
  ScriptedRandom random{0.99};
  Tame();
  EXPECT_EQ(First(), "You succeed to tame Wolf");
  EXPECT_EQ(Me().Stamina, -3);
  // The refusals before the roll still hold for him.
  Beast(101, 22, 21).GuildID = 4;
  world.Clear();
  Tame(101);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Guild monsters cannot be tamed."}));
}

// Owner record 1 belongs to UUID 77 and owns slot 101. Record 2 is the tamer's and owns 102, which
// follows him.
TEST_F(TamingTest, ReleaseRefusalsThenTheReleaseThatBlocksBothCommandsTenSeconds) {
  Owner(1, 77);
  Owner(2, kMe);
  Me().TameGroup = 2;
  Tamed(101, 1, 21, 21);
  PlayerRecord& mine = Tamed(102, 2, 30, 30);
  Record(102).Mode = MonsterModeFollow;
  Record(102).Leader = kMe;
  Record(102).OwnerUUID = kMe;
  mine.OwnerUUID = kMe;
  struct Case {
    std::string text, told;
  } cases[] = {
      {"/untame 100", "This monster is NOT tame"},
      {"/untame 101", "This monster does not belong to you"},
  };
  for (const Case& c : cases) {
    world.Clear();
    modTame_UnTame(kMe, c.text);
    EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told(c.told, 6)})) << c.text;
  }
  Land_Owner_Map.at(1, 1).OwnerUUID = -1;  // PLOT land under (30, 30)
  world.Clear();
  modTame_UnTame(kMe, "/untame 102");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You may NOT un-tame monsters on PLOT land."}));
  Land_Owner_Map.at(1, 1).OwnerUUID = 0;
  // With the plot land cleared, the half-second wait left in LastTameTime is what answers next.
  Me().LastTameTime = GetTime() + 0.5;
  world.Clear();
  modTame_UnTame(kMe, "/untame 102");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You are un-taming too fast"}));

  // A successful release clears only the owner index, records the former owner and sends the
  // monster home.
  Me().LastTameTime = 0;
  world.Clear();
  modTame_UnTame(kMe, "/untame 102");
  EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told("You UN-Tame Wolf", 14)}));
  EXPECT_EQ(mine.TameOwnerIndex, 0);
  EXPECT_EQ(mine.FormerOwnerUUID, kMe);
  EXPECT_EQ(Record(102).Mode, MonsterModeHome);
  // What the release leaves as it was.
  EXPECT_EQ((std::vector<int>{mine.TameGroup, Record(102).Leader, Record(102).OwnerUUID, mine.OwnerUUID}),
            (std::vector<int>{2, kMe, kMe, kMe}));
  // After a release the tamer also waits ten seconds before taming: 9.5 seconds still refuses, and
  // 10.1 passes.
  clock.Advance(9.5);
  world.Clear();
  ScriptedRandom random{0.99};
  Tame();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You are taming too fast"}));
  clock.Advance(0.6);
  world.Clear();
  Tame();
  EXPECT_EQ(First(), "You succeed to tame Wolf");

  // An administrator releases another owner's tame.
  Me().Admin = -1;
  Me().LastTameTime = 0;
  world.Clear();
  modTame_UnTame(kMe, "/untame 101");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"You UN-Tame Wolf"}));
  // The former owner recorded is the owner record's UUID, 77, not the administrator's.
  EXPECT_EQ(PlayerAt(101).FormerOwnerUUID, 77);
}

// Only a blow from the tame's own owner with a draw above 0.75 makes it rebel. A draw of exactly
// 0.75, another attacker, or a trader type keeps the tame and sends nothing. A rebel goes home,
// its owner UUID of 5 is cleared, and the owner record's UUID becomes its former owner.
TEST_F(TamingTest, OnlyTheOwnersOwnBlowsAboveThreeQuartersMakeAMonsterRebel) {
  Owner(1, kMe);
  world.Character(2, 2, 22, 20, 0, "Other");
  struct Case {
    const char* name;
    std::int16_t attacker;
    double draw;
    std::int32_t type;
    bool rebels;
  } cases[] = {
      {"the owner above 0.75", kMe, 0.76, MonsterTypeMonster, true},
      {"the owner at 0.75", kMe, 0.75, MonsterTypeMonster, false},
      {"another attacker", 2, 0.99, MonsterTypeMonster, false},
      {"a trader", kMe, 0.99, MonsterTypeTrader, false},
  };
  for (const Case& c : cases) {
    // Each case re-tames the wolf to owner record 1, whose UUID is the tamer's.
    PlayerRecord& t = Tamed(kWolf, 1, 21, 20);
    t.OwnerUUID = 5;
    MonsterDefs.at(kBeast).Type = c.type;
    Record(kWolf).Mode = MonsterModeFollow;
    world.Clear();
    ScriptedRandom random{c.draw};
    modTame_Rebel(c.attacker, kWolf);
    EXPECT_EQ(t.TameOwnerIndex == 0, c.rebels) << c.name;
    if (c.rebels) {
      EXPECT_EQ(Record(kWolf).Mode, MonsterModeHome);
      EXPECT_EQ(t.OwnerUUID, 0);
      EXPECT_EQ(t.FormerOwnerUUID, kMe);
      EXPECT_EQ(Said(), (std::vector<view_test::Said>{view_test::Told("Your tamed monster has rebelled!", 14)}));
    } else {
      EXPECT_TRUE(world.sent.empty()) << c.name;
    }
  }
  // A wild monster draws nothing.
  PlayerAt(kWolf).TameOwnerIndex = 0;
  ScriptedRandom random{0.99};
  modTame_Rebel(kMe, kWolf);
  EXPECT_EQ(random.Used(), 0u);
}

// A tame with enough experience raises its attributes one at a time in a fixed order, here 21
// raises in one pass. TameExpSpent keeps the position of the next attribute: 21 = 2 × 8 + 5, so
// the first five attributes reach 3 and the cursor ends at 5. A tame with no experience keeps its
// cursor of 3 and raises nothing, and a wild monster is skipped.
TEST_F(TamingTest, EachHourATameRaisesItsAttributesInTurnAtMost21AndKeepsItsCursor) {
  Owner(1, kMe);
  PlayerRecord& rich = Tamed(101, 1);
  rich.EarnedExp = 2000000000;
  rich.Life = rich.MaxLife = 10;
  PlayerRecord& poor = Tamed(102, 1, 31, 30);
  poor.EarnedExp = 0;
  poor.TameExpSpent = 3;
  PlayerRecord& wild = Beast(103, 32, 30);
  wild.EarnedExp = 2000000000;
  // With the Show Timer box checked, the pass logs its entry and a timing line. The box is removed
  // afterwards so later tests log nothing.
  platform::Console().CheckBoxes["chkShowTimer"] = platform::CheckBox{"Show Timer", true, true};
  modTame_Spend_Exp();
  platform::Console().CheckBoxes.erase("chkShowTimer");
  // Eight attributes twice, then LIFE to DEXTERITY a third time.
  EXPECT_EQ((std::vector<int>{rich.LifeRaises, rich.StaminaRaises, rich.ManaRaises, rich.StrengthRaises,
                              rich.DexterityRaises, rich.QuicknessRaises, rich.IntelligenceRaises, rich.WisdomRaises}),
            (std::vector<int>{3, 3, 3, 3, 3, 2, 2, 2}));
  EXPECT_EQ(rich.TameExpSpent, 5);
  EXPECT_EQ(poor.TameExpSpent, 3);
  EXPECT_EQ(poor.StrengthRaises, 0);
  EXPECT_EQ(wild.LifeRaises, 0);
  const auto lines = world.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ENTERNote_modTame_Spend_Exp"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Note_modTame_Spend_Exp : 0"), lines.end());
}

// Record 1 is the tamer's and in use, record 2 counts as free, and group 150 lies beyond the owner
// table. Fixed counts both tames kept: 101, whose zero group is restored to 1, and 102, which was
// already right. Removed counts 103 and 104, whose slots are freed.
TEST_F(TamingTest, FixTamesKeepsTheTamesOfOwnersInUseAndRemovesTheRest) {
  Owner(1, kMe);
  TameOwners.at(2).OwnerUUID = 55;  // free
  Tamed(101, 1).TameGroup = 0;
  Tamed(102, 1, 31, 30);
  Tamed(103, 2, 32, 30);
  Tamed(104, 150, 33, 30);  // beyond the table: as free
  modTame_Fix_All(kMe);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Fixed : 2   Removed : 2"}));
  EXPECT_EQ(PlayerAt(101).TameGroup, 1);
  EXPECT_EQ(PlayerAt(103).InUse, 0);
  EXPECT_EQ(PlayerAt(104).InUse, 0);
  EXPECT_NE(PlayerAt(102).InUse, 0);
}

// The tamer's record owns 23 tames in slots 101 to 123, twenty to a row. The limit of 20 keeps 101
// to 120 and removes three; the second owner's two tames stay.
TEST_F(TamingTest, CleanExtraLeavesEachOwnerHisTamesOfTheLowestSlots) {
  Owner(1, kMe);
  Owner(2, 55);
  for (int s = 101; s <= 123; ++s) Tamed(static_cast<std::int16_t>(s), 1, 5 + (s - 101) % 20, 30 + (s - 101) / 20);
  Tamed(124, 2, 30, 35);
  Tamed(125, 2, 31, 35);
  modTame_Clean_Extra(kMe);
  EXPECT_EQ(Texts().back(), "Removed : 3");
  for (int s = 101; s <= 125; ++s) EXPECT_EQ(PlayerAt(s).InUse != 0, s <= 120 || s >= 124) << s;
}

}  // namespace
