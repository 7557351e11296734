/*
 * Tests modMonster_Damaging_Item and modMonster_Can_Break_Items on monster 1, which stands at
 * (30,30) with its player record in slot kSelf and looks east to (31,30). SetUp defines a crate
 * that becomes rubble after it wears through at 3 hits, a blocking door, a blocking unmovable
 * stone named " warp stone ", and harmful spikes. Random draws are queued with random.Push and
 * counted with random.Used. An empty stubs.Take() is checked wherever nothing should be moved or
 * used. TearDown clears land parcels and use rules so that one test's setup does not reach the
 * next.
 */
#include "monsters/monster_way_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/itemuse_defs.h"
#include "monsters/monster_turn_test_fixture.h"

namespace {

constexpr std::int16_t kSelf = 100;
constexpr std::int16_t kDoor = 40, kCrate = 41, kRubble = 42, kStone = 43, kSpikes = 44;

class WayItemsTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Add(1, kSelf, 30, 30);
    // 50 stamina is well above the 5 a hit needs, so only the tired case runs short of it.
    S().Stamina = 50;
    ItemDef& crate = world.Definition(kCrate);
    crate.BreakID = kRubble;
    // With durability 3, the third hit is the first one that draws for a break.
    crate.BreakDurability = 3;
    world.Definition(kRubble);
    world.Definition(kDoor).BlockMovement = -1;
    ItemDef& stone = world.Definition(kStone);
    stone.BlockMovement = -1;
    stone.NotMovable = -1;
    // The leading and trailing spaces check that the name is trimmed before it is compared.
    stone.Name.Assign(" warp stone ");
    world.Definition(kSpikes).StandDamage = 4;
  }
  void TearDown() override {
    for (LandParcel& p : Land_Owner_Map.Cells()) p = LandParcel{};
    ItemUseDefs.Redim(-1, false);
    MonsterTurnTest::TearDown();
  }
  // Rule 1: the bare hand on this item, anywhere, for 3 stamina: what a
  // monster's use of it costs shows that it used it.
  static void HandRule(std::int16_t itemID) {
    ItemUseDefs.Redim(1, false);
    ItemUseDef& r = ItemUseDefs.at(1);
    r.Active = -1;
    r.ItemFocus = itemID;
    r.ItemToolQty = r.ItemFocusQty = r.Range = 1;
    r.PublicUse = -1;
    r.StaminaCost = 3;
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  static PlayerRecord& S() { return PlayerAt(kSelf); }
  // The item lying east of the monster (keypad 6).
  std::int32_t Ahead(std::int16_t id) { return world.Item(id, 31, 30); }
  static void Claimed(std::int32_t owner) { Land_Owner_Map.at(1, 1).OwnerUUID = owner; }
};

// EventId 4 would allow breaking, and the crate both blocks and harms. A 0 with no draw therefore
// shows that flight is checked before anything else.
TEST_F(WayItemsTest, AFlyingMonsterIgnoresEveryItem) {
  Def().AirMove = -1;
  M().EventId = 4;
  const std::int32_t crate = Ahead(kCrate);
  world.Definition(kCrate).BlockMovement = -1;
  world.Definition(kCrate).StandDamage = 3;
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0);
  EXPECT_EQ(Items.at(crate).ExplodeDamage, 0);
  EXPECT_EQ(random.Used(), 0u);
  EXPECT_TRUE(stubs.Take().empty());
}

TEST_F(WayItemsTest, HarmIsHeededNineteenTimesInTwenty) {
  world.Item(kSpikes, 30, 30);
  // 0.9499 is under the 0.95 threshold, so the harm is heeded; 0.95 itself is not. Directions 0
  // and 5 both ask about the monster's own cell.
  random.Push(0.9499);
  EXPECT_EQ(modMonster_Damaging_Item(1, 0), -1);
  random.Push(0.95);
  EXPECT_EQ(modMonster_Damaging_Item(1, 5), 0);
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0) << "no item there";
}

TEST_F(WayItemsTest, TheOwnCellIsAskedOnlyAboutHarm) {
  M().EventId = 4;
  world.Definition(kCrate).BlockMovement = -1;
  const std::int32_t crate = world.Item(kCrate, 30, 30);
  // Even a breakable, blocking crate on the monster's own cell is neither hit nor used, because
  // only harm is asked about there.
  EXPECT_EQ(modMonster_Damaging_Item(1, 0), 0);
  EXPECT_EQ(Items.at(crate).ExplodeDamage, 0);
  EXPECT_TRUE(stubs.Take().empty());
}

