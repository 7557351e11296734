/*
 * Tests the follower commands in a SmallWorld of 200 cells with one caller, Rook. The checks cover
 * replies sent to his connection, log lines, and the mode, leader, owner and flags of the live
 * monster records. Most tests run a table of rows and reset monsters and the world's sent texts
 * and log before each row, so every row sees only its own effects. ScriptedRandom fixes the draws
 * that place stalkers. The last test sends commands through the administrator interpreters to
 * check routing and the notes they log.
 */
#include "monsters/monster_followers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/settings/settings.h"
#include "modes/sieges.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

using view_test::Said;
using view_test::TextsTo;
using view_test::Told;

constexpr std::int16_t kWolf = 1;
constexpr std::int16_t kGhost = 2;  // unique

// The caller Rook: connection 1, slot 1, UUID 1, an ultra administrator at
// (60, 60) of a map of 200 cells.
class MonsterFollowersTest : public ::testing::Test {
 protected:
  // Init comes first so every test starts with no monsters. Super and ultra rights let Rook pass
  // the siege refusals unless a row lowers them.
  void SetUp() override {
    modMonster_Init_Monsters();
    // Sieges are reset in both SetUp and TearDown, so one test's MonstersSpawned count cannot
    // reach the next test.
    Sieges.Redim(kSiegeSlots, false);
    Kind(kWolf, "Grey Wolf");
    Kind(kGhost, "Ghost").Unique = -1;
    PlayerRecord& p = world.Character(1, 1, 60, 60, 0, "Rook");
    p.SuperAdmin = p.UltraAdmin = -1;
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    Sieges.Redim(kSiegeSlots, false);
    // MonsterProcessBusy is global; left set, it would refuse the commands of later tests.
    MonsterProcessBusy = false;
  }

  // Defines a live kind with 10 life. The commands upper-case the name they look up, so tests may
  // write it in any case.
  MonsterDef& Kind(std::int16_t n, const std::string& name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = 10;
    return d;
  }
  // The texts connection c was sent since the last Clear, and clears.
  std::vector<std::string> Said_To(std::int16_t c = 1) {
    std::vector<std::string> texts;
    for (const Said& s : TextsTo(world, c)) texts.push_back(s.text);
    return texts;
  }
  // True when any log line contains text as a substring, so a note's prefix alone is enough to
  // match.
  bool Logged(const std::string& text) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // The live monsters, in index order.
  static std::vector<int> Live() {
    std::vector<int> live;
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0) live.push_back(m);
    }
    return live;
  }
  // A monster of kWolf at (x, y) bound as given; its index.
  static int Monster(int x, int y, std::int16_t mode, std::int16_t leader, std::int32_t owner) {
    // modMonster_Add returns the new monster's player slot; its MonsterIndex is the record that
    // gets bound and returned.
    const std::int16_t slot = modMonster_Add(kWolf, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    const int m = PlayerAt(slot).MonsterIndex;
    MonsterRecord& r = Monsters.at(m);
    r.Mode = mode;
    r.Leader = leader;
    r.OwnerUUID = owner;
    return m;
  }

  // Each test gets its own world of 200 cells.
  SmallWorld world{200};
};

