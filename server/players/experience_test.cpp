/*
 * Tests the level price table and modPlayer_Raise_Exp on one character slot from ProgressTest.
 * SetUp starts the slot at level 1 owing the level-1 price of 1051, with 4 skill points at cell
 * (50,50), and ten animation records with record 7 in use. Each test sets only the fields its case
 * needs, makes awards, and reads back the counters, the directory copy, the log and the packets
 * sent.
 */
#include "players/experience.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "guilds/guild_records.h"
#include "players/player_view.h"
#include "players/progress_test_fixture.h"
#include "protocol/messages/effect_messages.h"

namespace {

class ExperienceTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    P().Level = 1;
    P().NextLevel = 1051;
    P().SkillPoints = 4;
    P().Xpos = P().Ypos = 50;
    Animations.assign(10, AnimationRecord{});
    Animations[7].InUse = -1;
  }
  void TearDown() override {
    guild.Redim(0, false);
    Animations.clear();
    ProgressTest::TearDown();
  }
  // Vera's connection in the world, seeing her own cell.
  void In_World() {
    ClientRecord& c = ClientAt(kConnection);
    c.ClientState = ClientInWorld;
    c.PlayerIndex = kSlot;
    P().InUse = -1;
    P().ViewOffset = 5;
    modPlayer_View_Change(kSlot);
  }
};

TEST_F(ExperienceTest, LevelPrices) {
  // Each price is L^4 + (L^3 + 20) x 50. Level 5 gives 625 + 145 x 50 = 7875. Level 203 gives
  // 1,698,181,681 + 418,272,350 = 2,116,454,031, the last price that fits 32 bits.
  const std::pair<std::int16_t, std::int32_t> table[] = {
      {1, 1051}, {2, 1416}, {3, 2431}, {5, 7875}, {10, 61000}, {203, 2116454031}};
  for (const auto& [level, price] : table) EXPECT_EQ(modPlayer_Calc_Level_XP(level, kSlot), price) << level;
  EXPECT_TRUE(LogLines().empty());
  // Level 204 would need 2,156,375,656, which is past the 32-bit limit, so the cap is returned and
  // each such call logs one error line.
  EXPECT_EQ(modPlayer_Calc_Level_XP(204, kSlot), 2000000000);
  EXPECT_EQ(modPlayer_Calc_Level_XP(32767, kSlot), 2000000000);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPlayer_Calc_Level_XP : Overflow : Vera",
                                                  "Error_modPlayer_Calc_Level_XP : Overflow : Vera"}));
}

TEST_F(ExperienceTest, RisingALevel) {
  In_World();
  PlayerDirectory.at(1).Level = 1;
  // An award equal to NextLevel is exactly enough. The level rises and NextLevel becomes the
  // level-2 price, 16 + 28 x 50 = 1416.
  modPlayer_Raise_Exp(kSlot, 1051);
  EXPECT_EQ(P().Level, 2);
  EXPECT_EQ(P().NextLevel, 1416);
  EXPECT_EQ(P().KillExp, 28);
  EXPECT_EQ(P().SkillPoints, 5);
  EXPECT_EQ(P().EarnedExp, 1051);
  EXPECT_EQ(P().TotalExp, 1051);
  EXPECT_EQ(PlayerDirectory.at(1).Level, 2);
  EXPECT_EQ(PlayerDirectory.at(1).Stats.at(100), 2);
  EXPECT_EQ(PlayerDirectory.at(1).TotalExp, 1051);
  EXPECT_EQ(Texts(kConnection), std::vector<std::string>{"You are now level 2"});
  EXPECT_TRUE(All_Texts_Orange());
  // The text, the status, then animation 7 on her cell.
  EXPECT_EQ(Ids(), (std::vector<std::uint8_t>{41, 27, 70}));
  clsPktAnimation2 a;
  a.SetData(sent.back().second);
  EXPECT_EQ(a.AnimationID(), 7);
  EXPECT_EQ(a.Xpos(), 50);
  EXPECT_EQ(a.Ypos(), 50);
}

TEST_F(ExperienceTest, OneLevelPerAwardAndNoCarryOver) {
  P().NextLevel = 10;
  P().Level = 4;
  // The award covers the 10 owed many times over, but only one level is gained. NextLevel restarts
  // at the level-5 price instead of keeping the surplus.
  modPlayer_Raise_Exp(kSlot, 1000000);
  EXPECT_EQ(P().Level, 5);
  EXPECT_EQ(P().NextLevel, 7875) << "the next level's full price";
  modPlayer_Raise_Exp(kSlot, 7874);
  EXPECT_EQ(P().Level, 5);
  EXPECT_EQ(P().NextLevel, 1);
}

TEST_F(ExperienceTest, WorthToAKillerByLevel) {
  // Each pair is the level risen from and the KillExp set for the new level L. The rows fit 2L^2 +
  // 10L; for example, rising from 4 to 5 gives 50 + 50 = 100.
  const std::pair<std::int16_t, std::int32_t> table[] = {{1, 28}, {4, 100}, {6, 168}, {9, 300}, {49, 5500}};
  for (const auto& [from, kill] : table) {
    P().Level = from;
    P().NextLevel = 1;
    modPlayer_Raise_Exp(kSlot, 1);
    EXPECT_EQ(P().Level, from + 1);
    EXPECT_EQ(P().KillExp, kill) << "level " << from + 1;
  }
}

TEST_F(ExperienceTest, TheXpFactorScalesHalvesToEven) {
  Settings.XPFACTOR = 1.5f;
  // 3 x 1.5 = 4.5 rounds down to the even 4, and 5 x 1.5 = 7.5 rounds up to the even 8. So 12 is
  // earned, and 1051 - 12 is still owed.
  modPlayer_Raise_Exp(kSlot, 3);
  EXPECT_EQ(P().EarnedExp, 4);
  modPlayer_Raise_Exp(kSlot, 5);
  EXPECT_EQ(P().EarnedExp, 12);
  EXPECT_EQ(P().NextLevel, 1051 - 12);
}