TEST_F(WayItemsTest, AWornThroughItemBreaksOneHitInTen) {
  M().EventId = 4;
  const std::int32_t crate = Ahead(kCrate);
  // These non-zero wear markers let the test show that a break resets them.
  Items.at(crate).DegradeCount = 9;
  Items.at(crate).NoDegrade = -1;
  // Hits 1 and 2 wear the crate to 2 without a draw.
  for (int hit = 1; hit <= 2; ++hit) modMonster_Damaging_Item(1, 6);
  EXPECT_EQ(Items.at(crate).ExplodeDamage, 2);
  EXPECT_EQ(random.Used(), 0u) << "no break is drawn before the item is worn through";
  // Two draws of exactly 0.1 do not break it. The third hit reaches 3, and the fourth would reach
  // 4 but is capped at 3.
  random.Push(0.1);
  random.Push(0.1);
  modMonster_Damaging_Item(1, 6);
  modMonster_Damaging_Item(1, 6);
  EXPECT_EQ(Items.at(crate).ExplodeDamage, 3) << "capped at the durability";
  EXPECT_EQ(Items.at(crate).ItemID, kCrate);
  // 0.0999 is below 0.1, so the crate becomes rubble. Rubble does not block, so the way is free
  // and 0 comes back.
  random.Push(0.0999);
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0);
  const ItemRecord& broken = Items.at(crate);
  EXPECT_EQ(broken.ItemID, kRubble);
  EXPECT_EQ(broken.ExplodeDamage, 0);
  EXPECT_EQ(broken.DegradeCount, 0);
  EXPECT_EQ(broken.NoDegrade, 0);
  EXPECT_EQ(S().Stamina, 50) << "hits cost stamina only under faction rules";
}

TEST_F(WayItemsTest, WhenNoHitIsMade) {
  struct Case {
    const char* what;
    std::int16_t stamina, breakID, eventId;
  };
  // Each case removes one condition for a hit: stamina not above 5, no broken kind, or no leave to
  // break (EventId 0 with no war or faction cause).
  const Case cases[] = {
      {"tired", 5, kRubble, 4},
      {"unbreakable", 50, 0, 4},
      {"may not break", 50, kRubble, 0},
  };
  for (const Case& c : cases) {
    S().Stamina = c.stamina;
    world.Definition(kCrate).BreakID = c.breakID;
    M().EventId = c.eventId;
    const std::int32_t crate = Ahead(kCrate);
    modMonster_Damaging_Item(1, 6);
    EXPECT_EQ(Items.at(crate).ExplodeDamage, 0) << c.what;
  }
}

TEST_F(WayItemsTest, UnderFactionRulesAHitCostsFiveStamina) {
  // Faction rules alone do not grant breaking here; EventId 4 does. The hit then takes 5 of the 50
  // stamina.
  Settings.FACTIONRULES = -1;
  M().EventId = 4;
  Ahead(kCrate);
  modMonster_Damaging_Item(1, 6);
  EXPECT_EQ(S().Stamina, 45);
}

TEST_F(WayItemsTest, ABrokenDoorIsJudgedAsTheRubbleItBecame) {
  M().EventId = 4;
  world.Definition(kCrate).BlockMovement = -1;
  world.Definition(kCrate).NotMovable = -1;
  const std::int32_t crate = Ahead(kCrate);
  // The crate is one hit short of its durability, and a draw of 0 breaks it on this hit.
  Items.at(crate).ExplodeDamage = 2;
  random.Push(0);
  // The crate blocked and could not be moved, but the check after the break sees rubble, so
  // nothing is used or moved.
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0);
  EXPECT_EQ(Items.at(crate).ItemID, kRubble);
  EXPECT_TRUE(stubs.Take().empty()) << "rubble is neither moved nor used";
}

