// Ammunition, armed bonuses and the equalized zone: the combat rules that keep
// a character's equipment in step.
#include <gtest/gtest.h>

#include <vector>

#include "combat/ammunition.h"
#include "combat/armed_bonus.h"
#include "combat/combat_test_fixture.h"
#include "combat/equalize.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"

namespace {

// kSkill is the skill number the Boosting items raise; 7 and 8 below are two further skills.
constexpr std::int16_t kBow = 10, kArrows = 11, kSword = 12, kBlade = 13, kAmulet = 14, kMail = 15;
constexpr std::int16_t kSkill = 5;

// The fixture adds a bow using five pieces of ammunition a shot, arrows of burden 2 each, a sword
// using one piece, an equalizer blade, an amulet and a suit of mail.
class EquipmentUpkeepTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kBow, "Bow").AmmoUse = 5;
    Def(kArrows, "Arrows", ItemClassAmmo).Burden = 2;
    Def(kSword, "Sword").AmmoUse = 1;
    Def(kBlade, "Zone Blade").Equalizer = -1;
    Def(kAmulet, "Amulet", ItemClassJewelryNeck);
    Def(kMail, "Mail", ItemClassArmor);
  }
  // Data1 carries the skill number and Data2 the bonus that modPlayer_Calc_Armed_Bonus counts.
  static ItemRecord Boosting(std::int16_t id, std::int16_t skill, std::int16_t size) {
    ItemRecord r = Item(id);
    r.Data1 = skill;
    r.Data2 = size;
    return r;
  }
  // The messages about the character's own places, without the map's items.
  std::vector<clsPktItemLocation> Carried() const {
    std::vector<clsPktItemLocation> out;
    for (const auto& m : Locations()) {
      // Filters out the messages of spots below 2.
      if (m.spot() >= 2) out.push_back(m);
    }
    return out;
  }
};

// Burden drops by 2 per piece taken. The bow wants five but only three are left, so 3 go and 100 -
// 6 = 94. In the last case 1 - 2 is held at 0.
TEST_F(EquipmentUpkeepTest, AShotTakesItsPiecesAndTheirWeight) {
  struct {
    const char* what;
    std::int16_t weapon;
    std::int32_t arrows, burden;
    std::int32_t arrowsAfter, burdenAfter;
    int spot;
  } cases[] = {
      {"one piece a shot", kSword, 10, 100, 9, 98, 29},
      {"a bow takes five, the last three go", kBow, 3, 100, 0, 94, 30},
      {"thrown without a weapon: one piece", 0, 4, 100, 3, 98, 29},
      {"the burden never falls below 0", kSword, 5, 1, 4, 0, 29},
  };
  for (const auto& c : cases) {
    // Cleared per case, so Locations and Ids hold only this shot's messages.
    world.Clear();
    Hero().Weapon = c.weapon != 0 ? Item(c.weapon) : ItemRecord{};
    Hero().Ammo = Item(kArrows, c.arrows);
    Hero().Burden = c.burden;
    modPlayer_Reduce_Ammo(kHero);
    EXPECT_EQ(Hero().Ammo.Quantity, c.arrowsAfter) << c.what;
    EXPECT_EQ(Hero().Burden, c.burdenAfter) << c.what;
    ASSERT_EQ(Locations().size(), 1u) << c.what;
    EXPECT_EQ(Locations()[0].spot(), c.spot) << c.what;
    // Even when the slot empties (spot 30), the message still carries the arrows, and the slot is
    // cleared only afterwards.
    EXPECT_EQ(Locations()[0].ItemID(), kArrows) << c.what << ": sent while it still holds the arrows";
    EXPECT_EQ(Ids(), (std::vector<std::uint8_t>{19, 43})) << c.what;
    EXPECT_EQ(Hero().Ammo.ItemID, c.spot == 30 ? 0 : kArrows) << c.what;
  }
  world.Clear();
  Hero().Ammo = ItemRecord{};
  modPlayer_Reduce_Ammo(kHero);
  // With no ammunition readied, the call returns without sending anything.
  EXPECT_TRUE(world.sent.empty()) << "nothing readied";
}

