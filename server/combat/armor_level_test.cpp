/*
 * Tests the armour levels, the shield and parry level, and shield breaking on the CombatTest
 * fixture. Draws are scripted through ScriptedRandom, so each case lists the draws it expects and,
 * where it matters, how many were used. SetUp defines a plain mail of level 20 for the roll, a
 * helm with type and magic levels, a buckler shield, a parrying staff and a ring that must not
 * count as a shield.
 */
#include "combat/armor_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/combat_test_fixture.h"
#include "combat/shields.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kHelm = 10, kBuckler = 11, kStaff = 12, kRing = 13, kMail = 14;
constexpr std::int16_t kCut = 1, kThrust = 3, kFire = 4, kCutThrust = 7, kMagic = 8;
// The staff's combat skill, which the shield tests also use as the skill named by the buckler's
// bonus.
constexpr std::int16_t kStaffSkill = 4;

class ArmorLevelTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    ItemDef& mail = Def(kMail, "Mail", ItemClassArmor);
    mail.ArmorLevel = 20;
    ItemDef& helm = Def(kHelm, "Helm", ItemClassArmor);
    helm.ArmorLevel = 4;
    helm.CutAL = 6;
    helm.ThrustAL = 2;
    helm.FireAL = 9;
    helm.MagicArmorLevel = 7;
    // The trailing blank in this name is not in the break messages below.
    ItemDef& buckler = Def(kBuckler, "Small Buckler ", ItemClassShield);
    buckler.ArmorLevel = 8;
    buckler.Burden = 12;
    ItemDef& staff = Def(kStaff, "Staff");
    staff.WeaponAL = 1;
    staff.CombatSkill = kStaffSkill;
    staff.CutAL = 3;
    Def(kRing, "Ring", ItemClassJewelryFinger).ArmorLevel = 50;
  }
};

TEST_F(ArmorLevelTest, TheRollHoldsThreeQuartersToAllOrLeavesAGap) {
  struct {
    std::int16_t level;
    std::vector<double> draws;
    std::int16_t result;
    std::size_t used;
  } cases[] = {
      {20, {0.96}, 0, 1},        // a gap, one hit in twenty
      {20, {0.95, 0.0}, 15, 2},  // three quarters
      {20, {0.0, 0.99999}, 20, 2},
      {20, {0.5, 0.5}, 18, 2},  // 17.5 to the even 18
      {3, {0.5, 0.5}, 3, 2},    // 2.625
      {0, {}, 0, 0},
      {-4, {}, -4, 0},  // nothing drawn below 1
  };
  // Paired by index with spots, so each location function is checked against its own worn spot.
  const std::vector<std::int16_t (*)(std::int16_t, std::int16_t)> locations = {
      modPlayer_Armor_Level, modPlayer_Head_Armor_Level, modPlayer_Leg_Armor_Level};
  const std::vector<ItemRecord PlayerRecord::*> spots = {&PlayerRecord::ChestArmor, &PlayerRecord::HeadArmor,
                                                         &PlayerRecord::LegArmor};
  for (std::size_t where = 0; where < locations.size(); ++where) {
    for (const auto& c : cases) {
      Hero().ChestArmor = Hero().HeadArmor = Hero().LegArmor = ItemRecord{};
      ItemRecord& piece = Hero().*spots[where];
      piece = Item(kMail);
      // The mail has level 20 and no cut level, so this makes the unrolled level exactly c.level;
      // for -4 the improvement is -24.
      piece.MagicWeaponDamage = static_cast<std::int16_t>(c.level - 20);
      ScriptedRandom random;
      for (double d : c.draws) random.Push(d);
      // For the draws 0.95 then 0.0, there is no gap and 0.75 × 20 = 15; for 3 with 0.5 and 0.5,
      // 0.375 + 2.25 = 2.625, which rounds to 3.
      EXPECT_EQ(locations[where](kHero, kCut), c.result) << "spot " << where << " level " << c.level;
      EXPECT_EQ(random.Used(), c.used) << "spot " << where << " level " << c.level;
    }
  }
}

