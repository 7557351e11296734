/*
 * Exercises the item spells on a view fixture with Mage at (20, 20) on connection 1 and Other at
 * (22, 20) on connection 2: spawning into the pack and onto the ground, improving weapons,
 * transforming map and carried items, locking, warping and making golems. SetUp defines the items
 * and monster kinds these spells touch and one self-targeted spell, Conjure, whose animation 2 is
 * in use, so each cast's animation can be counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kBread = 5, kStone = 6, kTrap = 7, kSword = 8, kWall = 9, kStatue = 10, kGold = 11,
                       kUndefined = 40;
constexpr std::int16_t kGolemKind = 3, kOtherKind = 4;
constexpr std::int16_t kSpell = 1;
constexpr std::int16_t kMage = 1, kOther = 2;
constexpr std::int16_t kShow = 2;  // the spell's animation

class ItemSpellTest : public ViewTest {
 public:
  ItemSpellTest() : ViewTest(100) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    Settings.MAXTAMECOUNT = 3;
    Animations.assign(5, AnimationRecord{});
    Animations[kShow].InUse = -1;
    world.Definition(kBread).Stackable = -1;
    world.Definition(kStone);
    // The trap hurts whoever stands on it, so spawning one on the ground angers monsters nearby.
    world.Definition(kTrap).StandDamage = 5;
    world.Definition(kSword).Class = ItemClassWeapon;
    // Walls block movement, and the warp test surrounds a point with them.
    world.Definition(kWall).BlockMovement = -1;
    world.Definition(kStatue);
    world.Definition(kGold).Stackable = -1;
    for (std::int16_t kind : {kGolemKind, kOtherKind}) {
      MonsterDef& d = world.MonsterKind(kind);
      d.Active = -1;
      d.Name.Assign(kind == kGolemKind ? "Clay Golem" : "Iron Golem");
      d.Life = 10;
    }
    modMonster_Init_Monsters();
    TameOwners.Redim(kTameOwnersMinimum, false);
    SpellDefs.Redim(kSpell, false);
    SpellDef& s = SpellDefs.at(kSpell);
    s.Defined = -1;
    s.Name.Assign("Conjure");
    s.Target = SpellTargetSelf;
    s.Animation[0] = kShow;
    world.Character(kMage, kMage, 20, 20, 0, "Mage");
    world.Character(kOther, kOther, 22, 20, 0, "Other");
    // Drops the messages the setup produced, so tests count only what the spell sends.
    world.Clear();
  }
  void TearDown() override {
    SpellDefs.Redim(0, false);
    modMonster_Init_Monsters();
    Animations.clear();
  }
  static SpellDef& Def() { return SpellDefs.at(kSpell); }
  static PlayerRecord& Mage() { return PlayerAt(kMage); }
  std::vector<Said> Texts(std::int16_t connection = kMage) const { return TextsTo(world, connection); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const Said& s : Texts()) n += s.text == text;
    return n;
  }
  int AnimationsTo(std::int16_t connection) const {
    int n = 0;
    // The first byte 70 marks the animation messages these tests count.
    for (const auto& m : world.SentTo(connection)) n += m[0] == 70;
    return n;
  }
  // Live items of that number on the map, with their total quantity.
  static std::int32_t OnMap(std::int16_t itemID, int* units = nullptr) {
    std::int32_t quantity = 0;
    int n = 0;
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items.at(i);
      // An item counts only if the map cell at its position points back to it, so deleted or
      // unplaced pool records are ignored.
      if (item.ItemID != itemID || MapItems.at(item.Xpos, item.Ypos, item.Zpos) != i) continue;
      quantity += item.Quantity;
      ++n;
    }
    if (units != nullptr) *units = n;
    return quantity;
  }

  FakeClock clock;
};

TEST_F(ItemSpellTest, SpawnIntoThePackGivesEachCopyItsOwnSlot) {
  // Bread is stackable, yet each of the three copies lands in its own slot, and slot 4 stays
  // empty.
  Def().SpawnItem[0] = kBread;
  Def().SpawnItemQty[0] = 3;
  // The spot is ignored for a self-targeted spell.
  modMagic_Effect_SpawnItem(kMage, kSpell, 1, -9999, -9999, 0);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Mage().Inventory[slot].ItemID, kBread) << slot;
  EXPECT_EQ(Mage().Inventory[4].ItemID, 0);
  EXPECT_EQ(Texts().back(), Told("You cast Conjure", 11));
  EXPECT_EQ(Count("Sorry, no room on player for the item"), 0);
  EXPECT_EQ(AnimationsTo(kMage), 1);
}

TEST_F(ItemSpellTest, SpawnIntoAFullPackRefusesEveryCopy) {
  // Fifty swords fill the pack, so both stone copies are refused, each with its own line, and the
  // cast line still comes last.
  for (int slot = 1; slot <= 50; ++slot) {
    Mage().Inventory[slot].ItemID = kSword;
    Mage().Inventory[slot].Quantity = 1;
  }
  Def().SpawnItem[0] = kStone;
  Def().SpawnItemQty[0] = 2;
  modMagic_Effect_SpawnItem(kMage, kSpell, 1, -9999, -9999, 0);
  EXPECT_EQ(Count("Sorry, no room on player for the item"), 2);
  EXPECT_EQ(Texts().back(), Told("You cast Conjure", 11));
}

TEST_F(ItemSpellTest, AnUndefinedEntryEndsTheListButNotTheCast) {
  // The undefined first entry stops the list, so the bread entry is never reached, and only the
  // cast line and one animation remain.
  Def().SpawnItem[0] = kUndefined;
  Def().SpawnItemQty[0] = 1;
  Def().SpawnItem[1] = kBread;
  Def().SpawnItemQty[1] = 1;
  modMagic_Effect_SpawnItem(kMage, kSpell, 1, -9999, -9999, 0);
  EXPECT_EQ(Mage().Inventory[1].ItemID, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You cast Conjure", 11)});
  EXPECT_EQ(AnimationsTo(kMage), 1);
}

TEST_F(ItemSpellTest, SpawnOnTheGroundPlacesEachUnitNearTheSpotAndWarpStonesCarryThePoint) {
  struct Case {
    const char* what;
    std::int16_t x, y;
    bool stone;
    int units;  // separate items expected on the map
  };
  for (const Case& c : std::vector<Case>{{"a spot", 30, 30, false, 3},
                                         {"warp stones", 30, 30, true, 3},
                                         {"off the map (a ward)", -9999, -9999, false, 0}}) {
    SCOPED_TRACE(c.what);
    // The pool and every map cell are reset per case, so each case counts only its own stones.
    modItem_Create_Pool();
    for (std::int32_t& i : MapItems.Cells()) i = 0;
    world.Clear();
    Def().Target = SpellTargetSpot;
    Def().SpawnItem[0] = kStone;
    Def().SpawnItemQty[0] = 3;
    Def().CreateWarpStone = c.stone ? -1 : 0;
    Mage().MemXpos = 44;
    Mage().MemYpos = 45;
    Mage().MemZpos = 1;
    modMagic_Effect_SpawnItem(kMage, kSpell, 1, c.x, c.y, 0);
    int units = 0;
    EXPECT_EQ(OnMap(kStone, &units), c.units);
    EXPECT_EQ(units, c.units);
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items.at(i);
      if (item.ItemID != kStone) continue;
      // Each unit lies within kSpawnRadius, 5, of the spot.
      EXPECT_LE(std::abs(item.Xpos - c.x), 5);
      EXPECT_LE(std::abs(item.Ypos - c.y), 5);
      if (c.stone) {
        EXPECT_EQ(item.Data1, 44);
        EXPECT_EQ(item.Data2, 45);
        EXPECT_EQ(item.Data6, 1);
        EXPECT_EQ(item.Lifetime, 3);
      } else {
        // Stones made without the warp flag get no lifetime.
        EXPECT_EQ(item.Lifetime, 0);
      }
    }
    EXPECT_EQ(Texts().back(), Told("You cast Conjure", 11));
  }
}

TEST_F(ItemSpellTest, ImproveReplacesDamageAndTime) {
  const std::int32_t sword = world.Item(kSword, 21, 20);
  Items.at(sword).MagicWeaponDamage = 3;
  Items.at(sword).MagicTime = 7;
  Def().Improve = 2;
  // Damage 2 × 2 = 4 and time 180 × 2 × 1.5 = 540 replace the earlier 3 and 7.
  modMagic_Effect_ImproveItem(kMage, kSpell, 1.5f, sword, 0);
  EXPECT_EQ(Items.at(sword).MagicWeaponDamage, 4);
  EXPECT_EQ(Items.at(sword).MagicTime, 540);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You cast IMPROVE 2", 11)});

  // A carried weapon is improved in its slot.
  Mage().Inventory[4].ItemID = kSword;
  Def().Improve = 1;
  // Carried in slot 4 and cast at power 1, this gives damage 2 and time 180.
  modMagic_Effect_ImproveItem(kMage, kSpell, 1, 0, 4);
  EXPECT_EQ(Mage().Inventory[4].MagicWeaponDamage, 2);
  EXPECT_EQ(Mage().Inventory[4].MagicTime, 180);

  // A time beyond 16 bits is an error that leaves the damage already set.
  world.Clear();
  Def().Improve = 200;
  // Improve 200 sets damage 400, then 180 × 200 = 36000 does not fit 16 bits, so the time keeps
  // 540 and an error line is logged.
  modMagic_Effect_ImproveItem(kMage, kSpell, 1, sword, 0);
  EXPECT_EQ(Items.at(sword).MagicWeaponDamage, 400);
  EXPECT_EQ(Items.at(sword).MagicTime, 540);
  ASSERT_FALSE(world.LogLines().empty());
  EXPECT_EQ(world.LogLines().back().rfind("Error_modMagic_Effect_ImproveItem : ", 0), 0u);
}

TEST_F(ItemSpellTest, TransformTurnsAWholeMapStackIntoOneUnit) {
  const std::int32_t pile = world.Item(kGold, 21, 20);
  Items.at(pile).Quantity = 5;
  Def().TransformFrom = kGold;
  Def().TransformTo = kStone;
  // The five gold become one stone in the same cell.
  modMagic_Effect_Transform(kMage, kSpell, 1, pile, 0);
  EXPECT_EQ(OnMap(kGold), 0);
  EXPECT_EQ(OnMap(kStone), 1);
  const std::int32_t now = MapItems.at(21, 20, 0);
  ASSERT_GT(now, 0);
  EXPECT_EQ(Items.at(now).ItemID, kStone);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You cast Conjure", 11)});

  // Into nothing: the item just goes.
  Def().TransformFrom = kStone;
  Def().TransformTo = 0;
  modMagic_Effect_Transform(kMage, kSpell, 1, now, 0);
  EXPECT_EQ(MapItems.at(21, 20, 0), 0);
}

TEST_F(ItemSpellTest, TransformOfACarriedItemChangesItsSlotAndBurden) {
  world.Definition(kGold).Burden = 2;
  world.Definition(kStone).Burden = 7;
  Mage().MaxBurden = 1000;
  Mage().Inventory[3].ItemID = kGold;
  Mage().Inventory[3].Quantity = 10;
  // Ten gold of burden 2 make the starting burden 20. After the change only the stone's 7 remains,
  // and turning the stone into nothing leaves 0.
  Mage().Burden = 20;
  Def().TransformFrom = kGold;
  Def().TransformTo = kStone;
  modMagic_Effect_Transform(kMage, kSpell, 1, 0, 3);
  EXPECT_EQ(Mage().Inventory[3].ItemID, kStone);
  EXPECT_EQ(Mage().Inventory[3].Quantity, 1);
  EXPECT_EQ(Mage().Burden, 7);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You cast Conjure", 11)});

  Def().TransformFrom = kStone;
  Def().TransformTo = 0;
  modMagic_Effect_Transform(kMage, kSpell, 1, 0, 3);
  EXPECT_EQ(Mage().Inventory[3].ItemID, 0);
  EXPECT_EQ(Mage().Burden, 0);
}

TEST_F(ItemSpellTest, LockTwiceLocksThenUnlocks) {
  const std::int32_t chest = world.Item(kStone, 21, 20);
  // Locked goes from 0 to -1 and back, and each cast tells which way it went.
  modMagic_Effect_Lock(kMage, kSpell, chest);
  EXPECT_EQ(Items.at(chest).Locked, -1);
  modMagic_Effect_Lock(kMage, kSpell, chest);
  EXPECT_EQ(Items.at(chest).Locked, 0);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("You cast Conjure and lock the item.", 11),
                                        Told("You cast Conjure and unlock the item.", 11)}));
}

TEST_F(ItemSpellTest, WarpGoesToTheMemorisedPointOrSaysWhyNot) {
  // Before anything is memorised.
  modMagic_Effect_Warp(kMage, kSpell, kMage);
  // Refusals reach the caster in colour 7.
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Warp destination invalid.", 7)});

  // Memorised at (20, 20), then moved away.
  modMagic_Effect_Warp_Memorize(kMage, kSpell);
  EXPECT_EQ(Mage().MemXpos, 20);
  EXPECT_EQ(Mage().MemYpos, 20);
  EXPECT_EQ(Texts().back(), Told("You cast Conjure and memorize your location.", 11));

  // Nobody to send: nothing happens and nothing is said.
  world.Clear();
  modMagic_Effect_Warp(kMage, kSpell, 0);
  EXPECT_TRUE(world.sent.empty());

  // Nine walls around the point: refused without an animation.
  Mage().MemXpos = 60;
  Mage().MemYpos = 60;
  // All nine cells of the 3 × 3 block around (60, 60) hold walls.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) world.Item(kWall, 60 + dx, 60 + dy);
  world.Clear();
  modMagic_Effect_Warp(kMage, kSpell, kMage);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Warp destination blocked.", 7)});
  EXPECT_EQ(AnimationsTo(kMage), 0);

  // Another character is sent to the caster's point.
  Mage().MemXpos = 40;
  Mage().MemYpos = 40;
  world.Clear();
  // Other goes to the caster's memorised point, not to the caster's own position.
  modMagic_Effect_Warp(kMage, kSpell, kOther);
  EXPECT_EQ(PlayerAt(kOther).Xpos, 40);
  EXPECT_EQ(PlayerAt(kOther).Ypos, 40);
  EXPECT_EQ(Texts().back(), Told("You cast Conjure and warped Other", 11));
  EXPECT_EQ(Texts(kOther).back(), Told("Mage cast Conjure on you", 11));

  // And the caster himself.
  world.Clear();
  modMagic_Effect_Warp(kMage, kSpell, kMage);
  EXPECT_NE(Mage().Xpos, 20);
  EXPECT_EQ(Texts().back(), Told("You cast Conjure and warped yourself", 11));

  // One free cell among the nine is enough to try.
  const std::int32_t centre = MapItems.at(60, 60, 0);
  MapItems.at(60, 60, 0) = 0;
  Items.at(centre) = BlankItem;
  Mage().MemXpos = 60;
  Mage().MemYpos = 60;
  world.Clear();
  modMagic_Effect_Warp(kMage, kSpell, kMage);
  EXPECT_EQ(Mage().Xpos, 60);
  EXPECT_EQ(Mage().Ypos, 60);
  EXPECT_EQ(AnimationsTo(kMage), 1);
}

TEST_F(ItemSpellTest, GolemUsesTheFirstMatchingEntryAndConsumesTheWholeStack) {
  // Entry 0 names another item and entry 1 is the first to match the statue. Entry 2 also matches
  // but is never used, so the golem is a Clay Golem.
  Def().HasGolem = -1;
  Def().GolemItem[0] = kStone;
  Def().GolemMonster[0] = kOtherKind;
  Def().GolemItem[1] = kStatue;
  Def().GolemMonster[1] = kGolemKind;
  Def().GolemItem[2] = kStatue;
  Def().GolemMonster[2] = kOtherKind;
  const std::int32_t statue = world.Item(kStatue, 25, 25);
  // All 40 statues are used up for one golem.
  Items.at(statue).Quantity = 40;
  modMagic_Effect_Golem(kMage, kSpell, statue, 1);
  EXPECT_EQ(MapItems.at(25, 25, 0), 0);
  EXPECT_EQ(Items.at(statue).ItemID, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You cast Conjure and create one tame Clay Golem", 11)});
  // The new monster is counted as Mage's tame.
  EXPECT_EQ(modTame_Count(Mage().UUID), 1);
}

TEST_F(ItemSpellTest, AGolemThatCannotBeMadeFailsAndKeepsTheItem) {
  // Kind 0 is never tried, and kind 60 is not defined by SetUp. In both cases the cast fails in
  // colour 6, the statue stays in its cell, and no tame is added.
  for (std::int16_t monster : {std::int16_t{0}, std::int16_t{60}}) {
    SCOPED_TRACE(monster);
    world.Clear();
    Def().HasGolem = -1;
    Def().GolemItem[0] = kStatue;
    Def().GolemMonster[0] = monster;
    const std::int32_t statue = world.Item(kStatue, 25, 25);
    modMagic_Effect_Golem(kMage, kSpell, statue, 1);
    EXPECT_EQ(MapItems.at(25, 25, 0), statue);
    EXPECT_EQ(Texts(), std::vector<Said>{Told("Spell failed.", 6)});
    EXPECT_EQ(modTame_Count(Mage().UUID), 0);
    // The statue is cleared by hand, so the next pass places a fresh one.
    Items.at(statue) = BlankItem;
    MapItems.at(25, 25, 0) = 0;
  }
}

}  // namespace
