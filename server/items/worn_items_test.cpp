/*
 * Drives the worn-item pass on one character in a small world and checks what it changes and
 * sends. Each test sets fields on one worn record and calls modItem_Process_Spot_Item with the
 * show and clear codes, or calls modItem_Process_Casting_Item. It then reads back the record, the
 * character, the text bytes and the spot packets sent to slot 1. The fixture sets the jewelry
 * decay limit at 2000 and defines the ring, the weapon and the refracting neck item that the tests
 * share.
 */
#include "items/worn_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kRing = 1;
constexpr std::int16_t kSword = 2;
constexpr std::int16_t kMirror = 3;

class WornItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The power tests raise UsesLeft up to this value; a ring whose UsesLeft is above it no longer
    // casts.
    Settings.JEWELRYDECAY = 2000;
    ItemDef& ring = world.Definition(kRing);
    // The blanks around the name are trimmed away in the messages the tests expect.
    ring.Name.Assign(" Ruby Ring ");
    ring.Class = ItemClassJewelryFinger;
    ItemDef& sword = world.Definition(kSword);
    sword.Name.Assign("Long Sword");
    sword.Class = ItemClassWeapon;
    sword.Burden = 30;
    ItemDef& mirror = world.Definition(kMirror);
    mirror.Class = ItemClassJewelryNeck;
    mirror.Refract = 1;
    mirror.TotalUses = 10;
  }
  // Puts a character in player slot 1, the slot that Texts and the sends are read from, wearing
  // one ring in Jewelry1; tests that need another item clear or replace it.
  PlayerRecord& Wearer() {
    PlayerRecord& p = world.Character(1, 1, 10, 10);
    p.Jewelry1.ItemID = kRing;
    p.Jewelry1.Quantity = 1;
    return p;
  }
  std::string Texts() const { return BytesTo(world, 1); }
  SmallWorld world;
};

// While a jewel has power, each pass adds one to its UsesLeft: 1998 goes to 1999, then to 2000,
// where the spent message is printed. A third pass changes and sends nothing, so the message is
// said once.
TEST_F(WornItemsTest, AJewelSpendsItsPowerAPassAndSaysSoOnceWhenItIsGone) {
  PlayerRecord& p = Wearer();
  p.Jewelry1.Data1 = 4;  // a skill bonus
  p.Jewelry1.UsesLeft = 1998;
  const std::string spent = "Your Ruby Ring has ran out of power.";
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1.UsesLeft, 1999);
  EXPECT_EQ(Texts().find(spent), std::string::npos);
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1.UsesLeft, 2000);
  EXPECT_NE(Texts().find(spent), std::string::npos);
  EXPECT_TRUE(SpotsSentTo(world, 1).empty());  // power is not an item change
  world.Clear();
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1.UsesLeft, 2000);
  EXPECT_TRUE(world.SentTo(1).empty());
}

// Even with Data1 set, a refracting item does not gain UsesLeft: 12 is cut to the item's TotalUses
// of 10 and stays there on the next pass.
TEST_F(WornItemsTest, RefractingItemsKeepTheirPowerAndAreCappedAtTheirUses) {
  PlayerRecord& p = Wearer();
  p.Jewelry1.ItemID = kMirror;
  p.Jewelry1.Data1 = 4;
  p.Jewelry1.UsesLeft = 12;
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1.UsesLeft, 10);
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1.UsesLeft, 10);
}

// GodMode -1 freezes the whole record, Life and the sends, even with a heal cast, a bonus and one
// tick of weapon magic pending.
TEST_F(WornItemsTest, NothingAGodWearsChanges) {
  PlayerRecord& p = Wearer();
  p.GodMode = -1;
  p.Life = 1;
  p.MaxLife = 100;
  p.Jewelry1.Data1 = 4;
  p.Jewelry1.Data3 = 1;
  p.Jewelry1.Data4 = 5;
  p.Jewelry1.MagicWeaponDamage = 3;
  p.Jewelry1.MagicTime = 1;
  const ItemRecord before = p.Jewelry1;
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_EQ(p.Jewelry1, before);
  EXPECT_EQ(p.Life, 1);
  EXPECT_TRUE(world.SentTo(1).empty());
}

// Expiring magic re-sends the weapon: spot 13 clears it and spot 12 shows it again. Burden
// therefore ends at 30, not at 0 or 60, and Light is expected to drop to 0.
TEST_F(WornItemsTest, AWeaponWhoseMagicExpiresIsSentAgainWithItsBurden) {
  PlayerRecord& p = Wearer();
  p.Jewelry1.ItemID = 0;
  p.Weapon.ItemID = kSword;
  p.Weapon.Quantity = 1;
  p.Weapon.MagicWeaponDamage = 4;
  p.Weapon.MagicTime = 1;
  p.Burden = 30;
  p.Light = 5;
  modItem_Process_Spot_Item(1, 12, 13, p.Weapon);
  EXPECT_NE(Texts().find("Your Long Sword's magic has expired."), std::string::npos);
  EXPECT_EQ(SpotsSentTo(world, 1), (std::vector<int>{13, 12}));
  EXPECT_EQ(p.Burden, 30);
  EXPECT_EQ(p.Light, 0);
}