TEST_F(MonsterFollowersTest, AGroupIsRefusedInOrderAndOtherwiseFollowsTheCaller) {
  struct Case {
    const char* what;
    bool busy;
    std::int16_t admin, super;
    std::int32_t war;
    std::int16_t members;
    const char* line;
    std::string reply;
    std::size_t made;
  };
  // Rows with admin -1 and super 0 must pass the siege rules, while rows with super -1 skip them.
  // Each row checks both its single reply and how many live followers it left.
  const Case cases[] = {
      {"a pass running", true, 0, -1, 0, 0, "/MONSTERGROUP grey wolf, 3", "Failed in process, please try again.", 0},
      {"an administrator outside a war", false, -1, 0, 0, 0, "/MONSTERGROUP nobody",
       "You must be in a war to use this command", 0},
      {"a war of three", false, -1, 0, 5, 3, "/MONSTERGROUP nobody",
       "You must have 4 players to in your war to use /monstergroup command", 0},
      {"an unknown kind", false, -1, 0, 5, 4, "/MONSTERGROUP nobody, 3", "Monster : NOBODY not found", 0},
      {"a unique kind", false, 0, -1, 0, 0, "/MONSTERGROUP ghost", "Monster is unique and cannot be added", 0},
      {"the name alone", false, 0, -1, 0, 0, "/MONSTERGROUP  grey WOLF ", "1 monsters created.", 1},
      {"150 makes 100", false, 0, -1, 0, 0, "/MONSTERGROUP Grey Wolf, 150", "100 monsters created.", 100},
      {"a count of 0", false, 0, -1, 0, 0, "/MONSTERGROUP grey wolf, 0", "0 monsters created.", 0},
      {"two commas", false, 0, -1, 0, 0, "/MONSTERGROUP grey wolf, 2, 3", "0 monsters created.", 0},
      {"a count that is no number", false, 0, -1, 0, 0, "/MONSTERGROUP grey wolf, lots", "0 monsters created.", 0},
  };
  for (const Case& c : cases) {
    // Monsters and the world record are reset for every row, so live counts belong to that row
    // alone.
    modMonster_Init_Monsters();
    world.Clear();
    MonsterProcessBusy = c.busy;
    PlayerRecord& p = PlayerAt(1);
    p.Admin = c.admin;
    p.SuperAdmin = c.super;
    p.WarID = c.war;
    p.WarSlot = 3;
    // War slot 3 is used in every row; only WarID and the member count differ.
    Sieges.at(3).MemberCount = c.members;
    modMonster_Group_Command(1, c.line);
    // Exactly one reply per row: refusals return before the catch could add a second one.
    EXPECT_EQ(Said_To(), std::vector<std::string>{c.reply}) << c.what;
    const std::vector<int> live = Live();
    EXPECT_EQ(live.size(), c.made) << c.what;
    for (const int m : live) {
      const MonsterRecord& r = Monsters.at(m);
      EXPECT_EQ(r.Mode, MonsterModeFollow) << c.what;
      EXPECT_EQ(r.Leader, 1) << c.what;
      EXPECT_EQ(r.OwnerUUID, 1) << c.what;
      EXPECT_EQ(r.WarMonster, -1) << c.what;
    }
  }
  // Only the "lots" row throws, inside ParseNumber, and the catch logs the error.
  EXPECT_TRUE(Logged("Error_modMonster_Group_Command : Type mismatch"));
  // The note holds only the name before the first comma, so the rest of the line never shows up in
  // it.
  EXPECT_FALSE(Logged("MONSTERGROUP_NOTE:Rook spawned 0 GREY WOLF, 2"));
}

// An administrator without super rights, in a war of four, passes the refusals. Three wolves raise
// the siege count from 10 to 13.
TEST_F(MonsterFollowersTest, EveryRunThatMakesMonstersLeavesItsNoteAndASiegeCountsThem) {
  PlayerRecord& p = PlayerAt(1);
  p.Admin = -1;
  p.SuperAdmin = 0;
  p.WarID = 5;
  p.WarSlot = 3;
  Sieges.at(3).MemberCount = 4;
  Sieges.at(3).MonstersSpawned = 10;
  modMonster_Group_Command(1, "/MONSTERGROUP grey wolf, 3");
  EXPECT_EQ(Said_To(), std::vector<std::string>{"3 monsters created."});
  EXPECT_EQ(Sieges.at(3).MonstersSpawned, 13);
  EXPECT_TRUE(Logged("MONSTERGROUP_NOTE:Rook spawned 3 GREY WOLF"));
  // A negative count makes nothing, but the note is still written and 0 is added to the siege.
  modMonster_Group_Command(1, "/MONSTERGROUP grey wolf, -2");
  EXPECT_TRUE(Logged("MONSTERGROUP_NOTE:Rook spawned 0 GREY WOLF"));
  EXPECT_EQ(Sieges.at(3).MonstersSpawned, 13);

  // A super administrator in no war raises monsters for nobody's siege.
  p.SuperAdmin = -1;
  p.WarID = 0;
  // WarID 0 means no siege is touched, so slot 3 stays at 13.
  modMonster_Group_Command(1, "/MONSTERGROUP grey wolf, 2");
  EXPECT_EQ(Sieges.at(3).MonstersSpawned, 13);
}

