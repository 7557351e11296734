/*
 * Checks the step-on rules for caves. These cover the level range with its refusal texts; a first
 * descent that digs and leaves an exit; digging limited to the mover's land; an entrance at the
 * map's edge; no second exit on later descents or plot land; refused characters; monsters that
 * follow only in follow mode; ascents; stand damage on the arrival cell; the step-on change
 * sparing administrators; and the stage named in an error line.
 */
#include "items/map/step_onto_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/map/step_on_check.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kCaveDown = 3;
constexpr std::int16_t kCaveExit = 4;
constexpr std::int16_t kRock = 5;
constexpr std::int16_t kPlate = 6;
constexpr std::int16_t kCrackedPlate = 7;

class StepOntoItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modWorld_Init_State();  // the descent sends the world state: no calendar an earlier test left
    world.Definition(kCaveDown).Class = ItemClassCaveDown;
    ItemDef& exit = world.Definition(kCaveExit);
    // The descent places its exit by looking up this name.
    exit.Name.Assign("cave exit");
    exit.Class = ItemClassCaveUp;
    world.Definition(kRock).Name.Assign("Rock");
    // A plate turns into a cracked plate when someone steps on it.
    world.Definition(kPlate).StepOnID = kCrackedPlate;
    world.Definition(kCrackedPlate);
    // Every parcel is reset, so no owner set by an earlier test remains.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
  }
  std::string TextsTo(std::int16_t connection) const {
    std::string all;
    for (const auto& bytes : world.SentTo(connection)) all.append(bytes.begin(), bytes.end());
    return all;
  }
  bool Has(std::int16_t connection, const std::string& text) const {
    return TextsTo(connection).find(text) != std::string::npos;
  }
  // A character of that level standing on a cave entrance with that range.
  PlayerRecord& OnEntrance(std::int16_t slot, int x, int y, std::int16_t level, std::int16_t a, std::int16_t b) {
    // Data3 and Data4 are the entrance's lowest and highest level.
    const std::int32_t entrance = world.Item(kCaveDown, x, y);
    Items.at(entrance).Data3 = a;
    Items.at(entrance).Data4 = b;
    PlayerRecord& p = world.Character(slot, slot, x, y);
    p.Level = level;
    return p;
  }
  SmallWorld world;
};

TEST_F(StepOntoItemTest, TheLevelRangeGuardsTheStepOntoAnEntrance) {
  struct Case {
    // a..b is the range; level and admin belong to the character; an admin of -1 passes below the
    // range.
    std::int16_t a, b, level, admin;
    bool passes;
    const char* text;
  } cases[] = {
      {5, 0, 5, 0, true, nullptr},
      {5, 0, 32000, 0, true, nullptr},
      {5, 0, 4, 0, false, "Level restricted from 5 to 32000"},
      {5, 0, 1, -1, true, nullptr},
      {0, 10, 11, 0, false, "Level restricted from 0 to 10"},
      {0, 0, 1, 0, true, nullptr},
  };
  // One entrance serves all cases; the character waits beside it at (9, 10), since only the step
  // onto (10, 10) is checked.
  const std::int32_t entrance = world.Item(kCaveDown, 10, 10);
  for (const Case& c : cases) {
    world.Clear();
    PlayerRecord& p = world.Character(1, 1, 9, 10);
    p.Level = c.level;
    p.Admin = c.admin;
    Items.at(entrance).Data3 = c.a;
    Items.at(entrance).Data4 = c.b;
    EXPECT_EQ(modItem_Check_Item_Step_On(1, 10, 10, 0), c.passes) << c.a << ".." << c.b << " level " << c.level;
    if (c.text != nullptr) {
      EXPECT_TRUE(Has(1, c.text)) << c.text;
    }
    if (c.passes) {
      // A passing check sends nothing at all.
      EXPECT_TRUE(world.sent.empty());
    }
  }
  // Other items and empty or off-map cells never refuse.
  world.Item(kRock, 11, 10);
  // A rock is not cave-class, (12, 10) is empty and x 0 is off the map.
  EXPECT_TRUE(modItem_Check_Item_Step_On(1, 11, 10, 0));
  EXPECT_TRUE(modItem_Check_Item_Step_On(1, 12, 10, 0));
  EXPECT_TRUE(modItem_Check_Item_Step_On(1, 0, 10, 0));
}

