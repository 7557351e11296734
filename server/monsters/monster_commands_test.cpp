/*
 * Tests the monster administrator commands in a 200-cell SmallWorld. The caller Rook is super and
 * ultra administrator on connection 1, slot 1, and the world holds the definitions Grey Wolf,
 * unique Ghost, Troll and Last One and an item 20 named Gold Ring. Replies returns the printable
 * texts sent to connection 1 and then calls world.Clear(), and Logged searches the log lines, so
 * each check sees what the commands just run produced. The step tables run raw command lines
 * through the handlers in order on shared state, so a later step can depend on an earlier one;
 * TearDown empties Monsters and clears the busy flag.
 */
#include "monsters/monster_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kWolf = 1;
constexpr std::int16_t kGhost = 2;  // unique
constexpr std::int16_t kTroll = 12;
constexpr std::int16_t kLast = 13;

// A caller on connection 1, slot 1, UUID 1 named Rook, at (60, 60) of a map
// of 200 cells (spawn sectors 0..3 each way).
class MonsterCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMonster_Init_Monsters();
    SpawnCategoryMonsters.Clear();  // the random categories count only the ones a test fills
    Kind(kWolf, "Grey Wolf");
    Kind(kGhost, "Ghost").Unique = -1;
    Kind(kTroll, "Troll");
    Kind(kLast, "Last One");
    PlayerRecord& p = world.Character(1, 1, 60, 60, 0, "Rook");
    // Both rights are set, so every command below is allowed and the XY command passes the land
    // check until UltraAdmin is cleared.
    p.SuperAdmin = p.UltraAdmin = -1;
    // A used directory entry for UUID 1, so the spawn lists name the owner Rook.
    PlayerDirectory.at(1).InUse = -1;
    PlayerDirectory.at(1).Name.Assign("Rook");
    world.Definition(20).Name.Assign("Gold Ring");
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    MonsterProcessBusy = false;
  }

  MonsterDef& Kind(std::int16_t n, const std::string& name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = 10;
    return d;
  }
  // The texts sent to connection 1 since the last call.
  std::vector<std::string> Replies() {
    std::vector<std::string> texts;
    for (const SentMessage& m : world.sent) {
      if (m.connection != 1 || m.bytes.empty()) continue;
      // Only messages made wholly of printable ASCII count as replies, which keeps other traffic
      // to the connection out of the comparisons.
      if (std::all_of(m.bytes.begin(), m.bytes.end(), [](std::uint8_t b) { return b >= 32 && b < 127; }))
        texts.emplace_back(m.bytes.begin(), m.bytes.end());
    }
    world.Clear();
    return texts;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : world.LogLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  int Live(std::int16_t n) const {
    int count = 0;
    for (const MonsterRecord& m : Monsters) count += m.Active != 0 && m.MonsterNo == n;
    return count;
  }

  SmallWorld world{200};
};

using Handler = void (*)(std::int16_t, const std::string&);