// Runs both orders over four monsters: two the caller leads, one whose owner UUID 7 is not his,
// and one already home.
TEST_F(MonsterFollowersTest, HomeAndGotoLetGoOfEveryMonsterTheCallerLeadsGuardsIncluded) {
  for (const bool gotoCaller : {false, true}) {
    modMonster_Init_Monsters();
    const int follower = Monster(70, 70, MonsterModeFollow, 1, 1);
    const int guard = Monster(80, 72, MonsterModeGuard, 1, 1);
    const int others = Monster(90, 90, MonsterModeFollow, 1, 7);  // owned by someone else
    const int homed = Monster(50, 50, MonsterModeHome, 1, 1);
    world.Clear();
    if (gotoCaller)
      modMonster_Group_Goto_Command(1);
    else
      modMonster_Group_Home_Command(1);
    EXPECT_EQ(Said_To(), std::vector<std::string>{gotoCaller ? "Monster Goto Set" : "Monster Home Set"});
    for (const int m : {follower, guard}) {
      const MonsterRecord& r = Monsters.at(m);
      const PlayerRecord& s = PlayerAt(r.PlayerIndex);
      EXPECT_EQ(r.Mode, MonsterModeHome) << m;
      EXPECT_EQ(r.Leader, 0) << m;
      EXPECT_EQ(r.OwnerUUID, 0) << m;
      // Goto homes the monsters on Rook's cell (60, 60); home uses the cell each monster's slot
      // stands on.
      EXPECT_EQ(r.HomeX, gotoCaller ? 60 : s.Xpos) << m;
      EXPECT_EQ(r.HomeY, gotoCaller ? 60 : s.Ypos) << m;
    }
    // The other owner's follower and the already-home monster both keep Leader 1.
    EXPECT_EQ(Monsters.at(others).Leader, 1);
    EXPECT_EQ(Monsters.at(homed).Leader, 1);
  }
}

// Only the last row succeeds, binding a stalker to Hero; his 3 deaths become its StalkTarget.
TEST_F(MonsterFollowersTest, AStalkerCommandNamesAMonsterAndAPlayerAndAnswersOnlyItsRefusals) {
  PlayerRecord& hero = world.Character(2, 2, 100, 100, 0, "Hero");
  hero.Deaths = 3;
  struct Case {
    const char* line;
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"/MONSTERSTALKER grey wolf", {"usage /monsterstalker <monster name>, <player name>"}},
      {"/MONSTERSTALKER nobody, hero", {"Monster : NOBODY not found"}},
      {"/MONSTERSTALKER grey wolf, nobody", {"Player : NOBODY not found"}},
      {"/MONSTERSTALKER grey wolf, hero, again", {"Player :  not found"}},
      {"/MONSTERSTALKER grey wolf,  hero ", {}},
  };
  for (const Case& c : cases) {
    world.Clear();
    modMonster_Stalker_Command(1, c.line);
    // A successful row expects an empty reply list, because only refusals answer.
    EXPECT_EQ(Said_To(), c.replies) << c.line;
  }
  // Every earlier row refuses before modMonster_Add is called, so exactly one monster lives.
  ASSERT_EQ(Live().size(), 1u);
  const MonsterRecord& r = Monsters.at(Live()[0]);
  EXPECT_EQ(r.Mode, MonsterModeFollow);
  EXPECT_EQ(r.Leader, 2);
  EXPECT_EQ(r.OwnerUUID, 2);
  EXPECT_EQ(r.Stalking, -1);
  EXPECT_EQ(r.StalkTarget, 3);
  // The stalker is made at Rook's cell, within one cell of (60, 60), even though it follows Hero
  // at (100, 100).
  EXPECT_LE(std::max(std::abs(PlayerAt(r.PlayerIndex).Xpos - 60), std::abs(PlayerAt(r.PlayerIndex).Ypos - 60)), 1)
      << "made at the caller's cell, not the stalked player's";
  MonsterProcessBusy = true;
  world.Clear();
  // A busy pass is refused before the arguments are read.
  modMonster_Stalker_Command(1, "/MONSTERSTALKER grey wolf, hero");
  EXPECT_EQ(Said_To(), std::vector<std::string>{"Failed in process, please try again."});
}

