/*
 * Drives the wear functions on the fixture's hero with scripted random draws and checks the texts
 * told, the records left behind, the carried weight and the location messages sent. The sword's
 * name has a trailing space, and the expected texts show it trimmed. Each ScriptedRandom serves
 * its draws in order, so the listed values decide, call by call, whether an item holds or breaks
 * and whether jewelry succeeds.
 */
#include "items/carried/equipment_wear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/combat_test_fixture.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kSword = 10, kMail = 11, kRags = 12, kBuckler = 13, kCharm = 14, kHilt = 15;
constexpr std::int16_t kSkill = 5;

class EquipmentWearTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    ItemDef& sword = Def(kSword, "Sword ");
    sword.WeaponDurability = 2000;
    sword.Burden = 30;
    ItemDef& mail = Def(kMail, "Mail", ItemClassArmor);
    mail.ArmorDurability = 2000;
    mail.Burden = 50;
    mail.BreakID = kRags;
    Def(kRags, "Rags", ItemClassArmor).Burden = 5;
    Def(kBuckler, "Buckler", ItemClassShield).ArmorDurability = 100;
    Def(kCharm, "Charm", ItemClassJewelryNeck).Refract = 1;
    Def(kHilt, "Hilt").Burden = 3;
    Hero().Weapon = Item(kSword);
    // The record's durability matches the definition, so the weapon's limit is 2000.
    Hero().Weapon.Durability = 2000;
  }
};

TEST_F(EquipmentWearTest, AWeaponWarnsAtNineTenthsAndThenMayBreakAtEachUse) {
  // Wear climbs by one per use to exactly 2000 and never passes it, so nothing can break yet.
  for (int use = 1; use <= 2000; ++use) modItem_Weapon_Use(kHero);
  EXPECT_EQ(Hero().Weapon.WeaponWear, 2000);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your Sword is coming close to breaking!", 4)}) << "once, at 1800";

  world.Clear();
  // Both draws are at most 0.9, so each use past the limit holds wear at 2000 and warns in colour
  // 3.
  ScriptedRandom random{0.9, 0.2};
  modItem_Weapon_Use(kHero);
  modItem_Weapon_Use(kHero);
  EXPECT_EQ(Hero().Weapon.WeaponWear, 2000) << "held at the limit";
  const Said close = Told("Your Sword is about to break!", 3);
  EXPECT_EQ(Texts(), (std::vector<Said>{close, close}));

  world.Clear();
  Hero().Burden = 40;
  // 0.91 is above the break chance, so this use breaks the sword.
  random.Push(0.91);
  modItem_Weapon_Use(kHero);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your Sword has broken!", 4)});
  EXPECT_EQ(Hero().Weapon, ItemRecord{});
  // 40 − 30, with no break item to add, leaves 10.
  EXPECT_EQ(Hero().Burden, 10);
  ASSERT_EQ(Locations().size(), 1u);
  // 13 is the weapon spot's emptied code.
  EXPECT_EQ(Locations()[0].spot(), 13);
  EXPECT_EQ(Locations()[0].ItemID(), 0) << "the client sees the empty spot";
}

TEST_F(EquipmentWearTest, WhatNeverWearsStillDrainsVitae) {
  struct {
    const char* what;
    std::int16_t definitionDurability, recordDurability;
    float penalty;
    std::vector<Said> told;
  } cases[] = {
      {"a record of durability 0", 2000, 0, 0.025f, {Told("Your weapon drains 2.5% of your vitae!", 3)}},
      {"a definition of durability 0", 0, 2000, 0.01f, {Told("Your weapon drains 1% of your vitae!", 3)}},
  };
  for (const auto& c : cases) {
    world.Clear();
    ItemDefs.at(kSword).WeaponDurability = c.definitionDurability;
    ItemDefs.at(kSword).VitaePenalty = c.penalty;
    Hero().Weapon.Durability = c.recordDurability;
    Hero().Weapon.WeaponWear = 0;
    Hero().Vitae = 1.0f;
    modItem_Weapon_Use(kHero);
    EXPECT_EQ(Hero().Weapon.WeaponWear, 0) << c.what;
    // Vitae drops by the penalty even though no wear is added.
    EXPECT_EQ(Hero().Vitae, 1.0f - c.penalty) << c.what;
    EXPECT_EQ(Texts(), c.told) << c.what;
  }
}

