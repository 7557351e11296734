/*
 * Checks the wand functions in a small world where slot 1 is a character "Mage" holding kWand, a
 * wand of power 1.5, stability 100 and break chance 0.5. ScriptedRandom feeds the Rnd draws and
 * counts those taken, and Texts collects what connection 1 was told. The cases cover readiness and
 * power for characters and monsters, the wear warning and break rolls, both outcomes of a break,
 * and the vitae drain, the wear cap and a zero stability.
 */
#include "magic/wands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

// kCracked only serves as the kind a broken wand turns into; kSword is weapon class with a power
// of its own.
constexpr std::int16_t kWand = 20, kCracked = 21, kSword = 22;

class WandTest : public ViewTest {
 public:
  void SetUp() override {
    ItemDef& wand = world.Definition(kWand);
    wand.Class = ItemClassWand;
    wand.MagicPower = 1.5F;
    wand.MagicStability = 100;
    wand.MagicBreakChance = 0.5F;
    world.Definition(kCracked).Class = ItemClassWand;
    world.Definition(kSword).Class = ItemClassWeapon;
    world.Definition(kSword).MagicPower = 0.75F;
    world.Character(1, 1, 20, 20, 0, "Mage").Weapon.ItemID = kWand;
  }
  // Monster slots are removed after each case so the next starts with an empty table.
  void TearDown() override { Monsters.Redim(0, false); }
  ItemRecord& Wand() { return PlayerAt(1).Weapon; }
  std::vector<Said> Texts() const { return TextsTo(world, 1); }
};

TEST_F(WandTest, ReadinessAndPowerOfCharactersAndMonsters) {
  world.Character(2, 2, 22, 20, 0, "Empty");
  world.Character(3, 3, 24, 20, 0, "Fighter").Weapon.ItemID = kSword;
  PlayerRecord& rat = world.Monster(5, 3, 26, 20);
  world.MonsterKind(3).MagicPower = 2.5F;
  Monsters.Redim(1, false);
  Monsters.at(1).MonsterNo = 3;
  rat.MonsterIndex = 1;
  const struct {
    std::int16_t slot;
    bool ready;
    float power;
  } cases[] = {{1, true, 1.5F}, {2, false, 0}, {3, false, 0.75F}, {5, true, 2.5F}};
  // Power is read from any held item, wand or not: the sword in slot 3 gives 0.75 while not ready,
  // and the empty slot 2 gives 0. The skill test passes even at -500.
  for (const auto& c : cases) {
    EXPECT_EQ(modMagic_Wand_Ready(c.slot), c.ready) << c.slot;
    EXPECT_FLOAT_EQ(modMagic_Wand_Power(c.slot), c.power) << c.slot;
    EXPECT_TRUE(modMagic_Wand_Skill(c.slot, -500)) << c.slot;
  }
  // A monster's use returns before any wear or text.
  modMagic_Wand_Use(5, 5);
  EXPECT_EQ(rat.Weapon.UsesLeft, 0) << "a monster never wears a wand";
  EXPECT_TRUE(world.sent.empty());
}

TEST_F(WandTest, TheWearWarnsNearTheLimitThenRollsOnEveryCast) {
  ScriptedRandom draws{0.9};  // above the break chance: the wand survives
  // 18 casts of 5 reach 90, a ratio of exactly 0.9, which does not warn, and stay below stability,
  // so no draw is taken.
  for (int cast = 1; cast <= 18; ++cast) modMagic_Wand_Use(1, 5);
  EXPECT_EQ(Wand().UsesLeft, 90);
  EXPECT_TRUE(Texts().empty());
  modMagic_Wand_Use(1, 5);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your wand has 5% left before breaking!", 7)});
  EXPECT_EQ(draws.Used(), 0u);
  world.Clear();
  // This cast reaches 100: the ratio 1.0 leaves 0%, printed with no digits, and reaching stability
  // takes the first draw; 0.9 is above 0.5, so the wand survives at 101.
  modMagic_Wand_Use(1, 5);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your wand has % left before breaking!", 7)}) << "0% shows no digits";
  EXPECT_EQ(Wand().UsesLeft, 101) << "held just above the limit";
  EXPECT_EQ(draws.Used(), 1u);
  // Another 5 makes 106, held back to 101, with a second draw.
  modMagic_Wand_Use(1, 5);
  EXPECT_EQ(Wand().UsesLeft, 101);
  EXPECT_EQ(draws.Used(), 2u) << "every cast past the limit rolls again";
  EXPECT_EQ(Wand().ItemID, kWand);
}