// Hero stands at (100, 100). Each row gives the band draw, the offset draw and the expected home
// of the first stalker. For example, 0.6 gives r of about 60, the south band, so x = 85 + 10 = 95
// and y = 120.
TEST_F(MonsterFollowersTest, StalkersComeFromOneCellChosenByTheDrawsAroundTheirTarget) {
  PlayerRecord& hero = world.Character(2, 2, 100, 100, 0, "Hero");
  hero.Deaths = 4;
  struct Case {
    double r, offset;
    int x, y;
  };
  const Case cases[] = {
      {0.2, 0.5, 120, 95},    // east, 25 or less
      {0.3, 0.5, 80, 95},     // west
      {0.6, 0.5, 95, 120},    // south
      {0.9, 0.5, 95, 80},     // north
      {0.255, 0.5, 100, 70},  // between the bands: far north
      {0.2, 0.375, 120, 92},  // 85 + 7.5 rounds to the even 92
  };
  for (const Case& c : cases) {
    modMonster_Init_Monsters();
    world.Clear();
    // The two draws are consumed as band, then offset, the order in which modMonster_Spawn_Stalker
    // asks for them.
    ScriptedRandom draws{c.r, c.offset};
    EXPECT_TRUE(modMonster_Spawn_Stalker(2, kWolf, 2)) << c.r;
    const std::vector<int> live = Live();
    // Two stalkers are asked for, and both are added on the chosen cell.
    ASSERT_EQ(live.size(), 2u) << c.r;
    const MonsterRecord& first = Monsters.at(live[0]);
    // The first stalker's home holds the chosen spawn cell.
    EXPECT_EQ(first.HomeX, c.x) << c.r;
    EXPECT_EQ(first.HomeY, c.y) << c.r;
    for (const int m : live) {
      EXPECT_EQ(Monsters.at(m).Leader, 2);
      EXPECT_EQ(Monsters.at(m).Stalking, -1);
      EXPECT_EQ(Monsters.at(m).StalkTarget, 4);
    }
    EXPECT_TRUE(Logged("2 stalkers spawned for Hero")) << c.r;
  }
  world.Clear();
  ScriptedRandom none{0.2};
  // Kind 99 was never set up, so every add fails, the result is false and the log shows 0.
  EXPECT_FALSE(modMonster_Spawn_Stalker(2, 99, 5));
  EXPECT_TRUE(Logged("0 stalkers spawned for Hero"));
}

// The guard is led by the caller too but must never change. The rows run in order, so a refused
// row leaves the -1 from the row before it.
TEST_F(MonsterFollowersTest, BurningWallsReachesOnlyFollowersAndReadsABooleanWord) {
  const int follower = Monster(62, 60, MonsterModeFollow, 1, 1);
  const int guard = Monster(64, 60, MonsterModeGuard, 1, 1);
  struct Case {
    const char* line;
    std::string reply;
    std::int16_t burns;
  };
  const Case cases[] = {
      {"/MONSTERBURNWALL true", "Monster Burn Walls = True", -1},
      {"/MONSTERBURNWALL 0", "Monster Burn Walls = False", 0},
      {"/monsterburnwall TRUE", "Monster Burn Walls = True", -1},
      {"/MONSTERBURNWALL maybe", "Usage: /monsterburnwall <true|false>", -1},
      {"/MONSTERBURNWALL", "Usage: /monsterburnwall <true|false>", -1},
  };
  for (const Case& c : cases) {
    world.Clear();
    modMonster_Burn_Walls_Command(1, c.line);
    EXPECT_EQ(Said_To(), std::vector<std::string>{c.reply}) << c.line;
    EXPECT_EQ(Monsters.at(follower).BurnWalls, c.burns) << c.line;
    EXPECT_EQ(Monsters.at(guard).BurnWalls, 0) << c.line;
  }
  // Both "maybe" and the empty word throw in ParseNumber and get logged.
  EXPECT_TRUE(Logged("Error_modMonster_Burn_Walls_Command : Type mismatch"));
}