TEST_F(ExperienceTest, WhoEarnsNothing) {
  struct Case {
    const char* what;
    std::function<void(PlayerRecord&)> set;
  } cases[] = {
      {"an administrator", [](PlayerRecord& p) { p.Admin = -1; }},
      {"an equalized zone", [](PlayerRecord& p) { p.Equalized = -1; }},
      {"a wild monster", [](PlayerRecord& p) { p.ConnectionIndex = NoConnection; }},
      {"an inactive character at the level limit", [](PlayerRecord& p) {
         Settings.LEVELXPLIMIT = 30;
         p.Level = 30;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh_Character();
    // Vitae below 1 with stored vitae experience would take part of any accepted award, so an
    // unchanged VitaeExp shows the award was refused outright.
    P().VitaeExp = 50;
    P().Vitae = 0.9f;
    c.set(P());
    modPlayer_Raise_Exp(kSlot, 100);
    EXPECT_EQ(P().EarnedExp, 0);
    EXPECT_EQ(P().TotalExp, 0);
    EXPECT_EQ(P().VitaeExp, 50) << "not even vitae";
    // The last case's lambda sets the shared level limit, so it is cleared after every case.
    Settings.LEVELXPLIMIT = 0;
  }
}

TEST_F(ExperienceTest, TheLevelLimitSpareActiveAndLowerCharacters) {
  Settings.LEVELXPLIMIT = 30;
  P().Level = 29;
  P().NextLevel = 5;
  modPlayer_Raise_Exp(kSlot, 5);
  EXPECT_EQ(P().Level, 30) << "still rises to the limit";
  // After the rise the slot stands at the limit, where only an active character keeps earning;
  // this second award adds another 5.
  P().Active = -1;
  modPlayer_Raise_Exp(kSlot, 5);
  EXPECT_EQ(P().EarnedExp, 10) << "an active character earns at the limit";
}

TEST_F(ExperienceTest, ATamedMonsterRisesByItsTameLevel) {
  // With no connection but a tame owner the slot counts as a tamed monster, which still earns.
  P().ConnectionIndex = NoConnection;
  P().TameOwnerIndex = 1;
  P().Level = 3;
  P().TameLevel = 1;
  P().NextLevel = 1;
  P().UUID = 999;  // no directory entry
  modPlayer_Raise_Exp(kSlot, 1);
  EXPECT_EQ(P().Level, 4);
  EXPECT_EQ(P().TameLevel, 2);
  EXPECT_EQ(P().NextLevel, 1416);
  EXPECT_EQ(P().SkillPoints, 5);
  EXPECT_TRUE(sent.empty());
  modPlayer_Raise_Exp(kSlot, 1);
  EXPECT_EQ(P().Level, 4) << "one level, not one per award";
}

TEST_F(ExperienceTest, OverflowingCounters) {
  // Adding 11 to max - 10 passes the 32-bit limit by one.
  P().EarnedExp = std::numeric_limits<std::int32_t>::max() - 10;
  modPlayer_Raise_Exp(kSlot, 11);
  EXPECT_EQ(P().EarnedExp, std::numeric_limits<std::int32_t>::max() - 10) << "an overflow changes nothing";
  EXPECT_EQ(P().NextLevel, 1051);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Raise_Exp : Vera"});

  P().EarnedExp = 0;
  // An overflow in the lifetime total only freezes that total. Spendable experience and NextLevel
  // (1051 - 11 = 1040) still move.
  P().TotalExp = std::numeric_limits<std::int32_t>::max();
  modPlayer_Raise_Exp(kSlot, 11);
  EXPECT_EQ(P().TotalExp, std::numeric_limits<std::int32_t>::max()) << "the total keeps its value";
  EXPECT_EQ(P().EarnedExp, 11) << "and the award goes on";
  EXPECT_EQ(P().NextLevel, 1040);
}

TEST_F(ExperienceTest, TheGuildShare) {
  guild.Redim(3, false);
  GuildRecord& g = guild.at(3);
  g.InUse = -1;
  P().GuildID = 3;
  struct Case {
    std::int16_t members;
    std::int16_t town;
    std::int32_t award;
    std::int32_t poolBefore, poolAfter;
  } cases[] = {
      {12, 0, 500, 0, 35},  // 0.01 + 12 / 200
      {5, 0, 500, 0, 5},    // only the percentage up to five members
      {6, 0, 100, 7, 11},   // 0.04 x 100 on top of what is there
      {12, 0, 1, 0, 0},     // 0.07 rounds to nothing
      {12, -1, 500, 0, 0},  // no share while guild towns are on
      {12, 0, 1000000, std::numeric_limits<std::int32_t>::max() - 5, std::numeric_limits<std::int32_t>::max()},
  };
  // With more than five members the share is award x (0.01 + members / 200), rounded; with five or
  // fewer it is 0.01 x award. So 12 members give 0.07 x 500 = 35, and 6 give 0.04 x 100 = 4 on top
  // of 7. The pool stops at the 32-bit maximum without a log line.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.members << " members, award " << c.award);
    Settings.GUILDTOWN = c.town;
    g.MemberCount = c.members;
    g.XpPool = c.poolBefore;
    P().EarnedExp = 0;
    modPlayer_Raise_Exp(kSlot, c.award);
    EXPECT_EQ(g.XpPool, c.poolAfter);
    EXPECT_EQ(P().EarnedExp, c.award) << "the member's own gain is whole";
  }
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
