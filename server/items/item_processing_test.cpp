/*
 * Drives modItem_Process_Items over a SmallWorld with seven small definitions, each test checking
 * one rule: the busy flag, fast-event queuing, blasts on the map and in packs, lifetime, spawning,
 * fire, growth, owner decay, fault logging, pool growth mid-pass, and both meteorite kinds. SetUp
 * replaces the blast functions with recorders that note each blast or fall and the World_Busy
 * value at that moment. onBlast lets a test change the world in the middle of a blast. World_Busy
 * starts at -1, so a recorded 0 shows it was lowered for the fall.
 */
#include "items/item_processing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kStone = 1;
constexpr std::int16_t kBomb = 2;
constexpr std::int16_t kFlower = 3;
constexpr std::int16_t kFire = 4;
constexpr std::int16_t kBush = 5;
constexpr std::int16_t kBerry = 6;
constexpr std::int16_t kRotting = 7;

// One recorded blast or fall; blasts reuse size for the strength and item for the level.
struct Fall {
  std::int16_t x, y, size, item;
  std::int16_t busy;  // World_Busy while it fell
};

class ItemPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Definition(kStone).Burden = 2;
    ItemDef& bomb = world.Definition(kBomb);
    bomb.Explode = 255;
    bomb.DamageHigh = 40;
    bomb.Burden = 5;
    world.Definition(kFlower).GrowthDelta = 1;
    ItemDefs.at(kFlower).GrowthItem = kStone;
    world.Definition(kFire).Class = ItemClassFire;
    ItemDef& bush = world.Definition(kBush);
    bush.ItemSpawn = kBerry;
    bush.ItemSpawnDelta = 3;
    world.Definition(kBerry);
    ItemDef& rotting = world.Definition(kRotting);
    rotting.DegradeDelta = 2;
    rotting.Burden = 3;
    modWorld_Init_State();
    WorldState.Temp = 70;
    World_Busy = -1;
    modEvent_Init();
    GetTime_Start();
    // The blast recorder's argument order stores strength in size and z in item.
    SetItemPassBlasts({[this](std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength) {
                         blasts.push_back({x, y, strength, z, World_Busy});
                         if (onBlast) onBlast();
                       },
                       [this](std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item) {
                         falls.push_back({x, y, size, item, World_Busy});
                       }});
  }
  void TearDown() override {
    // Empty hooks bring the real blasts back for whatever runs next.
    SetItemPassBlasts({});
    World_Busy = 0;
  }
  static void Passes(int n) {
    for (int pass = 0; pass < n; ++pass) modItem_Process_Items();
  }
  // Counts live fast-process events, to show an item is queued once and never again.
  static int Kind6Events() {
    int n = 0;
    for (const EventRecord& e : Events) n += e.InUse != 0 && e.EventType == Item_Fast_Process ? 1 : 0;
    return n;
  }
  FakeClock clock;
  SmallWorld world;
  std::vector<Fall> blasts;  // x, y, strength, level
  std::vector<Fall> falls;
  std::function<void()> onBlast;
};

TEST_F(ItemPassTest, ASecondCallWhileThePassRunsDoesNothing) {
  const std::int32_t item = world.Item(kStone, 10, 10);
  Items.at(item).Lifetime = 1;
  // A preset busy flag stands for a pass already running, so the call must change nothing.
  ItemPoolState.ItemsBusy = -1;
  modItem_Process_Items();
  EXPECT_EQ(Items.at(item).ItemID, kStone);
  EXPECT_EQ(Items.at(item).Lifetime, 1);
  // With the flag down, the same item with Lifetime 1 is deleted, and the flag ends down again.
  ItemPoolState.ItemsBusy = 0;
  modItem_Process_Items();
  EXPECT_EQ(Items.at(item).ItemID, 0);
  EXPECT_EQ(ItemPoolState.ItemsBusy, 0);
}

