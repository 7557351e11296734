/*
 * Tests modItem_Arm_Check in a small world with one sword skill and two magic skills. Each item in
 * the enum gets its own definition. One table of cases checks both the answer and the exact texts
 * that character 1 receives.
 */
#include "items/carried/arm_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

// kSwordSkill is given purpose 1, while the fire and water skills are given the magic purpose 3.
constexpr std::int16_t kSwordSkill = 5;
constexpr std::int16_t kFireSkill = 7;
constexpr std::int16_t kWaterSkill = 8;  // magic, but never trained

// The enum numbers item definitions one after another, starting at 1.
enum : std::int16_t {
  kHelm15 = 1, kHelm16, kBreast, kGreaves, kGloves, kBoots, kArrow, kSword120, kSword121, kBow121,
  kMagicSword, kPlainMagicSword, kSlowMagicSword, kGreatAxe, kShield, kEqualizerSword, kWand20, kWand201,
  kRobe, kAmulet, kBracelet, kRing, kHeavyHelm
};

// The expected texts show this line being added after each negative-perk message.
const std::string kPerks =
    " Sorry, to do this action requires Perks to be enabled on your player. Please contact an Admin on how to get "
    "Perks.";

class ArmCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cap lies well above every skill value the cases train, and the largest of those is 90.
    Settings.SKILLCAP = 400;
    Skill(kSwordSkill, "Swords", 1);
    Skill(kFireSkill, "Fire Magic", 3);
    Skill(kWaterSkill, "Water Magic", 3);
    Armor(kHelm15, 1, 15);
    Armor(kHelm16, 1, 16);
    Armor(kBreast, 2, 5);
    Armor(kGreaves, 4, 5);
    Armor(kGloves, 3, 5);
    Armor(kBoots, 5, 5);
    Armor(kHeavyHelm, 1, 5);
    // The character has no sword skill, so this helmet draws the skill-requirement text from
    // modItem_SkillReq.
    world.Definition(kHeavyHelm).SkillReq = 50;
    world.Definition(kHeavyHelm).CombatSkill = kSwordSkill;
    Def(kArrow, ItemClassAmmo);
    Weapon(kSword120, 120);
    Weapon(kSword121, 121);
    // FastProjectile exempts this bow from the cap of 120.
    Weapon(kBow121, 121).FastProjectile = -1;
    // Rated by its magic: ((1 + 3 / 2) + (2 + 3)) / 2 per attack, ten a second: 38.
    for (std::int16_t id : {kMagicSword, kPlainMagicSword, kSlowMagicSword}) {
      ItemDef& d = Weapon(id, 500);
      d.DamageLow = 1;
      d.DamageHigh = 2;
      d.AttackSpeed = 1;
      d.CombatSkill = kSwordSkill;
    }
    // Without a combat skill, magic damage is refused silently.
    world.Definition(kPlainMagicSword).CombatSkill = 0;
    // With no attack speed the weapon cannot be rated, so it is refused silently.
    world.Definition(kSlowMagicSword).AttackSpeed = 0;
    Weapon(kGreatAxe, 50).TwoHandWeapon = -1;
    Def(kShield, ItemClassShield);
    Weapon(kEqualizerSword, 50).Equalizer = -1;
    Def(kWand20, ItemClassWand).MagicPower = 2.0f;
    // A power of exactly 2.0 is within the cap; the wand also needs 40 in the best trained magic
    // skill.
    world.Definition(kWand20).SkillReq = 40;
    Def(kWand201, ItemClassWand).MagicPower = 2.01f;
    Def(kRobe, ItemClassClotheChest);
    Def(kAmulet, ItemClassJewelryNeck);
    Def(kBracelet, ItemClassJewelryWrist);
    Def(kRing, ItemClassJewelryFinger);
    // The world is cleared after setup so texts from setting up are not counted.
    world.Character(1, 1, 10, 10);
    world.Clear();
  }
  // SkillDefs is global, so it is reset after each test.
  void TearDown() override { SkillDefs = SkillDefTable{}; }

  static void Skill(std::int16_t n, const std::string& name, std::int16_t purpose) {
    SkillDef& d = SkillDefs.at(n);
    d.Name = name;
    // Names are padded with blanks to 20 characters; the expected texts show them trimmed.
    d.Name.resize(20, ' ');
    d.Usable = -1;
    d.Purpose = purpose;
  }
  ItemDef& Def(std::int16_t id, std::int16_t itemClass) {
    ItemDef& d = world.Definition(id);
    d.Class = itemClass;
    d.Name.Assign("Thing");
    return d;
  }
  void Armor(std::int16_t id, std::int16_t armorSpot, std::int16_t level) {
    ItemDef& d = Def(id, ItemClassArmor);
    d.ArmorSpot = armorSpot;
    d.ArmorLevel = level;
  }
  ItemDef& Weapon(std::int16_t id, float rating) {
    ItemDef& d = Def(id, ItemClassWeapon);
    d.WeaponRating = rating;
    return d;
  }
  static void Trained(std::int16_t skill, std::int16_t value) {
    SkillEntry& e = PlayerAt(1).Skill.at(skill);
    // -1 marks the skill as trained, and Base is the value used in the tests.
    e.Trained = -1;
    e.Base = value;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : view_test::TextsTo(world, 1)) out.push_back(s.text);
    return out;
  }

  SmallWorld world;
};

