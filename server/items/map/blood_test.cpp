/*
 * Runs one hit per case through modItem_Drop_Blood, each at its own cell on row 10, and reads back
 * what was left there. The victims are none, a character, plain monsters, a monster kind with
 * fragments and a siege monster.
 */
#include "items/map/blood.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kDrops = 1;   // blood up to 10 damage
constexpr std::int16_t kPool = 2;    // blood up to 30 damage
constexpr std::int16_t kShards = 3;  // what a golem leaves

class BloodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kDrops).Blood = 10;
    world.Definition(kPool).Blood = 30;
    world.Definition(kShards);
    BloodItems = {kDrops, kPool};
    // Five monster entries keep the MonsterIndex values 2 to 4 set below in range; TearDown
    // empties them again.
    Monsters.Redim(5, false);
  }
  void TearDown() override {
    BloodItems.clear();
    Monsters.Redim(0, false);
  }
  std::int16_t Left_At(int x) {
    const std::int32_t k = MapItems.at(x, 10, 0);
    return k == 0 ? 0 : Items.at(k).ItemID;
  }
  SmallWorld world;
};

TEST_F(BloodTest, WhatAHitLeaves) {
  world.Character(1, 1, 20, 20);
  // Slot 2 is a plain monster, so its 11 damage skips the drops (up to 10) and leaves a pool.
  world.Monster(2, 1, 20, 22).MonsterIndex = 2;
  world.Monster(3, 2, 20, 24).MonsterIndex = 3;
  world.MonsterKind(2).DamageFragments = kShards;
  world.Monster(4, 1, 20, 26).MonsterIndex = 4;
  Monsters.at(4).WarMonster = -1;
  struct Case {
    const char* what;
    std::int16_t damage;
    double draw;
    std::int16_t victim;
    std::int16_t left;
  } cases[] = {
      {"4 damage never bleeds", 4, 0.0, 0, 0},
      {"a light hit", 5, 0.1, 0, kDrops},
      {"a chance of one in four, 0.25 included", 10, 0.25, 1, kDrops},
      {"past the chance", 10, 0.26, 0, 0},
      {"a heavy hit", 11, 0.0, 2, kPool},
      {"too heavy for every blood", 31, 0.0, 0, 0},
      {"a monster with fragments", 20, 0.0, 3, kShards},
      {"a siege monster never bleeds", 20, 0.0, 4, 0},
  };
  // Spots three cells apart keep one case's placement, which may land one cell away, off the next
  // case's cell.
  int x = 2;
  for (const Case& c : cases) {
    ScriptedRandom random{c.draw};
    modItem_Drop_Blood(c.damage, static_cast<std::int16_t>(x), 10, 0, c.victim);
    EXPECT_EQ(Left_At(x), c.left) << c.what;
    x += 3;
  }
  // Fragments vanish soon; blood keeps the lifetime it was placed with.
  EXPECT_EQ(Items.at(MapItems.at(20, 10, 0)).Lifetime, 3);
  EXPECT_EQ(Items.at(MapItems.at(5, 10, 0)).Lifetime, 0);
}

}  // namespace
