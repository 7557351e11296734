/*
 * Tests what a death costs one character against a SmallWorld that holds character 1 at (20,20)
 * with burden 500 and eleven item definitions. Each test fills inventory or gear, calls
 * modItem_Force_Item_Drop or modItem_Player_Death_Drop, then checks the slots, the cells around
 * the body, the burden, the texts sent to slot 1 and the item-slot messages. ScriptedRandom hands
 * out its values in order, so the number of values a test scripts matches the rolls that path is
 * expected to take.
 */
#include "items/death_drops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

namespace {

// Definition numbers 1 to 11 in this order; kGold is 1 because SetUp makes it both GoldItemID and
// the only money item.
enum : std::int16_t { kGold = 1, kCursed, kTorch, kBoth, kSword, kBreast, kRock, kLeaf, kBag, kApple, kBread };

// The body sits away from the map edge so that every cell within two steps exists; the edge case
// uses its own character at (0,0).
constexpr int kX = 20;
constexpr int kY = 20;

class DeathDropTest : public ::testing::Test {
 protected:
  // The burdens set here are what the burden checks subtract from 500: idol 3, torch 2, odd stone
  // 1, sword 10, breastplate 20. Container 2 holds 30 so that dropping a bag pointing at it costs
  // 31.
  void SetUp() override {
    Settings.ITEMOWNERDECAY = 30;
    Settings.ITEMSTACKLIMIT = 100000;
    Def(kGold, "Gold", 0);
    world.Definition(kGold).Class = ItemClassMoney;
    world.Definition(kGold).Value = 1;
    world.Definition(kGold).Stackable = -1;
    GoldItemID = kGold;
    MoneyItems = {kGold};
    // Idol: destroy on death. Torch: drop on death. Odd stone: both flags, and the test expects it
    // destroyed.
    Def(kCursed, "Cursed Idol", 3).DeleteOnDeath = -1;
    Def(kTorch, "Torch", 2).DropOnDeath = -1;
    Def(kBoth, "Odd Stone", 1).DeleteOnDeath = -1;
    world.Definition(kBoth).DropOnDeath = -1;
    Def(kSword, "Sword", 10).Class = ItemClassWeapon;
    Def(kBreast, "Breastplate", 20).Class = ItemClassArmor;
    Def(kRock, "Rock", 0);
    Def(kLeaf, "Leaf", 0).Destroyable = -1;
    Def(kBag, "Bag", 1);
    Def(kApple, "Apple", 1);
    Def(kBread, "Bread", 1);
    Containers.Redim(5, false);
    Containers.at(2).ItemTotal = 30;
    PlayerRecord& p = world.Character(1, 1, kX, kY);
    p.Burden = 500;
    world.Clear();
  }
  // GoldItemID, MoneyItems and Containers are globals, so each test's changes are undone here
  // before the next one runs.
  void TearDown() override {
    GoldItemID = 0;
    MoneyItems.clear();
    Containers.Redim(50, false);
  }
  ItemDef& Def(std::int16_t id, const char* name, std::int16_t burden) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Burden = burden;
    return d;
  }
  static PlayerRecord& Me() { return PlayerAt(1); }
  static ItemRecord Stack(std::int16_t id, std::int32_t quantity) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }
  // The first item on layer 0 of a cell, or nullptr when the map index there is 0.
  static const ItemRecord* On(int x, int y) {
    const std::int32_t i = MapItems.at(x, y, 0);
    return i == 0 ? nullptr : &Items.at(i);
  }
  // Puts a rock on every cell within reach of the body, the body cell included: reach 1 covers 9
  // cells and reach 2 covers 25.
  void Fill_Square(int reach) {
    for (int x = kX - reach; x <= kX + reach; ++x)
      for (int y = kY - reach; y <= kY + reach; ++y) world.Item(kRock, x, y);
    world.Clear();
  }
  // Counts pool records with a nonzero ItemID, so a test can show that a failed drop took no
  // record.
  static int Items_In_Use() {
    int n = 0;
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) n += Items.at(i).ItemID != 0 ? 1 : 0;
    return n;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : view_test::TextsTo(world, 1)) out.push_back(s.text);
    return out;
  }
  // Keeps only item messages whose spot is above 2, as (spot, index). In the expectations, spot 3
  // pairs with an inventory slot, 13 with the weapon (index 0) and 7 with the chest armour (index
  // 0).
  std::vector<std::pair<int, int>> Takes() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : ItemMessagesTo(world, 1)) {
      if (m.spot() > 2) out.emplace_back(static_cast<int>(m.spot()), static_cast<int>(m.Index()));
    }
    return out;
  }

  SmallWorld world;
};