TEST_F(WayItemsTest, WhoMayBreakItems) {
  struct Case {
    const char* what;
    std::int16_t war, eventId, factionRules, faction, troop;
    std::int32_t type, parcelFaction;
    std::int16_t answer;
  };
  // The columns are war flag, event, faction rules, player faction, troop kind, monster type,
  // parcel faction and expected answer. A parcel faction of 2 matches the player's faction and
  // counts as its own land, and 5 does not. Troop kind 9 is not kKind.
  const Case cases[] = {
      {"siege monster", -1, 0, 0, 0, 0, MonsterTypeMonster, 0, -1},
      {"siege NPC", -1, 0, 0, 0, 0, MonsterTypeNormal, 0, 0},
      {"event script's monster", 0, 7, 0, 0, 0, MonsterTypeNormal, 0, -1},
      {"faction troop off its land", 0, 0, -1, 2, kKind, MonsterTypeMonster, 5, -1},
      {"faction troop on its land", 0, 0, -1, 2, kKind, MonsterTypeMonster, 2, 0},
      {"not a troop", 0, 0, -1, 2, 9, MonsterTypeMonster, 5, 0},
      {"troop without a faction", 0, 0, -1, 0, kKind, MonsterTypeMonster, 5, 0},
      {"troop without faction rules", 0, 0, 0, 2, kKind, MonsterTypeMonster, 5, 0},
      {"anybody else", 0, 0, 0, 0, 0, MonsterTypeMonster, 0, 0},
  };
  for (const Case& c : cases) {
    M().WarMonster = c.war;
    M().EventId = c.eventId;
    Settings.FACTIONRULES = c.factionRules;
    Settings.FactionTroops = {0, c.troop};
    S().FactionID = c.faction;
    Def().Type = c.type;
    Land_Owner_Map.at(1, 1).FactionID = c.parcelFaction;
    EXPECT_EQ(modMonster_Can_Break_Items(1, 31, 30, 0), c.answer) << c.what;
  }
}

TEST_F(WayItemsTest, ABlockingItemOnOpenLandIsPushedAsideOrStopsTheMonster) {
  const std::int32_t door = Ahead(kDoor);
  // On unclaimed land the movable door is pushed onto the monster's own cell, (30,30).
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0) << "pushed under the monster: the way is free";
  EXPECT_EQ(MapItems.at(31, 30, 0), 0);
  EXPECT_EQ(MapItems.at(30, 30, 0), door);

  // Every cell around taken: nowhere to put it.
  const std::int32_t second = Ahead(kDoor);
  // Every empty cell of the 3×3 block around the monster is filled with rubble, so the second door
  // has nowhere to go.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (MapItems.at(30 + dx, 30 + dy, 0) == 0) world.Item(kRubble, 30 + dx, 30 + dy);
    }
  }
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), -1) << "nowhere to put it";
  EXPECT_EQ(MapItems.at(31, 30, 0), second);
}

TEST_F(WayItemsTest, ABlockingItemThatMayNotBeMovedIsUsedByHand) {
  struct Case {
    const char* what;
    std::int32_t parcelOwner;
    std::int16_t itemNotMovable;
  };
  const Case cases[] = {
      {"claimed land", 99, 0},
      {"item marked not movable", 0, -1},
  };
  // Each case blocks the push in a different way. The hand rule's 3-stamina cost then shows that
  // the door was used, and the door still blocks, so the answer is -1.
  HandRule(kDoor);
  for (const Case& c : cases) {
    // Owner 0 leaves the land open, and owner 99 claims it.
    Claimed(c.parcelOwner);
    const std::int32_t door = Ahead(kDoor);
    Items.at(door).NotMovable = c.itemNotMovable;
    S().Stamina = 50;
    EXPECT_EQ(modMonster_Damaging_Item(1, 6), -1) << c.what;
    EXPECT_EQ(S().Stamina, 47) << c.what << ": the door was used by hand";
  }
}

TEST_F(WayItemsTest, OnlyATameUsesAWarpStone) {
  Ahead(kStone);
  HandRule(kStone);
  // A wild monster neither moves nor uses the stone, so stamina stays at 50 and the stone blocks.
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), -1);
  EXPECT_EQ(S().Stamina, 50);
  // With a tame owner, the same stone is used by hand but still blocks afterwards.
  S().TameOwnerIndex = 3;
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), -1);
  EXPECT_EQ(S().Stamina, 47) << "the tame used the stone by hand";
}

TEST_F(WayItemsTest, AMonsterWithoutHandsLeavesBlockingItemsToTheStep) {
  // Without hands, the blocking door is neither moved nor used, and 0 leaves the decision to the
  // step itself.
  Def().NoHands = -1;
  Ahead(kDoor);
  EXPECT_EQ(modMonster_Damaging_Item(1, 6), 0);
  EXPECT_TRUE(stubs.Take().empty());
}

}  // namespace
