/*
 * Checks the turns of a simulated animal, monster 1 on slot 120 at cell (20,20), and of the
 * roaming trader built on the same turns. WildlifeTest extends MonsterTurnTest. Its SetUp installs
 * Scripted_Enemy as the enemy search, so whatever g_enemy holds is the enemy in sight, and its
 * TearDown restores the monsters' own search with nullptr. Each test sets definition fields
 * through Def(), loads the random draws it needs into a ScriptedRandom, runs one modMonster_
 * function and reads back the MonsterRecord and the slot's PlayerRecord. RoamingTraderTest reuses
 * this setup with Sim 3, working hours 6 to 18, and separate shop, sleep and eat places.
 */
#include "npcs/wildlife.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_turn_test_fixture.h"
#include "npcs/npc_places.h"
#include "npcs/wildlife_trader.h"
#include "npcs/wildlife_turns.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kAnimal = 120;  // the animal's slot
constexpr std::int16_t kFoe = 130;     // the enemy's slot
// Read by Scripted_Enemy on every search: 0 reports no enemy and kFoe reports the wolf. SetUp
// resets it, so no test starts with a foe left over from another.
std::int16_t g_enemy = 0;              // what the stand-in search finds

// Both the monster and the range are ignored, so sight range plays no part here. An enemy is in
// sight exactly when g_enemy is nonzero.
std::int16_t Scripted_Enemy(std::int16_t, std::int16_t) { return g_enemy; }

class WildlifeTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    // Installed after the base SetUp and undone in TearDown, so every turn below asks
    // Scripted_Enemy instead of scanning the map.
    Sim_Set_Enemy_Search(&Scripted_Enemy);
    g_enemy = 0;
    // A fixed date at noon gives the age and trader tests a known start; tests that need another
    // hour or day overwrite these fields.
    WorldState.Year = 1;
    WorldState.Month = 1;
    WorldState.Day = 1;
    WorldState.Hour = 12;
    MonsterDef& d = Def();
    d.Sim = 1;
    d.SightRange = 4;
    d.FearFactor = 2;
    // Monster 1 goes on slot kAnimal at (20,20). The roam, grass and meat tests measure their
    // cells and distances from this cell.
    Add(1, kAnimal, 20, 20);
    Animal().Level = 3;
    // With MaxLife 100, a Life value reads directly as a percentage in the transition table.
    Animal().Life = Animal().MaxLife = 100;
    Animal().Food = 100;
  }
  void TearDown() override {
    Sim_Set_Enemy_Search(nullptr);
    MonsterTurnTest::TearDown();
  }
  static PlayerRecord& Animal() { return Slot(kAnimal); }
  static MonsterRecord& Record() { return Monsters.at(1); }
  // An enemy of that level two cells to the east, in sight.
  void Foe(std::int16_t level) {
    world.Monster(kFoe, 9, 22, 20, 0, "Wolf");
    Slot(kFoe).Level = level;
    Slot(kFoe).Life = Slot(kFoe).MaxLife = 1000;
    // Only this assignment makes the foe visible. Clearing g_enemy later hides it without taking
    // it off the map.
    g_enemy = kFoe;
  }
};

