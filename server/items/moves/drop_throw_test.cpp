/*
 * Tests for dropping and throwing an inventory item onto the map, which is move type 3 in the Move
 * helper. The fixture defines seven item kinds and temporarily renames one global skill. Each test
 * puts a stack in one of the mover's slots and asks for a cell, then checks the map, the slot, the
 * burden and the texts and messages that were sent. Judging by the distances the cases use, the
 * mover stands at (10,10), and a second character is there to watch.
 */
#include <functional>

#include "core/time/events.h"
#include "guilds/land_parcels.h"
#include "items/moves/move_test_fixture.h"
#include "players/skills/skill_defs.h"
#include "world/world_maps.h"

namespace {

// IDs start at 1 because an ItemID of 0 marks an empty slot or a free pool entry in the checks
// these moves make.
enum : std::int16_t { kArrow = 1, kKnife, kCursed, kGhost, kEgg, kShard, kEmber };
// Skill index that the throw-skill cases point the knife at; SetUp and TearDown guard the global
// table entry with this index.
constexpr std::int16_t kThrowing = 3;

class DropThrowTest : public MoveTest {
 public:
  void SetUp() override {
    MoveTest::SetUp();
    Def(kArrow, "Arrow").Stackable = -1;
    ItemDef& knife = Def(kKnife, "Knife");
    knife.Throwable = -1;
    knife.ThrowRange = 5;
    Def(kCursed, "Cursed Ring").NoDrop = -1;
    Def(kGhost, "Ghost Lamp").Invisible = -1;
    ItemDef& egg = Def(kEgg, "Egg");
    egg.Throwable = -1;
    egg.ThrowRange = 4;
    egg.ThrowSpawn = kShard;
    egg.ThrowSpawnQty = 3;
    Def(kShard, "Shard");
    // Ember is the only definition here with FastProcess set, and AFastItemQueuesItsEvent depends
    // on that.
    Def(kEmber, "Ember").FastProcess = 2;
    // The global skill entry is saved before it is renamed, so TearDown can restore it and later
    // tests never see the "Throwing" name.
    saved_ = SkillDefs[kThrowing];
    SkillDefs[kThrowing].Name = "Throwing";
  }
  void TearDown() override { SkillDefs[kThrowing] = saved_; }
  SkillDef saved_;
};

TEST_F(DropThrowTest, TheWholeStackLandsWhateverTheQuantityAsked) {
  Mover().Inventory[4] = Stack(kArrow, 50);
  Mover().Burden = 50;
  // The request asks for 7 of the 50 arrows, yet the assertions below expect all 50 on the cell
  // and the burden back at 0.
  Move(1, 3, 4, 11, 11, 7);
  const std::int32_t dropped = At(11, 11);
  ASSERT_NE(dropped, 0);
  EXPECT_EQ(Items.at(dropped).Quantity, 50);
  // The dropped entry records creator 1, the same number passed as the mover.
  EXPECT_EQ(Items.at(dropped).CreatorUUID, 1);
  EXPECT_EQ(Mover().Inventory[4].ItemID, 0);
  EXPECT_EQ(Mover().Burden, 0);
  const auto told = ItemMessagesTo(world, 1);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front().spot(), 3) << "the slot is sent as taken";
  EXPECT_EQ(SpotsSentTo(world, 2), std::vector<int>{1}) << "the bystander sees it land";
  // Dropped again onto the stack, a second stack joins it.
  Mover().Inventory[4] = Stack(kArrow, 5);
  // With no quantity given, the second drop onto the same cell merges into the existing entry: 50
  // + 5 = 55, and no new entry is made.
  Move(1, 3, 4, 11, 11);
  EXPECT_EQ(Items.at(dropped).Quantity, 55);
  EXPECT_EQ(Mover().Inventory[4].ItemID, 0);
}