// By default a case expects no texts and uses a quantity of 1, no magic and no setup.
struct Case {
  const char* what;
  std::int16_t item;
  std::uint8_t code;
  bool fits;
  std::vector<std::string> texts = {};
  std::int32_t quantity = 1;
  std::int16_t magic = 0;
  std::function<void(PlayerRecord&)> setup = nullptr;
};

// Perks lift the caps on armor level, weapon rating and wand power.
void Perks(PlayerRecord& p) { p.Perks = -1; }

TEST_F(ArmCheckTest, EachSpotTakesWhatFitsIt) {
  // "skill text and quantity text both" shows a Refused verdict still reaching the quantity rule.
  // "untrained magic does not count" gives the water skill a base of 90 but never trains it.
  const std::vector<Case> cases = {
      {"helmet of AL 15", kHelm15, 50, true},
      {"helmet of AL 16", kHelm16, 50, false, {"This armors AL is over 15." + kPerks}},
      {"helmet of AL 16 with perks", kHelm16, 50, true, {}, 1, 0, Perks},
      {"helmet on the chest", kHelm15, 51, false},
      {"breastplate", kBreast, 51, true},
      {"greaves", kGreaves, 53, true},
      {"gloves on the head", kGloves, 50, false},
      {"gloves on the chest", kGloves, 51, false},
      {"gloves on the legs", kGloves, 53, false},
      {"boots on the legs", kBoots, 53, false},
      {"boots on the head", kBoots, 50, false},
      {"two helmets", kHelm15, 50, false, {"Item quantity must be 1"}, 2},
      {"helmet beyond the wearer's skill", kHeavyHelm, 50, false,
       {"You need 50 Swords skill in order to arm that item"}},
      {"two arrows", kArrow, 52, true, {}, 2},
      {"a sword among the arrows", kSword120, 52, false},
      {"spare spot 54", kHelm15, 54, false},
      {"spare spot 58", kRobe, 58, false},
      {"code 64", kRing, 64, false},
      {"weapon of rating 120", kSword120, 55, true},
      {"weapon of rating 121", kSword121, 55, false, {"This weapons rating is over 120." + kPerks}},
      {"weapon of rating 121 with perks", kSword121, 55, true, {}, 1, 0, Perks},
      {"fast projectiles are not rated", kBow121, 55, true},
      {"magic weapon at 60 skill", kMagicSword, 55, true, {}, 1, 3, [](PlayerRecord&) { Trained(kSwordSkill, 60); }},
      {"magic weapon at 59 skill", kMagicSword, 55, false, {"You must have at least 60 in Swords skill to arm."}, 1,
       3, [](PlayerRecord&) { Trained(kSwordSkill, 59); }},
      {"magic weapon of no combat skill", kPlainMagicSword, 55, false, {}, 1, 3},
      {"magic weapon without an attack speed", kSlowMagicSword, 55, false, {}, 1, 3},
      {"skill text and quantity text both", kMagicSword, 55, false,
       {"You must have at least 60 in Swords skill to arm.", "Item quantity must be 1"}, 2, 3},
      {"two-hand weapon beside a shield", kGreatAxe, 55, false, {"This ia a 2-hand weapon. Please free both hands."},
       1, 0, [](PlayerRecord& p) { p.Shield.ItemID = kShield; }},
      {"shield beside a two-hand weapon", kShield, 56, false,
       {"You are holding a 2-hand weapon. Please free left hand."}, 1, 0,
       [](PlayerRecord& p) { p.Weapon.ItemID = kGreatAxe; }},
      {"shield", kShield, 56, true},
      {"equalized, plain weapon", kSword120, 55, false, {"Only equalizer weapons maybe armed."}, 1, 0,
       [](PlayerRecord& p) { p.Equalized = -1; }},
      {"equalized, equalizer", kEqualizerSword, 55, true, {}, 1, 0, [](PlayerRecord& p) { p.Equalized = -1; }},
      {"equalizer outside the zone", kEqualizerSword, 55, false, {"Can only arm equalizer weapons in equalizer zone."}},
      {"wand of 2.0 at 40 magic", kWand20, 55, true, {}, 1, 0, [](PlayerRecord&) { Trained(kFireSkill, 40); }},
      {"wand of 2.0 at 39 magic", kWand20, 55, false, {"This wand requires 40 magic skill to arm."}, 1, 0,
       [](PlayerRecord&) { Trained(kFireSkill, 39); }},
      {"untrained magic does not count", kWand20, 55, false, {"This wand requires 40 magic skill to arm."}, 1, 0,
       [](PlayerRecord&) { PlayerAt(1).Skill.at(kWaterSkill).Base = 90; }},
      {"wand of 2.01", kWand201, 55, false, {"This wands power is over 2.0." + kPerks}},
      {"wand of 2.01 with perks", kWand201, 55, true, {}, 1, 0, Perks},
      {"wand in the shield hand", kWand201, 56, false},
      {"wand on a finger", kWand201, 62, false},
      {"robe", kRobe, 57, true},
      {"amulet", kAmulet, 59, true},
      {"amulet on the wrist", kAmulet, 60, false},
      {"bracelet, either wrist", kBracelet, 61, true},
      {"ring", kRing, 63, true},
      {"two rings", kRing, 62, false, {"Item quantity must be 1"}, 2},
      {"ring on the neck", kRing, 59, false},
  };
  // Each case resets the character's perks, equalizer state, shield, weapon and skills before its
  // own setup, so the cases stay independent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRecord& p = world.Character(1, 1, 10, 10);
    p.Perks = 0;
    p.Equalized = 0;
    p.Shield = ItemRecord{};
    p.Weapon = ItemRecord{};
    for (SkillEntry& e : p.Skill) e = SkillEntry{};
    if (c.setup) c.setup(p);
    // Clearing after setup leaves only the texts sent by the check itself.
    world.Clear();
    ItemRecord item;
    item.ItemID = c.item;
    item.Quantity = c.quantity;
    item.MagicWeaponDamage = c.magic;
    EXPECT_EQ(modItem_Arm_Check(1, c.item, c.code, item), c.fits);
    EXPECT_EQ(Texts(), c.texts);
  }
}

// Item 30000 has no definition; the lookup fails, the check answers false and nothing is logged.
TEST_F(ArmCheckTest, UnknownItemNumberIsRefused) {
  ItemRecord item;
  item.ItemID = 30000;
  item.Quantity = 1;
  EXPECT_FALSE(modItem_Arm_Check(1, 30000, 55, item));
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