// DegradeDelta 1 wears the sword out in one pass: its ItemID becomes 0, only the clear code 13
// goes out, and its 30 burden leaves the character, 45 to 15.
TEST_F(WornItemsTest, TheSpotOfAnItemThatDegradedIntoNothingIsOnlyCleared) {
  PlayerRecord& p = Wearer();
  p.Jewelry1.ItemID = 0;
  ItemDefs.at(kSword).DegradeDelta = 1;
  p.Weapon.ItemID = kSword;
  p.Weapon.Quantity = 1;
  p.Burden = 45;
  modItem_Process_Spot_Item(1, 12, 13, p.Weapon);
  EXPECT_EQ(p.Weapon.ItemID, 0);
  EXPECT_EQ(SpotsSentTo(world, 1), (std::vector<int>{13}));
  EXPECT_EQ(p.Burden, 15);
}

// Id 77 has no definition; the failure is caught and logged with the stage the pass had reached.
TEST_F(WornItemsTest, AnUnknownWornItemIsLoggedWithItsStage) {
  PlayerRecord& p = Wearer();
  p.Jewelry1.ItemID = 77;
  modItem_Process_Spot_Item(1, 19, 20, p.Jewelry1);
  EXPECT_TRUE(Logged(world, "Error_modItem_Process_Spot_Item : Subscript out of range  Stage=1"));
}

// One casting code as the table drives it: the message word, the UsesLeft added per point of
// Data4, and one setup where the cast takes effect and one where it must not.
struct CastCase {
  std::int16_t code;
  const char* word;
  int costPerPoint;
  void (*ready)(PlayerRecord&);  // the state in which the effect works
  // Sets a state in which the cast must do nothing: a stat so full that 10 more would pass its
  // maximum, nothing to remove, or a timed effect still running.
  void (*block)(PlayerRecord&);
  bool (*applied)(const PlayerRecord&);  // with Data4 10
};

// Worked values with Data4 10: a heal from 50 of 100 Life ends at 60 and costs 10 × 2 = 20
// UsesLeft. Warmth takes 10 off Ice 25, and the timed effects start at 15 with strength 10.
const CastCase kCasts[] = {
    {1, "heal", 2, [](PlayerRecord& p) { p.Life = 50, p.MaxLife = 100; },
     [](PlayerRecord& p) { p.Life = 95, p.MaxLife = 100; }, [](const PlayerRecord& p) { return p.Life == 60; }},
    {2, "revive", 2, [](PlayerRecord& p) { p.Stamina = 50, p.MaxStamina = 100; },
     [](PlayerRecord& p) { p.Stamina = 91, p.MaxStamina = 100; },
     [](const PlayerRecord& p) { return p.Stamina == 60; }},
    {3, "mana infuse", 2, [](PlayerRecord& p) { p.Mana = 50, p.MaxMana = 100; },
     [](PlayerRecord& p) { p.Mana = 91, p.MaxMana = 100; }, [](const PlayerRecord& p) { return p.Mana == 60; }},
    {4, "cure", 2, [](PlayerRecord& p) { p.Poison = 4; }, [](PlayerRecord& p) { p.Poison = 0; },
     [](const PlayerRecord& p) { return p.Poison == 0; }},
    {5, "life renewal", 10, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.LifeRenewalTime = 1; },
     [](const PlayerRecord& p) { return p.LifeRenewalTime == 15 && p.LifeRenewal == 10; }},
    {6, "stamina renewal", 10, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.StaminaRenewalTime = 1; },
     [](const PlayerRecord& p) { return p.StaminaRenewalTime == 15 && p.StaminaRenewal == 10; }},
    {7, "mana renewal", 10, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.ManaRenewalTime = 1; },
     [](const PlayerRecord& p) { return p.ManaRenewalTime == 15 && p.ManaRenewal == 10; }},
    {8, "hero", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.SkillBonusTime = 1; },
     [](const PlayerRecord& p) { return p.SkillBonusTime == 15 && p.SkillBonus == 10; }},
    {9, "armor", 10, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.ArmorPenaltyTime = 1; },
     [](const PlayerRecord& p) { return p.ArmorPenaltyTime == 15 && p.ArmorPenalty == 10; }},
    {10, "warmth", 10, [](PlayerRecord& p) { p.Ice = 25; }, [](PlayerRecord& p) { p.Ice = 0; },
     [](const PlayerRecord& p) { return p.Ice == 15; }},
    {11, "sight", 10, [](PlayerRecord& p) { p.Blind = 3; }, [](PlayerRecord& p) { p.Blind = 0; },
     [](const PlayerRecord& p) { return p.Blind == 0; }},
    {12, "strength", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.StrengthMagicBonusTime = 2; },
     [](const PlayerRecord& p) { return p.StrengthMagicBonusTime == 15 && p.StrengthMagicBonus == 10; }},
    {13, "dexterity", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.DexterityMagicBonusTime = 2; },
     [](const PlayerRecord& p) { return p.DexterityMagicBonusTime == 15 && p.DexterityMagicBonus == 10; }},
    {14, "quickness", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.QuicknessMagicBonusTime = 2; },
     [](const PlayerRecord& p) { return p.QuicknessMagicBonusTime == 15 && p.QuicknessMagicBonus == 10; }},
    {15, "intelligence", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.IntelligenceMagicBonusTime = 2; },
     [](const PlayerRecord& p) { return p.IntelligenceMagicBonusTime == 15 && p.IntelligenceMagicBonus == 10; }},
    {16, "wisdom", 5, [](PlayerRecord&) {}, [](PlayerRecord& p) { p.WisdomMagicBonusTime = 2; },
     [](const PlayerRecord& p) { return p.WisdomMagicBonusTime == 15 && p.WisdomMagicBonus == 10; }},
};