TEST_F(WildlifeTest, TheStatesFollowTheirTransitions) {
  // Each case names only what differs from the defaults: food 100, full life, eats neither grass
  // nor meat, home mode, no draws. The pairs pin the boundaries: food 49 turns hungry while 50
  // does not, and 201 ends hunger while 200 does not. A threatened animal fights at 40 % life but
  // flees at 39 %, and a fighting one flees at 25 % but fights on at 26 %.
  struct Case {
    const char* what;
    std::int16_t state;
    std::int16_t enemyLevel;  // -1 none in sight
    std::int16_t food = 100;
    int lifePercent = 100;
    bool grass = false, meat = false, standStill = false;
    std::int16_t mode = MonsterModeHome;
    // Only the two hungry cases feed a draw: 0.51 keeps the animal waiting and 0.5 sends it
    // roaming.
    std::vector<double> draws = {};
    std::int16_t wantState = 0;
    std::int16_t wantMode = -9;  // -9: not looked at
  };
  // The animal is level 3 with a fear factor of 2: a foe of level 5 is its match, 6 outmatches it.
  const Case cases[] = {
      {.what = "working is a trader's, idle for an animal", .state = AnimalWorking, .enemyLevel = 5, .food = 10, .lifePercent = 10, .wantState = AnimalWorking},
      {.what = "an unknown state idles", .state = 9, .enemyLevel = 5, .food = 10, .lifePercent = 10, .wantState = 9},
      {.what = "a follower only follows", .state = AnimalResting, .enemyLevel = 5, .food = 10, .mode = MonsterModeFollow,
       .wantState = AnimalResting},
      {.what = "resting meets an enemy", .state = AnimalResting, .enemyLevel = 1, .wantState = AnimalFighting},
      {.what = "resting grows hungry", .state = AnimalResting, .enemyLevel = -1, .food = 49, .wantState = AnimalHungry},
      {.what = "resting at food 50 walks home", .state = AnimalResting, .enemyLevel = -1, .food = 50, .mode = MonsterModeRoam, .wantState = AnimalResting,
       .wantMode = MonsterModeHome},
      {.what = "hungry meets an enemy", .state = AnimalHungry, .enemyLevel = 1, .food = 10, .wantState = AnimalFighting},
      {.what = "hungry is fed above 200", .state = AnimalHungry, .enemyLevel = -1, .food = 201, .wantState = AnimalResting},
      {.what = "hungry at 200 waits on a high draw", .state = AnimalHungry, .enemyLevel = -1, .food = 200, .draws = {0.51}, .wantState = AnimalHungry},
      {.what = "hungry without food sources roams", .state = AnimalHungry, .enemyLevel = -1, .food = 10, .draws = {0.5}, .wantState = AnimalRoaming,
       .wantMode = MonsterModeRoam},
      {.what = "threatened, the threat gone, guards", .state = AnimalThreatened, .enemyLevel = -1, .wantState = AnimalResting,
       .wantMode = MonsterModeGuard},
      {.what = "threatened stands still and fights", .state = AnimalThreatened, .enemyLevel = 9, .lifePercent = 10, .standStill = true,
       .wantState = AnimalFighting},
      {.what = "threatened at exactly 40 % fights", .state = AnimalThreatened, .enemyLevel = 5, .lifePercent = 40, .wantState = AnimalFighting},
      {.what = "threatened below 40 % flees", .state = AnimalThreatened, .enemyLevel = 5, .lifePercent = 39, .wantState = AnimalThreatened},
      {.what = "threatened, outmatched, flees", .state = AnimalThreatened, .enemyLevel = 6, .wantState = AnimalThreatened},
      {.what = "roaming grazer and hunter fights", .state = AnimalRoaming, .enemyLevel = 1, .grass = true, .meat = true,
       .wantState = AnimalFighting},
      {.what = "roaming grazer is threatened", .state = AnimalRoaming, .enemyLevel = 1, .grass = true, .wantState = AnimalThreatened},
      {.what = "fighting, the enemy gone, a hunter hungers", .state = AnimalFighting, .enemyLevel = -1, .meat = true, .wantState = AnimalHungry},
      {.what = "fighting, the enemy gone, a grazer rests", .state = AnimalFighting, .enemyLevel = -1, .grass = true, .wantState = AnimalResting},
      {.what = "fighting at exactly 25 % flees", .state = AnimalFighting, .enemyLevel = 1, .lifePercent = 25, .wantState = AnimalThreatened},
      {.what = "fighting at 26 % against its match fights on", .state = AnimalFighting, .enemyLevel = 5, .lifePercent = 26,
       .wantState = AnimalFighting},
      {.what = "fighting, outmatched", .state = AnimalFighting, .enemyLevel = 6, .wantState = AnimalThreatened},
      {.what = "courting meets an enemy", .state = AnimalCourting, .enemyLevel = 1, .wantState = AnimalThreatened},
      {.what = "courting grows hungry", .state = AnimalCourting, .enemyLevel = -1, .food = 49, .wantState = AnimalHungry},
  };
  // One foe is placed for the whole table; each case then only changes its level and whether
  // g_enemy reports it.
  Foe(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The definition flags use -1 for yes and 0 for no.
    Def().EatGrass = c.grass ? -1 : 0;
    Def().EatMeat = c.meat ? -1 : 0;
    Def().StandStill = c.standStill ? -1 : 0;
    g_enemy = c.enemyLevel >= 0 ? kFoe : 0;
    // Level -1 is still written for the no-enemy cases, but it is never read there because g_enemy
    // is 0.
    Slot(kFoe).Level = c.enemyLevel;
    Record().AnimalState = c.state;
    Record().Mode = c.mode;
    Animal().Food = c.food;
    // Life is set without touching MaxLife (100), so lifePercent 39 means 39 of 100.
    Animal().Life = static_cast<std::int16_t>(c.lifePercent);
    // A fresh ScriptedRandom per case holds only that case's draws.
    ScriptedRandom draws;
    for (double d : c.draws) draws.Push(d);
    modMonster_Process_Animal(1);
    EXPECT_EQ(Record().AnimalState, c.wantState);
    if (c.wantMode != -9) {
      EXPECT_EQ(Record().Mode, c.wantMode);
    }
    world.Clear();
  }
}