TEST_F(ArmorLevelTest, TheDamageTypeAndTheSpellsOnArmour) {
  struct {
    const char* what;
    std::int16_t item, type, magicBonus, penalty, magicArmor;
    std::int16_t level;
  } cases[] = {
      {"nothing worn", 0, kCut, 0, 0, 0, 0},
      {"cut", kHelm, kCut, 0, 0, 0, 10},
      {"fire", kHelm, kFire, 0, 0, 0, 13},
      {"cut/thrust takes the lower", kHelm, kCutThrust, 0, 0, 0, 6},
      {"magic adds no type level", kHelm, kMagic, 0, 0, 0, 4},
      {"an improved piece", kHelm, kCut, 5, 0, 0, 15},
      {"ARMOR PENALTY without armour", 0, kCut, 0, 10, 0, -10},
      {"MAGIC ARMOR without armour", 0, kCut, 0, 0, 10, 10},
      {"both on a piece", kHelm, kThrust, 0, 3, 2, 5},
  };
  for (const auto& c : cases) {
    Hero().HeadArmor = c.item != 0 ? Item(c.item) : ItemRecord{};
    Hero().HeadArmor.MagicWeaponDamage = c.magicBonus;
    Hero().ArmorPenalty = static_cast<std::uint8_t>(c.penalty);
    Hero().MagicArmor = c.magicArmor;
    // No gap, and 0.25 × level × 0.99999 + 0.75 × level rounds back to the whole level, so each
    // expected level is unrolled arithmetic.
    ScriptedRandom random{0.0, 0.99999};
    // For example, the helm's 4 plus a thrust level of 2 is 6, less a penalty of 3 plus MAGIC
    // ARMOR 2 gives 5; cut/thrust takes the lower of the cut 6 and thrust 2.
    EXPECT_EQ(modPlayer_Head_Armor_Level(kHero, c.type), c.level) << c.what;
  }
}

TEST_F(ArmorLevelTest, MagicLevelFromTheWornPiecesAndTheSpells) {
  struct {
    const char* what;
    std::int16_t worn, penalty, magicArmor;
    std::int16_t level;
    std::size_t used;
  } cases[] = {
      {"nothing", 0, 0, 0, 0, 0},
      {"MAGIC ARMOR counts twice", 0, 0, 10, 20, 0},
      {"ARMOR PENALTY never below 0", 0, 10, 0, 0, 0},
      {"a helm of 7 and 2 x 4 improvement: 15 / 3", 4, 0, 0, 5, 2},
      {"both spells on it", 4, 1, 3, 9, 2},
  };
  for (const auto& c : cases) {
    Hero().HeadArmor = c.worn != 0 ? Item(kHelm) : ItemRecord{};
    Hero().HeadArmor.MagicWeaponDamage = c.worn;
    Hero().ArmorPenalty = static_cast<std::uint8_t>(c.penalty);
    Hero().MagicArmor = c.magicArmor;
    // MAGIC ARMOR 10 with nothing worn gives 2 × 10 = 20 with no draw, because only a positive
    // worn sum is rolled.
    ScriptedRandom random{0.0, 0.99999};
    EXPECT_EQ(modPlayer_Magic_Armor_Level(kHero), c.level) << c.what;
    EXPECT_EQ(random.Used(), c.used) << c.what;
  }
}

TEST_F(ArmorLevelTest, ShieldAndParry) {
  Hero().Skill.at(kStaffSkill).Trained = -1;
  struct {
    const char* what;
    std::int16_t shield, weapon, skill, type;
    std::int16_t level;
  } cases[] = {
      {"a buckler", kBuckler, 0, 0, kCut, 8},
      {"no shield in the shield spot gives nothing", kRing, 0, 0, kCut, 0},
      {"a parrying staff by its skill", 0, kStaff, 200, kFire, 10},
      {"the parry is held at 20", 0, kStaff, 1000, kFire, 20},
      {"the staff's own cut level too", kBuckler, kStaff, 200, kCut, 21},
      {"a weapon that does not parry adds its type level only", 0, kHelm, 200, kCut, 6},
  };
  for (const auto& c : cases) {
    Hero().Shield = c.shield != 0 ? Item(c.shield) : ItemRecord{};
    Hero().Weapon = c.weapon != 0 ? Item(c.weapon) : ItemRecord{};
    Hero().Skill.at(kStaffSkill).Raised = c.skill;
    Hero().ArmorPenalty = 5;  // spells on armour play no part here
    ScriptedRandom random;
    // Only a parrying staff draws for its skill, so the other cases must not be given that extra
    // draw.
    if (c.weapon == kStaff) random.Push(0.0);  // the parry's skill roll
    random.Push(0.0);                          // then the armour roll, holding whole
    random.Push(0.99999);
    // The 21 of the staff-with-buckler case matches the buckler's 8, the parry's 10 at skill 200
    // and the staff's cut level of 3 together.
    EXPECT_EQ(modPlayer_Shield_AL(kHero, c.type), c.level) << c.what;
  }
}

