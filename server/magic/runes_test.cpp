/*
 * Drives the rune check and the rune wear through their public calls against a small world: three
 * runes with rune numbers 0 to 2, one item whose Rarity of 150 is no valid rune number, and one
 * spell whose five rune slots each test sets. Each test fills the mage's RuneBag and RuneUses by
 * bag entry (rune number plus 1), scripts the random draws, and then reads back the texts, sent
 * messages and log lines the calls leave behind.
 */
#include "magic/runes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "players/player_record.h"
#include "protocol/messages/magic_messages.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

// Item ids. SetUp gives fire, water and air the rune numbers 0, 1 and 2, so their bag and use
// entries are 1, 2 and 3.
constexpr std::int16_t kFire = 7, kWater = 8, kAir = 9, kStrange = 10;
constexpr std::int16_t kSpell = 1;

class RuneTest : public ViewTest {
 public:
  void SetUp() override {
    Rune(kFire, "Fire Rune", 0);
    Rune(kWater, "Water Rune", 1);
    Rune(kAir, "Air Rune", 2);
    Rune(kStrange, "Odd Stone", 150);  // no rune: a list weight where the rune number belongs
    // Makes spell 1 exist. TearDown shrinks the table back to 0, so no later test finds it.
    SpellDefs.Redim(1, false);
    Spell({kFire, kWater, kAir, kFire, 0});
    world.Character(1, 1, 20, 20, 0, "Mage");
  }
  void TearDown() override { SpellDefs.Redim(0, false); }
  void Rune(std::int16_t id, const char* name, std::int16_t number) {
    ItemDef& d = world.Definition(id);
    d.Class = ItemClassRune;
    d.Name.Assign(name);
    d.Rarity = number;
  }
  // Fills the slots 1 to 5 from runes[0] to runes[4] and gives every slot the same RuneUse, so the
  // vector needs five entries.
  static void Spell(std::vector<std::int16_t> runes, std::int16_t use = 1) {
    SpellDef& s = SpellDefs.at(kSpell);
    for (int k = 1; k <= 5; ++k) {
      s.Rune[k] = runes[static_cast<std::size_t>(k - 1)];
      s.RuneUse[k] = use;
    }
  }
  // The five rune bytes are zeros because the check tests the spell's own runes.
  static bool Check() { return modMagic_Check_Runes(1, kSpell, 0, 0, 0, 0, 0); }
  static void Use(std::int16_t factor) {
    clsPktCast m;
    m.SpellID(kSpell);
    modMagic_Rune_Use(1, m, factor);
  }
  PlayerRecord& Mage() { return PlayerAt(1); }
  std::vector<Said> Texts() const { return TextsTo(world, 1); }
};

TEST_F(RuneTest, TheCheckNamesEveryLackingRuneInTheSpellsOrder) {
  Mage().RuneBag[1] = 1;  // fire only
  EXPECT_FALSE(Check());
  // The one fire rune covers both fire slots; water and air are named in slot order, joined by two
  // spaces.
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You lack a rune needed for the spell: Water Rune  Air Rune", 6)});

  world.Clear();
  Mage().RuneBag[2] = Mage().RuneBag[3] = 1;
  EXPECT_TRUE(Check()) << "one rune of a kind serves a spell that names it twice";
  EXPECT_TRUE(Texts().empty());

  world.Clear();
  Spell({0, kWater, 0, 0, 0});
  Mage().RuneBag[1] = Mage().RuneBag[3] = 0;
  EXPECT_TRUE(Check()) << "an empty entry asks for nothing";
  Spell({kFire, kWater, kAir, kFire, kFire});
  EXPECT_FALSE(Check()) << "the fifth rune counts when the spell names one";
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You lack a rune needed for the spell: Fire Rune  Air Rune  Fire Rune  Fire Rune", 6)});
}

TEST_F(RuneTest, AnItemThatIsNoRuneFailsTheCheckWithItsStage) {
  Mage().RuneBag[1] = Mage().RuneBag[2] = Mage().RuneBag[3] = 1;
  Spell({kFire, kStrange, kAir, kFire, 0});
  EXPECT_FALSE(Check());
  EXPECT_TRUE(Texts().empty());
  // Odd Stone sits in slot 2, where the stage is 1. Nothing is sent to the mage.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMagic_Check_Runes : Subscript out of range : stage=1"});
}

// With 3 uses a cast: three casts reach 9, below 10, with no draw. The fourth reaches 12 and is
// held at 11, and its draw of 0.9 is above 0.5, so nothing breaks. The fifth is the same. The
// sixth draws 0.5, which is not above the chance, so a rune is destroyed.
TEST_F(RuneTest, PastItsStabilityEveryCastRollsUntilARuneIsDestroyed) {
  ItemDefs.at(kFire).MagicStability = 10;
  ItemDefs.at(kFire).MagicBreakChance = 0.5F;
  Spell({kFire, 0, 0, 0, 0}, 3);
  Mage().RuneBag[1] = 3;
  ScriptedRandom draws{0.9, 0.9, 0.5};
  for (int cast = 1; cast <= 3; ++cast) Use(1);
  EXPECT_EQ(Mage().RuneUses[1], 9);
  EXPECT_EQ(draws.Used(), 0u);
  Use(1);
  EXPECT_EQ(Mage().RuneUses[1], 11) << "12 is held just above the stability";
  EXPECT_EQ(draws.Used(), 1u);
  Use(1);
  EXPECT_EQ(Mage().RuneUses[1], 11);
  EXPECT_EQ(draws.Used(), 2u);
  EXPECT_TRUE(Texts().empty());
  Use(1);  // a draw at the break chance destroys one
  EXPECT_EQ(Texts(), std::vector<Said>{Told("One of your runes has been destroyed: Fire Rune", 18)});
  EXPECT_EQ(Mage().RuneBag[1], 2);
  EXPECT_EQ(Mage().RuneUses[1], 0);
  ASSERT_FALSE(world.SentTo(1).empty());
  EXPECT_EQ(world.SentTo(1).back()[0], 62) << "the rune bag follows";

  Use(2);
  // The counter was reset to 0, so one fizzle adds 3 × 2 = 6.
  EXPECT_EQ(Mage().RuneUses[1], 6) << "a fizzle puts twice the uses";
}

TEST_F(RuneTest, TheCounterStopsAtItsByteAndAnEmptyBagLogsItsError) {
  // Fire: 250 + 10 is capped at 255, which equals the cap, so it rolls despite a stability of 300,
  // and 0.9 spares it. Water: 10 reaches a stability of 1, and a chance of 1 breaks it, but taking
  // a rune from an empty entry overflows the byte, and Guard logs that.
  ItemDefs.at(kFire).MagicStability = 300;
  ItemDefs.at(kFire).MagicBreakChance = 0.1F;
  ItemDefs.at(kWater).MagicStability = 1;
  ItemDefs.at(kWater).MagicBreakChance = 1;
  Spell({kFire, kWater, 0, 0, 0}, 10);
  Mage().RuneUses[1] = 250;
  Mage().RuneBag[1] = 4;
  Mage().RuneBag[2] = 0;  // the last water rune is already gone
  ScriptedRandom draws{0.9, 0.5};
  Use(1);
  EXPECT_EQ(Mage().RuneUses[1], 255) << "a stability past the byte rolls on every cast";
  EXPECT_EQ(draws.Used(), 2u);
  EXPECT_EQ(Mage().RuneBag[1], 4);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMagic_Rune_Use_Helper : Overflow"})
      << "the water rune's update stops; the fire rune's was made";
}

}  // namespace
