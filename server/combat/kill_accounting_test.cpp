/*
 * Tests the recent-killer list, the MobEffect growth and essence steal on a fixture with the hero
 * and a victim in slot 2 whose directory entry is in use.
 */
#include "combat/kill_accounting.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/combat_test_fixture.h"
#include "combat/essence_steal.h"
#include "players/store/player_directory.h"

using view_test::Said;
using view_test::Told;

namespace {

// Serves both as the victim's slot and as the UUID its directory entry is looked up by.
constexpr std::int16_t kVictim = 2;

class KillAccountingTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    PlayerRecord& v = world.Character(2, kVictim, 51, 50, 0, "Victim");
    v.InWorld = -1;
    PlayerDirectory.at(kVictim).InUse = -1;
  }
  static DirectoryEntry& Memory() { return PlayerDirectory.at(kVictim); }
  // A character in slot with that UUID, killing the victim.
  void Kill_By(std::int16_t slot, std::int32_t uuid) {
    // Each killer gets its own character record with the given UUID before the kill is entered.
    world.Character(static_cast<std::int16_t>(slot % 90 + 3), slot, 60, 60).UUID = uuid;
    modPlayer_KilledBy(slot, kVictim);
  }
};

TEST_F(KillAccountingTest, MobEffectGrowsByHalvesAndHoldsAtAThousand) {
  // Starting from MOBEFFECT 10, each call adds half, rounded half to even, until 850 passes to
  // 1275, which the next call cuts to 1000.
  const std::vector<std::int16_t> expected = {10, 15, 22, 33, 50, 75, 112, 168, 252, 378, 567, 850, 1275, 1000, 1000};
  std::vector<std::int16_t> got;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    modPlayer_Mob_Effect(kHero);
    got.push_back(Hero().MobEffect);
  }
  EXPECT_EQ(got, expected);

  Settings.MOBEFFECT = 0;
  Hero().MobEffect = 0;
  modPlayer_Mob_Effect(kHero);
  modPlayer_Mob_Effect(kHero);
  EXPECT_EQ(Hero().MobEffect, 0) << "a MOBEFFECT of 0 keeps the penalty at 0";
  Settings.MOBEFFECT = 10;
  Hero().MobEffect = -7;
  modPlayer_Mob_Effect(kHero);
  EXPECT_EQ(Hero().MobEffect, 10) << "a penalty below 0 jumps to MOBEFFECT";
}

TEST_F(KillAccountingTest, AKillerIsRememberedOnceAndRenewed) {
  modPlayer_KilledBy(kHero, kVictim);
  // Lowering the count to 3 shows that the second kill renews it to 40 rather than adding an
  // element; the hero's UUID equals kHero here.
  Memory().KilledByData(1) = 3;
  modPlayer_KilledBy(kHero, kVictim);
  EXPECT_EQ(Memory().KilledBy(1), kHero);
  EXPECT_EQ(Memory().KilledByData(1), 40) << "renewed";
  EXPECT_EQ(Memory().KilledBy(2), 0) << "never a second element";
  EXPECT_EQ(modPlayer_KilledBy_Check(kVictim, kHero), -1);
  EXPECT_EQ(modPlayer_KilledBy_Check(kVictim, 99), 0);
  EXPECT_EQ(modPlayer_KilledBy_Check(kVictim, 0), 0) << "a free element names nobody";
}

TEST_F(KillAccountingTest, TheTwentyFirstKillerIsNotRecordedUntilAnElementAgesOut) {
  // UUIDs 1000 to 1019 fill all 20 elements, so the killer with UUID 2000 finds no room.
  for (std::int16_t k = 0; k < 20; ++k) Kill_By(static_cast<std::int16_t>(10 + k), 1000 + k);
  Kill_By(40, 2000);
  EXPECT_EQ(modPlayer_KilledBy_Check(kVictim, 2000), 0) << "a full list records nothing";
  EXPECT_EQ(Memory().KilledBy(20), 1019);

  // The upkeep frees an element whose count runs out.
  Memory().KilledBy(5) = 0;
  Memory().KilledBy(9) = 0;
  EXPECT_EQ(modPlayer_KilledBy_Check(kVictim, 1004), 0) << "aged out";
  // With elements 5 and 9 free, the next kill takes the lower one and leaves 9 free.
  Kill_By(40, 2000);
  EXPECT_EQ(Memory().KilledBy(5), 2000) << "the lowest free element";
  EXPECT_EQ(Memory().KilledByData(5), 40);
  EXPECT_EQ(Memory().KilledBy(9), 0);
}

