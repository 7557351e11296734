/*
 * Exercises the rune bag with two rune kinds. The fixture maps Fire to entry 1 and Ice to entry 2
 * through their rarity and lists them as the only rune items. Tests count what the bag holds, the
 * bag messages sent to connection 1, the texts, and the items left in the pack or on the map.
 */
#include "items/carried/rune_bag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/connections/client_record.h"
#include "guilds/land_parcels.h"
#include "items/carried_items.h"
#include "items/item_adds.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/map/map_items.h"
#include "protocol/messages/magic_messages.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kFire = 30, kIce = 31, kRock = 32;
// The bag entry is rarity + 1, so rarities 0 and 1 give entries 1 and 2.
constexpr int kFireEntry = 1, kIceEntry = 2;
const Said kFull = Told("You have the MAX(200) for this rune.", 6);

class RuneBagTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kFire, "Fire Rune", ItemClassRune).Rarity = 0;
    Def(kIce, "Ice Rune", ItemClassRune).Rarity = 1;
    ItemDefs.at(kIce).Stackable = -1;
    Def(kRock, "Rock", ItemClassWall);
    // Entry k drops RuneItems[k - 1], so entry 3 has no rune item here.
    RuneItems = {kFire, kIce};
    // The lifetime given to a rune dropped where the hero owns no land.
    Settings.ITEMOWNERDECAY = 30;
  }
  void TearDown() override {
    RuneItems.clear();
    CombatTest::TearDown();
  }
  static std::uint8_t& Bag(int entry) { return Hero().RuneBag[entry]; }
  // The rune bags sent to the hero, as their counts of the two kinds.
  std::vector<std::pair<int, int>> Bags_Sent() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& bytes : world.SentTo(1)) {
      if (bytes.empty() || bytes[0] != 62) continue;
      EXPECT_EQ(bytes.size(), 101u);
      out.emplace_back(bytes[kFireEntry], bytes[kIceEntry]);
    }
    return out;
  }
};

TEST_F(RuneBagTest, AddingStopsAt200) {
  struct {
    int held;
    std::int32_t added;
    int after;
    bool refused;
  } cases[] = {{180, 30, 200, false}, {199, 5, 200, false}, {200, 1, 200, true}, {0, 7, 7, false}};
  for (const auto& c : cases) {
    world.Clear();
    Bag(kFireEntry) = static_cast<std::uint8_t>(c.held);
    modItem_Add_To_RuneBag(kHero, Item(kFire, c.added), true);
    EXPECT_EQ(Bag(kFireEntry), c.after) << c.held << " + " << c.added;
    EXPECT_EQ(Texts(), c.refused ? std::vector<Said>{kFull} : std::vector<Said>{}) << c.held;
    EXPECT_EQ(Bags_Sent().size(), c.refused ? 0u : 1u);
  }
  // Rarity 100 gives entry 101, past the 100 kinds; the raise is caught and logged under the
  // function's name.
  ItemDefs.at(kFire).Rarity = 100;
  modItem_Add_To_RuneBag(kHero, Item(kFire, 1), false);
  EXPECT_EQ(world.LogLines().back(), "Error_modItem_Add_To_RuneBag : Subscript out of range");
}

TEST_F(RuneBagTest, MigrationKeepsInThePackWhatTheBagCannotTake) {
  // Slot 2 moves all 150; slot 9 finds room for 50 of its 100 and keeps the other 50; the rock is
  // not a rune and stays.
  Hero().Inventory[2] = Item(kFire, 150);
  Hero().Inventory[4] = Item(kRock, 3);
  Hero().Inventory[9] = Item(kFire, 100);
  Hero().Inventory[12] = Item(kIce, 5);
  modItem_Migrate_Runes(kHero);
  EXPECT_EQ(Bag(kFireEntry), 200);
  EXPECT_EQ(Bag(kIceEntry), 5);
  EXPECT_EQ(Hero().Inventory[2], ItemRecord{});
  EXPECT_EQ(Hero().Inventory[9].Quantity, 50);
  EXPECT_EQ(Hero().Inventory[12], ItemRecord{});
  EXPECT_EQ(Hero().Inventory[4].Quantity, 3);
  EXPECT_TRUE(world.SentTo(1).empty()) << "the caller sends pack and bag";
}