TEST_F(ItemPassTest, FastItemsAreQueuedOnceAndLeftToTheirEvents) {
  ItemDefs.at(kStone).FastProcess = 2.5F;
  const std::int32_t item = world.Item(kStone, 10, 10);
  Items.at(item).Lifetime = 5;
  modItem_Process_Items();
  EXPECT_EQ(Items.at(item).Lifetime, 4);  // processed in the pass that queues it
  ASSERT_EQ(Kind6Events(), 1);
  for (const EventRecord& e : Events) {
    if (e.InUse == 0) continue;
    EXPECT_EQ(e.LongData, item);
    // FastProcess 2.5 puts the event 2.5 seconds past the current time.
    EXPECT_DOUBLE_EQ(e.DueTime, GetTime() + 2.5);
  }
  EXPECT_NE(Items.at(item).FastEventQueued, 0);
  ItemDefs.at(kStone).FastProcess = 0;  // even when its definition no longer asks for it
  // The queued mark, not the definition, keeps later passes off the item, so its Lifetime stays at
  // 4.
  Passes(3);
  EXPECT_EQ(Kind6Events(), 1);
  EXPECT_EQ(Items.at(item).Lifetime, 4);
}

TEST_F(ItemPassTest, ABombOnTheMapExplodesAndIsDeletedWithItsViewersTold) {
  world.Character(1, 1, 12, 12);
  const std::int32_t bomb = world.Item(kBomb, 10, 11);
  modItem_Process_Items();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].x, 10);
  EXPECT_EQ(blasts[0].y, 11);
  // size holds the strength, which is the bomb's DamageHigh of 40.
  EXPECT_EQ(blasts[0].size, 40);
  EXPECT_EQ(Items.at(bomb).ItemID, 0);
  EXPECT_EQ(MapItems.at(10, 11, 0), 0);
  // The character at (12, 12) is expected to receive item messages about the deletion.
  EXPECT_FALSE(ItemMessagesTo(world, 1).empty());
}

TEST_F(ItemPassTest, ABombInAPackExplodesWhereItsCarrierStands) {
  PlayerRecord& p = world.Character(1, 1, 20, 21);
  p.Inventory.at(4).ItemID = kBomb;
  p.Inventory.at(4).Quantity = 2;
  p.Burden = 14;
  modItem_Process_Items();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].x, 20);
  EXPECT_EQ(blasts[0].y, 21);
  EXPECT_EQ(p.Inventory.at(4).ItemID, 0);
  // 14 minus two bombs at Burden 5 each leaves 4.
  EXPECT_EQ(p.Burden, 4);
  // Clear code 3 first, then show code 2, both for slot 4.
  EXPECT_EQ(SpotsSentTo(world, 1), (std::vector<int>{3, 2}));
  for (const auto& m : ItemMessagesTo(world, 1)) EXPECT_EQ(m.Index(), 4);
}

TEST_F(ItemPassTest, ABlastThatEmptiesItsCarriersSlotEndsOnlyHisItems) {
  PlayerRecord& victim = world.Character(1, 1, 20, 21);
  victim.Inventory.at(1).ItemID = kBomb;
  victim.Inventory.at(2).ItemID = kRotting;
  PlayerRecord& next = world.Character(2, 2, 30, 21);
  next.Inventory.at(1).ItemID = kRotting;
  // The blast frees slot 1, so the rest of that character's pack is left, while the next
  // character's pack is still processed.
  onBlast = [] { Player.at(1).InUse = 0; };
  modItem_Process_Items();
  EXPECT_EQ(victim.Inventory.at(2).DegradeCount, 0);
  EXPECT_EQ(next.Inventory.at(1).DegradeCount, 1);
}

TEST_F(ItemPassTest, LifetimeCountsDownOnlyForItemsThatDoNotDegrade) {
  struct Case {
    std::int16_t item;
    std::int16_t lifetime;
    std::int16_t afterOnePass;
  } cases[] = {{kStone, 1, 0}, {kStone, 0, kStone}, {kRotting, 1, kRotting}};
  int x = 5;
  for (const Case& c : cases) {
    const std::int32_t item = world.Item(c.item, x, 5);
    Items.at(item).Lifetime = c.lifetime;
    modItem_Process_Items();
    EXPECT_EQ(Items.at(item).ItemID, c.afterOnePass) << c.item << " " << c.lifetime;
    EXPECT_EQ(Items.at(item).Lifetime, c.afterOnePass == 0 ? 0 : c.lifetime);
    x += 3;
  }
}