TEST_F(WandTest, ABrokenWandHurtsAndChangesOrIsDestroyed) {
  const struct {
    const char* what;
    std::int16_t damage, into;
    std::vector<Said> told;
    std::int16_t lifeAfter;
  } cases[] = {
      {"changed, no damage", 0, kCracked, {Told("Your wand has changed", 6)}, 10},
      {"destroyed with damage", 4, 0,
       {Told("Your wand hurts you for 4 damage!", 3), Told("Your wand has been destroyed", 6)}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    ItemDef& def = ItemDefs.at(kWand);
    def.MagicBreakDamage = c.damage;
    def.MagicBreakItemID = c.into;
    PlayerAt(1).Life = 10;
    ItemRecord& w = Wand();
    w = ItemRecord{};
    w.ItemID = kWand;
    // 99 plus a wear of 1 reaches the stability of 100, so each case first gets the 0% warning and
    // then breaks on a draw equal to the chance.
    w.UsesLeft = 99;
    w.Quality = 80;
    w.Data1 = 7;
    w.Data2 = 3;
    w.MagicWeaponDamage = 9;
    w.DegradeCount = 4;
    w.ItemGrowth = 2;
    ScriptedRandom draws{0.5};  // at the break chance: it breaks
    modMagic_Wand_Use(1, 1);
    std::vector<Said> told = Texts();
    ASSERT_FALSE(told.empty());
    told.erase(told.begin());  // the limit's warning
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(PlayerAt(1).Life, c.lifeAfter);
    // The expected last packet: the new kind in spot 12, keeping damage 9 and data 7 and 3 when
    // changed, and zeros when destroyed.
    clsPktItemLocation spot;
    spot.ItemID(c.into);
    spot.Index(0);
    spot.spot(12);
    spot.Quantity(1);
    if (c.into != 0) {
      EXPECT_EQ(Wand().ItemID, kCracked);
      EXPECT_EQ(Wand().Quality, 80) << "only the kind and its counters change";
      EXPECT_EQ(Wand().UsesLeft, 0);
      EXPECT_EQ(Wand().DegradeCount, 0);
      EXPECT_EQ(Wand().ItemGrowth, 0);
      spot.MagicWeaponDamage(9);
      spot.SkillBonusID(7);
      spot.SkillBonusValue(3);
    } else {
      EXPECT_EQ(Wand().ItemID, 0);
      EXPECT_EQ(Wand().Quality, 0);
      EXPECT_EQ(Wand().Data1, 0);
    }
    const auto sent = world.SentTo(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), spot.GetData());
  }
}

TEST_F(WandTest, TheVitaeDrainTheCapAndAWandWithoutStability) {
  ItemDef& def = ItemDefs.at(kWand);
  def.VitaePenalty = 0.025F;
  // A stability of 32767 keeps the first wear far below the warning.
  def.MagicStability = 32767;
  modMagic_Wand_Use(1, 1);
  // From a starting vitae of 1, a 0.025 penalty leaves 0.975 and reads as 2.5%.
  EXPECT_FLOAT_EQ(PlayerAt(1).Vitae, 0.975F);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your wand drains 2.5% of your vitae!", 3)});

  // Zero and negative penalties leave vitae and texts alone.
  for (float penalty : {0.0F, -0.1F}) {
    world.Clear();
    def.VitaePenalty = penalty;
    PlayerAt(1).Vitae = 1;
    modMagic_Wand_Use(1, 1);
    EXPECT_FLOAT_EQ(PlayerAt(1).Vitae, 1.0F) << penalty;
    EXPECT_TRUE(Texts().empty()) << penalty;
  }

  Wand().UsesLeft = 31998;
  ScriptedRandom draws{0.9};
  // Wear past 32000 is cut to 32000, still under the stability of 32767, so no break roll follows.
  modMagic_Wand_Use(1, 500);
  EXPECT_EQ(Wand().UsesLeft, 32000) << "the wear count stops at 32000";

  world.Clear();
  // With no stability the wear is still added, 3 to 5, before the division fails; the guard logs
  // it, nothing is told and the wand stays.
  def.MagicStability = 0;
  Wand().UsesLeft = 3;
  modMagic_Wand_Use(1, 2);
  EXPECT_EQ(Wand().UsesLeft, 5);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMagic_Wand_Use : Division by zero"});
  EXPECT_EQ(Wand().ItemID, kWand);
}

}  // namespace