// Each code runs twice from a blank slot-1 character, once ready and once blocked; a blocked cast
// must leave UsesLeft at 0 and print nothing.
TEST_F(WornItemsTest, EachCastingCodeWorksUnlessItsStateBlocksIt) {
  for (const CastCase& c : kCasts) {
    for (const bool blocked : {false, true}) {
      world.Clear();
      Player.at(1) = BlankPlayer;
      PlayerRecord& p = Wearer();
      (blocked ? c.block : c.ready)(p);
      const PlayerRecord start = p;
      p.Jewelry1.Data3 = c.code;
      p.Jewelry1.Data4 = 10;
      modItem_Process_Casting_Item(p.Jewelry1, 1);
      const std::string text = std::string("The Ruby Ring you are using casted ").append(c.word).append(" on you!");
      EXPECT_EQ(Texts().find(text) != std::string::npos, !blocked) << c.code << " blocked " << blocked;
      EXPECT_EQ(p.Jewelry1.UsesLeft, blocked ? 0 : 10 * c.costPerPoint) << c.code;
      if (!blocked) {
        EXPECT_TRUE(c.applied(p)) << c.code;
      }
    }
  }
}

// The limit is inclusive. At 1999 and at 2000, a Data4 20 heal lifts Life from 10 to 30 and adds
// 40 UsesLeft, going past 2000; at 2001 nothing happens.
TEST_F(WornItemsTest, ARingCastsWhileItsPowerIsAtMostTheDecayLimit) {
  struct Case {
    std::int16_t usesLeft;
    bool casts;
  } cases[] = {{1999, true}, {2000, true}, {2001, false}};
  for (const Case& c : cases) {
    PlayerRecord& p = Wearer();
    p.Life = 10;
    p.MaxLife = 100;
    p.Jewelry1.Data3 = 1;
    p.Jewelry1.Data4 = 20;
    p.Jewelry1.UsesLeft = c.usesLeft;
    modItem_Process_Casting_Item(p.Jewelry1, 1);
    EXPECT_EQ(p.Life, c.casts ? 30 : 10) << c.usesLeft;
    EXPECT_EQ(p.Jewelry1.UsesLeft, c.casts ? c.usesLeft + 40 : c.usesLeft);
  }
}

// Renewal strength is kept in a byte: Data4 300 becomes 255 and -4 becomes 0, each logged with the
// raw value, while 255 fits and is not logged. The cost follows the stored amount, so 300 costs
// 2550.
TEST_F(WornItemsTest, ARenewalTooStrongForItsByteIsClampedAndLogged) {
  struct Case {
    std::int16_t data4;
    std::uint8_t amount;
  } cases[] = {{300, 255}, {-4, 0}, {255, 255}};
  for (const Case& c : cases) {
    world.Clear();
    PlayerRecord& p = Wearer();
    p.LifeRenewalTime = 0;
    p.Jewelry1.Data3 = 5;
    p.Jewelry1.Data4 = c.data4;
    p.Jewelry1.UsesLeft = 0;
    modItem_Process_Casting_Item(p.Jewelry1, 1);
    EXPECT_EQ(p.LifeRenewalTime, 15);
    EXPECT_EQ(p.LifeRenewal, c.amount) << c.data4;
    EXPECT_EQ(p.Jewelry1.UsesLeft, 10 * c.amount);
    EXPECT_EQ(Logged(world, "Error_modItem_Process_Casting_Item : Data4 " + std::to_string(c.data4) + " clamped"),
              c.data4 != 255);
  }
}

}  // namespace