// A monster keeps everything, and none of the two scripted draws is used by either call or by the
// helper.
TEST_F(DeathDropTest, MonstersLoseNothing) {
  PlayerRecord& rat = world.Monster(5, 1, 5, 5);
  rat.Inventory[1] = Stack(kCursed, 1);
  rat.Inventory[2] = Stack(kTorch, 1);
  rat.Inventory[3] = Stack(kGold, 9);
  ScriptedRandom draws{0.1, 0.1};
  modItem_Force_Item_Drop(5);
  modItem_Player_Death_Drop(5);
  modItem_Force_Item_Drop_Helper(5, rat.Inventory[2], 2);
  EXPECT_EQ(rat.Inventory[1].ItemID, kCursed);
  EXPECT_EQ(rat.Inventory[3].Quantity, 9);
  EXPECT_EQ(draws.Used(), 0u);
}

// The rock on (19,19) makes the torch land on (19,20). The burden drops by 3 + 5×2 + 1 = 14, while
// the wielded idol stays. A forced drop leaves OwnerUUID at 0, and the texts follow slot order 4,
// 9, 11.
TEST_F(DeathDropTest, BoundItemsAreDestroyedOrDroppedAround) {
  world.Item(kRock, kX - 1, kY - 1);
  Me().Inventory[4] = Stack(kCursed, 1);
  Me().Inventory[9] = Stack(kTorch, 5);
  Me().Inventory[11] = Stack(kBoth, 1);
  Me().Weapon = Stack(kCursed, 1);  // a destroyable weapon stays wielded
  world.Clear();
  modItem_Force_Item_Drop(1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Your Cursed Idol has been destroyed due to death!",
                                               "Your Torch has been dropped due to death!",
                                               "Your Odd Stone has been destroyed due to death!"}));
  EXPECT_EQ(Takes(), (std::vector<std::pair<int, int>>{{3, 4}, {3, 9}, {3, 11}}));
  EXPECT_EQ(Me().Inventory[4].ItemID, 0);
  EXPECT_EQ(Me().Inventory[9].ItemID, 0);
  EXPECT_EQ(Me().Inventory[11].ItemID, 0);
  EXPECT_EQ(Me().Weapon.ItemID, kCursed);
  ASSERT_NE(On(kX - 1, kY), nullptr);
  EXPECT_EQ(On(kX - 1, kY)->ItemID, kTorch);
  EXPECT_EQ(On(kX - 1, kY)->Quantity, 5);
  EXPECT_EQ(On(kX - 1, kY)->OwnerUUID, 0);
  EXPECT_EQ(Me().Burden, 500 - 3 - 10 - 1);
}

// With no rock in the way, the torch lands on (19,19), and the weapon's message is spot 13, index
// 0.
TEST_F(DeathDropTest, WieldedDropOnDeathWeaponGoes) {
  Me().Weapon = Stack(kTorch, 1);
  modItem_Force_Item_Drop(1);
  EXPECT_EQ(Me().Weapon.ItemID, 0);
  EXPECT_EQ(Takes(), (std::vector<std::pair<int, int>>{{13, 0}}));
  EXPECT_EQ(On(kX - 1, kY - 1)->ItemID, kTorch);
}

// All nine cells within one step are blocked. The item, the burden and the messages stay
// unchanged, and only the log tells of it.
TEST_F(DeathDropTest, NoFreeCellAroundKeepsTheItemCarried) {
  Fill_Square(1);
  Me().Inventory[2] = Stack(kTorch, 1);
  modItem_Force_Item_Drop(1);
  EXPECT_EQ(Me().Inventory[2].ItemID, kTorch);
  EXPECT_EQ(Me().Burden, 500);
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(Takes().empty());
  EXPECT_TRUE(Logged(world, "no free cell around Walker for 1 Torch; it stays carried"));
}

