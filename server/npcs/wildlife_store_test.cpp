/*
 * Tests loading simmonster.dat under SIMRULES. The world save writes the store, and
 * modMonster_Load_Sim empties the monster population and refills it from the store's pairs. The
 * fixture places monsters with Beast and checks slot names and presence cells. It finds damaged
 * stores that were moved aside by their file-name prefix.
 */
#include "npcs/wildlife_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_record_image.h"
#include "npcs/tame_store.h"
#include "npcs/tame_test_fixture.h"
#include "npcs/wildlife.h"
#include "platform/data_folder.h"
#include "players/store/player_record_image.h"
#include "testkit/fake_clock.h"
#include "world/stores/world_save.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

class WildlifeStoreTest : public TameTest {
 protected:
  void SetUp() override {
    TameTest::SetUp();
    // SIMRULES -1 turns the store on, and any store left over from another test is removed first.
    Settings.SIMRULES = -1;
    Settings.SaveTamesOn = 0;
    std::filesystem::remove(Path(kSimMonsterFile));
  }
  void TearDown() override {
    // SIMRULES goes back to 0 so that later tests neither read nor write the store.
    Settings.SIMRULES = 0;
    TameTest::TearDown();
  }
  static std::string Path(const char* name) { return platform::DataPath(name); }
  static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Read(const char* name) {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(Path(name), bytes);
    return bytes;
  }
  static std::vector<std::string> Named(const std::string& prefix) {
    std::vector<std::string> out;
    // Lists the data folder's files whose names start with prefix, used to find a damaged store
    // moved aside.
    for (const auto& e : std::filesystem::directory_iterator(platform::DataPath(""))) {
      const std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }
  // The names of the monsters standing in slots 100 up, "-" for a free slot.
  static std::vector<std::string> Population(int upTo) {
    std::vector<std::string> out;
    for (int s = 100; s <= upTo; ++s) out.push_back(PlayerAt(s).InUse != 0 ? PlayerAt(s).Name.Trimmed() : "-");
    return out;
  }
  // Every cell marked with a slot from 100 up names a slot standing there.
  static int Ghost_Cells(int size) {
    int ghosts = 0;
    for (int x = 0; x <= size; ++x) {
      for (int y = 0; y <= size; ++y) {
        const int v = Presence_Map.at(x, y, 0);
        // Values of 101 and up are slots 100 and up; characters' cells are not checked.
        if (v < 101) continue;
        const PlayerRecord& p = PlayerAt(v - 1);
        ghosts += p.InUse == 0 || p.Xpos != x || p.Ypos != y;
      }
    }
    return ghosts;
  }
  void Save_Monsters(std::initializer_list<int> slots) {
    // Slot s stands at x = s - 80, so slot 100 is at (20, 30) and that cell holds 101.
    for (int s : slots) Beast(static_cast<std::int16_t>(s), s - 80, 30, 0, "B" + std::to_string(s));
  }
  FakeClock clock;
};

TEST_F(WildlifeStoreTest, WithoutSimRulesNeitherTheSaveNorTheLoadTouchesTheStore) {
  Save_Monsters({100, 101});
  // Seven bytes are not a whole pair, so a load under SIMRULES would move this file aside; the
  // test shows it is not even read.
  Write(kSimMonsterFile, std::vector<std::uint8_t>(7, 1));
  Settings.SIMRULES = 0;
  modWorld_Save_World();
  modMonster_Load_Sim();
  EXPECT_EQ(Read(kSimMonsterFile), std::vector<std::uint8_t>(7, 1));
  EXPECT_EQ(Population(101), (std::vector<std::string>{"B100", "B101"}));
  EXPECT_TRUE(Named("simmonster.dat.").empty()) << "nothing moved aside";
}

TEST_F(WildlifeStoreTest, AFreedSlotIsSkippedAndTheLoadPacksTheRest) {
  Save_Monsters({100, 101, 102, 103, 104, 106, 107, 108, 109, 110});
  // Monster 7 belongs to slot 106. The save skips free slot 105, so the load packs this monster
  // into slot 105 as monster 6.
  Monsters.at(7).AnimalState = AnimalRoaming;
  RoamGoalX(PlayerAt(106)) = 44;
  modWorld_Save_World();
  ASSERT_EQ(Read(kSimMonsterFile).size(), 10 * kTamePairSize);
  modMonster_Load_Sim();
  EXPECT_EQ(Population(110), (std::vector<std::string>{"B100", "B101", "B102", "B103", "B104", "B106", "B107", "B108",
                                                       "B109", "B110", "-"}));
  for (int s = 100; s <= 109; ++s) {
    EXPECT_EQ(PlayerAt(s).MonsterIndex, s - 99);
    EXPECT_EQ(Monsters.at(s - 99).PlayerIndex, s);
    EXPECT_EQ(Presence_Map.at(PlayerAt(s).Xpos, 30, 0), s + 1);
  }
  // Monster 11, which belonged to slot 110, is no longer active.
  EXPECT_EQ(Monsters.at(11).Active, 0);
  EXPECT_EQ(Monsters.at(6).AnimalState, AnimalRoaming) << "the wildlife keeps its state";
  EXPECT_EQ(RoamGoalX(PlayerAt(105)), 44);
  EXPECT_EQ(Ghost_Cells(40), 0) << "no cell names the old slot 110";
}

TEST_F(WildlifeStoreTest, AnEmptyStoreChangesNothingAndADamagedOneGoesAside) {
  Save_Monsters({100, 101});
  Write(kSimMonsterFile, {});
  modMonster_Load_Sim();
  EXPECT_EQ(Population(101), (std::vector<std::string>{"B100", "B101"}));
  EXPECT_EQ(Presence_Map.at(20, 30, 0), 101);

  // Three bytes past one pair leave a size that is not a whole number of pairs.
  Write(kSimMonsterFile, std::vector<std::uint8_t>(kTamePairSize + 3, 0));
  modMonster_Load_Sim();
  EXPECT_EQ(Population(101), (std::vector<std::string>{"B100", "B101"}));
  EXPECT_FALSE(std::filesystem::exists(Path(kSimMonsterFile)));
  EXPECT_EQ(Named("simmonster.dat.").size(), 1u);
  // Removes the moved-aside copy so that it does not affect other tests.
  for (const std::string& n : Named("simmonster.dat.")) std::filesystem::remove(Path(n.c_str()));
}

TEST_F(WildlifeStoreTest, APairOffTheMapIsDroppedLeavingItsSlotFree) {
  Save_Monsters({100, 101, 102});
  // Xpos 0 lies off the map, so the load drops this pair with a warning. Unlike a slot skipped by
  // the save, the dropped pair's slot stays free, and slot 102 keeps monster 3.
  PlayerAt(101).Xpos = 0;  // stored off the map
  std::int32_t count = 0;
  Write(kSimMonsterFile, Sim_Pairs_Image(count));
  EXPECT_EQ(count, 3);
  modMonster_Load_Sim();
  EXPECT_EQ(Population(102), (std::vector<std::string>{"B100", "-", "B102"}));
  EXPECT_EQ(Monsters.at(2).Active, 0);
  EXPECT_EQ(Monsters.at(3).PlayerIndex, 102);
  bool warned = false;
  // Looks for the warning line that names the dropped pair.
  for (const auto& l : world.LogLines()) warned |= l.rfind("WARNING_modMonster_Load_Sim : stage=34 : (0, ", 0) == 0;
  EXPECT_TRUE(warned);
}

TEST_F(WildlifeStoreTest, ALoadedMonsterForgetsItsFightAndOrdersAndATameKeepsItsOwner) {
  // On load, fight state, orders and timing are cleared, while the tame owner, Food and the
  // reproduction timer survive.
  PlayerRecord& t = Beast(100, 25, 30);
  t.TameOwnerIndex = 1;
  t.Target = kMe;
  t.ChaseCounter = 5;
  t.LastAttackTime = 7;
  t.LastCastTime = 8;
  t.Food = 150;
  MonsterRecord& m = Monsters.at(1);
  m.Mode = MonsterModeFollow;
  m.Leader = kMe;
  m.OwnerUUID = 1;
  m.AttackTarget = kMe;
  m.UseTarget = 9;
  m.EventScheduled = -1;
  m.ReproduceTimer = 4;
  std::int32_t count = 0;
  Write(kSimMonsterFile, Sim_Pairs_Image(count));
  // The world date that the unset birth date is expected to take.
  WorldState.Year = 3;
  WorldState.Month = 4;
  WorldState.Day = 5;
  modMonster_Load_Sim();
  const PlayerRecord& p = PlayerAt(100);
  const MonsterRecord& r = Monsters.at(1);
  EXPECT_EQ((std::vector<double>{p.LastAttackTime, p.LastCastTime, static_cast<double>(p.Target),
                                 static_cast<double>(p.ChaseCounter)}),
            (std::vector<double>{0, 0, 0, 0}));
  // LastMoveTime is set to the time of the load.
  EXPECT_EQ(p.LastMoveTime, GetTime());
  EXPECT_EQ(p.ConnectionIndex, NoConnection);
  EXPECT_EQ((std::vector<int>{r.PlayerIndex, r.Mode, r.Leader, r.OwnerUUID, r.AttackTarget, r.UseTarget,
                              r.EventScheduled}),
            (std::vector<int>{100, MonsterModeHome, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.TameOwnerIndex, 1);
  EXPECT_EQ(p.Food, 150);
  EXPECT_EQ(r.ReproduceTimer, 4);
  EXPECT_TRUE(p.BirthYear == 3 && p.BirthMonth == 4 && p.BirthDay == 5) << "stored without a birth date: born today";
  EXPECT_TRUE(p.Xpos == 25 && p.Ypos == 30);
}

TEST_F(WildlifeStoreTest, ALoadOverALivePopulationLeavesEachMonsterOnceAndNoGhostCells) {
  Save_Monsters({100, 101, 102});
  std::int32_t count = 0;
  Write(kSimMonsterFile, Sim_Pairs_Image(count));
  // Since then the spawns put others in, some in other slots and cells.
  for (int s = 100; s <= 102; ++s) {
    Presence_Map.at(PlayerAt(s).Xpos, PlayerAt(s).Ypos, 0) = 0;
    PlayerAt(s) = PlayerRecord{};
    Monsters.at(s - 99) = MonsterRecord{};
  }
  Save_Monsters({103, 104, 105, 106});
  // A spawn in slot 100 at another cell; the load must clear both its slot and its cell (35, 36).
  Beast(100, 35, 36, 0, "Spawn");
  modMonster_Load_Sim();
  EXPECT_EQ(Population(106), (std::vector<std::string>{"B100", "B101", "B102", "-", "-", "-", "-"}));
  EXPECT_EQ(Ghost_Cells(40), 0);
  EXPECT_EQ(Presence_Map.at(35, 36, 0), 0);
  int live = 0;
  // Only the three loaded monsters remain active.
  for (int m = 1; m <= Monsters.Upper(); ++m) live += Monsters.at(m).Active != 0;
  EXPECT_EQ(live, 3);
  // The character below slot 100 is untouched.
  EXPECT_EQ(PlayerAt(kMe).InUse, -1);
}

}  // namespace