TEST_F(StepOntoItemTest, AFirstDescentDigsOpensTheViewAndLeavesAnExitBelow) {
  // With unclaimed land usable, the whole 3×3 gets dug.
  Settings.USABLEUNCLAIMEDLAND = -1;
  PlayerRecord& p = OnEntrance(1, 10, 10, 1, 0, 0);
  EXPECT_TRUE(modItem_Step_Onto_Item(1, 0));
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(Grass_Map.at(10 + dx, 10 + dy, 1), 1) << dx << "," << dy;
  // x 12 lies outside the 3×3 around x 10.
  EXPECT_EQ(Grass_Map.at(12, 10, 1), 0);
  const std::int32_t exit = MapItems.at(10, 10, 1);
  ASSERT_NE(exit, 0);
  EXPECT_EQ(Items.at(exit).ItemID, kCaveExit);
  EXPECT_EQ(p.Zpos, 1);
  // A cave move sends no "Warp!" text.
  EXPECT_FALSE(Has(1, "Warp!"));
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(StepOntoItemTest, OnForeignLandOnlyTheMoversOwnCellsAreDug) {
  // Parcel (0, 0) holds the cells 0..19 each way and is his; column 20 is not.
  Land_Owner_Map.at(0, 0).OwnerUUID = 1;
  PlayerRecord& p = OnEntrance(1, 20, 10, 1, 0, 0);
  modItem_Step_Onto_Item(1, 0);
  for (int dy = -1; dy <= 1; ++dy) {
    EXPECT_EQ(Grass_Map.at(19, 10 + dy, 1), 1);
    // Column 20 and column 21 lie beyond the parcel he owns.
    EXPECT_EQ(Grass_Map.at(20, 10 + dy, 1), 0);
    EXPECT_EQ(Grass_Map.at(21, 10 + dy, 1), 0);
  }
  // An exit is still placed under the entrance, even though that cell was not dug.
  EXPECT_NE(MapItems.at(20, 10, 1), 0);
  // The cell below is rock, so the warp finds the dug column beside it.
  EXPECT_EQ(p.Zpos, 1);
  EXPECT_EQ(p.Xpos, 19);
}

TEST_F(StepOntoItemTest, AnEntranceAtTheMapsEdgeDescendsWithoutAnError) {
  Settings.USABLEUNCLAIMEDLAND = -1;
  // An entrance at (1, 1), whose 5×5 background block would reach past the grids.
  PlayerRecord& p = OnEntrance(1, 1, 1, 1, 0, 0);
  EXPECT_TRUE(modItem_Step_Onto_Item(1, 0));
  EXPECT_EQ(p.Zpos, 1);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(StepOntoItemTest, ALaterDescentAddsNoSecondExit) {
  // An exit already below, or PLOT land above: nothing new is placed.
  struct Case {
    bool exitBelow;
    bool plot;
    bool placed;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  std::int16_t slot = 1;
  for (const Case& c : cases) {
    // x is 7, 9 and 11 for slots 1, 2 and 3.
    const int x = 5 + 2 * slot;  // all on parcel (0, 0)
    // -1 stands for plot land in this test and 0 for unowned land.
    Land_Owner_Map.at(0, 0).OwnerUUID = c.plot ? -1 : 0;
    // The cell below is already dug, so this is a later descent.
    Grass_Map.at(x, 10, 1) = 1;
    if (c.exitBelow) world.Item(kCaveExit, x, 10, 1);
    // before is the existing exit's index, or 0 when there is none.
    const std::int32_t before = MapItems.at(x, 10, 1);
    OnEntrance(slot, x, 10, 1, 0, 0);
    EXPECT_TRUE(modItem_Step_Onto_Item(slot, 0));
    if (c.placed) {
      EXPECT_NE(MapItems.at(x, 10, 1), 0);
    } else {
      EXPECT_EQ(MapItems.at(x, 10, 1), before) << slot;
    }
    EXPECT_EQ(PlayerAt(slot).Zpos, 1) << slot;
    ++slot;
  }
}

TEST_F(StepOntoItemTest, ARefusedCharacterStaysAndIsTold) {
  // Level 4 against a range of 5..0 is refused.
  PlayerRecord& p = OnEntrance(1, 10, 10, 4, 5, 0);
  EXPECT_FALSE(modItem_Step_Onto_Item(1, 0));
  EXPECT_EQ(p.Zpos, 0);
  EXPECT_TRUE(Has(1, "Warp failed. Level restricted from 5 to 32000"));
  // A refusal digs nothing below.
  EXPECT_EQ(Grass_Map.at(10, 10, 1), 0);
}

TEST_F(StepOntoItemTest, MonstersTakeACaveOnlyBehindTheirLeader) {
  Settings.USABLEUNCLAIMEDLAND = -1;
  // Monster records exist for every slot used below.
  Monsters.Redim(5, false);
  for (std::int16_t mode : {MonsterModeHome, MonsterModeGuard, MonsterModeFollow}) {
    world.Clear();
    const int x = 5 + 3 * mode;
    world.Item(kCaveDown, x, 10);
    // Slot mode + 1 keeps each mode's monster in its own slot.
    const auto slot = static_cast<std::int16_t>(mode + 1);
    PlayerRecord& m = world.Monster(slot, 1, x, 10);
    m.MonsterIndex = slot;
    Monsters.at(slot) = MonsterRecord{};
    Monsters.at(slot).Mode = mode;
    EXPECT_EQ(modItem_Step_Onto_Item(slot, 0), mode == MonsterModeFollow);
    EXPECT_EQ(m.Zpos, mode == MonsterModeFollow ? 1 : 0);
    // Monsters get no refusal text.
    EXPECT_TRUE(world.SentTo(NoConnection).empty());
  }
}

TEST_F(StepOntoItemTest, AnAscentTakesTheMoverUp) {
  // The cell below is dug, so the exit there can be used.
  Grass_Map.at(10, 10, 1) = 1;
  world.Item(kCaveExit, 10, 10, 1);
  PlayerRecord& p = world.Character(1, 1, 10, 10, 1);
  // An ascent also returns true.
  EXPECT_TRUE(modItem_Step_Onto_Item(1, 0));
  EXPECT_EQ(p.Zpos, 0);
}

TEST_F(StepOntoItemTest, StandDamageHurtsOnTheArrivalCell) {
  Settings.USABLEUNCLAIMEDLAND = -1;
  ItemDef& exit = ItemDefs.at(kCaveExit);
  // The exit below deals 10 fire damage, and the character wears no armour.
  exit.StandDamage = 10;
  exit.WeaponDamageType = 4;
  PlayerRecord& p = OnEntrance(1, 10, 10, 1, 0, 0);
  p.Life = p.MaxLife = 50;
  modItem_Step_Onto_Item(1, 0);
  ASSERT_EQ(p.Zpos, 1);
  // The 10 taken comes from the exit on the arrival cell, not from the entrance above.
  EXPECT_EQ(p.Life, 40);
}

TEST_F(StepOntoItemTest, TheStepOnChangeSparesAdministrators) {
  const std::int32_t plate = world.Item(kPlate, 10, 10);
  PlayerRecord& admin = world.Character(1, 1, 10, 10);
  admin.Admin = -1;
  // A plate is no cave, so the result is false either way.
  EXPECT_FALSE(modItem_Step_Onto_Item(1, 0));
  EXPECT_EQ(Items.at(plate).ItemID, kPlate);
  admin.Admin = 0;
  world.Clear();
  EXPECT_FALSE(modItem_Step_Onto_Item(1, 0));
  EXPECT_EQ(Items.at(plate).ItemID, kCrackedPlate);
  // Announcing the changed plate sends the character a message.
  EXPECT_FALSE(world.SentTo(1).empty());  // the changed item is shown
}

TEST_F(StepOntoItemTest, AnErrorNamesTheStageReached) {
  world.Item(kCaveDown, 10, 10);
  PlayerRecord& m = world.Monster(1, 1, 10, 10);
  // May_Use_Cave fails on this index while stage is 100, and the error line names that stage.
  m.MonsterIndex = 9999;  // no such monster record
  EXPECT_FALSE(modItem_Step_Onto_Item(1, 0));
  const auto lines = world.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Error_modItem_Step_Onto_Item : "), 0u);
  EXPECT_NE(lines[0].find(" : stage=100"), std::string::npos) << lines[0];
}

}  // namespace