TEST_F(EquipmentWearTest, ArmourWearsByTheLevelItGaveAndWarnsFromNineteenHundred) {
  Hero().ChestArmor = Item(kMail);
  // The mail's limit is 2000 and the warning starts at 95%, which is 1900: 1899 stays silent, 1900
  // and 2000 warn, and 1940 after a negative amount still warns.
  struct {
    std::int16_t wearBefore, amount, wearAfter;
    bool warned;
  } cases[] = {
      {100, 0, 100, false},   {100, -30, 70, false}, {1890, 9, 1899, false},
      {1890, 10, 1900, true}, {1999, 1, 2000, true}, {1950, -10, 1940, true},
  };
  for (const auto& c : cases) {
    world.Clear();
    Hero().ChestArmor.ArmorWear = c.wearBefore;
    modItem_Armor_Use(kHero, c.amount);
    EXPECT_EQ(Hero().ChestArmor.ArmorWear, c.wearAfter) << c.wearBefore << " + " << c.amount;
    const std::vector<Said> told =
        c.warned ? std::vector<Said>{Told("Your Mail is coming close to breaking!", 7)} : std::vector<Said>{};
    EXPECT_EQ(Texts(), told) << c.wearBefore << " + " << c.amount;
  }
}

TEST_F(EquipmentWearTest, ABreakIntoItsBreakItemKeepsTheRecord) {
  ItemRecord mail = Item(kMail);
  mail.ArmorWear = 2000;
  mail.Data1 = kSkill;
  mail.Data2 = 8;
  mail.MagicWeaponDamage = 3;
  Hero().ChestArmor = mail;
  Hero().Skill.at(kSkill).ArmedBonus = 8;
  Hero().Burden = 70;
  // 0.95 exceeds 0.9, so a wear of 2000 + 5 = 2005 breaks the mail.
  ScriptedRandom random{0.95};
  modItem_Armor_Use(kHero, 5);

  // Only the item number changes and wear goes to 0; Data1, Data2 and MagicWeaponDamage carry over
  // to the rags.
  ItemRecord expected = mail;
  expected.ItemID = kRags;
  expected.ArmorWear = 0;
  EXPECT_EQ(Hero().ChestArmor, expected);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your Mail has broken!", 6)});
  // 70 − 50 for the mail + 5 for the rags = 25.
  EXPECT_EQ(Hero().Burden, 25) << "less the mail, with the rags";
  ASSERT_EQ(Locations().size(), 1u);
  // 6 is the chest's put code, telling the client that the rags now sit there.
  EXPECT_EQ(Locations()[0].spot(), 6);
  EXPECT_EQ(Locations()[0].ItemID(), kRags);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 8) << "the rags keep the record's bonus";
  const std::vector<std::uint8_t> ids = Ids();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 43), ids.end()) << "the burden figures";
}