TEST_F(RuneBagTest, DroppingOntoOwnLandAndElsewhere) {
  Bag(kFireEntry) = 3;
  // The owner map cell for (50, 50) is found by dividing the position by 20; owning that cell
  // makes the dropped rune the hero's, with no lifetime.
  Land_Owner_Map.at(50 / 20, 50 / 20).OwnerUUID = Hero().UUID;
  modItem_Drop_Rune(1, kFireEntry, 0);
  EXPECT_EQ(Bag(kFireEntry), 2);
  EXPECT_EQ(Bags_Sent(), (std::vector<std::pair<int, int>>{{2, 0}}));
  const std::int32_t own = MapItems.at(50, 50, 0);
  ASSERT_NE(own, 0);
  EXPECT_EQ(Items.at(own).OwnerUUID, Hero().UUID);
  EXPECT_EQ(Items.at(own).Lifetime, 0);

  Land_Owner_Map.at(50 / 20, 50 / 20).OwnerUUID = 0;
  // With the land unowned again, the rune dropped at (70, 50) belongs to nobody and gets the 30
  // from the settings.
  Hero().Xpos = 70;
  modItem_Drop_Rune(1, kFireEntry, 0);
  const std::int32_t wild = MapItems.at(70, 50, 0);
  ASSERT_NE(wild, 0);
  EXPECT_EQ(Items.at(wild).OwnerUUID, 0);
  EXPECT_EQ(Items.at(wild).Lifetime, 30);
}

TEST_F(RuneBagTest, ARuneThatFindsNoCellGoesBackIntoTheBag) {
  // Rocks fill the hero's cell and the eight cells around it, so placement finds nowhere to put
  // the rune.
  for (int x = 49; x <= 51; ++x)
    for (int y = 49; y <= 51; ++y) world.Item(kRock, x, y);
  Bag(kFireEntry) = 1;
  modItem_Drop_Rune(1, kFireEntry, 0);
  EXPECT_EQ(Bag(kFireEntry), 1);
  // Two messages are sent: the count with the rune taken out, then the count with it put back.
  EXPECT_EQ(Bags_Sent(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
  EXPECT_EQ(Texts(), std::vector<Said>{Told("There is no room here to drop that rune.", 6)});
}

TEST_F(RuneBagTest, DroppingIntoThePackStacksFirst) {
  Bag(kIceEntry) = 4;
  Hero().Inventory[1] = Item(kRock);
  Hero().Inventory[6] = Item(kIce, 2);
  // A nonzero dest sends the rune to the pack, where it joins the Ice stack in slot 6; a single
  // location message names slot 6 with the shown-in-slot spot of 2.
  modItem_Drop_Rune(1, kIceEntry, 1);
  EXPECT_EQ(Bag(kIceEntry), 3);
  EXPECT_EQ(Hero().Inventory[6].Quantity, 3);
  const auto sent = Locations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::vector<int>({sent[0].spot(), sent[0].Index()}), std::vector<int>({2, 6}));
  for (const ItemRecord& pooled : Items) EXPECT_NE(pooled.ItemID, kIce) << "the pool item made for it is freed";
}

TEST_F(RuneBagTest, RequestsThatDropNothing) {
  modItem_Drop_Rune(1, kFireEntry, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You do not have that rune to drop.", 6)});

  world.Clear();
  Bag(kFireEntry) = 5;
  // Entries outside 1..100 return silently, before anything is logged.
  for (std::int16_t entry : {0, 101, -3}) modItem_Drop_Rune(1, entry, 0);
  Bag(3) = 5;  // an entry no rune kind stands for
  // Entry 3 has a count but no rune item, so the lookup raises before the count is reduced; this
  // is the only error logged.
  modItem_Drop_Rune(1, 3, 0);
  EXPECT_EQ(Bag(3), 5);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Drop_Rune : Subscript out of range"});
  // A client state other than in-world drops nothing and sends nothing.
  ClientAt(1).ClientState = 4;
  modItem_Drop_Rune(1, kFireEntry, 0);
  EXPECT_EQ(Bag(kFireEntry), 5);
  EXPECT_TRUE(world.SentTo(1).empty());
}

TEST_F(RuneBagTest, TheBagMessageCarriesEveryEntry) {
  for (int k = 1; k <= 100; ++k) Bag(k) = static_cast<std::uint8_t>(k * 2);
  modItem_Send_RuneBag(kHero);
  const auto got = world.SentTo(1);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].size(), 101u);
  EXPECT_EQ(got[0][0], 62);
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(got[0][k], k * 2) << k;
  EXPECT_EQ(world.sent[0].checkByte, -1);
  EXPECT_EQ(world.sent[0].checksum, -1);
}

}  // namespace
