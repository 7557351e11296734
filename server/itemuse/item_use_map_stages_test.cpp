/*
 * Exercises the stages of a staged item use that change the world around the user. These are
 * trigger swaps, digging underground, storing an aim, mortar fire driven by the Trajectory roll,
 * raising and lowering land, laying surfaces, and the World_Busy flag around those stages. Each
 * test loads one rule with Rule, places pool items with Lay and calls Use, which drives
 * modItemUse_Roll with every random draw at 0. It then checks the pool, the maps and what the hero
 * was told or shown. TearDown puts back every global a test touches: the rule table, the
 * Trajectory skill index, the tribunal setting, the busy flag and the event queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "world/world_maps.h"
#include "world/world_state.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kLever = 10, kClosedDoor = 11, kOpenDoor = 12, kGate = 13, kMortar = 14, kStone = 15;
constexpr std::int16_t kSpade = 16;
// The gate's definition has this as its TriggerID, so firing a gate with no data of its own turns
// it into this item.
constexpr std::int16_t kGateBecomes = 77;
// Skill slot used as Trajectory; SetUp points SkillTrajectory at it and TearDown restores the
// saved value.
constexpr std::int16_t kTrajectory = 6;

class ItemUseMapStagesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kLever, "Lever", ItemClassNormal);
    Def(kClosedDoor, "Door", ItemClassWall);
    Def(kOpenDoor, "Open Door", ItemClassWall);
    Def(kGate, "Gate", ItemClassWall).TriggerID = kGateBecomes;
    Def(kGateBecomes, "Raised Gate", ItemClassWall);
    Def(kMortar, "Mortar", ItemClassNormal);
    Def(kStone, "Stone", ItemClassNormal);
    Def(kSpade, "Spade", ItemClassNormal);
    SkillDefs[kTrajectory].Name = "Trajectory";
    // SkillTrajectory is a global, so its value is saved here for TearDown to restore and no other
    // test sees the change.
    savedTrajectory = SkillTrajectory;
    SkillTrajectory = kTrajectory;
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    // Slot 1 is the tool that most Use calls pass as tool 1; a UsesLeft below 0 makes Wear_Tool
    // leave it untouched however often it is used.
    Hero().Inventory.at(1) = Item(kSpade);
    Hero().Inventory.at(1).UsesLeft = -1;  // never wears out
    // Drops what setup itself told or showed, so each test sees only the texts and locations that
    // its uses cause.
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    SkillTrajectory = savedTrajectory;
    Settings.TRIBUNALRULES = 0;
    World_Busy = 0;
    modEvent_Init();  // the mortar's queued blasts
    CombatTest::TearDown();
  }

  static void Rule(const std::string& lines) {
    // Every rule gets SKILLMIN=0 and wildcard tool and focus, so any tool and focus match, and
    // with no skill the roll is 0 against difficulty 0, which succeeds because only a roll below
    // the difficulty fails.
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\nITEMTOOL=*\nITEMFOCUS=*\n" + lines + "\n");
    // A failed ASSERT inside a helper only leaves the helper; the test body still runs on.
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  static std::int16_t Use(std::int16_t useType, std::int32_t tool, std::int32_t focus, std::int16_t x,
                          std::int16_t y, std::int16_t d1 = 0, std::int16_t d2 = 0) {
    // modItemUse_Roll takes these by reference, so they must be locals; rule 1 is the single rule
    // that Rule reads.
    std::int16_t player = kHero, rule = 1, type = useType;
    // Stamina is refilled before every call, so repeated uses in one test are never refused for
    // stamina.
    Hero().Stamina = 10;
    ScriptedRandom draws{0.0};
    return modItemUse_Roll(player, rule, type, tool, focus, x, y, d1, d2, 0, 0);
  }
  // Places a pool item with its trigger number and two data words; DegradeCount 9 lets a test see
  // that a fired item was reset to 0.
  std::int32_t Lay(std::int16_t id, int x, int y, std::int16_t trigger, std::int16_t d1 = 0, std::int16_t d2 = 0) {
    const std::int32_t i = world.Item(id, x, y);
    ItemRecord& r = Items.at(i);
    r.TriggerID = trigger;
    r.Data1 = d1;
    r.Data2 = d2;
    r.DegradeCount = 9;
    return i;
  }
  // The pool indexes shown to the hero since the last clear.
  std::set<std::int32_t> Shown() const {
    std::set<std::int32_t> out;
    for (const auto& l : Locations()) out.insert(l.Index());
    return out;
  }

  std::int16_t savedTrajectory = 0;
};

TEST_F(ItemUseMapStagesTest, ALeverSwapsEveryDoorOfItsTriggerButNotItself) {
  Rule("TRIGGER");
  // Data1 and Data2 give the two forms a door swaps between: each fired door becomes whichever of
  // the pair it is not.
  const std::int32_t lever = Lay(kLever, 51, 50, 5, kOpenDoor, kClosedDoor);
  const std::int32_t closed = Lay(kClosedDoor, 52, 50, 5, kOpenDoor, kClosedDoor);
  const std::int32_t open = Lay(kOpenDoor, 53, 50, 5, kOpenDoor, kClosedDoor);
  // No data words, so the gate takes the form its definition's TriggerID names.
  const std::int32_t gate = Lay(kGate, 54, 50, 5);
  // Same kind of door on trigger 6; it must stay closed when trigger 5 fires.
  const std::int32_t other = Lay(kClosedDoor, 52, 51, 6, kOpenDoor, kClosedDoor);
  // Clears the locations shown while laying, so Shown() lists only what the pull redraws.
  world.Clear();

  EXPECT_EQ(Use(kUseHandOnMapItem, 0, lever, 51, 50), 1);
  EXPECT_EQ(Items.at(closed).ItemID, kOpenDoor);
  EXPECT_EQ(Items.at(open).ItemID, kClosedDoor);
  EXPECT_EQ(Items.at(gate).ItemID, kGateBecomes) << "its definition names what it becomes";
  for (const std::int32_t fired : {closed, open, gate}) EXPECT_EQ(Items.at(fired).DegradeCount, 0);
  EXPECT_EQ(Items.at(lever).ItemID, kLever) << "the focus is never its own trigger's target";
  EXPECT_EQ(Items.at(lever).DegradeCount, 9);
  EXPECT_EQ(Items.at(other).ItemID, kClosedDoor);
  EXPECT_EQ(Shown(), (std::set<std::int32_t>{closed, open, gate}));

  // The second pull swaps the doors back; the gate stays what it became.
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, lever, 51, 50), 1);
  EXPECT_EQ(Items.at(closed).ItemID, kClosedDoor);
  EXPECT_EQ(Items.at(open).ItemID, kOpenDoor);
  EXPECT_EQ(Items.at(gate).ItemID, kGateBecomes);

  // Under the tribunal's rules the doors hold their form but are still redrawn.
  Settings.TRIBUNALRULES = -1;
  // Set back to 9 so the next expectation proves the tribunal case still resets it.
  Items.at(closed).DegradeCount = 9;
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, lever, 51, 50), 1);
  EXPECT_EQ(Items.at(closed).ItemID, kClosedDoor);
  EXPECT_EQ(Items.at(open).ItemID, kOpenDoor);
  EXPECT_EQ(Items.at(closed).DegradeCount, 0);
  EXPECT_EQ(Shown(), (std::set<std::int32_t>{closed, open, gate}));
}

TEST_F(ItemUseMapStagesTest, WhichRecordATriggerReads) {
  Rule("TRIGGER");
  // This lever has no data words; only the door carries the open/closed pair.
  const std::int32_t lever = Lay(kLever, 51, 50, 5);
  const std::int32_t door = Lay(kClosedDoor, 52, 50, 5, kOpenDoor, kClosedDoor);
  const std::int32_t idle = Lay(kLever, 53, 50, 0);
  // A pack lever on trigger 5: pack uses read the inventory record's own TriggerID.
  Hero().Inventory.at(7) = Item(kLever);
  Hero().Inventory.at(7).TriggerID = 5;
  Hero().Inventory.at(7).UsesLeft = -1;
  // A pack lever left on trigger 0, which fires nothing.
  Hero().Inventory.at(8) = Item(kLever);
  Hero().Inventory.at(8).UsesLeft = -1;
  // Character in player slot 2, so the player case has a real target whose slot number is not an
  // item.
  world.Character(2, 2, 52, 52, 0, "Patient");
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t tool, focus;
    bool fires;
  } cases[] = {
      {"a lever on the map", kUseItemOnMapItem, 1, lever, true},
      {"a lever in the pack fires every pool item", kUseItemOnItem, 1, 7, true},
      {"by hand in the pack", kUseHandOnItem, 7, 7, true},
      {"a lever of trigger 0", kUseHandOnMapItem, 0, idle, false},
      {"a pack item of trigger 0", kUseHandOnItem, 8, 8, false},
      {"a square: the empty pool entry", kUseItemOnMap, 1, 0, false},
      {"a player: his slot names no item", kUseItemOnPlayer, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Close the door again before each case so every case starts from the same form.
    Items.at(door).ItemID = kClosedDoor;
    EXPECT_EQ(Use(c.useType, c.tool, c.focus, 51, 50), 1);
    EXPECT_EQ(Items.at(door).ItemID, c.fires ? kOpenDoor : kClosedDoor);
  }
}

TEST_F(ItemUseMapStagesTest, DiggingMarksTheCellUndergroundOnly) {
  Rule("DIGUNDERGROUND");
  // Layer 1 of the grass map is the underground mark and layer 0 the surface value; the test
  // checks that the layer-0 value 7 is left alone.
  Grass_Map.at(60, 60, 1) = 0;
  Grass_Map.at(60, 60, 0) = 7;
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  EXPECT_EQ(Grass_Map.at(60, 60, 1), 0) << "on the surface nothing is dug";
  EXPECT_EQ(Grass_Map.at(60, 60, 0), 7);

  // Level 1 is underground; the -5 markers show which background tiles the dig redraws.
  Hero().Zpos = 1;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) Background_Map.at(60 + dx, 60 + dy, 1) = -5;
  }
  // A marked tile two cells away must keep its marker.
  Background_Map.at(62, 60, 1) = -5;
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  EXPECT_EQ(Grass_Map.at(60, 60, 1), 1);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) EXPECT_NE(Background_Map.at(60 + dx, 60 + dy, 1), -5) << dx << "," << dy;
  }
  EXPECT_EQ(Background_Map.at(62, 60, 1), -5) << "only the nine tiles around are redrawn";
}

TEST_F(ItemUseMapStagesTest, AimIsStoredInTheFocusAndTold) {
  Rule("SETAIM");
  const std::int32_t mortar = Lay(kMortar, 51, 50, 0);
  Hero().Inventory.at(7) = Item(kMortar);
  Hero().Inventory.at(7).UsesLeft = -1;
  // The patient's pack slot 2 gets a mortar in each case; a use on a player must not aim it.
  world.Character(2, 2, 52, 52, 0, "Patient");
  // The aim is told back with colour 7, built from the d1 and d2 that Use passes (90 and 45).
  const Said told = Told("Direction:90  Angle:45", 7);
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t tool, focus;
    ItemRecord* aimed;
  } cases[] = {
      {"a tool on the map", kUseItemOnMapItem, 1, mortar, &Items.at(mortar)},
      {"by hand on the map", kUseHandOnMapItem, 0, mortar, &Items.at(mortar)},
      {"a tool in the pack", kUseItemOnItem, 1, 7, &Hero().Inventory.at(7)},
      {"by hand in the pack", kUseHandOnItem, 7, 7, &Hero().Inventory.at(7)},
      {"a player keeps his slot's item", kUseItemOnPlayer, 1, 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clear all three candidate records so only the aimed one can hold 90 and 45.
    Items.at(mortar).Data1 = Items.at(mortar).Data2 = 0;
    Hero().Inventory.at(7).Data1 = Hero().Inventory.at(7).Data2 = 0;
    PlayerAt(2).Inventory.at(2) = Item(kMortar);
    world.Clear();
    EXPECT_EQ(Use(c.useType, c.tool, c.focus, 51, 50, 90, 45), 1);
    for (ItemRecord* r : {&Items.at(mortar), &Hero().Inventory.at(7), &PlayerAt(2).Inventory.at(2)}) {
      EXPECT_EQ(r->Data1, r == c.aimed ? 90 : 0);
      EXPECT_EQ(r->Data2, r == c.aimed ? 45 : 0);
    }
    const std::vector<Said> texts = Texts();
    // Told exactly once when a record was aimed, and never for the player case.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), told), c.aimed != nullptr ? 1 : 0);
  }
}

TEST_F(ItemUseMapStagesTest, TheMortarsAccuracyComesFromTheTrajectoryRoll) {
  Rule("MORTARSPEED=10\nMORTARDAMAGE=30\nSKILLXPSUCCESS=8");
  // Aimed along growing x at 45 degrees: the shell flies 10 cells and, with
  // every draw 0, lands (10 / 2 - accuracy) short of that on both axes.
  const std::int32_t mortar = Lay(kMortar, 51, 50, 0, 0, 45);
  struct {
    std::int16_t roll, accuracy;
  } cases[] = {{30, 2}, {50, 2}, {70, 4}, {9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    SkillEntry& e = Hero().Skill.at(kTrajectory);
    // A fresh trained entry whose Base is the case's roll; Exp starts at 1000 so any change from
    // the shot shows up.
    e = SkillEntry{};
    e.Trained = -1;
    e.Base = c.roll;
    e.Exp = 1000;
    world.Clear();
    EXPECT_EQ(Use(kUseHandOnMapItem, 0, mortar, 51, 50), 1);
    // Worked: accuracy 2 gives g 3, so the landing is 58, 47 (51 + 10 - 3 and 50 - 3); accuracy 4
    // gives g 1 and 60, 49; accuracy 0 gives g 5 and 56, 45. The offset is clamped at 1.
    const int g = std::max(1, 5 - c.accuracy);
    const std::string landing = "Mortar landing at " + std::to_string(61 - g) + ", " + std::to_string(50 - g);
    bool fired = false;
    for (const Said& s : Texts()) fired = fired || s.text == landing;
    EXPECT_TRUE(fired) << landing;
    EXPECT_EQ(Hero().Skill.at(kTrajectory).Exp < 1000, c.accuracy > 0) << "experience only for a shot aimed at all";
  }

  // Only a mortar standing on the map fires.
  Hero().Inventory.at(7) = Item(kMortar);
  Hero().Inventory.at(7).UsesLeft = -1;
  world.Clear();
  // The same hand use on a mortar in the pack must produce no landing text.
  EXPECT_EQ(Use(kUseHandOnItem, 7, 7, 0, 0), 1);
  for (const Said& s : Texts()) EXPECT_EQ(s.text.rfind("Mortar landing", 0), std::string::npos);
}

TEST_F(ItemUseMapStagesTest, RaisingLoweringAndLayingSurfaces) {
  // An 11 by 11 block at height 100, so raising and lowering start from a known value.
  for (int x = 55; x <= 65; ++x) {
    for (int y = 55; y <= 65; ++y) Elevation_Map.at(x, y) = 100;
  }
  Rule("RAISELAND");
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  EXPECT_EQ(Elevation_Map.at(60, 60), 101);
  Rule("LOWERLAND");
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  // Two lowerings after one raise: 100 + 1 - 2 = 99.
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  EXPECT_EQ(Elevation_Map.at(60, 60), 99);

  struct {
    const char* what;
    std::string rule;
    std::int16_t level;
    std::uint8_t ground, underground;
  } cases[] = {
      {"a surface on the ground", "SURFACEGROUND=105", 0, 105, 0},
      {"the underground surface below", "SURFACEGROUND=105\nSURFACEUNDERGROUND=110", 1, 3, 110},
      {"below without one: nothing", "SURFACEGROUND=105", 1, 3, 0},
      {"the underground surface alone does nothing", "SURFACEUNDERGROUND=110", 1, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(c.rule);
    // Surface at 3 and no underground mark before each case, so the expected pair shows which
    // layer the rule wrote.
    Grass_Map.at(60, 60, 0) = 3;
    Grass_Map.at(60, 60, 1) = 0;
    // Level 0 lays SURFACEGROUND on layer 0; level 1 writes only SURFACEUNDERGROUND into layer 1,
    // and without that key nothing changes.
    Hero().Zpos = c.level;
    EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
    EXPECT_EQ(Grass_Map.at(60, 60, 0), c.ground);
    EXPECT_EQ(Grass_Map.at(60, 60, 1), c.underground);
  }
}

TEST_F(ItemUseMapStagesTest, WorldBusyIsClearForTheMapStagesOnlyAndComesBackOnAnError) {
  // While the world tick runs, tiles go to its pending copy; the use's map
  // stages write the live map, and the flag is set again before first aid.
  Hero().Zpos = 1;
  Rule("DIGUNDERGROUND");
  // A non-zero World_Busy stands for a world tick in progress.
  World_Busy = -1;
  // The same marker in the live and the pending copy, so the test can see which copy the dig
  // wrote.
  Background_Map.at(60, 60, 1) = -5;
  Background_Map_Pending.at(60, 60, 1) = -5;
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 1);
  EXPECT_EQ(World_Busy, -1);
  EXPECT_NE(Background_Map.at(60, 60, 1), -5);
  EXPECT_EQ(Background_Map_Pending.at(60, 60, 1), -5);

  // A surface beyond a byte ends the use between the two stages.
  Hero().Zpos = 0;
  // 300 does not fit the byte-sized grass map, so the surface stage raises Overflow.
  Rule("SURFACEGROUND=300");
  world.Clear();
  // On an error the use returns 0 and logs one line naming the stage it reached.
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 60, 60), 0);
  EXPECT_EQ(World_Busy, -1);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItemUse_Roll : Overflow : stage 210"});

  // A failure reaches none of them.
  Rule("SKILLMIN=100\nDIGUNDERGROUND");
  Hero().Zpos = 1;
  Grass_Map.at(61, 60, 1) = 0;
  EXPECT_EQ(Use(kUseItemOnMap, 1, 0, 61, 60), 0);
  EXPECT_EQ(Grass_Map.at(61, 60, 1), 0);
  EXPECT_EQ(World_Busy, -1);
}

}  // namespace