TEST_F(WildlifeTest, RestingCourtsOnlyOnADrawAbove95AndOnlyWhenNotExpecting) {
  Def().ReproduceMonster = kKind;
  const struct {
    double draw;
    std::int16_t timer;
    std::int16_t want;
  } cases[] = {{0.96, 0, AnimalCourting}, {0.95, 0, AnimalResting}, {0.99, 1, AnimalResting}};
  for (const auto& c : cases) {
    Record().AnimalState = AnimalResting;
    Record().ReproduceTimer = c.timer;
    // RoamStep starts at 3 so the check below can see it reset to 0 in all three outcomes.
    RoamStep(Animal()) = 3;
    ScriptedRandom draws{c.draw};
    modMonster_Process_Animal(1);
    EXPECT_EQ(Record().AnimalState, c.want) << c.draw;
    EXPECT_EQ(RoamStep(Animal()), 0) << "both courting and resting start the roam squares again";
  }
}

TEST_F(WildlifeTest, CourtingMatesAtOnceWithoutAMateOrWithItsOwnKind) {
  // Mate 0 and a mate equal to kKind both mate on the spot: the animal goes back to resting and
  // ReproduceTimer becomes 1.
  for (std::int16_t mate : {std::int16_t{0}, kKind}) {
    Def().Mate = mate;
    Record().AnimalState = AnimalCourting;
    Record().ReproduceTimer = 0;
    modMonster_Process_Animal(1);
    EXPECT_EQ(Record().AnimalState, AnimalResting) << mate;
    EXPECT_EQ(Record().ReproduceTimer, 1) << mate;
  }
  // Another kind far off is walked to; the partner itself is not changed.
  Def(4).Active = -1;
  Def().Mate = 4;
  // Partner monster 2 goes on slot 121 at (23,20), three cells east, and is of kind 4.
  Add(2, 121, 23, 20, 4);
  Record().AnimalState = AnimalCourting;
  Record().ReproduceTimer = 0;
  // At distance 3 the partner is found with range 4 but not with range 2, so the search is bounded
  // by its range argument.
  EXPECT_EQ(modMonster_Other_Nearby(1, 4, 4), 121);
  EXPECT_EQ(modMonster_Other_Nearby(1, 4, 2), 0);
  modMonster_Process_Animal(1);
  EXPECT_EQ(Record().ReproduceTimer, 0);
  // One step from x 20 toward x 23 lands on 21. ReproduceTimer stays 0 because no mating happens
  // at that distance.
  EXPECT_EQ(Animal().Xpos, 21) << "one step toward the partner";
  EXPECT_EQ(Monsters.at(2).ReproduceTimer, 0);
}