// Draw 0.97 takes the worn breastplate onto the body cell, marked with owner 1 and decay 30, so
// the burden becomes 500 - 20 = 480. On the second death nothing is worn, so the same draw falls
// to the pack: 0.1 × 1 + 1 = 1.1 rounds to 1, and the whole stack of two apples goes.
TEST_F(DeathDropTest, HighRollTakesTheBodyArmourElseThePack) {
  Me().ChestArmor = Stack(kBreast, 1);
  Me().Inventory[3] = Stack(kApple, 2);
  {
    ScriptedRandom draws{0.97};
    modItem_Player_Death_Drop(1);
  }
  EXPECT_EQ(Me().ChestArmor.ItemID, 0);
  EXPECT_EQ(Me().Inventory[3].ItemID, kApple);
  EXPECT_EQ(Takes(), (std::vector<std::pair<int, int>>{{7, 0}}));
  ASSERT_NE(On(kX, kY), nullptr);
  EXPECT_EQ(On(kX, kY)->ItemID, kBreast);
  EXPECT_EQ(On(kX, kY)->OwnerUUID, 1);
  EXPECT_EQ(On(kX, kY)->OwnerDegradeCount, 30);
  EXPECT_EQ(Me().Burden, 480);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You lost 1 Breastplate"});

  world.Clear();
  ScriptedRandom draws{0.97, 0.1};
  modItem_Player_Death_Drop(1);
  EXPECT_EQ(Me().Inventory[3].ItemID, 0);
  EXPECT_EQ(Takes(), (std::vector<std::pair<int, int>>{{3, 3}}));
  EXPECT_EQ(Texts(), std::vector<std::string>{"You lost 2 Apple"});
}

TEST_F(DeathDropTest, InventoryPickAmongTwoNeverGold) {
  struct Case {
    double draw;
    std::int16_t lost;
  };
  // pick = draw x 2 + 1 rounded, halves to even: 1 below 0.25, 2 from 0.25 to 0.75, else 3 (nothing).
  const std::vector<Case> cases = {{0.0, kApple}, {0.24, kApple}, {0.25, kBread}, {0.5, kBread},
                                   {0.75, kBread}, {0.76, 0},     {0.99, 0}};
  // The first draw 0.1 leaves gear alone. Gold is never counted, so the pack pick runs over two
  // items, apple and bread.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // Every slot is emptied and refilled so that no earlier case's loss carries over.
    for (int s = 1; s <= 50; ++s) Me().Inventory[s] = ItemRecord{};
    Me().Inventory[1] = Stack(kGold, 1);
    Me().Inventory[4] = Stack(kApple, 1);
    Me().Inventory[7] = Stack(kBread, 1);
    world.Clear();
    ScriptedRandom draws{0.1, c.draw};
    modItem_Player_Death_Drop(1);
    EXPECT_EQ(Me().Inventory[1].ItemID, kGold);
    EXPECT_EQ(Me().Inventory[4].ItemID == 0, c.lost == kApple);
    EXPECT_EQ(Me().Inventory[7].ItemID == 0, c.lost == kBread);
    if (On(kX, kY) != nullptr) {
      EXPECT_EQ(On(kX, kY)->ItemID, c.lost);
      // The dropped item is removed so the body cell is free for the next case.
      modItem_Del_Item(MapItems.at(kX, kY, 0), 0);
    } else {
      EXPECT_EQ(c.lost, 0);
    }
  }
}

// The lost half is carried / 2 rounded to even: 7 gives 3.5, so 4 are lost and 3 stay; 5 gives
// 2.5, so 2 are lost and 3 stay; 1 gives 0.5, so nothing is lost and no text is sent.
TEST_F(DeathDropTest, HalfTheGoldRoundedToEven) {
  struct Case {
    std::int32_t carried;
    std::int32_t left;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {7, 3, {"You lost 4 Gold"}}, {5, 3, {"You lost 2 Gold"}}, {1, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried);
    Me().Inventory[1] = Stack(kGold, c.carried);
    world.Clear();
    ScriptedRandom draws{0.1};
    modItem_Player_Death_Drop(1);
    EXPECT_EQ(Me().Inventory[1].Quantity, c.left);
    EXPECT_EQ(Texts(), c.texts);
    if (On(kX, kY) != nullptr) {
      EXPECT_EQ(On(kX, kY)->Quantity, c.carried - c.left);
      EXPECT_EQ(On(kX, kY)->OwnerUUID, 1);
      modItem_Del_Item(MapItems.at(kX, kY, 0), 0);
    }
  }
}

// Draw 0.82 takes the weapon. MagicWeaponDamage 3 reads as +1.5, and the 10 lost gold of 20 share
// one text with it.
TEST_F(DeathDropTest, MagicSwordAndGoldInOneText) {
  Me().Weapon = Stack(kSword, 1);
  Me().Weapon.MagicWeaponDamage = 3;
  Me().Inventory[1] = Stack(kGold, 20);
  ScriptedRandom draws{0.82};
  modItem_Player_Death_Drop(1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"You lost 1 +1.5 Sword and 10 Gold"});
  EXPECT_EQ(Me().Weapon.ItemID, 0);
}

