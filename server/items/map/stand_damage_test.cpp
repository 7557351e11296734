/*
 * Checks stand damage from a camp fire dealing 10 of damage type 4. Body armour cuts it down to 6,
 * 0 or a floor of 1; a PKDamage item hurts only player killers; monsters are hurt without a text
 * unless their kind is immune; and a StandDamage of 0, an empty cell or an off-map position hurt
 * nobody.
 */
#include "items/map/stand_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

// Definition numbers that these tests create.
constexpr std::int16_t kFire = 5;
constexpr std::int16_t kJerkin = 6;

class StandDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A trader or mule kind another test read is spared every hurt: none here.
    TraderDefNo = MuleDefNo = 0;
    ItemDef& fire = world.Definition(kFire);
    // The leading space checks that the sent text uses the trimmed name.
    fire.Name.Assign(" Camp Fire");
    fire.StandDamage = 10;
    // The expected texts rely on type 4 being named FIRE.
    fire.WeaponDamageType = 4;
    world.Definition(kJerkin);
  }
  PlayerRecord& Standing(std::int16_t slot, int x) {
    // The slot number also serves as the connection whose texts are read.
    PlayerRecord& p = world.Character(slot, slot, x, 10);
    p.Life = p.MaxLife = 50;
    world.Item(kFire, x, 10);
    return p;
  }
  // The texts a connection was sent, as one string.
  std::string TextsTo(std::int16_t connection) const {
    std::string all;
    for (const auto& bytes : world.SentTo(connection)) all.append(bytes.begin(), bytes.end());
    return all;
  }
  SmallWorld world;
};

TEST_F(StandDamageTest, TheBodyArmourAgainstTheTypeTakesItsShare) {
  struct Case {
    std::int16_t armour;
    std::int16_t damage;
    const char* text;
  } cases[] = {
      {4, 6, "Camp Fire FIRE you for 6 LIFE!"},
      {10, 0, "Camp Fire FIRE you for 0 LIFE!"},
      {12, 1, "Camp Fire FIRE you for 1 LIFE!"},
  };
  std::int16_t slot = 1;
  for (const Case& c : cases) {
    // Each case stands on its own cell (x 6, 7 and 8), so no fire is shared between cases.
    PlayerRecord& p = Standing(slot, 5 + slot);
    // The jerkin's fire armour is changed per case, and the chest slot wears it.
    ItemDefs.at(kJerkin).FireAL = c.armour;
    p.ChestArmor.ItemID = kJerkin;
    ScriptedRandom armourHolds{0.0, 0.99999};  // no gap, and the whole level
    EXPECT_EQ(modItem_Stand_Damage(slot, -1), c.damage) << c.armour;
    // Life drops from 50 by exactly the returned damage, so 0 leaves it at 50.
    EXPECT_EQ(p.Life, 50 - c.damage) << c.armour;
    EXPECT_NE(TextsTo(slot).find(c.text), std::string::npos) << c.armour;
    ++slot;
  }
}

TEST_F(StandDamageTest, PlayerKillerItemsHurtOnlyPlayerKillers) {
  ItemDefs.at(kFire).PKDamage = -1;
  PlayerRecord& peaceful = Standing(1, 5);
  EXPECT_EQ(modItem_Stand_Damage(1, -1), 0);
  EXPECT_EQ(peaceful.Life, 50);
  // Nothing is sent, because the PK check returns before the text.
  EXPECT_TRUE(world.SentTo(1).empty());

  PlayerRecord& killer = Standing(2, 6);
  killer.PK = -1;
  // A player killer takes the full 10, since no armour is worn.
  EXPECT_EQ(modItem_Stand_Damage(2, -1), 10);
  EXPECT_EQ(killer.Life, 40);
}

TEST_F(StandDamageTest, MonstersTakeItWithoutATextUnlessImmune) {
  world.MonsterKind(1).ItemDamageImmune = -1;
  PlayerRecord& golem = world.Monster(1, 1, 5, 10);
  golem.Life = 50;
  world.Item(kFire, 5, 10);
  PlayerRecord& rat = world.Monster(2, 2, 6, 10);
  rat.Life = 50;
  world.Item(kFire, 6, 10);
  EXPECT_EQ(modItem_Stand_Damage(1, -1), 0);
  EXPECT_EQ(golem.Life, 50);
  EXPECT_EQ(modItem_Stand_Damage(2, -1), 10);
  EXPECT_EQ(rat.Life, 40);
  // Monsters have no connection, so neither stand damage sends anything.
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(StandDamageTest, NothingHurtsWithoutStandDamageOrAnItem) {
  PlayerRecord& p = Standing(1, 5);
  ItemDefs.at(kFire).StandDamage = 0;
  EXPECT_EQ(modItem_Stand_Damage(1, -1), 0);
  // The fire stays at 5 and the character moves away from it.
  p.Xpos = 7;  // an empty cell
  EXPECT_EQ(modItem_Stand_Damage(1, -1), 0);
  // x 0 fails Map_Check, so no cell is read.
  p.Xpos = 0;  // off the play area
  EXPECT_EQ(modItem_Stand_Damage(1, -1), 0);
  EXPECT_EQ(p.Life, 50);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