TEST_F(EquipmentUpkeepTest, BonusesAddUpToTheCapAndOnlyChangesAreSent) {
  // Chest and amulet give 60 + 60 = 120, capped at 100. Clothes give -4 to skill 7. The ammo's and
  // the Spare1 item's 30 for skill 8 count for nothing, so only skills 5 and 7 change and are
  // sent.
  Hero().ChestArmor = Boosting(kMail, kSkill, 60);
  Hero().Jewelry3 = Boosting(kAmulet, kSkill, 60);
  Hero().Clothes = Boosting(kMail, 7, -4);
  Hero().Ammo = Boosting(kArrows, 8, 30);  // ammunition gives nothing
  Hero().Spare1 = Boosting(kMail, 8, 30);
  modPlayer_Calc_Armed_Bonus(kHero);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 100);
  EXPECT_EQ(Hero().Skill.at(7).ArmedBonus, -4);
  EXPECT_EQ(Hero().Skill.at(8).ArmedBonus, 0);
  EXPECT_EQ(Skills_Sent(), (std::vector<int>{kSkill, 7}));

  world.Clear();
  modPlayer_Calc_Armed_Bonus(kHero);
  // Unchanged equipment gives unchanged bonuses, and nothing is sent.
  EXPECT_TRUE(world.sent.empty()) << "a second call sends nothing";

  // With perks on, the 120 fits under the raised cap. A third 60 makes 180, which is capped at
  // 150.
  Hero().Perks = -1;
  modPlayer_Calc_Armed_Bonus(kHero);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 120);
  Hero().Jewelry1 = Boosting(kAmulet, kSkill, 60);
  modPlayer_Calc_Armed_Bonus(kHero);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 150) << "perks raise the cap by 50";

  // Worn down to 2000 uses, Jewelry1 drops out and the bonus falls back to 120.
  Hero().Jewelry1.UsesLeft = 2000;
  modPlayer_Calc_Armed_Bonus(kHero);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 120) << "jewelry at JEWELRYDECAY gives nothing";
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(EquipmentUpkeepTest, ASkillNumberOutOfRangeIsSkippedAndThePassGoesOn) {
  // The weapon's skill 51 is passed over without a log line. The head's 60 and the clothes' -1 are
  // logged and skipped, while the legs' 20 and the amulet's 5 still make 25.
  Hero().Weapon = Boosting(kSword, 51, 20);    // a weapon's is ignored quietly
  Hero().HeadArmor = Boosting(kMail, 60, 20);  // logged, stage 2
  Hero().Clothes = Boosting(kMail, -1, 20);    // logged, stage 6
  Hero().LegArmor = Boosting(kMail, kSkill, 20);
  Hero().Jewelry2 = Boosting(kAmulet, kSkill, 5);
  modPlayer_Calc_Armed_Bonus(kHero);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 25);
  EXPECT_EQ(Skills_Sent(), std::vector<int>{kSkill});
  EXPECT_EQ(world.LogLines(),
            (std::vector<std::string>{"Error_modPlayer_Calc_Armed_Bonus : Subscript out of range : stage = 2",
                                      "Error_modPlayer_Calc_Armed_Bonus : Subscript out of range : stage = 6"}));
}

TEST_F(EquipmentUpkeepTest, EqualizingPacksAwayAWeaponThatIsNoEqualizer) {
  Hero().Stealth = 1;
  // The sword's 10 on kSkill is already counted in ArmedBonus, so after equalizing it must fall to
  // 0.
  Hero().Weapon = Boosting(kSword, kSkill, 10);
  Hero().Skill.at(kSkill).ArmedBonus = 10;
  // Slot 1 is taken, so the sword goes to slot 2.
  Hero().Inventory.at(1) = Item(kArrows, 5);
  modPlayer_Equalize(kHero);
  EXPECT_EQ(Hero().Stealth, 0);
  EXPECT_EQ(Hero().Weapon.ItemID, 0);
  EXPECT_EQ(Hero().Inventory.at(2).ItemID, kSword);
  const auto spots = Locations();
  ASSERT_EQ(spots.size(), 2u);
  // First comes the emptied weapon place (13) with the sword, then the pack place (2) at index 2.
  EXPECT_EQ(spots[0].spot(), 13);
  EXPECT_EQ(spots[0].ItemID(), kSword);
  EXPECT_EQ(spots[1].spot(), 2);
  EXPECT_EQ(spots[1].Index(), 2);
  EXPECT_EQ(Hero().Skill.at(kSkill).ArmedBonus, 0) << "the bonuses are counted again";
}

TEST_F(EquipmentUpkeepTest, WhoKeepsHisWeapon) {
  // An administrator returns before anything happens: his stealth stays and not even the world
  // update is sent.
  Hero().Admin = -1;
  Hero().Stealth = 1;
  Hero().Weapon = Item(kSword);
  modPlayer_Equalize(kHero);
  EXPECT_EQ(Hero().Weapon.ItemID, kSword) << "an administrator";
  EXPECT_EQ(Hero().Stealth, 1);
  EXPECT_TRUE(world.sent.empty());

  Hero().Admin = 0;
  // An equalizer weapon stays wielded, but stealth is still cleared, and no item place message is
  // sent.
  Hero().Weapon = Item(kBlade);
  modPlayer_Equalize(kHero);
  EXPECT_EQ(Hero().Weapon.ItemID, kBlade) << "an equalizer weapon";
  EXPECT_EQ(Hero().Stealth, 0);
  EXPECT_TRUE(Locations().empty());
}

TEST_F(EquipmentUpkeepTest, AWeaponWithNowhereToGoStaysWielded) {
  // A full pack plus items on every cell from 40 to 60 leave the weapon no place at all.
  for (ItemRecord& slot : Hero().Inventory) slot = Item(kArrows);
  for (int x = 40; x <= 60; ++x) {
    for (int y = 40; y <= 60; ++y) MapItems.at(x, y, 0) = 1;
  }
  Hero().Weapon = Item(kSword);
  modPlayer_Equalize(kHero);
  EXPECT_EQ(Hero().Weapon.ItemID, kSword);
  EXPECT_TRUE(Carried().empty());
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"modPlayer_Equalize: no room for the weapon of Hero, it stays wielded: Sword"});

  // (60, 60) is the last cell the ten-ring search reaches, at dx = dy = 10.
  MapItems.at(60, 60, 0) = 0;  // one free cell ten steps away
  world.Clear();
  modPlayer_Equalize(kHero);
  EXPECT_EQ(Hero().Weapon.ItemID, 0);
  // The weapon lands on the ground, so there is no pack index and only the emptied-weapon message
  // is among the carried ones.
  EXPECT_EQ(Items.at(MapItems.at(60, 60, 0)).ItemID, kSword) << "on the ground beside him";
  ASSERT_EQ(Carried().size(), 1u);
  EXPECT_EQ(Carried()[0].spot(), 13);
}

}  // namespace