TEST_F(WildlifeTest, GrassFourToNineIsGrazedAndAPlantOnlyWhereNoGrassIs) {
  Def().EatGrass = -1;
  world.Definition(50).Class = ItemClassPlant;
  // Clearing the 3 by 3 block from 19 to 21 leaves only the grass set below to be found.
  for (int x = 19; x <= 21; ++x)
    for (int y = 19; y <= 21; ++y) Grass_Map.at(x, y, 0) = 0;
  // A plant on the animal's own cell, whose grass of 4 comes first.
  Grass_Map.at(19, 19, 0) = 10;  // never eaten
  // The first call grazes this 4 down to 3 for 5 food (100 to 105) and leaves the plant. The 10 at
  // (19,19) lies outside four to nine and is skipped.
  Grass_Map.at(19, 20, 0) = 4;
  const std::int32_t plant = world.Item(50, 19, 20);
  EXPECT_TRUE(modMonster_Eat_Grass(1));
  EXPECT_EQ(Grass_Map.at(19, 20, 0), 3);
  EXPECT_EQ(Animal().Food, 105);
  EXPECT_EQ(MapItems.at(19, 20, 0), plant);
  // Grass of 3 is left; the plant on it is eaten whole.
  EXPECT_TRUE(modMonster_Eat_Grass(1));
  // With only grass 3 under it, the plant is eaten whole instead, for 10 food (105 to 115), and
  // neither grass value changes.
  EXPECT_EQ(MapItems.at(19, 20, 0), 0);
  EXPECT_EQ(Animal().Food, 115);
  EXPECT_EQ(Grass_Map.at(19, 19, 0), 10);
  EXPECT_EQ(Grass_Map.at(19, 20, 0), 3);
  EXPECT_FALSE(modMonster_Eat_Grass(1)) << "nothing left around it";
}

TEST_F(WildlifeTest, MeatOfTwentyFiveIsGoneAtTheThirdBite) {
  Def().EatMeat = -1;
  world.Definition(60).Meat = 25;
  // The meat lies one cell diagonally from the animal, so each call bites rather than walks.
  const std::int32_t meat = world.Item(60, 21, 21);
  for (int bite = 1; bite <= 3; ++bite) {
    ASSERT_TRUE(modMonster_Eat_Meat(1)) << bite;
    // Each bite adds 10 food and 10 to the item's Data1. After bites one and two Data1 is 10 and
    // 20; the third would reach 30 of 25, so the item leaves the map.
    EXPECT_EQ(Animal().Food, 100 + 10 * bite);
    if (bite < 3) {
      EXPECT_EQ(Items.at(meat).Data1, 10 * bite);
    }
  }
  EXPECT_NE(MapItems.at(21, 21, 0), meat);
  EXPECT_FALSE(modMonster_Eat_Meat(1));
}

TEST_F(WildlifeTest, MeatWithinSightIsWalkedToNearestFirst) {
  Def().EatMeat = -1;
  world.Definition(60).Meat = 25;
  // Distance is the larger of the two offsets: (24,24) is max(4,4)=4 away and (17,23) is
  // max(3,3)=3.
  world.Item(60, 24, 24);  // four cells off
  world.Item(60, 17, 23);  // three cells off: the nearer one wins
  // The meat is out of reach, so the call steps once toward it, to (19,21), eats nothing and still
  // returns true.
  EXPECT_TRUE(modMonster_Eat_Meat(1));
  EXPECT_TRUE(At(kAnimal, 19, 21));
  EXPECT_EQ(Animal().Food, 100);
}

TEST_F(WildlifeTest, RoamGoalsAreCornersOfSquaresGrowingWithTheStep) {
  Animal().Xpos = 22;  // off home, so the turns count from the animal's cell
  // e[n] is how far from (20,20) the n-th goal lies on each axis. sx and sy turn the corners in
  // the order (-,-), (+,-), (+,+), (-,+).
  const int e[] = {0, 2, 4, 5, 7, 9, 10};
  const int sx[] = {-1, 1, 1, -1}, sy[] = {-1, -1, 1, 1};
  for (int n = 0; n < 7; ++n) {
    RoamStep(Animal()) = static_cast<std::int16_t>(n);
    modMonster_Set_Roam(1);
    const int gx = 20 + sx[n % 4] * e[n], gy = 20 + sy[n % 4] * e[n];
    EXPECT_EQ(RoamGoalX(Animal()), gx) << n;
    EXPECT_EQ(RoamGoalY(Animal()), gy) << n;
    const int dist = std::max(std::abs(gx - 22), std::abs(gy - 20));
    // Turns are 1.5 times the larger offset from the animal at (22,20), rounded to nearest with
    // ties to even. For n=2 the goal is (24,24), distance 4, so 6 turns; for n=3 it is (15,25),
    // distance 7, so 10.5 rounds to 10.
    EXPECT_EQ(RoamTurns(Animal()), static_cast<int>(std::nearbyint(1.5 * dist))) << n;
    EXPECT_EQ(RoamStep(Animal()), n + 1);
    EXPECT_EQ(Record().Mode, MonsterModeRoam);
  }
  // A goal beyond the field's range leaves the roam fields as they were.
  RoamStep(Animal()) = 32000;
  modMonster_Set_Roam(1);
  EXPECT_EQ(RoamStep(Animal()), 32000);
  EXPECT_TRUE(Logged("Error_modMonster_Set_Roam : Overflow"));
}

