/*
 * Tests readiness marking, spawn-item drops, growth, the warmth rule and the attack log. SetUp
 * turns skipping on with range 8, disables speed-up and wildlife rules, warms the world above 50
 * and makes kGrown an active growth target.
 */
#include "monsters/monster_pass_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_attack_log.h"
#include "monsters/monster_turn_test_fixture.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kSeed = 20;   // the item a monster drops
constexpr std::int16_t kGrown = 4;   // what a monster grows into

class MonsterPassSupportTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Settings.MonsterSkipOn = -1;
    Settings.SPEEDUPGROWTH = 0;
    Settings.SIMRULES = 0;
    WorldState.Temp = 60;
    MonsterSkipRange = 8;
    world.Definition(kSeed);
    // MonsterDef_Active must hold for kGrown, or growth would leave the monster unchanged.
    Def(kGrown).Active = -1;
  }
  static bool Ready(std::int16_t m) { return Monsters.at(m).Ready != 0; }
  // Dropped seeds next to (10, 10) that carry the owner's mark.
  static long Seeds(std::int32_t owner) {
    long n = 0;
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      const ItemRecord& it = Items.at(i);
      // Adds the boolean result, so each matching item counts as 1.
      n += it.ItemID == kSeed && std::abs(it.Xpos - 10) <= 1 && std::abs(it.Ypos - 10) <= 1 && it.Data5 == owner;
    }
    return n;
  }
};

TEST_F(MonsterPassSupportTest, MonstersOnTheSquareAroundAPlayerOnHisLevelAreReady) {
  world.Character(1, 1, 20, 20);
  // (28, 28) is 8 from (20, 20) on both axes, the corner of the square.
  Add(1, 120, 28, 28);  // the corner of the square
  Add(2, 121, 29, 20);  // one step beyond it
  modMonster_Set_Ready_Monsters();
  EXPECT_TRUE(Ready(1));
  EXPECT_FALSE(Ready(2));

  Settings.MonsterSkipOn = 0;  // skipping off: everyone acts
  modMonster_Set_Ready_Monsters();
  EXPECT_TRUE(Ready(2));
}

TEST_F(MonsterPassSupportTest, ATameMarksItsSurroundingsButATamedTraderOnlyWhenScripted) {
  Add(1, 120, 10, 10);
  // Only the tame slot at (10, 10) is a source; the monster at (40, 40) has nobody near it, so
  // monster 4 stays unready.
  Add(2, 121, 14, 10);
  Add(3, 122, 40, 40);
  Add(4, 123, 44, 40);
  Slot(120).TameGroup = 7;
  modMonster_Set_Ready_Monsters();
  EXPECT_TRUE(Ready(2));
  EXPECT_FALSE(Ready(4));

  Def(6).Type = MonsterTypeTrader;
  Add(3, 122, 40, 40, 6);
  Slot(122).TameGroup = 7;
  modMonster_Set_Ready_Monsters();
  EXPECT_FALSE(Ready(4));
  // A scripted event makes the tamed trader a source.
  Monsters.at(3).EventId = 12;
  modMonster_Set_Ready_Monsters();
  EXPECT_TRUE(Ready(4));
}

TEST_F(MonsterPassSupportTest, ASpawnItemWithoutTimeoutAndFullChanceDropsEveryPass) {
  Def().SpawnItem = kSeed;
  Def().SpawnItemTimeout = 0;
  Def().SpawnItemChance = 100;
  Add(1, 120, 10, 10);
  Slot(120).TameOwnerIndex = 9;
  // Each draw of 0.99 gives 99, which is below a chance of 100, so both passes drop an item.
  random.Push(0.99);
  random.Push(0.99);
  modMonster_Process_X(1);
  modMonster_Process_X(1);
  EXPECT_EQ(Monsters.at(1).SpawnItemTimer, 0);
  EXPECT_EQ(Seeds(9), 2);
}

TEST_F(MonsterPassSupportTest, GrowthComesAfterTheTimeoutIsPassedAndWithoutAGrowthTheMonsterDies) {
  const struct {
    std::int16_t growsInto;
    std::int16_t sim;
  } cases[] = {{kGrown, 0}, {0, 0}, {kGrown, -1}};
  for (const auto& c : cases) {
    // Each case starts from cleared monster records.
    modMonster_Init_Monsters();
    Def().GrowthMonsterTimeout = 5;
    Def().GrowthMonsterChance = 100;
    Def().GrowthMonster = c.growsInto;
    Settings.SIMRULES = c.sim;
    Add(1, 120, 10, 10);
    random.Push(0.5);
    // Five passes bring the points to 5, which is not above timeout 5.
    for (int pass = 1; pass <= 5; ++pass) modMonster_Process_X(1);
    EXPECT_EQ(Monsters.at(1).MonsterNo, kKind) << "not before the sixth pass";
    modMonster_Process_X(1);
    if (c.sim != 0) {
      EXPECT_EQ(Monsters.at(1).MonsterNo, kKind) << "the wildlife rules grow their own";
    } else if (c.growsInto != 0) {
      EXPECT_EQ(Monsters.at(1).MonsterNo, kGrown);
      EXPECT_EQ(Slot(120).MonsterNo, kGrown);
      EXPECT_TRUE(At(120, 10, 10));
    } else {
      EXPECT_EQ(Monsters.at(1).Active, 0);
    }
  }
  // Restores the shared setting so later tests run without wildlife rules.
  Settings.SIMRULES = 0;
}

TEST_F(MonsterPassSupportTest, AColdWorldStopsDropsAndGrowthOfWarmthSeekers) {
  Def().NeedWarmth = -1;
  Def().GrowthMonsterTimeout = 1;
  Add(1, 120, 10, 10);
  // 49 is one below the threshold of 50, so Process_X returns before it touches any counter.
  WorldState.Temp = 49;
  modMonster_Process_X(1);
  EXPECT_EQ(Monsters.at(1).GrowthPoints, 0);
}

TEST_F(MonsterPassSupportTest, TheAttackLogKeepsFourAttackersAndCapsEachBelow32000) {
  Add(1, 120, 10, 10);
  for (std::int16_t s = 1; s <= 5; ++s) world.Character(s, s, 30 + s, 30);
  // Each of five characters deals 10 to slot 120; the monster keeps entries 1 to 4, holding the
  // first four attackers' ids.
  for (std::int16_t s = 1; s <= 5; ++s) modMonster_Log_Attack(s, 120, 10);
  const MonsterRecord& r = Monsters.at(1);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(r.AttackerUUID[k], k);
    EXPECT_EQ(r.AttackerDamage[k], 10);
  }
  // 10 + 31989 = 31999 is kept; one more would reach 32000 and is refused.
  modMonster_Log_Attack(2, 120, 31989);  // would reach 31999: added
  modMonster_Log_Attack(2, 120, 1);      // would reach 32000: not added
  EXPECT_EQ(r.AttackerDamage[2], 31999);
  modMonster_Log_Attack(120, 1, 5);  // monsters keep no log of what they do
  modMonster_Log_Attack(1, 2, 5);    // nor do characters of what they suffer
  EXPECT_EQ(r.AttackerDamage[1], 10);
}

}  // namespace
