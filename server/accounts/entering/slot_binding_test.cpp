/*
 * Drives modPlayer_World_Add_Player end to end through the EnteringTest fixture. The tests cover
 * slot choice and table growth, clock resets, derived values, the rights table, perks kept across
 * entries, forced PK, the skill-cap notice and the monster path. Each test reads the bound slot
 * back with PlayerAt. Tests that enter several times blank the slot with BlankPlayer between
 * rounds, so the next entry can reuse it.
 */
#include "accounts/entering/slot_binding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/entering/entering_test_fixture.h"
#include "base/text.h"

namespace {

using SlotBindingTest = EnteringTest;

TEST_F(SlotBindingTest, CharactersTakeSlotsFromOneMonstersFrom100AndAFullTableGrowsBy50) {
  const PlayerRecord monster;
  EXPECT_EQ(modPlayer_World_Add_Player(NoConnection, monster), 100) << "slots 1..99 are free but not for monsters";
  const std::int16_t c = Connection();
  EXPECT_EQ(modPlayer_World_Add_Player(c, Character("Ann")), 1);
  // Marking 1..200 used fills the table, whose Upper is 200 here, so the next entry must grow it
  // to 250 and take 240 (250 − 10).
  for (int s = 1; s <= 200; ++s) PlayerAt(s).InUse = -1;
  EXPECT_EQ(modPlayer_World_Add_Player(c, Character("Ann")), 240) << "the 40th of the 50 new slots";
  EXPECT_EQ(Player.Upper(), 250);
  EXPECT_EQ(modPlayer_World_Add_Player(NoConnection, monster), 201) << "then the first free one of the grown table";
}

TEST_F(SlotBindingTest, ClocksAreResetAndOldReadingsCleared) {
  clock.Advance(500);
  const double now = GetTime();
  struct Case {
    double storedProtection;
    double expected;
  };
  // Each case pairs a stored DeathProtectTime with what Reset_Clocks should leave. With 30 seconds
  // left, the time is inside the 60-second window and kept. With 100 left or 10 past, it is
  // replaced by now plus the fixture's DEATHPROTECTIONTIME, which these expectations put at 5.
  for (const Case& k : {Case{now + 30, now + 30}, Case{now + 100, now + 5}, Case{now - 10, now + 5}}) {
    PlayerRecord r = Character("Ann");
    r.DeathProtectTime = k.storedProtection;
    r.LastGlobalTime = now + 1234;  // a reading of the last run
    r.LastFactionTime = 99;
    r.NextScanTime = 77;
    const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
    const PlayerRecord& p = PlayerAt(slot);
    EXPECT_DOUBLE_EQ(p.DeathProtectTime, k.expected) << k.storedProtection;
    EXPECT_EQ(p.LastGlobalTime, 0);
    EXPECT_EQ(p.LastFactionTime, 0);
    EXPECT_EQ(p.NextScanTime, 0);
    EXPECT_DOUBLE_EQ(p.EnterTime, now);
    EXPECT_DOUBLE_EQ(p.LastSpellDeleteTime, now + 60);
    Player.at(slot) = BlankPlayer;
  }
}

TEST_F(SlotBindingTest, DerivedValuesFollowTheRecord) {
  WorldState.Year = 3;
  WorldState.Day = 7;
  WorldState.Hour = 20;
  PlayerRecord r = Character("Ann");
  // Level 7 gives KillExp (7/5 + 1) × 7 × 10 = 168, and NextLevel 0 is raised to 1000.
  r.Level = 7;
  r.NextLevel = 0;
  // Strength 25 × 40 gives MaxBurden 1000, so a burden of 1001 is over it and BurdenChanged is -1.
  r.Strength = 25;
  r.Burden = 1001;
  r.Ice = 80;
  r.HeadImage = 0;
  const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
  const PlayerRecord& p = PlayerAt(slot);
  EXPECT_EQ(p.KillExp, 168);
  EXPECT_EQ(p.NextLevel, 1000) << "0 becomes 1000, below the level's threshold";
  EXPECT_EQ(p.MaxBurden, 1000);
  EXPECT_EQ(p.BurdenChanged, -1);
  EXPECT_EQ(p.Ice, 50);
  EXPECT_EQ(p.HeadImage, 1);
  EXPECT_EQ(p.LastOnlineHour, 20);
  EXPECT_EQ(p.LastOnlineDay, 7);
  EXPECT_EQ(p.Active, -1) << "without PLAYERACTIVATION every slot is active";
  EXPECT_EQ(p.ViewOffset, 5);
  EXPECT_EQ(p.ConnectionIndex, 3);
  EXPECT_EQ(p.InWorld, 0) << "bound, not yet on the map";
}

// The rights worked out on entering: lists, switches, the name and the stored level.
struct RightsCase {
  const char* what;
  const char* account;
  const char* name;
  std::int16_t storedLevel;
  std::int16_t accountPerks;
  std::int16_t deity;
  bool perksSwitch;
  // expected
  std::int16_t perks, ultra, super, admin, marks, level, ignoreTell, godMode;
};

TEST_F(SlotBindingTest, RightsTable) {
  // The lists name ALICE as administrator, BOB as super and CAROL as ultra. Per the table, a
  // listed account gets the administrator boost only when the character's name holds Admin, while
  // super and ultra rights and their perks come from the list alone. Ultra at level 255 has Demote
  // zero the perks its right gave, and only a plain administrator has IgnoreTell cleared.
  const RightsCase cases[] = {
      {"plain player", "ACCOUNT", "Ann", 10, 0, 0, false, 0, 0, 0, 0, 0, 10, -1, 0},
      {"PERKS on", "ACCOUNT", "Ann", 10, 0, 0, true, -1, 0, 0, 0, 0, 10, -1, 0},
      {"account with perks", "ACCOUNT", "Ann", 10, -1, 0, false, -1, 0, 0, 0, 0, 10, -1, 0},
      {"admin list, ADMIN in the name", "ALICE", "AnnAdmin", 10, 0, 0, false, -1, 0, 0, -1, 1, 1000, 0, 0},
      {"admin list, plain name", "ALICE", "Ann", 10, 0, 0, false, 0, 0, 0, 0, 0, 10, -1, 0},
      {"former administrator demoted", "ACCOUNT", "AnnAdmin", 1000, 0, 0, false, 0, 0, 0, 0, 0, 1, -1, 0},
      {"level 254 is not demoted", "ACCOUNT", "Ann", 254, 0, 0, false, 0, 0, 0, 0, 0, 254, -1, 0},
      {"super with ADMIN name: @@, tells kept", "BOB", "BobAdmin", 10, 0, 0, false, -1, 0, -1, -1, 2, 1000, -1, 0},
      {"ultra without ADMIN name: no boost", "CAROL", "Carol", 10, 0, 0, false, -1, -1, -1, 0, 0, 10, -1, 0},
      {"ultra at level 255 is demoted", "CAROL", "Carol", 255, 0, 0, false, 0, -1, -1, 0, 0, 1, -1, 0},
      {"ultra with ADMIN name: @@@", "CAROL", "CarolAdmin", 10, 0, 0, false, -1, -1, -1, -1, 3, 1000, -1, 0},
      {"deity", "ACCOUNT", "Ann", 10, 0, -1, false, -1, 0, 0, 0, 0, 100, -1, -1},
  };
  // Skill 5 is made usable so the deity row can expect it raised to 1500.
  SkillDefs[5].Name = "RUN";
  SkillDefs[5].Usable = -1;
  for (const RightsCase& k : cases) {
    SCOPED_TRACE(k.what);
    Settings.AdminList = {"ALICE", ""};
    Settings.SuperAdminList = {"BOB", ""};
    Settings.UltraAdminList = {"CAROL", ""};
    Settings.PERKS = k.perksSwitch ? -1 : 0;
    const std::int16_t c = Connection(k.account);
    ClientAt(c).Perks = k.accountPerks;
    PlayerRecord r = Character(k.name);
    r.Level = k.storedLevel;
    r.Deity = k.deity;
    // IgnoreTell is stored as -1 so that only the plain administrator row shows it cleared.
    r.IgnoreTell = -1;
    r.Admin = -1;  // a stored right never survives
    const std::int16_t slot = modPlayer_World_Add_Player(c, r);
    const PlayerRecord& p = PlayerAt(slot);
    EXPECT_EQ(p.Perks, k.perks);
    EXPECT_EQ(p.UltraAdmin, k.ultra);
    EXPECT_EQ(p.SuperAdmin, k.super);
    EXPECT_EQ(p.Admin, k.admin);
    EXPECT_EQ(p.AdminMarks, k.marks);
    EXPECT_EQ(p.Level, k.level);
    EXPECT_EQ(p.IgnoreTell, k.ignoreTell);
    EXPECT_EQ(p.GodMode, k.godMode);
    // The account takes the character's perks before the rights and the deity add theirs.
    if (k.admin == 0 && k.super == 0 && k.deity == 0) {
      EXPECT_EQ(ClientAt(c).Perks, p.Perks);
    }
    EXPECT_EQ(RTrimBlanks(p.Name.Raw()), k.name) << "marks are never written into the name";
    if (k.deity != 0) {
      EXPECT_EQ(p.Skill[5].Raised, 1500);
      EXPECT_EQ(p.Strength, 1000);
    }
    Player.at(slot) = BlankPlayer;
  }
}

TEST_F(SlotBindingTest, PerksOfAnAccountStayWithTheCharacter) {
  const std::int16_t c = Connection();
  ClientAt(c).Perks = -1;
  std::int16_t slot = modPlayer_World_Add_Player(c, Character("Ann"));
  // Entering once from an account with perks writes them into PerksCopy and the directory entry.
  EXPECT_EQ(PlayerAt(slot).PerksCopy, -1);
  EXPECT_EQ(PlayerDirectory.at(1).Perks, -1);
  PlayerRecord again = PlayerAt(slot);
  Player.at(slot) = BlankPlayer;
  ClientAt(c).Perks = 0;
  // Re-entering with the saved record from an account without perks still gives perks through
  // PerksCopy.
  slot = modPlayer_World_Add_Player(c, again);
  EXPECT_EQ(PlayerAt(slot).Perks, -1);
}

TEST_F(SlotBindingTest, ForcedPkKeepsTheStoredValueOfAPlayerKiller) {
  Settings.FORCEPK = -1;
  PlayerRecord r = Character("Ann");
  r.PK = -1;
  r.PKOnEnter = 7;
  // A stored killer is not forced, so PKOnEnter keeps its stored 7.
  std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
  EXPECT_EQ(PlayerAt(slot).PKOnEnter, 7);
  Player.at(slot) = BlankPlayer;
  r.PK = 0;
  // A non-killer is forced: PK becomes -1 and PKOnEnter records the 0 it entered with.
  slot = modPlayer_World_Add_Player(Connection(), r);
  EXPECT_EQ(PlayerAt(slot).PK, -1);
  EXPECT_EQ(PlayerAt(slot).PKOnEnter, 0);
}

TEST_F(SlotBindingTest, SkillCapNoticeComesOnceForAPlayerWithoutPerks) {
  for (int s : {2, 3}) {
    SkillDefs[s].Name = "SKILL";
    SkillDefs[s].Divisor = 1;
  }
  PlayerRecord r = Character("Ann");
  // Both trained skills are raised to 500 against the fixture's cap of 400. The notice must still
  // come only once, because the scan stops at the first skill that reaches the cap.
  for (int s : {2, 3}) {
    r.Skill[s].Trained = -1;
    r.Skill[s].Raised = 500;
  }
  modPlayer_World_Add_Player(Connection(), r);
  const std::vector<std::string> texts = Texts(3);
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       "One or more of your skills is currently LIMITED to 400 because you do NOT have perks on this "
                       "player."),
            1);
}

TEST_F(SlotBindingTest, AMonsterGetsNoAccountRightsButTheRuleSteps) {
  // MAKEALLADMIN is switched on to show that a monster still gets no administrator right, since
  // Entry_Admin_Rights runs only with a connection.
  Settings.MAKEALLADMIN = -1;
  PlayerRecord m = Character("Orc");
  m.UUID = 0;
  m.Life = 0;
  m.MaxLife = 25;
  const std::int16_t slot = modPlayer_World_Add_Player(NoConnection, m);
  const PlayerRecord& p = PlayerAt(slot);
  EXPECT_EQ(p.SuperAdmin, 0);
  // Three quarters of MaxLife 25 is 18.75, and the test expects 19.
  EXPECT_EQ(p.Life, 19) << "the dead are revived at three quarters";
  EXPECT_TRUE(Texts(NoConnection).empty());
}

}  // namespace