// Every case must be refused with exactly one text, leave the slot unchanged and put nothing on
// the target cell.
TEST_F(DropThrowTest, Refusals) {
  struct Case {
    const char* what;
    ItemRecord slot;
    int x, y;
    std::function<void()> setUp;
    const char* refusal;
  };
  const auto none = [] {};
  const std::vector<Case> cases = {
      {"a plain item two cells away", Stack(kArrow, 1), 12, 10, none, "Move item failed. Too far."},
      {"a throw past its range", Stack(kKnife, 1), 10, 16, none, "Move item failed. Too far."},
      {"a thrown stack", Stack(kKnife, 2), 10, 13, none, "Throw item failed. Quantity must be 1."},
      {"no line of sight", Stack(kKnife, 1), 10, 13, [] { Presence_Map.at(10, 12, 0) = 5; },
       "Throw item failed. Line of sight blocked."},
      {"an untrained skill", Stack(kKnife, 1), 10, 13, [] { ItemDefs.at(kKnife).ThrowSkill = kThrowing; },
       "Move item failed. You need the Throwing skill trained to throw this item."},
      {"too little skill", Stack(kKnife, 1), 10, 13,
       [] {
         ItemDefs.at(kKnife).ThrowSkill = kThrowing;
         ItemDefs.at(kKnife).SkillReq = 50;
         Mover().Skill[kThrowing].Trained = -1;
       },
       "Move item failed. You need at least 50 Throwing skill to throw this item."},
      {"not droppable, even next to him", Stack(kCursed, 1), 11, 11, none,
       "Move item failed. This item is a NOT DROPABLE."},
      {"invisible on PLOT land", Stack(kGhost, 1), 11, 11, [] { Land_Owner_Map.at(0, 0).OwnerUUID = -1; },
       "Move item failed. Cannot place invisible items on PLOT land."},
      {"someone on the cell", Stack(kArrow, 1), 11, 10, none, "Move failed. Blocked by a player."},
      {"a throw onto an item", Stack(kKnife, 1), 13, 13, [] { MapItems.at(13, 13, 0) = 1; },
       "Move item failed. Cannot throw on top of another item."},
  };
  for (const Case& c : cases) {
    // The setUp lambdas change shared globals, so everything any case touches is reset before each
    // case runs.
    ItemDefs.at(kKnife).ThrowSkill = ItemDefs.at(kKnife).SkillReq = 0;
    Mover().Skill[kThrowing].Trained = 0;
    Land_Owner_Map.at(0, 0).OwnerUUID = 0;
    Presence_Map.at(10, 12, 0) = 0;
    MapItems.at(13, 13, 0) = 0;
    c.setUp();
    Mover().Inventory[2] = c.slot;
    world.Clear();
    Move(1, 3, 2, c.x, c.y);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.refusal}) << c.what;
    EXPECT_EQ(Mover().Inventory[2], c.slot) << c.what;
    // Only the throw-onto-an-item case seeds entry 1 at (13,13), and that entry must still be
    // there afterwards.
    EXPECT_EQ(At(c.x, c.y), c.x == 13 && c.y == 13 ? 1 : 0) << c.what;
  }
  MapItems.at(13, 13, 0) = 0;
  world.Clear();
  // An empty slot is ignored silently and gives no refusal text.
  Move(1, 3, 9, 11, 11);  // an empty slot
  EXPECT_TRUE(Texts().empty());
}

TEST_F(DropThrowTest, AThrowFliesAsFarAsItsRange) {
  // Row 15 is five cells from the mover, exactly the knife's ThrowRange; row 16 was refused above.
  // Row 11 shows a throwable item can also be placed next to the mover.
  for (const int y : {15, 11}) {
    Mover().Inventory[2] = Stack(kKnife, 1);
    Move(1, 3, 2, 10, y);
    EXPECT_EQ(Items.at(At(10, y)).ItemID, kKnife) << y;
    EXPECT_EQ(Mover().Inventory[2].ItemID, 0) << y;
  }
}

// The egg's definition spawns 3 shards. The scan covers three cells around (14,14) in every
// direction and expects the shards there and no egg.
TEST_F(DropThrowTest, AThrownItemThatSpawnsLeavesTheWorld) {
  Mover().Inventory[2] = Stack(kEgg, 1);
  Move(1, 3, 2, 14, 14);
  int shards = 0, eggs = 0;
  for (int x = 11; x <= 17; ++x) {
    for (int y = 11; y <= 17; ++y) {
      if (At(x, y) == 0) continue;
      shards += Items.at(At(x, y)).ItemID == kShard;
      eggs += Items.at(At(x, y)).ItemID == kEgg;
    }
  }
  EXPECT_EQ(shards, 3);
  EXPECT_EQ(eggs, 0);
  EXPECT_EQ(Mover().Inventory[2].ItemID, 0);
}

TEST_F(DropThrowTest, AFastItemQueuesItsEvent) {
  Mover().Inventory[2] = Stack(kEmber, 1);
  Move(1, 3, 2, 9, 9);
  const std::int32_t ember = At(9, 9);
  ASSERT_NE(ember, 0);
  EXPECT_NE(Items.at(ember).FastEventQueued, 0);
  bool queued = false;
  // The event must be queued with the new entry's index as its data, not merely flagged on the
  // item.
  for (const EventRecord& e : Events) queued = queued || (e.EventType == Item_Fast_Process && e.LongData == ember);
  EXPECT_TRUE(queued);
}

TEST_F(DropThrowTest, AnItemWithoutADefinitionStaysInThePack) {
  Mover().Inventory[2] = Stack(99, 1);  // no such definition: no map item can be made
  Move(1, 3, 2, 11, 11);
  EXPECT_EQ(LastText(), "Move item failed. The item cannot be placed.");
  EXPECT_EQ(Mover().Inventory[2].ItemID, 99);
  EXPECT_EQ(At(11, 11), 0);
  // Entry 0 of the pool stays blank even when placing fails, so index 0 keeps meaning no item.
  EXPECT_EQ(Items.at(0).ItemID, 0) << "the reserved entry is never written";
}

}  // namespace