TEST_F(MonsterCommandsTest, EachCommandAnswersWithItsOwnTexts) {
  const std::string usage =
      "Usage: /monsterspawnadd <monster name>, <spawntime> [, <spawnTTL>, <itemid>, <chance>, <data1>, <data2>, "
      "<data3>, <data4>, <totaluses>]";
  struct Step {
    Handler run;
    const char* line;
    std::vector<std::string> replies;
    const char* logged = nullptr;  // the error line of a step without a reply
  } steps[] = {
      {modMonster_Add_Command, "/MONSTERADD  grey WOLF ", {"Monster: GREY WOLF added"}},
      {modMonster_Add_Command, "/MONSTERADD nobody", {"Monster: NOBODY not found"}},
      {modMonster_Add_Command, "/MONSTERADDgrey wolf", {"Monster: REY WOLF not found"}},
      {modMonster_Add_Command, "/MONSTERADD ghost", {"Monster is unique and CANNOT be added"}},
      {modMonster_TameAdd_Command, "/TAMEADD ghost", {"Monster is unique and CANNOT be added"}},
      {modMonster_TameAdd_Command, "/TAMEADD nobody", {"Monster: NOBODY not found"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD", {usage}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD troll, 5", {"Monster Spawn Added : TROLL"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD 12, 5", {"Monster Spawn Added : Troll"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD 13, 5", {"Monster Spawn Added : 13"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD 99, 5", {"Monster : 99 not found"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD 5, 5", {"Monster : 5 not found"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD nobody, 5", {"Monster : NOBODY not found"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD ghost, 5", {"Monster Spawn Added : GHOST"}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD ghost, 5",
       {"Failed: Monster might be unique and can only be placed once."}},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD troll, soon", {}, "Error_modMonster_Add_Spawn_Command : Type mismatch"},
      {modMonster_Add_Spawn_Command, "/MONSTERSPAWNADD troll, 5,", {}, "Error_modMonster_Add_Spawn_Command : Type mismatch"},
      {modMonster_Catagory_Set, "/MONSTERCATAGORY", {"Monster Catagory = 0"}},
      {modMonster_Catagory_Set, "/MONSTERCATAGORY 7", {"Monster Catagory set to : 7"}},
      {modMonster_Catagory_Set, "/MONSTERCATAGORY", {"Monster Catagory = 7"}},
      {modMonster_Catagory_Set, "/MONSTERCATAGORY many", {}, "Error_modMonster_Catagory_Set"},
      {modMonster_Sector_Catagory_Set, "/MONSTERSECTORCATAGORY 4", {"Monster Sector Catagory set to : 4"}},
      {modMonster_Sector_Catagory_Set, "/MONSTERSECTORCATAGORY", {}, "Error_modMonster_Sector_Catagory_Set"},
  };
  // Steps run in order on shared state: the category reads 0, is set to 7 and then reads 7, and
  // the second Ghost spawn fails because the first one succeeded.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    s.run(1, s.line);
    if (s.logged != nullptr) {
      EXPECT_TRUE(Logged(s.logged));
    }
    EXPECT_EQ(Replies(), s.replies);
  }
  // Only the first line added a monster and the Ghost was refused; the wolf at (60, 59) shows in
  // Presence_Map as its slot plus one.
  EXPECT_EQ(Live(kWolf), 1);
  EXPECT_EQ(Presence_Map.at(60, 59, 0), Monsters.at(1).PlayerIndex + 1) << "the monster stands above the caller";
  EXPECT_EQ(Live(kGhost), 0);
  int points = 0;
  for (const MonsterSpawnRecord& sp : MonsterSpawns) points += sp.Active != 0;
  // Four points were made: TROLL by name, 12, 13 and the first GHOST.
  EXPECT_EQ(points, 4);
  // The first point, from "troll, 5", took the caller's UUID as owner and left the optional fields
  // at 0.
  const MonsterSpawnRecord& troll = MonsterSpawns.at(0);
  EXPECT_EQ(troll.MonsterNo, kTroll);
  EXPECT_EQ(troll.SpawnTime, 5);
  EXPECT_EQ(troll.HasTTL, 0);
  EXPECT_EQ(troll.ItemID, 0);
  EXPECT_EQ(troll.Owner, 1);
  EXPECT_EQ(troll.Xpos, 60);
  EXPECT_EQ(troll.Ypos, 60);
}

TEST_F(MonsterCommandsTest, AUniqueKindIsAddedOnceUnderSimRulesAndTheBusyPassRefusesAdds) {
  // With SIMRULES set a unique kind can be added once; the second add finds the live Ghost.
  Settings.SIMRULES = -1;
  modMonster_Add_Command(1, "/MONSTERADD ghost");
  modMonster_Add_Command(1, "/MONSTERADD ghost");
  EXPECT_EQ(Replies(), (std::vector<std::string>{"Monster: GHOST added", "Monster is unique and is already added!"}));
  // The busy flag stops the tame and spawn-point adds before any lookup.
  MonsterProcessBusy = true;
  modMonster_TameAdd_Command(1, "/TAMEADD grey wolf");
  modMonster_Add_Spawn_Command(1, "/MONSTERSPAWNADD troll, 5");
  EXPECT_EQ(Replies(), std::vector<std::string>(2, "Failed in process, please try again."));
  EXPECT_EQ(Live(kWolf), 0);
  EXPECT_EQ(MonsterSpawns.at(0).Active, 0);
}

TEST_F(MonsterCommandsTest, ListsShowThePointsAroundTheCallerOrAllAndDeleteTakesThoseOnHisCell) {
  // The arguments are kind, x, y, z, spawn time, owner, time-to-live, item, chance and the rest;
  // this troll drops item 20 at chance 30.
  ASSERT_TRUE(modMonster_Add_Spawn(kTroll, 60, 60, 0, 5, 1, 0, 20, 30, 0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(modMonster_Add_Spawn(kWolf, 61, 59, 0, 3, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0));   // owner unknown
  ASSERT_TRUE(modMonster_Add_Spawn(kWolf, 62, 60, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));    // two cells off
  ASSERT_TRUE(modMonster_Add_Spawn(kWolf, 60, 60, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));    // underground
  const std::string troll = "Troll (60, 60, 0) spawntime= 5 nextspawn= 1 owner= Rook itemdrop= Gold Ring dropchance= 30";
  const std::string near = "Grey Wolf (61, 59, 0) spawntime= 3 nextspawn= 1 owner= ";
  // all 0 lists only the troll on the caller's cell and the wolf beside it, then the total.
  modMonster_Spawn_Disp(1, 0);
  EXPECT_EQ(Replies(), (std::vector<std::string>{troll, near, "Total Monster Spawns= 2"}));
  modMonster_Spawn_Disp(1, -1);
  // all -1 lists all four points plus the total line.
  EXPECT_EQ(Replies().size(), 5u);
  // Only the troll stands on the caller's exact cell; the point underground at (60, 60, 1) stays.
  modMonster_Spawn_Delete(1);
  EXPECT_EQ(Replies(), (std::vector<std::string>{
                           "Troll (60, 60, 0) spawntime= 5 nextspawn= 1 owner= Rook DELETED!!!!",
                           "Total Monster Spawns Deleted = 1"}));
  EXPECT_EQ(MonsterSpawns.at(0), MonsterSpawnRecord{});
  EXPECT_EQ(MonsterSpawns.at(3).Active, -1);
}

TEST_F(MonsterCommandsTest, RemoveFlagsOneMonsterAboveTheCallerFirstThenInScanOrder) {
  // Scan order starts at (59, 59), yet the cell above the caller is taken first.
  ASSERT_GT(modMonster_Add(kWolf, 59, 59, 0), 0);  // first in scan order
  ASSERT_GT(modMonster_Add(kWolf, 60, 59, 0), 0);  // above the caller
  const auto flag = [](int x, int y) { return Monsters.at(PlayerAt(Presence_Map.at(x, y, 0) - 1).MonsterIndex).RemoveFlag; };
  modMonster_Remove_Command(1);
  EXPECT_EQ(flag(60, 59), -1);
  EXPECT_EQ(flag(59, 59), 0);
  // With the cell above already flagged, the second call falls through to the scan.
  modMonster_Remove_Command(1);
  EXPECT_EQ(flag(59, 59), -1);
  // A plain administrator may only flag siege monsters.
  Monsters.at(PlayerAt(Presence_Map.at(59, 59, 0) - 1).MonsterIndex).RemoveFlag = 0;
  Monsters.at(PlayerAt(Presence_Map.at(60, 59, 0) - 1).MonsterIndex).RemoveFlag = 0;
  PlayerAt(1).SuperAdmin = 0;
  PlayerAt(1).Admin = -1;
  modMonster_Remove_Command(1);
  EXPECT_EQ(flag(59, 59), 0);
  EXPECT_EQ(flag(60, 59), 0);
}

TEST_F(MonsterCommandsTest, SectorCommandsStayInsideTheGridAndRandomCategoriesFillOnlyFreeSectors) {
  PlayerAt(1).Xpos = 120;
  PlayerAt(1).Ypos = 170;  // sector (2, 3): the block reaches (3, 3) only
  modMonster_Sector_Catagory_Set(1, "/MONSTERSECTORCATAGORY 9");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Monster Sector Catagory set to : 9"});
  for (int sx = 0; sx <= 3; ++sx) {
    for (int sy = 0; sy <= 3; ++sy) {
      const bool inBlock = sx >= 2 && sy == 3;
      EXPECT_EQ(Monster_Spawn_Map.at(sx, sy, 0).Catagory, inBlock ? 9 : 0) << sx << "," << sy;
      EXPECT_EQ(Monster_Spawn_Map.at(sx, sy, 0).Active, inBlock ? -1 : 0) << sx << "," << sy;
    }
  }
  // Category 3 is the highest filled, so n is 3.
  SpawnCategoryMonsters.at(0, 3, 0) = kWolf;
  // A draw of 0.5 gives category 2 to each free sector.
  ScriptedRandom random{0.5};
  modMonster_Set_Map_Catagories(1);
  EXPECT_EQ(Replies(), std::vector<std::string>{"Random Monster Catagories Set Successful"});
  EXPECT_EQ(Monster_Spawn_Map.at(0, 0, 0).Catagory, 2) << "floor(0.5 x 3) + 1";
  // (3, 3) was made active by the sector command and keeps its 9.
  EXPECT_EQ(Monster_Spawn_Map.at(3, 3, 0).Catagory, 9);
  EXPECT_EQ(Monster_Spawn_Map.at(0, 0, 1).Catagory, 0) << "the caller's level only";
  // A different draw, but every sector on the level is active now, so none changes.
  ScriptedRandom other{0.9};
  modMonster_Set_Map_Catagories(1);
  EXPECT_EQ(Monster_Spawn_Map.at(0, 0, 0).Catagory, 2) << "a second run changes nothing";
  SpawnCategoryMonsters.at(0, 3, 0) = 0;
}

// The add runs in the ultra-admin interpreter and the listings in the super-admin one; each
// interpreter returns false once its right is removed.
TEST_F(MonsterCommandsTest, EachCommandRunsInTheInterpreterOfItsRightsLevel) {
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERADD grey wolf"));
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/MONSTERSPAWNLIST"));
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/MONSTERSPAWN"));
  EXPECT_EQ(Replies(), (std::vector<std::string>{"Monster: GREY WOLF added", "Total Monster Spawns= 0",
                                                 "Total Monster Spawns= 0"}));
  PlayerAt(1).UltraAdmin = 0;
  EXPECT_FALSE(modMisc_Ultra_Admin_Text_Command(1, "/MONSTERCATAGORY 3"));
  PlayerAt(1).SuperAdmin = 0;
  EXPECT_FALSE(modMisc_Super_Admin_Text_Command(1, "/MONSTERSPAWNDELETE"));
}

TEST_F(MonsterCommandsTest, ASpawnPointBesideTheCallerTakesOnlyDigitsAndCommas) {
  // Offsets 5 and 3 from the caller at (60, 60).
  const std::string at = "(65, 63, 0)";
  struct Step {
    const char* line;
    std::vector<std::string> replies;
    const char* logged = nullptr;
  } steps[] = {
      {"/MONSTERSPAWNADDXY 5,3,12,60", {}},
      {"/MONSTERSPAWNADDXY -5, 3 ,12", {}},  // the sign and blanks are passed over
      {"/MONSTERSPAWNADDXY 5,3,99", {"Failed to add spawn at " + at}},
      {"/MONSTERSPAWNADDXY 5,3", {"Failed to add spawn at " + at}},  // monster 0
      {"/MONSTERSPAWNADDXY 200,3,12", {"Failed to add spawn at (260, 63, 0)"}},
      {"/MONSTERSPAWNADDXY 5,3,2", {}},
      {"/MONSTERSPAWNADDXY 5,3,2", {"Failed to add spawn at " + at}},  // unique
      {"/MONSTERSPAWNADDXY 5,,12", {}, "Error_modMonster_Add_Spawn_XY : Type mismatch"},
      {"/MONSTERSPAWNADDXY 5,3,12,", {}, "Error_modMonster_Add_Spawn_XY : Type mismatch"},
      {"/MONSTERSPAWNADDXY", {}, "Error_modMonster_Add_Spawn_XY : Type mismatch"},
      {"/MONSTERSPAWNADDXY 5,3,12,60,", {}},  // past the fourth number nothing counts
  };
  // Steps run in order, so the second Ghost line fails because the first one made its point.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    world.Clear();
    modMonster_Add_Spawn_XY(1, s.line);
    if (s.logged != nullptr) {
      EXPECT_TRUE(Logged(s.logged));
    }
    EXPECT_EQ(Replies(), s.replies);
  }
  std::vector<MonsterSpawnRecord> made;
  for (const MonsterSpawnRecord& sp : MonsterSpawns) {
    if (sp.Active != 0) made.push_back(sp);
  }
  // Four points were made: the troll with spawn time 60, the one from "-5, 3 ,12" with the default
  // time 1 and x 65 because the sign was dropped, the Ghost, and the troll from the line ending in
  // a comma.
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0].MonsterNo, kTroll);
  EXPECT_EQ(made[0].Xpos, 65);
  EXPECT_EQ(made[0].Ypos, 63);
  EXPECT_EQ(made[0].Zpos, 0);
  EXPECT_EQ(made[0].SpawnTime, 60);
  EXPECT_EQ(made[0].Owner, 1);
  EXPECT_EQ(made[0].HasTTL, 0);
  EXPECT_EQ(made[1].SpawnTime, 1);
  EXPECT_EQ(made[1].Xpos, 65);
  EXPECT_EQ(made[2].MonsterNo, kGhost);

  // Off land where the caller may build.
  PlayerAt(1).UltraAdmin = 0;
  world.Clear();
  modMonster_Add_Spawn_XY(1, "/MONSTERSPAWNADDXY 5,3,12");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Off PLOT: Failed to add spawn at " + at});
}

TEST_F(MonsterCommandsTest, FixSpawnTtlGivesTenSpawnsToPointsWithoutATimeToLiveByName) {
  Kind(3, "Orc Warrior");
  Kind(4, "swamp orc");
  // Kinds 3 and 4 both contain "orc" once upper-cased; the troll does not.
  ASSERT_TRUE(modMonster_Add_Spawn(3, 60, 60, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));  // slot 0
  ASSERT_TRUE(modMonster_Add_Spawn(kTroll, 61, 60, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(modMonster_Add_Spawn(4, 62, 60, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(modMonster_Add_Spawn(4, 63, 60, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  // The last orc point already has a time-to-live of 2.
  MonsterSpawns.at(3).HasTTL = -1;
  MonsterSpawns.at(3).TTL = 2;
  modMonster_Fix_Spawn_TTL(1, "/FIXSPAWNTTL orc");
  // Count 2 comes from slots 0 and 2; slot 3 keeps its own time-to-live.
  EXPECT_EQ(Replies(), std::vector<std::string>{"ORC Spawn TTL set to 10, Count = 2"});
  EXPECT_EQ(MonsterSpawns.at(0).HasTTL, -1);
  EXPECT_EQ(MonsterSpawns.at(0).TTL, 10);
  EXPECT_EQ(MonsterSpawns.at(1).HasTTL, 0);
  EXPECT_EQ(MonsterSpawns.at(2).TTL, 10);
  EXPECT_EQ(MonsterSpawns.at(3).TTL, 2) << "a point with its own time-to-live is left alone";
  // A bare keyword and a line of blanks both trim to empty and get no reply.
  for (const char* quiet : {"/FIXSPAWNTTL", "/FIXSPAWNTTL   "}) {
    modMonster_Fix_Spawn_TTL(1, quiet);
    EXPECT_TRUE(Replies().empty()) << quiet;
  }
  // A lower-case keyword reaches the handler through the ultra-admin interpreter, and this command
  // writes no NOTE line to the log.
  EXPECT_TRUE(modMisc_Ultra_Admin_Text_Command(1, "/fixspawnttl troll"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"TROLL Spawn TTL set to 10, Count = 1"});
  EXPECT_FALSE(Logged("NOTE: /fixspawnttl"));
}

TEST_F(MonsterCommandsTest, TheXyRowComesBeforeTheRowItsKeywordBegins) {
  // "/MONSTERSPAWNADDXY" also begins with "/MONSTERSPAWNADD", so the interpreter must try the XY
  // row first; x 61 shows the XY handler ran, and it logs a NOTE line with no reply.
  EXPECT_TRUE(modMisc_Super_Admin_Text_Command(1, "/MONSTERSPAWNADDXY 1,1,12"));
  EXPECT_TRUE(Logged("@@ NOTE: /MONSTERSPAWNADDXY 1,1,12 :: by "));
  EXPECT_TRUE(Replies().empty());
  EXPECT_EQ(MonsterSpawns.at(0).Xpos, 61);
}

}  // namespace