// The destroyable leaf on the body cell gives way to the apple (pick 0.0 × 1 + 1 = 1). The watcher
// one cell east is expected to receive spot 0.
TEST_F(DeathDropTest, DestroyableItemOnTheBodyCellMakesWay) {
  world.Item(kLeaf, kX, kY);
  world.Character(2, 2, kX + 1, kY, 0, "Watcher");
  Me().Inventory[5] = Stack(kApple, 1);
  world.Clear();
  ScriptedRandom draws{0.1, 0.0};
  modItem_Player_Death_Drop(1);
  ASSERT_NE(On(kX, kY), nullptr);
  EXPECT_EQ(On(kX, kY)->ItemID, kApple);
  const std::vector<int> watched = SpotsSentTo(world, 2);
  EXPECT_NE(std::find(watched.begin(), watched.end(), 0), watched.end()) << "viewers are told the leaf is gone";
}

// Dropping the bag takes its own burden 1 and its container's 30, and the map item keeps
// ContainerIndex 2.
TEST_F(DeathDropTest, ADroppedContainerTakesItsContentsWeight) {
  Me().Inventory[5] = Stack(kBag, 1);
  Me().Inventory[5].ContainerIndex = 2;
  ScriptedRandom draws{0.1, 0.0};
  modItem_Player_Death_Drop(1);
  EXPECT_EQ(Me().Burden, 500 - 1 - 30);
  EXPECT_EQ(On(kX, kY)->ContainerIndex, 2);
}

// All 25 cells within two steps are blocked. Both the breastplate and the 10-gold half fail and
// are logged, nothing changes, and no pool record is used.
TEST_F(DeathDropTest, NoRoomForAnythingKeepsItAllCarried) {
  Fill_Square(2);
  Me().ChestArmor = Stack(kBreast, 1);
  Me().Inventory[1] = Stack(kGold, 20);
  const int poolBefore = Items_In_Use();
  ScriptedRandom draws{0.97};
  modItem_Player_Death_Drop(1);
  EXPECT_EQ(Me().ChestArmor.ItemID, kBreast);
  EXPECT_EQ(Me().Inventory[1].Quantity, 20);
  EXPECT_EQ(Me().Burden, 500);
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(Logged(world, "for 1 Breastplate; it stays carried"));
  EXPECT_TRUE(Logged(world, "for 10 Gold; it stays carried"));
  EXPECT_EQ(Items_In_Use(), poolBefore) << "no pool record taken";
}

// pType 1 keeps its own gold and armour. Coins are summed over the 3×3 square because the test
// does not fix the cell, and the total must equal Level 12.
TEST_F(DeathDropTest, ANonPlayerLeavesNewGoldWorthItsLevel) {
  Me().pType = 1;
  Me().Level = 12;
  Me().Inventory[1] = Stack(kGold, 20);
  Me().ChestArmor = Stack(kBreast, 1);
  ScriptedRandom draws{0.97};
  modItem_Player_Death_Drop(1);
  EXPECT_EQ(Me().Inventory[1].Quantity, 20);
  EXPECT_EQ(Me().ChestArmor.ItemID, kBreast);
  EXPECT_TRUE(Texts().empty());
  std::int32_t coins = 0;
  for (int x = kX - 1; x <= kX + 1; ++x)
    for (int y = kY - 1; y <= kY + 1; ++y)
      if (On(x, y) != nullptr && On(x, y)->ItemID == kGold) coins += On(x, y)->Quantity;
  EXPECT_EQ(coins, 12);
}

// Rocks lie on (0,0), (0,1), (0,2), (1,0), (1,1) and (2,0), which blocks every on-grid cell within
// one step. The apple is expected on (1,2) in the second ring, with no log line for the cells off
// the grid.
TEST_F(DeathDropTest, BodyAtTheMapEdgeSkipsCellsOffTheGrid) {
  PlayerRecord& p = world.Character(3, 3, 0, 0, 0, "Edge");
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 2; ++y)
      if (x + y < 3) world.Item(kRock, x, y);
  p.Inventory[1] = Stack(kApple, 1);
  world.Clear();
  ScriptedRandom draws{0.1, 0.0};
  modItem_Player_Death_Drop(3);
  EXPECT_EQ(p.Inventory[1].ItemID, 0);
  ASSERT_NE(On(1, 2), nullptr);
  EXPECT_EQ(On(1, 2)->ItemID, kApple);
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