TEST_F(WildlifeTest, ARoamerGivesItsGoalUpOnlyOnAHighDrawOnceItsTurnsAreSpent) {
  Record().AnimalState = AnimalRoaming;
  Record().Mode = MonsterModeGuard;  // walks nowhere
  RoamGoalX(Animal()) = 500;
  RoamGoalY(Animal()) = 500;
  // A single turn spends the last one, and the 0.9 draw is high enough to drop the far goal at
  // (500,500) for the animal's own cell (20,20). On the next turn, standing on that goal, it turns
  // hungry.
  RoamTurns(Animal()) = 1;
  ScriptedRandom draws{0.9};
  modMonster_Process_Animal(1);
  EXPECT_EQ(RoamTurns(Animal()), 0);
  EXPECT_TRUE(RoamGoalX(Animal()) == 20 && RoamGoalY(Animal()) == 20) << "given up on the spent turn";
  modMonster_Process_Animal(1);
  EXPECT_EQ(Record().AnimalState, AnimalHungry) << "standing on its goal";
}

TEST_F(WildlifeTest, YoungAreBornOnlyAfterTheReproduceTimeOnADrawOfFiveOrLess) {
  Def().ReproduceMonster = kKind;
  Def().ReproduceTime = 10;
  // 0.05 sits on the five percent bound and gives young; 0.055, just above it, does not.
  for (double draw : {0.05, 0.055}) {
    Record().ReproduceTimer = 1;
    ScriptedRandom draws{draw};
    // With the timer starting at 1, eight calls advance it without a roll. The ninth, with
    // ReproduceTime 10, is the first to roll.
    for (int step = 1; step <= 8; ++step) modMonster_Process_Reproduction(1);
    EXPECT_EQ(draws.Used(), 0u) << "no roll before the ninth step";
    modMonster_Process_Reproduction(1);
    EXPECT_GE(draws.Used(), 1u) << "rolled at the ninth";
    const bool born = draw == 0.05;
    // A birth resets the timer to 0; a failed roll leaves it at 10, the ReproduceTime.
    EXPECT_EQ(Record().ReproduceTimer, born ? 0 : 10) << draw;
    int young = 0;
    for (int m = 2; m <= Monsters.Upper(); ++m) young += Monsters.at(m).Active != 0;
    EXPECT_EQ(young, born ? 1 : 0) << draw;
    // Removing every young keeps the next draw's count starting from zero.
    for (int m = 2; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), 0, 0);
    }
  }
}

TEST_F(WildlifeTest, GrowthChangesTheDefinitionOrEndsInDeath) {
  // Definitions 4 and 5 are switched on as the two kinds to grow into.
  Def(4).Active = -1;
  Def(5).Active = -1;
  Def().GrowthMonsterTimeout = 1;
  Def().GrowthMonsterChance = 100;
  Def().GrowthMonster = 4;
  Def().GrowthMonster2 = 5;
  const struct {
    double second;  // the draw between the two kinds
    std::int16_t want;
  } cases[] = {{0.5, 4}, {0.51, 5}};
  for (const auto& c : cases) {
    Record().MonsterNo = Animal().MonsterNo = kKind;
    Record().GrowthPoints = 1;
    // The first draw, 0.99, passes against a GrowthMonsterChance of 100. The second picks the
    // kind: 0.5 gives GrowthMonster (4) and 0.51 gives GrowthMonster2 (5).
    ScriptedRandom draws{0.99, c.second};
    modMonster_Process_Growth(1);
    EXPECT_EQ(Record().MonsterNo, c.want);
    EXPECT_EQ(Animal().MonsterNo, c.want);
    EXPECT_EQ(Record().GrowthPoints, 0);
    // Only the kind changes; the record stays, so the slot still points at monster 1.
    EXPECT_EQ(Animal().MonsterIndex, 1);
  }
  // Not yet due: the points grow and nothing is drawn.
  Record().MonsterNo = Animal().MonsterNo = kKind;
  // With a timeout of 5, one point is not enough: GrowthPoints rises from 0 to 1 and no draw is
  // taken.
  Def().GrowthMonsterTimeout = 5;
  {
    ScriptedRandom draws{0.0};
    modMonster_Process_Growth(1);
    EXPECT_EQ(Record().GrowthPoints, 1);
    EXPECT_EQ(draws.Used(), 0u);
  }
  // Without a kind to grow into, growth ends the animal.
  Def().GrowthMonsterTimeout = 1;
  // GrowthMonster 0 leaves nothing to grow into, so the due growth deactivates the record.
  Def().GrowthMonster = 0;
  Record().GrowthPoints = 1;
  ScriptedRandom draws{0.0};
  modMonster_Process_Growth(1);
  EXPECT_EQ(Record().Active, 0);
}

