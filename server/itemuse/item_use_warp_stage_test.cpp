/*
 * Runs the warp stage through the whole item-use roll, with the hero at (50, 50) and a portal item
 * on the map one square east, then checks the texts sent, where the hero ends up, and the active
 * and respawn fields. The fixture builds a warp rule from ini text and points the portal at (120,
 * 130, 0). It clears the recorded texts before each use, so every check sees only that use.
 * Table-driven tests reset the portal's data fields and the hero's fields before each case,
 * because these records outlive a single case. Tests that change settings or directory entries put
 * them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "magic/warps.h"
#include "world/world_maps.h"
#include "players/store/player_directory.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kPortal = 10, kWand = 11;
// The stage itself never sends "Warp!", so this text comes from the move and marks a warp that
// went through.
const Said kWarped = Told("Warp!", 11);
const Said kInvalid = Told("Use item failed. Warp destination invalid.", 6);
// Kept word for word, since the mainland test compares the whole list of texts.
const std::string kMainlandText = "You are forbidden to enter mainland area because you already have a player there!";

class ItemUseWarpStageTest : public CombatTest {
 protected:
  // The portal must be placed before Leads_To writes into it. world.Clear comes last so texts
  // produced during setup are dropped.
  void SetUp() override {
    CombatTest::SetUp();
    Def(kPortal, "Portal", ItemClassNormal);
    Def(kWand, "Wand", ItemClassNormal);
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    Hero().ClientName.Assign("alice");
    Hero().Inventory.at(1) = Item(kWand);
    Hero().Inventory.at(1).UsesLeft = -1;
    Hero().Inventory.at(2) = Item(kPortal);
    Hero().Inventory.at(2).UsesLeft = -1;
    // The hero's entry shares the client name "alice" with entry 7 in the mainland test, which is
    // how that test gives the account a second character.
    DirectoryEntry& own = PlayerDirectory.at(kHero);
    own.InUse = -1;
    own.ClientName.Assign("alice");
    Settings.MAXACTIVEPLAYERS = 1;
    portal = world.Item(kPortal, 51, 50);
    Leads_To(120, 130, 0);
    Rule("WARP");
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    CombatTest::TearDown();
  }

  // SKILLMIN=0 and the wildcard tool and focus let any use match without a skill failure.
  // ASSERT_TRUE returns only from this helper, so the test keeps running after a bad rule.
  static void Rule(const std::string& lines) {
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\nITEMTOOL=*\nITEMFOCUS=*\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // The tool follows the use type: 0 for a bare hand on a map item, pack slot 2 (the portal) for a
  // hand on a pack item, otherwise slot 1 (the wand). Draws are fixed at 0.5, and 51, 50 is the
  // portal square.
  static std::int16_t Use(std::int16_t useType, std::int32_t focus) {
    std::int16_t player = kHero, rule = 1, type = useType;
    std::int32_t tool = useType == kUseHandOnMapItem ? 0 : useType == kUseHandOnItem ? 2 : 1;
    Hero().Stamina = 10;
    ScriptedRandom draws{0.5};
    return modItemUse_Roll(player, rule, type, tool, focus, 51, 50, 0, 0, 0, 0);
  }
  // The stage reads Data1, Data2 and Data6 as destination x, y and z.
  void Leads_To(std::int16_t x, std::int16_t y, std::int16_t z) {
    Items.at(portal).Data1 = x;
    Items.at(portal).Data2 = y;
    Items.at(portal).Data6 = z;
  }
  // Back to (50, 50), through the map's own move.
  static void Home() {
    std::int16_t x = 50, y = 50;
    // Skipped when already home, so no move happens and no text is left over.
    if (Hero().Xpos != 50 || Hero().Ypos != 50) modMagic_Do_Warp(kHero, x, y, 0, 0, 0, 0, 0);
  }
  // Only the default destination counts. Tests with other destinations check coordinates directly.
  static bool Moved() { return Hero().Xpos == 120 && Hero().Ypos == 130; }
  ItemRecord& Warp() { return Items.at(portal); }

  std::int32_t portal = 0;
};

// Only texts containing "Warp" are compared, which covers "Warp!", every "Warp failed" and the
// invalid-destination text, and ignores other roll texts.
TEST_F(ItemUseWarpStageTest, EachTestThatFailsSaysWhyAndKeepsTheUserHere) {
  struct {
    const char* what;
    std::function<void(ItemRecord&, PlayerRecord&)> setUp;
    std::vector<Said> told;
    bool moved;
  } cases[] = {
      {"no rules", [](ItemRecord&, PlayerRecord&) {}, {kWarped}, true},
      {"too low for an open range",
       [](ItemRecord& w, PlayerRecord& p) {
         // Data4 stays 0, so the stage fills in 32000 as the top of the range.
         w.Data3 = 10;
         p.Level = 9;
       },
       {Told("Warp failed. Level restricted from 10 to 32000", 6)},
       false},
      {"the lowest level let through",
       [](ItemRecord& w, PlayerRecord& p) {
         // The range is inclusive: level 10 is not below 10.
         w.Data3 = 10;
         p.Level = 10;
       },
       {kWarped},
       true},
      {"too high",
       [](ItemRecord& w, PlayerRecord& p) {
         // A nonzero top alone starts the test, with 0 shown as the bottom; 9 > 5 refuses.
         w.Data4 = 5;
         p.Level = 9;
       },
       {Told("Warp failed. Level restricted from 0 to 5", 6)},
       false},
      {"another character's warp", [](ItemRecord& w, PlayerRecord&) { w.Data5 = 77; },
       {Told("Warp failed. Player restricted", 6)}, false},
      {"his own warp", [](ItemRecord& w, PlayerRecord& p) { w.Data5 = p.UUID; }, {kWarped}, true},
      {"perks wanted", [](ItemRecord& w, PlayerRecord&) { w.Data7 = 1; },
       {Told("Warp failed. You must have perks to use this warp.", 6)}, false},
      {"perks held",
       [](ItemRecord& w, PlayerRecord& p) {
         w.Data7 = 1;
         p.Perks = -1;
       },
       {kWarped},
       true},
      {"a siege warp outside a siege", [](ItemRecord& w, PlayerRecord&) { w.Data8 = 200; },
       {Told("Warp failed. You must be in a siege to use this warp.", 6)}, false},
      {"no apartment", [](ItemRecord& w, PlayerRecord&) { w.Data8 = 100; },
       {Told("Warp failed. You must have an apartment to use this warp.", 6)}, false},
      {"another apartment",
       [](ItemRecord& w, PlayerRecord& p) {
         // A nonzero AptXpos counts as having an apartment. Apartment 3 differs from Data1 120, so
         // the warp is refused.
         w.Data8 = 100;
         p.AptXpos = 120;
         p.Apartment = 3;
       },
       {Told("Warp failed. This apartment warp does not go to your apartment.", 6)},
       false},
      {"a dungeon level not done", [](ItemRecord& w, PlayerRecord&) { w.Data9 = 3; },
       {Told("Warp failed. You must complete dungeon level 3 before you can use this warp.", 4)}, false},
      {"a dungeon level done",
       [](ItemRecord& w, PlayerRecord& p) {
         // The stage tells level Data9 + 1 = 4 before the move sends "Warp!".
         w.Data9 = 3;
         p.DungeonLevels.at(3) = 1;
       },
       {Told("Warped to dungeon level 4", 14), kWarped},
       true},
      {"several refusals, each told",
       [](ItemRecord& w, PlayerRecord& p) {
         // Both failures are told in the stage's order, level first, and one refusal already stops
         // the move.
         w.Data3 = 20;
         w.Data7 = 1;
         p.Level = 9;
       },
       {Told("Warp failed. Level restricted from 20 to 32000", 6),
        Told("Warp failed. You must have perks to use this warp.", 6)},
       false},
      {"an admin passes every test after hearing it",
       [](ItemRecord& w, PlayerRecord& p) {
         // Admins skip the level test, but the apartment and dungeon tests ignore admin and still
         // tell their refusals. The final admin reset then lets the warp through to the item's own
         // (120, 130), since the apartment branch never rewrote it.
         w.Data9 = 3;
         w.Data8 = 100;
         w.Data3 = 20;
         p.Admin = -1;
       },
       {Told("Warp failed. You must have an apartment to use this warp.", 6),
        Told("Warp failed. You must complete dungeon level 3 before you can use this warp.", 4), kWarped},
       true},
      {"the destination off the map", [](ItemRecord& w, PlayerRecord&) { w.Data1 = 200; }, {kInvalid}, false},
      {"the destination at x 0", [](ItemRecord& w, PlayerRecord&) { w.Data1 = 0; }, {kInvalid}, false},
      {"the destination on level 2", [](ItemRecord& w, PlayerRecord&) { w.Data6 = 2; }, {kInvalid}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Home();
    Leads_To(120, 130, 0);
    // Without this reset, a restriction left by one case would refuse the next.
    Warp().Data3 = Warp().Data4 = 0;
    Warp().Data5 = Warp().Data7 = Warp().Data8 = Warp().Data9 = 0;
    PlayerRecord& p = Hero();
    p.Level = 10;
    p.Perks = 0;
    p.Admin = 0;
    p.AptXpos = 0;
    p.Apartment = 0;
    p.DungeonLevels.at(3) = 0;
    c.setUp(Warp(), p);
    world.Clear();
    EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1) << "a refused warp is still a successful use";
    std::vector<Said> told;
    for (const Said& s : Texts())
      if (s.text.find("Warp") != std::string::npos) told.push_back(s);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(Moved(), c.moved);
    // Once the rule has a warp, the stage sets SkipSuccessMsg, even when it refuses.
    for (const Said& s : Texts()) EXPECT_NE(s.text, "Use item successful.");
  }
  Hero().Admin = 0;
}

TEST_F(ItemUseWarpStageTest, TheEdgesOfTheMapAndTheApartment) {
  Hero().Admin = 0;
  struct {
    std::int16_t x, y, z;
    bool valid;
  } cases[] = {{1, 1, 0, true},     {199, 199, 0, true}, {10, 10, 1, true},  {200, 10, 0, false},
               {10, 200, 0, false}, {10, 0, 0, false},   {10, 10, 2, false}, {10, 10, -1, false}};
  // A level-1 destination must be enterable for (10, 10, 1) to move the hero.
  Grass_Map.at(10, 10, 1) = 1;  // dug, so it can be entered
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z));
    Home();
    Leads_To(c.x, c.y, c.z);
    world.Clear();
    EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
    const std::vector<Said> told = Texts();
    EXPECT_EQ(std::count(told.begin(), told.end(), kInvalid), c.valid ? 0 : 1);
    // Every valid case differs from home in x or in level, so this tells moved from stayed.
    EXPECT_EQ(Hero().Xpos != 50 || Hero().Zpos != 0, c.valid);
  }

  // His own apartment takes him there, not to the item's destination.
  Home();
  // Data1 serves both as destination x and as the apartment number. Apartment 3 matches, so the
  // hero goes to the apartment's 70, 71 instead.
  Leads_To(3, 130, 0);
  Warp().Data8 = 100;
  Hero().Apartment = 3;
  Hero().AptXpos = 70;
  Hero().AptYpos = 71;
  Hero().AptZpos = 0;
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_EQ(Hero().Xpos, 70);
  EXPECT_EQ(Hero().Ypos, 71);
}

TEST_F(ItemUseWarpStageTest, AMainlandWarpMakesTheCharacterActiveEvenWhenItRefusesHim) {
  // The mainland branch ignores earlier refusals, so it marks the hero active and copies the
  // item's destination into his respawn spot even though the level test refuses him.
  Warp().Data8 = 1;
  Warp().Data3 = 20;  // he is too low to pass
  Hero().ResXpos = 5;
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_FALSE(Moved());
  EXPECT_EQ(Hero().Active, -1);
  EXPECT_EQ(PlayerDirectory.at(kHero).Active, -1);
  EXPECT_EQ(Hero().ResXpos, 120);
  EXPECT_EQ(Hero().ResYpos, 130);

  // Another active character of the account shuts the mainland.
  Hero().Active = 0;
  PlayerDirectory.at(kHero).Active = 0;
  // An active entry with the same client name is meant to make modPlayer_Client_Active report
  // another character. The stage then sends the refusal in colour 3 and again in colour 4.
  DirectoryEntry& other = PlayerDirectory.at(7);
  other.InUse = -1;
  other.Active = -1;
  other.ClientName.Assign("alice");
  Warp().Data3 = 0;
  Hero().ResXpos = 5;
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told(kMainlandText, 3), Told(kMainlandText, 4)}));
  EXPECT_FALSE(Moved());
  EXPECT_EQ(Hero().Active, 0);
  EXPECT_EQ(Hero().ResXpos, 5);
  // Cleared so later tests do not see a second active character.
  other = DirectoryEntry{};
}

TEST_F(ItemUseWarpStageTest, TheConquestFieldOpensOnTime) {
  Settings.CONQUEST = -1;
  Warp().Data8 = 300;
  Hero().Admin = -1;  // the delay holds admins too
  // One second left; Seconds_Text rounds 1.0 to "1". The admin is refused because this check runs
  // after Test_Passage's admin reset.
  Hero().ConquestTime = GetTime() + 1;
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{
                         Told("Warp failed. You have 1 seconds before you can enter the playing field.", 4)});
  EXPECT_FALSE(Moved());
  // Move never runs, so its conquest part does not run either.
  EXPECT_EQ(Hero().Active, 0) << "a refused conquest warp marks nothing";

  // Equal times pass, since only GetTime() < ConquestTime refuses.
  Hero().ConquestTime = GetTime();
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_TRUE(Moved());
  EXPECT_EQ(Hero().ResXpos, 120);
  EXPECT_EQ(Hero().ResYpos, 130);
  EXPECT_EQ(Hero().Active, -1);
  EXPECT_EQ(PlayerDirectory.at(kHero).Active, -1);
  const std::vector<std::string> log = world.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "ACTIVENOTE VIA WARP: Hero"), log.end());

  // To an invalid spot: his spot becomes where he stands.
  Home();
  // Move tells the destination is invalid but still runs its conquest part, so the respawn spot
  // becomes the unmoved position x 50.
  Leads_To(0, 130, 0);
  Hero().Active = 0;
  EXPECT_EQ(Use(kUseHandOnMapItem, portal), 1);
  EXPECT_EQ(Hero().ResXpos, 50);
  EXPECT_EQ(Hero().Active, -1);
  Settings.CONQUEST = 0;
  Hero().Admin = 0;
}

TEST_F(ItemUseWarpStageTest, OnlyAnItemOnTheMapLeadsAnywhere) {
  world.Character(2, 2, 52, 52, 0, "Other");
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t focus;
  } cases[] = {
      {"a square", kUseItemOnMap, 0},
      {"a pack item", kUseItemOnItem, 2},
      {"by hand in the pack", kUseHandOnItem, 2},
      {"a player", kUseItemOnPlayer, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pack item carries the default destination's values, so a stage that read them would move
    // the hero and fail the test.
    Hero().Inventory.at(2).Data1 = 120;  // a pack item's data is no destination
    Hero().Inventory.at(2).Data2 = 130;
    world.Clear();
    EXPECT_EQ(Use(c.useType, c.focus), 1);
    EXPECT_EQ(Texts(), std::vector<Said>{kInvalid});
    EXPECT_FALSE(Moved());
  }

  // A temporary warp item searches wider and says nothing of it.
  Warp().Lifetime = 30;
  world.Clear();
  EXPECT_EQ(Use(kUseItemOnMapItem, portal), 1);
  EXPECT_TRUE(Moved());
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