TEST_F(ItemPassTest, ASpawningBushBearsOnTheFourthPassThenEveryThird) {
  const std::int32_t bush = world.Item(kBush, 10, 10);
  std::vector<int> bearing;
  for (int pass = 1; pass <= 10; ++pass) {
    modItem_Process_Items();
    int berries = 0;
    for (const ItemRecord& item : Items) berries += item.ItemID == kBerry ? 1 : 0;
    if (static_cast<int>(bearing.size()) < berries) bearing.push_back(pass);
  }
  // The counter is set on pass 1, so the first berry comes on pass 4 and then one every third
  // pass; the bush itself stays.
  EXPECT_EQ(bearing, (std::vector<int>{4, 7, 10}));
  EXPECT_EQ(Items.at(bush).ItemID, kBush);
}

TEST_F(ItemPassTest, AFireInStandingWaterGoesOutWithoutSpreading) {
  FireItemID = kFire;
  Grass_Map.at(11, 10, 0) = 7;
  SurfaceWater.at(10, 10) = 1;
  const std::int32_t fire = world.Item(kFire, 10, 10);
  // Grass beside the fire and a scripted draw are set up, yet nothing may appear at (11, 10),
  // because a fire on water is removed before fire processing.
  ScriptedRandom draws{0.99};
  modItem_Process_Items();
  EXPECT_EQ(Items.at(fire).ItemID, 0);
  EXPECT_EQ(MapItems.at(11, 10, 0), 0);
  FireItemID = 0;
}

TEST_F(ItemPassTest, ItemsGrowHereOnlyWithoutSimulationRulesAndWhileWarm) {
  struct Case {
    std::int16_t simRules;
    std::int16_t temp;
    std::int16_t noSeasons;
    bool grows;
  } cases[] = {{0, 51, 0, true}, {0, 50, 0, false}, {0, 20, -1, true}, {-1, 70, 0, false}};
  int x = 5;
  for (const Case& c : cases) {
    Settings.SIMRULES = c.simRules;
    Settings.NOSEASONS = c.noSeasons;
    WorldState.Temp = c.temp;
    const std::int32_t flower = world.Item(kFlower, x, 5);
    modItem_Process_Items();
    EXPECT_EQ(Items.at(flower).ItemID, c.grows ? kStone : kFlower) << c.simRules << " " << c.temp;
    x += 3;
  }
}

TEST_F(ItemPassTest, AnOwnedItemOnUnownedLandLosesItsOwnerAfterTheDecay) {
  Settings.ITEMOWNERDECAY = 3;
  // Only the item at x 25 is expected to lie on this owned parcel; the one at x 5 stands on
  // unowned land.
  Land_Owner_Map.at(1, 0).OwnerUUID = 99;
  const std::int32_t loose = world.Item(kStone, 5, 5);
  const std::int32_t kept = world.Item(kStone, 25, 5);
  Items.at(loose).OwnerUUID = Items.at(kept).OwnerUUID = 7;
  modItem_Process_Items();
  // The countdown starts at 3 in the first pass; the owner survives passes 2 and 3 and is cleared
  // in pass 4.
  EXPECT_EQ(Items.at(loose).OwnerDegradeCount, 3);
  Passes(2);
  EXPECT_EQ(Items.at(loose).OwnerUUID, 7);
  modItem_Process_Items();
  EXPECT_EQ(Items.at(loose).OwnerUUID, 0);
  Passes(10);
  // On owned land the countdown never starts.
  EXPECT_EQ(Items.at(kept).OwnerUUID, 7);
  EXPECT_EQ(Items.at(kept).OwnerDegradeCount, 0);
}

TEST_F(ItemPassTest, CharactersAmongTheMonsterSlotsAreVisited) {
  world.MonsterKind(1);
  world.Monster(100, 1, 30, 30);
  // The character sits at slot 101, after monster slot 100, and must still be found by his
  // connection.
  PlayerRecord& late = world.Character(2, 101, 20, 20);
  late.Inventory.at(1).ItemID = kRotting;
  late.Inventory.at(1).Quantity = 1;
  Passes(2);
  EXPECT_EQ(late.Inventory.at(1).ItemID, 0);  // degraded into nothing
}