TEST_F(WildlifeTest, OldAgeCountsFromTheBirthDate) {
  Def().DeathAge = 100;
  WorldState.Year = 30;  // the world is far older than the animal
  Animal().BirthYear = 30;
  Animal().BirthMonth = 1;
  Animal().BirthDay = 1;
  // Below DeathAge (100) no draw kills, and at 100 even 0.0 kills. At 125 the draw decides between
  // 0.49 (dies) and 0.51 (lives); at 150 even 0.99 kills.
  const struct {
    int ageDays;
    double draw;
    bool dies;
  } cases[] = {{99, 0.0, false}, {100, 0.0, true}, {125, 0.49, true}, {125, 0.51, false}, {150, 0.99, true}};
  for (const auto& c : cases) {
    // RemoveFlag is cleared so each case shows only its own verdict.
    Record().RemoveFlag = 0;
    // The date is built with 30 days a month from 1 January of the birth year: 99 days gives month
    // 4, day 10.
    WorldState.Month = static_cast<std::int16_t>(1 + c.ageDays / 30);
    WorldState.Day = static_cast<std::int16_t>(1 + c.ageDays % 30);
    ScriptedRandom draws{c.draw};
    modMonster_Process_Age(1);
    EXPECT_EQ(Record().RemoveFlag != 0, c.dies) << c.ageDays << " " << c.draw;
  }
}

TEST_F(WildlifeTest, EverySimMonsterTakesItsDailyStepOncePerDay) {
  // A timeout of 1000 keeps growth from firing, so GrowthPoints simply counts the daily steps.
  Def().GrowthMonsterTimeout = 1000;
  Record().AnimalState = 9;  // idle: only the daily step shows
  Add(2, 121, 30, 30);
  Monsters.at(2).AnimalState = 9;
  for (int day = 1; day <= 3; ++day) {
    WorldState.Day = static_cast<std::int16_t>(day);
    // Three turns on the same day still add at most one point, so the count after day d is d-1.
    for (int turn = 0; turn < 3; ++turn) {
      modMonster_Process_Sim(1);
      modMonster_Process_Sim(2);
    }
    // The first day only marks them seen.
    EXPECT_EQ(Record().GrowthPoints, day - 1) << day;
    EXPECT_EQ(Monsters.at(2).GrowthPoints, day - 1) << day;
  }
}

class RoamingTraderTest : public WildlifeTest {
 protected:
  void SetUp() override {
    WildlifeTest::SetUp();
    // Sim 3 selects the trader turn. The shop (25,20), sleep (15,20) and eat (20,25) places all
    // differ from the home cell, so each walk shows in HomeX and HomeY.
    Def().Sim = 3;
    Def().WakeHour = 6;
    Def().SleepHour = 18;
    Animal().ShopX = 25;
    Animal().ShopY = 20;
    SleepX(Animal()) = 15;
    SleepY(Animal()) = 20;
    EatX(Animal()) = 20;
    EatY(Animal()) = 25;
  }
};

