/*
 * Tests surface damage against one walker standing on lava at (100, 100), along with the climb-low
 * calculation and climbing, which share this fixture's player and skill setup. Each table case
 * clears the recorded texts and resets life first, so cases do not carry over.
 */
#include "world/surface_damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/climb_swim.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/terrain/terrain_climb.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::uint8_t kLava = 40;
constexpr std::int16_t kFire = 4;
constexpr std::int16_t kClimb = 5;

class SurfaceTest : public ViewTest {
 public:
  SurfaceTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    Settings.SKILLCAP = 1000;
    SkillClimb = kClimb;
    PlayerRecord& p = world.Character(1, 1, 100, 100, 0, "Walker");
    p.Life = p.MaxLife = 50;
    p.Vitae = 1.0f;
    // The walker's cell is made lava, so entries keyed on kLava match him.
    Grass_Map.at(100, 100, 0) = kLava;
  }
  void TearDown() override { modPlayer_Reset_Skills(); }
  void Harm(std::vector<SurfaceDamage> entries) {
    Settings.SurfaceDamageOn = -1;
    // Entry 0 is a blank placeholder, because the damage code reads entries from 1.
    Settings.SurfaceDamages.assign(1, SurfaceDamage{});
    for (const auto& e : entries) Settings.SurfaceDamages.push_back(e);
  }
  FakeClock clock;
};

// With no armour, the full amount is taken: 15 leaves 35 of 50. In the third case the first entry
// names another surface, so the kLava entry with amount 5 and type 2 wins over the later 9,
// leaving 45. The verb in the text follows the type and the amount.
TEST_F(SurfaceTest, TheFirstMatchingEntryHurts) {
  struct {
    const char* what;
    std::vector<SurfaceDamage> entries;
    std::int16_t life;
    std::vector<Said> told;
  } cases[] = {
      {"light", {{kLava, 15, kFire}}, 35, {Told("The surface flame you for 15 LIFE!", 3)}},
      {"heavy", {{kLava, 21, kFire}}, 29, {Told("The surface torch you for 21 LIFE!", 3)}},
      {"the first only", {{1, 30, kFire}, {kLava, 5, 2}, {kLava, 9, kFire}}, 45,
       {Told("The surface bash you for 5 LIFE!", 3)}},
      {"a negative rest stings by 1", {{kLava, -4, kFire}}, 49, {Told("The surface flame you for 1 LIFE!", 3)}},
      {"0 stays 0, still told", {{kLava, 0, kFire}}, 50, {Told("The surface flame you for 0 LIFE!", 3)}},
      {"another surface", {{1, 30, kFire}}, 50, {}},
  };
  for (const auto& c : cases) {
    world.Clear();
    PlayerAt(1).Life = 50;
    Harm(c.entries);
    modWorld_Surface_Damage(1);
    EXPECT_EQ(PlayerAt(1).Life, c.life) << c.what;
    EXPECT_EQ(TextsTo(world, 1), c.told) << c.what;
  }
}

// Each guard is tested alone by restoring the previous one before the next call; life still at 50
// shows that none of them hurt.
TEST_F(SurfaceTest, SparedAreTheAdministratorsTheMonstersAndEveryoneWhenOff) {
  Harm({{kLava, 15, kFire}});
  PlayerAt(1).Admin = -1;
  modWorld_Surface_Damage(1);
  PlayerAt(1).Admin = 0;
  PlayerAt(1).ConnectionIndex = NoConnection;
  modWorld_Surface_Damage(1);
  PlayerAt(1).ConnectionIndex = 1;
  Settings.SurfaceDamageOn = 0;
  modWorld_Surface_Damage(1);
  EXPECT_EQ(PlayerAt(1).Life, 50);
}

// Only cells of the configured climb terrain count: 135 beats 140, and the lower 100 at (21, 30)
// belongs to another terrain. With no such cell, the value stays 0.
TEST_F(SurfaceTest, TheClimbLowIsTheLowestGroundOfTheClimbableTerrain) {
  Settings.TerrainClimbType = 3;
  Settings.TerrainClimbLow = 0;
  modWorld_Calc_TerrainClimbLow();
  EXPECT_EQ(Settings.TerrainClimbLow, 0) << "no cell of that terrain";
  Terrain_Map.at(10, 10) = 3;
  Elevation_Map.at(10, 10) = 140;
  Terrain_Map.at(20, 30) = 3;
  Elevation_Map.at(20, 30) = 135;
  Elevation_Map.at(21, 30) = 100;  // lower, but another terrain
  modWorld_Calc_TerrainClimbLow();
  EXPECT_EQ(Settings.TerrainClimbLow, 135);
}

// Per the table, a climb costs 5 stamina and needs more than 5, and StaminaRegen drops to 0
// whether or not he climbs. At height 135 a raised skill of 59 fails, while 60 succeeds.
TEST_F(SurfaceTest, ClimbingCostsStaminaAndARollOfTheHeight) {
  struct {
    const char* what;
    std::int16_t stamina, skill, elevation;
    bool climbs;
    std::int16_t staminaAfter;
    std::vector<Said> told;
  } cases[] = {
      {"130 with a roll of 10", 10, 10, 130, true, 5, {Told("You climb!", 8)}},
      {"135 with a roll of 59", 10, 59, 135, false, 5, {Told("You fail to climb!", 7)}},
      {"135 with a roll of 60", 10, 60, 135, true, 5, {Told("You climb!", 8)}},
      {"6 stamina leaves 1", 6, 10, 130, true, 1, {Told("You climb!", 8)}},
      {"5 stamina is too little", 5, 10, 130, false, 5, {Told("You need 5 STAMINA to climb.", 7)}},
  };
  for (const auto& c : cases) {
    world.Clear();
    ScriptedRandom random{0.5};  // the roll at the skill's value
    PlayerRecord& p = PlayerAt(1);
    p.Stamina = c.stamina;
    p.StaminaRegen = 6;
    p.Skill.at(kClimb).Trained = -1;
    p.Skill.at(kClimb).Raised = c.skill;
    // Only the height of (101, 100), the cell passed to modPlayer_Climb, varies between cases.
    Elevation_Map.at(101, 100) = static_cast<std::uint8_t>(c.elevation);
    EXPECT_EQ(modPlayer_Climb(1, 130, 101, 100) != 0, c.climbs) << c.what;
    EXPECT_EQ(p.Stamina, c.staminaAfter) << c.what;
    EXPECT_EQ(p.StaminaRegen, 0) << c.what;
    EXPECT_EQ(TextsTo(world, 1), c.told) << c.what;
  }
}

}  // namespace