TEST_F(ItemPassTest, AnUnknownCarriedItemIsSkippedAndLoggedOncePerPass) {
  PlayerRecord& first = world.Character(1, 1, 10, 10);
  first.Inventory.at(1).ItemID = 999;
  first.Inventory.at(2).ItemID = -3;
  first.Inventory.at(3).ItemID = kBomb;
  PlayerRecord& second = world.Character(2, 2, 20, 20);
  second.Inventory.at(1).ItemID = kBomb;
  Containers.at(1).InUse = -1;
  Containers.at(1).Slots.at(1).ItemID = 999;
  Containers.at(1).Slots.at(2).ItemID = kRotting;
  WorldState.Temp = 10;
  // Rate 100 gives exactly one fall, so one recorded fall proves the pass reached its end despite
  // the faults.
  Settings.METEORITERATE = 100;
  modItem_Process_Items();
  EXPECT_EQ(first.Inventory.at(3).ItemID, 0);
  EXPECT_EQ(second.Inventory.at(1).ItemID, 0);
  EXPECT_EQ(Containers.at(1).Slots.at(2).DegradeCount, 1);
  EXPECT_EQ(falls.size(), 1u);  // the end of the pass was reached
  int lines = 0;
  for (const std::string& line : world.LogLines()) {
    lines += line.find("Error_modItem_Process_Items") != std::string::npos ? 1 : 0;
  }
  // The slots holding 999 and -3 and the container slot holding 999 make three faults: the first
  // is logged in full, the other two are summed.
  EXPECT_EQ(lines, 2);  // the first in full, then how many more
  EXPECT_TRUE(
      Logged(world, "Error_modItem_Process_Items : Subscript out of range : stage=11 : Player(1).Inventory(1)"));
  EXPECT_TRUE(Logged(world, "Error_modItem_Process_Items : 2 more entries skipped in this pass"));
}

TEST_F(ItemPassTest, ABlastThatDeletesItemsAndGrowsThePoolLosesNothing) {
  const std::int32_t bomb = world.Item(kBomb, 5, 5);
  const std::int32_t doomed = world.Item(kStone, 6, 5);
  std::vector<std::int32_t> later;
  for (int x = 10; x < 20; ++x) {
    later.push_back(world.Item(kStone, x, 10));
    Items.at(later.back()).Lifetime = 5;
  }
  const int upperBefore = Items.Upper();
  std::vector<std::int32_t> added;
  // During the bomb's blast the stone beside it is deleted, and new items are created until the
  // pool's upper bound grows.
  onBlast = [&] {
    modItem_Del_Item(doomed, 0);
    while (Items.Upper() == upperBefore) {
      const std::int32_t n = modItem_Create_Item(kStone, 0);
      Items.at(n).Lifetime = 5;
      added.push_back(n);
    }
  };
  modItem_Process_Items();
  EXPECT_GT(Items.Upper(), upperBefore);
  EXPECT_EQ(Items.at(bomb).ItemID, 0);
  // The first new item reuses the deleted stone's slot but is never placed on the map, so (6, 5)
  // stays empty.
  EXPECT_EQ(MapItems.at(6, 5, 0), 0);  // its slot went to the first new item
  // Items inside the starting bound each lose one Lifetime even though the pool grew mid-pass.
  for (const std::int32_t i : later) EXPECT_EQ(Items.at(i).Lifetime, 4) << i;
  // Slots taken during the pass wait for the next one when they lie beyond its bound.
  EXPECT_EQ(Items.at(added.back()).Lifetime, 5);
}

TEST_F(ItemPassTest, ABombThatBlowsUpItsOwnSlotIsLeftAlone) {
  const std::int32_t bomb = world.Item(kBomb, 5, 5);
  std::int32_t newcomer = 0;
  onBlast = [&] {
    modItem_Del_Item(bomb, 0);
    newcomer = modItem_Create_Item(kStone, 0);  // takes the freed slot
  };
  modItem_Process_Items();
  // The pass sees a different ID in the bomb's slot and leaves it, rather than zeroing the
  // newcomer.
  ASSERT_EQ(newcomer, bomb);
  EXPECT_EQ(Items.at(newcomer).ItemID, kStone);
}