TEST_F(EquipmentWearTest, EachSpotWithItsOwnTextsAndCodes) {
  // Half a point of vitae per use, told as 50%.
  ItemDefs.at(kBuckler).VitaePenalty = 0.5f;
  struct {
    const char* what;
    void (*use)(std::int16_t, std::int16_t);
    ItemRecord PlayerRecord::*spot;
    std::vector<Said> told;
    int emptied;
  } cases[] = {
      {"shield",
       modItem_Sheild_Use,
       &PlayerRecord::Shield,
       {Told("Your sheild drains 50% of your vitae!", 3), Told("Your Buckler is about to break!", 7),
        Told("Your sheild drains 50% of your vitae!", 3), Told("Your Buckler has broken!", 6)},
       15},
      {"head",
       modItem_Head_Armor_Use,
       &PlayerRecord::HeadArmor,
       {Told("Your armor drains 50% of your vitae!", 3), Told("Your Buckler is about to break!", 3),
        Told("Your armor drains 50% of your vitae!", 3), Told("Your Buckler has broken!", 6)},
       5},
      {"legs",
       modItem_Low_Armor_Use,
       &PlayerRecord::LegArmor,
       {Told("Your armor drains 50% of your vitae!", 3), Told("Your Buckler is about to break!", 3),
        Told("Your armor drains 50% of your vitae!", 3), Told("Your Buckler has broken!", 6)},
       10},
  };
  for (const auto& c : cases) {
    world.Clear();
    Hero().Vitae = 10.0f;
    // The buckler goes on the head and leg spots too, since armour use never checks the item
    // class.
    Hero().*c.spot = Item(kBuckler);
    (Hero().*c.spot).ArmorWear = 100;
    // Wear of 100 plus 1 passes the buckler's limit of 100 on both uses: 0.5 holds it at 100 with
    // a warning, then 0.95 breaks it to nothing because it has no break item.
    ScriptedRandom random{0.5, 0.95};
    c.use(kHero, 1);
    c.use(kHero, 1);
    EXPECT_EQ(Texts(), c.told) << c.what;
    EXPECT_EQ((Hero().*c.spot).ItemID, 0) << c.what;
    ASSERT_EQ(Locations().size(), 1u) << c.what;
    // Emptied codes are 15 for the shield, 5 for the head and 10 for the legs.
    EXPECT_EQ(Locations()[0].spot(), c.emptied) << c.what;
  }
}

TEST_F(EquipmentWearTest, JewelrySpendsAChargeOnEveryAttempt) {
  Hero().Jewelry1 = Item(kCharm);
  Hero().Jewelry1.UsesLeft = 2;
  // First attempt: charges go from 2 to 1 and 0.51 is above 0.5, so it succeeds. Second: charges
  // go from 1 to 0 and 0.5 is not above 0.5, so it fails.
  ScriptedRandom random{0.51, 0.5};
  EXPECT_TRUE(modItem_Refract(kHero)) << "above one half without a break chance";
  EXPECT_FALSE(modItem_Refract(kHero)) << "the last charge still rolls";
  EXPECT_EQ(Hero().Jewelry1.UsesLeft, 0);
  EXPECT_TRUE(Texts().empty());
  // With no charge left, each attempt tells the out-of-power text and takes no draw.
  EXPECT_FALSE(modItem_Refract(kHero));
  EXPECT_FALSE(modItem_Refract(kHero));
  EXPECT_EQ(Hero().Jewelry1.UsesLeft, 0);
  const Said out = Told("Your Charm is out of power!", 18);
  EXPECT_EQ(Texts(), (std::vector<Said>{out, out}));
  EXPECT_EQ(random.Used(), 2u) << "no roll without a charge";

  world.Clear();
  // Any nonzero Reflect counts; with a break chance of 30, a draw of 0.31 succeeds and 0.3 fails.
  ItemDefs.at(kCharm).Reflect = -1;
  ItemDefs.at(kCharm).MagicBreakChance = 30;
  Hero().Jewelry1.UsesLeft = 10;
  ScriptedRandom chance{0.31, 0.3};
  EXPECT_TRUE(modItem_Reflect(kHero));
  EXPECT_FALSE(modItem_Refract(kHero)) << "three in ten fail";
  EXPECT_EQ(Hero().Jewelry1.UsesLeft, 8) << "one charge for each kind of attempt";

  // Without the Reflect flag the call returns before it spends a charge.
  ItemDefs.at(kCharm).Reflect = 0;
  EXPECT_FALSE(modItem_Reflect(kHero));
  EXPECT_EQ(Hero().Jewelry1.UsesLeft, 8) << "jewelry without the flag spends nothing";
}

}  // namespace