TEST_F(MonsterFollowersTest, TheFirstFollowerSpeaksToPlayersOnItsLevelWithinTwentyOneCells) {
  modMonster_Chat(1, "/MC hello");
  // With no follower yet, the caller gets the refusal.
  EXPECT_EQ(Said_To(), std::vector<std::string>{"No monsters following"});
  Monster(62, 60, MonsterModeGuard, 1, 1);   // not following
  // The guard at (62, 60) has a lower index but does not follow, so this monster at (64, 60)
  // speaks.
  Monster(64, 60, MonsterModeFollow, 1, 1);  // the first follower
  Monster(66, 60, MonsterModeFollow, 1, 1);
  world.Character(2, 2, 85, 60, 0, "Near");   // 21 cells off the speaker
  world.Character(3, 3, 86, 70, 0, "Far");    // 22
  world.Character(4, 4, 64, 61, 1, "Below");  // another level
  struct Case {
    const char* line;
    std::string said;
  };
  // The third row checks that marks are stripped and only the plain text is relayed.
  const Case cases[] = {
      {"/MC hello", "Grey Wolf says: hello"},
      {"/monsterchat good day", "Grey Wolf says: good day"},
      {"/MC @@\\\\//CLOSE\\\\@@//run", "Grey Wolf says: CLOSErun"},
  };
  for (const Case& c : cases) {
    world.Clear();
    modMonster_Chat(1, c.line);
    // Rook at (60, 60) is 4 cells from the speaker and hears the line too. Far is 22 cells off and
    // Below is on level 1, so neither hears it.
    const std::vector<Said> heard{Told(c.said, 15)};
    EXPECT_EQ(TextsTo(world, 1), heard) << c.line;
    EXPECT_EQ(TextsTo(world, 2), heard) << c.line;
    EXPECT_TRUE(TextsTo(world, 3).empty()) << c.line;
    EXPECT_TRUE(TextsTo(world, 4).empty()) << c.line;
  }
}

TEST_F(MonsterFollowersTest, AMonsterOnTheCellIsMadeToChaseAndAPlayerThereIsLeftAlone) {
  // MONSTERCHASE 15 gives a chase counter of CInt16(7.5), which is 8.
  Settings.MONSTERCHASE = 15;
  const int m = Monster(70, 70, MonsterModeHome, 0, 0);
  PlayerRecord& s = PlayerAt(Monsters.at(m).PlayerIndex);
  modMonster_Make_Mad(s.Xpos, s.Ypos, 0, 0);
  EXPECT_EQ(s.ChaseCounter, 8);
  // Player 0 leaves Target unset.
  EXPECT_EQ(s.Target, 0);
  modMonster_Make_Mad(s.Xpos, s.Ypos, 0, 1);
  EXPECT_EQ(s.Target, 1);
  // Rook at (60, 60) has a connection, so his record is left unchanged.
  modMonster_Make_Mad(60, 60, 0, 1);
  EXPECT_EQ(PlayerAt(1).ChaseCounter, 0);
  modMonster_Make_Mad(10, 10, 0, 1);  // nobody there
  // None of these calls faulted, so no error line was written.
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(MonsterFollowersTest, TheCommandsRunFromTheirInterpretersWithTheirNotes) {
  // Each interpreter call routes the keyword and logs a note quoting the line as typed.
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/monstergroup grey wolf, 3"));
  EXPECT_EQ(Said_To(), std::vector<std::string>{"3 monsters created."});
  EXPECT_TRUE(Logged("@@ NOTE: /monstergroup grey wolf, 3 :: by "));
  world.Clear();
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERBURNWALL true"));
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERGROUPHOME"));
  EXPECT_EQ(Said_To(), (std::vector<std::string>{"Monster Burn Walls = True", "Monster Home Set"}));
  EXPECT_TRUE(Logged("@@ NOTE: /MONSTERGROUPHOME :: by "));
  world.Clear();
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERSTALKER grey wolf"));
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERGROUPGOTO"));
  EXPECT_EQ(Said_To(),
            (std::vector<std::string>{"usage /monsterstalker <monster name>, <player name>", "Monster Goto Set"}));
  // Without the keyword's blank the group row does not match.
  EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERGROUPgrey wolf"));

  // Without ultra rights, /MC is refused by the ultra interpreter but taken by the super one. Both
  // chat forms reach the follower made here.
  PlayerAt(1).UltraAdmin = 0;
  Monster(62, 60, MonsterModeFollow, 1, 1);
  world.Clear();
  EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(1, "/MC hi"));
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/MC hi"));
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/MONSTERCHAT hi"));
  EXPECT_EQ(Said_To(), std::vector<std::string>(2, "Grey Wolf says: hi"));
  EXPECT_TRUE(Logged("@@ NOTE: /MONSTERCHAT hi :: by "));
}

}  // namespace