TEST_F(RoamingTraderTest, WorksFromTheWakeHourUpToTheHourBeforeSleep) {
  // The hours form a half-open interval: with 6 to 18, hours 6 and 17 work and 5 and 18 do not.
  // Wake 18 with sleep 6, and 12 with 12, never work.
  const struct {
    std::int16_t wake, sleep, hour;
    bool works;
  } cases[] = {{6, 18, 5, false}, {6, 18, 6, true}, {6, 18, 17, true}, {6, 18, 18, false},
               {18, 6, 20, false}, {18, 6, 2, false}, {12, 12, 12, false}};
  for (const auto& c : cases) {
    Def().WakeHour = c.wake;
    Def().SleepHour = c.sleep;
    WorldState.Hour = c.hour;
    Record().AnimalState = AnimalResting;
    Animal().ShopMode = 0;
    modMonster_Process_NPC_Trader(1);
    EXPECT_EQ(Record().AnimalState, c.works ? AnimalWorking : AnimalResting) << c.wake << "-" << c.sleep << " " << c.hour;
    // Entering Working only changes the state. The second call walks toward the shop, opens it and
    // sets the home to (25,20).
    if (c.works) {
      EXPECT_EQ(Animal().ShopMode, 0) << "a change of state leaves the shop as it was";
      modMonster_Process_NPC_Trader(1);
      EXPECT_EQ(Animal().ShopMode, 0) << "open on the way to work";
      EXPECT_TRUE(Record().HomeX == 25 && Record().HomeY == 20);
    } else {
      // Outside hours the resting trader heads for its sleep place (15,20) and closes the shop.
      EXPECT_EQ(Animal().ShopMode, -1);
      EXPECT_TRUE(Record().HomeX == 15 && Record().HomeY == 20);
    }
  }
  // After hours a worker goes off duty.
  WorldState.Hour = 18;
  Record().AnimalState = AnimalWorking;
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Record().AnimalState, AnimalResting);
}

TEST_F(RoamingTraderTest, EatsWithinOneCellOfItsPlaceUntilAbove200AndUnsetPlacesAreTheCorner) {
  Record().AnimalState = AnimalHungry;
  Animal().Food = 196;
  // (21,24) is one cell diagonally from the eat place (20,25), close enough to eat: 196 plus 5 is
  // 201, and the shop closes.
  Animal().Xpos = 21;
  Animal().Ypos = 24;
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Animal().Food, 201);
  EXPECT_EQ(Animal().ShopMode, -1);
  // With food above 200, the next turn ends hunger.
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Record().AnimalState, AnimalResting);
  // Two cells off it walks there instead.
  Record().AnimalState = AnimalHungry;
  Animal().Food = 10;
  // At (22,24) the eat place is two cells off, so the turn walks and food stays 10.
  Animal().Xpos = 22;
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Animal().Food, 10);
  // A place never set is (0, 0).
  EatX(Animal()) = 0;
  EatY(Animal()) = 0;
  modMonster_Process_NPC_Trader(1);
  EXPECT_TRUE(Record().HomeX == 0 && Record().HomeY == 0);
}

TEST_F(RoamingTraderTest, TheShopClosesWhileFightingAndAfterAThreatButNotForAFollower) {
  Foe(1);
  Record().AnimalState = AnimalWorking;
  // The foe turns the working trader to fighting without touching the shop; only the next turn,
  // spent fighting, closes it.
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Record().AnimalState, AnimalFighting);
  EXPECT_EQ(Animal().ShopMode, 0);
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Record().AnimalState, AnimalFighting);
  EXPECT_EQ(Animal().ShopMode, -1);
  // The threat gone: off duty, closed.
  g_enemy = 0;
  Animal().ShopMode = 0;
  Record().AnimalState = AnimalThreatened;
  modMonster_Process_NPC_Trader(1);
  EXPECT_EQ(Record().AnimalState, AnimalResting);
  EXPECT_EQ(Record().Mode, MonsterModeGuard);
  EXPECT_EQ(Animal().ShopMode, -1);
  // Following, or in an animal's state, nothing changes.
  for (std::int16_t state : {AnimalResting, AnimalRoaming, AnimalCourting}) {
    Record().Mode = state == AnimalResting ? MonsterModeFollow : MonsterModeHome;
    Record().AnimalState = state;
    Animal().ShopMode = 0;
    Animal().Food = 10;
    modMonster_Process_NPC_Trader(1);
    EXPECT_EQ(Record().AnimalState, state);
    EXPECT_EQ(Animal().ShopMode, 0);
  }
}

}  // namespace