TEST_F(ItemPassTest, RandomMeteoritesFallByTheRateAndTheWorldBusyFlagComesBack) {
  Settings.MAPSIZE = 40;
  Settings.METEORITESIZE = 3;
  struct Case {
    std::int16_t rate;
    std::vector<double> draws;
    std::size_t falls;
    bool flash;
  } cases[] = {
      {250, {0.5, 0.25, 0.1, 0.9, 0.49, 0.3, 0.3, 0.6}, 3, true},
      {250, {0.5, 0.25, 0.1, 0.9, 0.5, 0.4}, 2, false},
      {100, {0.5, 0.5, 0.0, 0.51}, 1, true},
      {0, {}, 0, false},
  };
  // Rate 250: draws 0.5/0.25 and 0.1/0.9 place two sure falls, 0.49 is under 50 percent and adds a
  // third at 0.3/0.3, and 0.6 is over 0.5, so the flash is sent. In the second case 0.5 is not
  // under 50 and 0.4 sends no flash. Rate 100: one fall at (20, 20), 0.0 is not under 0, and 0.51
  // sends the flash. Rate 0 skips the meteorites entirely.
  for (const Case& c : cases) {
    world.Clear();
    falls.clear();
    Settings.METEORITERATE = c.rate;
    ScriptedRandom draws;
    for (double d : c.draws) draws.Push(d);
    modItem_Process_Items();
    EXPECT_EQ(falls.size(), c.falls) << c.rate;
    EXPECT_EQ(Logged(world, "Global: You see a flash in the sky!"), c.flash) << c.rate;
    // World_Busy returns to -1 after each pass, while every fall saw 0.
    EXPECT_EQ(World_Busy, -1);
    for (const Fall& f : falls) {
      EXPECT_EQ(f.busy, 0);
      EXPECT_EQ(f.size, 3);
      EXPECT_EQ(f.item, 0);
    }
    if (c.rate == 100) {
      EXPECT_EQ(falls[0].x, 20);  // MAPSIZE times the draw
      EXPECT_EQ(falls[0].y, 20);
    }
  }
}

TEST_F(ItemPassTest, TheItemMeteoriteWaitsSevenDaysThenFallsOnAHitOrTheRetry) {
  Settings.METEORITEITEM = kStone;
  struct Case {
    std::int32_t count;
    double draw;
    std::int32_t after;
    bool falls;
  } cases[] = {{30238, 0.5, 30239, false},
               {30239, 0.4, 30240, false},
               {30239, 0.5, 0, true},
               {60479, 0.1, 0, true},
               {40000, 0.49975, 0, true}};
  // A count of 30238 becomes 30239, still short of the wait, so there is no draw. 30239 becomes
  // 30240: draw 0.4 gives 800, a miss that leaves 30240, while 0.5 gives 1000, a fall and a count
  // of 0. 60479 becomes 60480, the retry, and falls on any draw. At 40000, 0.49975 gives about
  // 999.5, which rounds half-even to 1000.
  for (const Case& c : cases) {
    falls.clear();
    WorldState.MeteoriteCount = c.count;
    ScriptedRandom draws{c.draw};
    modItem_Process_Items();
    EXPECT_EQ(WorldState.MeteoriteCount, c.after) << c.count << " " << c.draw;
    ASSERT_EQ(falls.size(), c.falls ? 1u : 0u) << c.count;
    if (c.falls) {
      EXPECT_EQ(falls[0].item, kStone);
      EXPECT_EQ(falls[0].size, 2);
      EXPECT_EQ(falls[0].busy, 0);
    }
    EXPECT_EQ(World_Busy, -1);
  }
}

TEST_F(ItemPassTest, WithNoUnclaimedLandTheItemMeteoriteTriesAgainNextPass) {
  Settings.METEORITEITEM = kStone;
  // With every parcel owned there is no unclaimed land for the fall.
  for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel.OwnerUUID = -1;
  WorldState.MeteoriteCount = 60479;
  ScriptedRandom draws{0.5};
  modItem_Process_Items();
  // The count is set to the retry value, so the next pass drops the item without a draw.
  EXPECT_EQ(WorldState.MeteoriteCount, 60480);
  EXPECT_TRUE(falls.empty());
}

}  // namespace