TEST_F(ArmorLevelTest, BreakingAShieldTellsBothAndEmptiesTheSpot) {
  // The being in slot 2, whose blow the break is credited to; its message names the hero's shield.
  PlayerRecord& foe = world.Character(2, 2, 51, 50, 0, "Brute");
  Hero().Shield = Item(kBuckler);
  Hero().Shield.Data1 = kStaffSkill;
  Hero().Shield.Data2 = 15;
  // Data1 and Data2 give the buckler a bonus of 15 on the staff skill, matching this ArmedBonus,
  // so removing it must bring that skill back to 0.
  Hero().Skill.at(kStaffSkill).ArmedBonus = 15;
  // 30 less the buckler's burden of 12 leaves the 18 checked below.
  Hero().Burden = 30;
  modPlayer_Break_Shield(kHero, 2, 40);
  EXPECT_EQ(Hero().Shield, ItemRecord{});
  EXPECT_EQ(Texts(1), std::vector<Said>{Told("Your Small Buckler has been broken!!!", 3)});
  EXPECT_EQ(Texts(2), std::vector<Said>{Told("You broke Hero's Small Buckler!!!", 18)});
  ASSERT_EQ(Locations().size(), 1u);
  EXPECT_EQ(Locations()[0].spot(), 15);
  EXPECT_EQ(Locations()[0].ItemID(), 0);
  EXPECT_EQ(Hero().Burden, 18) << "the shield's weight is gone";
  EXPECT_EQ(Hero().Skill.at(kStaffSkill).ArmedBonus, 0) << "and its bonus";
  // Only the one skill whose bonus changed is sent, as the armed bonus recount does.
  EXPECT_EQ(Skills_Sent(), std::vector<int>{kStaffSkill});
  EXPECT_EQ(Ids().back(), 43) << "the burden figures follow";
  (void)foe;
}

TEST_F(ArmorLevelTest, WithoutAShieldAParryingWeaponTakesTheBlow) {
  world.Character(2, 2, 51, 50, 0, "Brute");
  // A ring in the shield spot is no shield, so the blow goes to the parrying staff instead.
  Hero().Shield = Item(kRing);
  Hero().Weapon = Item(kStaff);
  Hero().Weapon.WeaponWear = 100;
  modPlayer_Break_Shield(kHero, 2, 40);
  // The wear rises by the blow's 40, and nothing at all is sent.
  EXPECT_EQ(Hero().Weapon.WeaponWear, 140);
  EXPECT_EQ(Hero().Shield.ItemID, kRing);
  EXPECT_TRUE(world.sent.empty());

  // The helm has no parry, so its wear stays 0 and the blow changes nothing.
  Hero().Weapon = Item(kHelm);  // no parry: nothing at all
  modPlayer_Break_Shield(kHero, 2, 40);
  EXPECT_EQ(Hero().Weapon.WeaponWear, 0);
}

TEST_F(ArmorLevelTest, AnUnknownItemIsLoggedAndCountsNothing) {
  // Item 300 has no definition, so its lookup fails before the roll and each location answers 0.
  Hero().ChestArmor = Item(300);
  Hero().LegArmor = Item(300);
  EXPECT_EQ(modPlayer_Armor_Level(kHero, kCut), 0);
  EXPECT_EQ(modPlayer_Leg_Armor_Level(kHero, kCut), 0);
  // The chest logs its fixed line alone, while the leg's line adds the error's description.
  EXPECT_EQ(world.LogLines(), (std::vector<std::string>{"Error_modPlayer_Armor_Level",
                                                        "Error_modPlayer_Leg_Armor_Level : Subscript out of range"}));
}

}  // namespace
