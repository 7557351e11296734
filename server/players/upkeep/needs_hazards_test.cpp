/*
 * Runs whole upkeep passes over walkers and beasts from the fixture and checks the needs and
 * hazard steps by what they leave behind: food, STAMINA, LIFE, StaminaRegen, directory timers,
 * stalker spawn requests and the texts sent to slot 1. Each case sets fields on a slot, runs Pass
 * or SlowPass, then compares the slot and TextsTo(1). The stalker test installs a recording
 * spawner through SetStalkerSpawner, and TearDown hands the default back. The beast tests resize
 * Monsters and empty it again at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/store/player_directory.h"
#include "players/upkeep/upkeep_steps.h"
#include "players/upkeep/upkeep_test_fixture.h"
#include "world/world_maps.h"

namespace {

using view_test::Said;

class NeedsTest : public UpkeepTest {
 protected:
  void TearDown() override {
    // Gives back the default spawner; without it Record_Spawn would stay installed and later
    // tests' stalkers would land in g_spawned.
    SetStalkerSpawner(nullptr);
    UpkeepTest::TearDown();
  }
  // The next pass is a slow one (every tenth).
  void SlowPass() {
    // Pass advances the tick before testing it, so 9 makes the pass about to run number 10.
    PlayerProcessState.Tick = 9;
    Pass();
  }
};

TEST_F(NeedsTest, HungerStarvingAndFreezing) {
  // Inputs are food, temperature level and STAMINA; outputs are food, STAMINA, LIFE (from 10) and
  // StaminaRegen after one slow pass, plus the texts slot 1 receives.
  struct Case {
    std::int16_t food, tempLevel, stamina;
    int foodAfter, staminaAfter, lifeAfter, regenAfter;
    std::vector<Said> texts;
  } cases[] = {
      {60, 0, 10, 59, 10, 10, 6, {}},
      {50, 0, 10, 49, 10, 10, 6, {Told("You are hungry", 7)}},
      {1, 0, 10, 0, 10, 10, 6, {Told("You are hungry", 7)}},  // exactly 0 is not starving yet
      {200, 2, 10, 197, 10, 10, 6, {}},                       // a hot body eats faster
      // Cold eats faster too: 3 - 1 - 3 is below 0. Freezing takes its own point after.
      {3, -3, 10, 0, 8, 10, 0, {Told("You are starving!", 3), Told("You are freezing!", 3)}},
      {0, 0, 0, 0, 0, 9, 0, {Told("You are starving!", 3)}},      // no STAMINA left: LIFE goes
      {100, -2, 0, 97, 0, 9, 6, {Told("You are freezing!", 3)}},  // fed: the reset gives 6 back
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Walker(1);
    p.Food = c.food;
    p.TempLevel = c.tempLevel;
    p.Stamina = c.stamina;
    p.Life = 10;
    // Empties the sent texts so TextsTo(1) holds only this row's.
    world.Clear();
    SlowPass();
    // The starting food tags each failure with its row.
    EXPECT_EQ(p.Food, c.foodAfter) << c.food;
    EXPECT_EQ(p.Stamina, c.staminaAfter) << c.food;
    EXPECT_EQ(p.Life, c.lifeAfter) << c.food;
    EXPECT_EQ(p.StaminaRegen, c.regenAfter) << c.food;
    EXPECT_EQ(TextsTo(1), c.texts) << c.food;
  }
}

// On an ordinary pass, freezing costs one STAMINA and no regeneration comes: 50 -> 49. With
// TempLevel back at 0, the next pass regenerates 6: 49 + 6 = 55.
TEST_F(NeedsTest, FreezingBlocksTheStaminaOfThatPass) {
  PlayerRecord& p = Walker(1);
  p.MaxStamina = 100;
  p.Stamina = 50;
  p.TempLevel = -2;
  Pass();
  EXPECT_EQ(p.Stamina, 49);
  p.TempLevel = 0;
  Pass();
  EXPECT_EQ(p.Stamina, 55) << "the fed reset gave the regeneration back";
}

// Only the walker and the monster whose kind has Sim 2 lose food on a slow pass. The deity, the
// god-mode walker and the kind-9 beast keep theirs. The first, tick-1 pass shows that a pass that
// is not slow leaves food alone.
TEST_F(NeedsTest, NeedsOnlyOnSlowPassesAndNotForDeitiesGodsOrTameMonsters) {
  PlayerRecord& deity = Walker(1);
  deity.Deity = -1;
  PlayerRecord& god = Walker(2);
  god.GodMode = -1;
  PlayerRecord& fed = Walker(3);
  PlayerRecord& beast = Beast(150, 9);
  PlayerRecord& wild = Beast(151, 10);
  world.MonsterKind(10).Sim = 2;
  // Makes room for MonsterIndex 1 and 2, each entry naming the same kind as its beast.
  Monsters.Redim(5, false);
  beast.MonsterIndex = 1;
  Monsters.at(1).MonsterNo = 9;
  wild.MonsterIndex = 2;
  Monsters.at(2).MonsterNo = 10;
  for (PlayerRecord* p : {&deity, &god, &fed, &beast, &wild}) p->Food = 100;
  Pass();  // tick 1: not slow
  EXPECT_EQ(fed.Food, 100);
  SlowPass();
  EXPECT_EQ(deity.Food, 100);
  EXPECT_EQ(god.Food, 100);
  EXPECT_EQ(fed.Food, 99);
  EXPECT_EQ(beast.Food, 100);
  EXPECT_EQ(wild.Food, 99) << "wildlife eats";
  // Empties Monsters so later tests start without these entries.
  Monsters.Redim(0, false);
}

// One slow pass takes Cold 1 -> 0 and Warmth 3 -> 2. Only the colour of the single text is
// compared, so its wording is free to change.
TEST_F(NeedsTest, ColdAndWarmthWearOffAndTellTheTemperature) {
  PlayerRecord& p = Walker(1);
  p.Level = 50;
  WorldState.Temp = 60;
  p.Cold = 1;
  p.Warmth = 3;
  SlowPass();
  EXPECT_EQ(p.Cold, 0);
  EXPECT_EQ(p.Warmth, 2);
  ASSERT_EQ(TextsTo(1).size(), 1u) << "the temperature is told even when its level stays";
  EXPECT_EQ(TextsTo(1)[0].colour, Told("", 18).colour);
}

// Only entry 1, the character's own, counts down. ThrallProtect goes 2 -> 1. Killer 3, whose count
// reaches 0, is cleared with it. Killer 4 goes 5 -> 4 and is kept. Count 5, which has no killer,
// is left as it is.
TEST_F(NeedsTest, DirectoryTimersOfTheCharactersOwnEntryOnly) {
  Walker(1);  // UUID 1
  DirectoryEntry& e = PlayerDirectory.at(1);
  e.InUse = -1;
  e.ThrallProtect = 2;
  e.KilledBy(3) = 77;
  e.KilledByData(3) = 1;
  e.KilledBy(4) = 78;
  e.KilledByData(4) = 5;
  e.KilledByData(5) = 5;  // no killer: the count stays
  // A wildlife monster whose UUID names a free entry, and one beyond the directory.
  PlayerRecord& wild = Beast(150, 10);
  world.MonsterKind(10).Sim = 1;
  Monsters.Redim(2, false);
  wild.MonsterIndex = 1;
  Monsters.at(1).MonsterNo = 10;
  wild.UUID = 2;
  // Entry 2 is not in use, so its 9 must survive even though a wildlife monster carries UUID 2.
  PlayerDirectory.at(2).ThrallProtect = 9;
  PlayerRecord& far = Beast(151, 10);
  far.MonsterIndex = 1;
  // A UUID past the directory. Food falling 10 -> 9 shows that its slot still ran.
  far.UUID = 30000;
  far.Food = 10;
  SlowPass();
  EXPECT_EQ(e.ThrallProtect, 1);
  EXPECT_EQ(e.KilledBy(3), 0);
  EXPECT_EQ(e.KilledByData(3), 0);
  EXPECT_EQ(e.KilledBy(4), 78);
  EXPECT_EQ(e.KilledByData(4), 4);
  EXPECT_EQ(e.KilledByData(5), 5);
  EXPECT_EQ(PlayerDirectory.at(2).ThrallProtect, 9);
  EXPECT_EQ(far.Food, 9) << "its needs ran all the same";
  // No log line may contain Error, so neither UUID raised one.
  for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  Monsters.Redim(0, false);
}

// One recorded spawn request. The defaulted == lets EXPECT_EQ compare whole vectors of them.
struct Spawned {
  std::int16_t slot, monsterNo, count;
  bool operator==(const Spawned&) const = default;
};
std::vector<Spawned> g_spawned;
// What Record_Spawn reports back to the stalker step.
bool g_spawnWorks = true;
bool Record_Spawn(std::int16_t slot, std::int16_t monsterNo, std::int16_t count) {
  g_spawned.push_back({slot, monsterNo, count});
  return g_spawnWorks;
}

// Five of monster 439 are asked for in slot 1 only at level 11, timer 1, draw 0.99, stalkers on
// and SIMRULES off. A spawn that works restarts the timer at 1800. A failed one is still recorded
// and leaves the timer at 0, as does a draw of 0.9899. The timer counts down only when level and
// settings allow.
TEST_F(NeedsTest, StalkersComeForExperiencedPlayersOnceInAHundred) {
  SetStalkerSpawner(Record_Spawn);
  struct Case {
    const char* what;
    std::int16_t level, timer;
    double draw;
    bool disabled, simRules, works;
    int timerAfter;
    bool spawned;
  } cases[] = {
      {"at the draw", 11, 1, 0.99, false, false, true, 1800, true},
      {"no monster placed", 11, 1, 0.99, false, false, false, 0, true},
      {"below the draw", 11, 1, 0.9899, false, false, true, 0, false},
      {"timer still running", 11, 5, 0.99, false, false, true, 4, false},
      {"at the level", 10, 1, 0.99, false, false, true, 1, false},
      {"switched off", 11, 1, 0.99, true, false, true, 1, false},
      {"SIMRULES", 11, 1, 0.99, false, true, true, 1, false},
  };
  for (const Case& c : cases) {
    g_spawned.clear();
    g_spawnWorks = c.works;
    Settings.AutoStalkersOn = c.disabled ? 0 : -1;
    Settings.SIMRULES = c.simRules ? -1 : 0;
    // The draw this pass's random call returns; 0.9899 falls just below the spawning draw.
    ScriptedRandom draws{c.draw};
    PlayerRecord& p = Walker(1);
    p.Level = c.level;
    p.StalkerTimer = c.timer;
    Pass();
    EXPECT_EQ(p.StalkerTimer, c.timerAfter) << c.what;
    const std::vector<Spawned> expected = c.spawned ? std::vector<Spawned>{{1, 439, 5}} : std::vector<Spawned>{};
    EXPECT_EQ(g_spawned, expected) << c.what;
  }
}

// Poison 5 with strength 0 raises the strength to 1 and costs 1 LIFE, leaving poison 4. Poison 3
// with strength 5 costs 5 LIFE and leaves 0. Without poison, LIFE regenerates 50 -> 52 and no text
// goes out.
TEST_F(NeedsTest, PoisonTakesItsStrengthWithAFloorOfOne) {
  struct Case {
    std::int16_t poison, strength;
    int life, poisonAfter;
    const char* text;
  } cases[] = {
      {5, 0, 49, 4, "You lose 1 LIFE to poison"}, {3, 5, 45, 0, "You lose 5 LIFE to poison"}, {0, 5, 52, 0, nullptr}};
  for (const Case& c : cases) {
    PlayerRecord& p = Walker(1);
    p.MaxLife = 100;
    p.Life = 50;
    p.Poison = c.poison;
    p.PoisonStrength = c.strength;
    world.Clear();
    Pass();
    EXPECT_EQ(p.Life, c.life) << c.poison << "/" << c.strength << ": no LIFE comes back while poisoned";
    // The floor of 1 applies only when poison was active.
    EXPECT_EQ(p.PoisonStrength, c.strength < 1 && c.poison > 0 ? 1 : c.strength);
    EXPECT_EQ(p.Poison, c.poisonAfter);
    EXPECT_EQ(TextsTo(1), c.text ? std::vector<Said>{Told(c.text, 3)} : std::vector<Said>{});
  }
}

// A water-bound monster at z 0 on a dry cell, or at z 1 above water 3, loses 2 LIFE (10 -> 8). At
// z 0 on water it keeps 10.
TEST_F(NeedsTest, WaterBoundMonstersSufferOutOfWater) {
  struct Case {
    int z, water;
    int life;
  } cases[] = {{0, 0, 8}, {0, 3, 10}, {1, 3, 8}};
  for (const Case& c : cases) {
    // WaterMove -1 marks kind 12 as water-bound.
    world.MonsterKind(12).WaterMove = -1;
    PlayerRecord& fish = world.Monster(150, 12, 30, 30, c.z);
    fish.InWorld = -1;
    SurfaceWater.at(30, 30) = static_cast<std::uint8_t>(c.water);
    Pass();
    EXPECT_EQ(fish.Life, c.life) << c.z << "/" << c.water;
  }
}

}  // namespace