TEST_F(KillAccountingTest, MonstersNeitherKillNorAreRemembered) {
  // A monster slot has no connection, so neither the monster killing nor the hero killing the
  // monster is entered, and nothing is logged.
  world.Monster(30, 1, 55, 55);
  modPlayer_KilledBy(30, kVictim);
  modPlayer_KilledBy(kHero, 30);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(Memory().KilledBy(k), 0);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(KillAccountingTest, EssenceStealMovesBetweenOnceAndTwiceTheAmount) {
  PlayerRecord& v = PlayerAt(kVictim);
  v.Life = v.Stamina = v.Mana = 40;
  v.MaxLife = v.MaxStamina = v.MaxMana = 40;
  Hero().Life = Hero().Stamina = Hero().Mana = 10;
  Hero().MaxLife = Hero().MaxStamina = Hero().MaxMana = 100;
  // A draw of 0.99 moves 5 plus 0.99 of 5 from each of the victim's life, stamina and mana to the
  // hero's.
  ScriptedRandom random{0.99};
  modPlayer_EssenceSteal(kHero, kVictim, 5);
  EXPECT_EQ(v.Life, 30);  // nearest(5 + 4.95)
  EXPECT_EQ(v.Stamina, 30);
  EXPECT_EQ(v.Mana, 30);
  EXPECT_EQ(Hero().Life, 20);
  EXPECT_EQ(Hero().Stamina, 20);
  EXPECT_EQ(Hero().Mana, 20);
  EXPECT_EQ(Texts(1), std::vector<Said>{Told("You steal some essence from Victim", 8)});
  EXPECT_EQ(Texts(2), std::vector<Said>{Told("Hero stole some essence from you!", 3)});
}

TEST_F(KillAccountingTest, EssenceStealNeverMovesANegativeAmount) {
  PlayerRecord& v = PlayerAt(kVictim);
  // Each case resets the messages and pools, then steals with a draw of 0, so exactly the amount
  // is asked for.
  struct {
    const char* what;
    std::int16_t targetHas, amount;
    std::int16_t targetKeeps, thiefHas;
    bool told;
  } cases[] = {
      {"a target with 1 keeps it", 1, 5, 1, 10, true},
      {"a target already at 0 gives nothing and takes nothing", 0, 5, 0, 10, true},
      {"a little is left at 1", 4, 5, 1, 13, true},
      {"an amount of 0 does nothing", 40, 0, 40, 10, false},
      {"a negative ESSENCESTEAL counts as 0", 40, -5, 40, 10, false},
  };
  for (const auto& c : cases) {
    world.Clear();
    v.Stamina = v.Mana = c.targetHas;
    v.Life = c.targetHas > 0 ? c.targetHas : 1;  // a dead target is never struck
    Hero().Life = Hero().Stamina = Hero().Mana = 10;
    Hero().MaxLife = Hero().MaxStamina = Hero().MaxMana = 100;
    ScriptedRandom random{0.0};
    modPlayer_EssenceSteal(kHero, kVictim, c.amount);
    EXPECT_EQ(v.Stamina, c.targetKeeps) << c.what;
    EXPECT_EQ(v.Mana, c.targetKeeps) << c.what;
    EXPECT_EQ(Hero().Stamina, c.thiefHas) << c.what;
    EXPECT_EQ(Hero().Mana, c.thiefHas) << c.what;
    EXPECT_EQ(Texts(1).size(), c.told ? 1u : 0u) << c.what;
  }

  world.Clear();
  v.Life = v.Stamina = v.Mana = 40;
  // Only life is checked here: the hero is already at its maximum, so it gains nothing, yet the
  // victim still loses the 5.
  Hero().Life = Hero().MaxLife = 100;
  ScriptedRandom random{0.0};
  modPlayer_EssenceSteal(kHero, kVictim, 5);
  EXPECT_EQ(v.Life, 35) << "the target loses what the thief's maximum cuts off";
  EXPECT_EQ(Hero().Life, 100);
}

}  // namespace
