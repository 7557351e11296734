/*
 * Drives the three tool uses of item_use_calls.cpp, along with the two bare-hand uses, through
 * their public entries against a small world from the combat fixture. That world holds a pickaxe
 * in pack slot 1, iron ore in slot 2 and a granite rock at (51, 50). Each case loads its rules
 * from item-use ini text, resets what earlier cases changed, clears the world's output, makes one
 * use, and then compares the result code and every told line. The table-driven tests list which
 * use kinds make a given check, so a check dropped from a kind, or added to one, shows up as a
 * failed case.
 */
#include "itemuse/item_use_calls.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/settings/settings.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/hand_use.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "modes/factions.h"
#include "monsters/monster_test_support.h"
#include "players/store/player_directory.h"
#include "protocol/messages/item_messages.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

// Item definition numbers for the pool; SetUp gives each one its name and class.
constexpr std::int16_t kPickaxe = 10, kRock = 11, kOre = 14, kChest = 16, kKey = 17, kVendor = 18, kWall = 19,
                       kRenter = 20, kMarker = 21;
// The line told by a successful use whose rule has no SUCCESSMSG of its own.
const Said kSuccess = Told("Use item successful.", 8);

// Each refusal in these tests is told as exactly one line of this form.
std::vector<Said> Refusal(const std::string& text) { return {Told(text, 6)}; }

// Each use kind with the rule that suits it: the pickaxe in slot 1 on the
// rock at (51, 50), on the square (51, 51), on the ore in slot 2; the bare
// hand on the rock and on the ore.
struct Kind {
  // The code Use switches on; 10, 20 and 30 match the use types the tool uses hand to
  // modItemUse_Roll.
  std::int16_t useType;
  // Rule lines without the ITEMUSE header; Rule adds the header and any extra keys.
  const char* rule;
};
const Kind kOnMapItem{10, "ITEMTOOL=Pickaxe\nITEMFOCUS=Granite Rock\n"};
const Kind kOnSquare{20, "ITEMTOOL=Pickaxe\n"};
const Kind kOnPackItem{30, "ITEMTOOL=Pickaxe\nITEMFOCUS=Iron Ore\n"};
const Kind kHandOnMapItem{40, "ITEMTOOL=HAND\nITEMFOCUS=Granite Rock\n"};
const Kind kHandOnPackItem{50, "ITEMTOOL=HAND\nITEMFOCUS=Iron Ore\n"};

// Each test starts with no rules and with the hero holding the pickaxe and the ore, and it leaves
// the shared tables as SetUp found them.
class ItemUseCallsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kPickaxe, "Pickaxe", ItemClassNormal);
    Def(kRock, "Granite Rock", ItemClassNormal);
    Def(kOre, "Iron Ore", ItemClassNormal);
    // -1 is the value these records use for true, as in the Locked and Admin fields the cases set.
    Def(kChest, "Chest", ItemClassNormal).Lockable = -1;
    Def(kKey, "Key", ItemClassNormal).Keyable = -1;
    Def(kVendor, "Drink Machine", ItemClassVendor);
    // The wall's trigger lets a bare hand search it for a secret door when no rule fits.
    Def(kWall, "Stone Wall", ItemClassWall).TriggerID = 4;
    Def(kRenter, "Landlord", ItemClassNormal).ApartmentRenter = -1;
    Def(kMarker, "Marker", ItemClassNormal).Invisible = -1;
    // Unclaimed land counts as usable, so land tests pass unless a case sets an owner or clears
    // this.
    Settings.USABLEUNCLAIMEDLAND = -1;
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Inventory.at(1) = Item(kPickaxe);
    Hero().Inventory.at(2) = Item(kOre);
    // The rock keeps this pool index for the whole test. world.Clear and stubs.Take then drop what
    // the setup logged and traced, so each test sees only its own output.
    rock = world.Item(kRock, 51, 50);
    world.Clear();
    stubs.Take();
  }
  void TearDown() override {
    // Empties the rule table and resets the guild, directory, faction and land-parcel state that
    // cases change, before the fixture's own teardown runs.
    ItemUseDefs.Redim(-1, false);
    guild.Redim(0, false);
    PlayerDirectory.Redim(10, false);
    Factions.Redim(0, false);
    // The parcel that both the rock's square and (51, 51) fall in, as the land cases use it.
    Land_Owner_Map.at(2, 2) = LandParcel{};
    CombatTest::TearDown();
  }

  static void Rules(const std::string& lines) {
    // A parse error marks the test failed and ends only this helper, skipping the swap. The whole
    // table is replaced, so rules never carry over from one case to the next.
    ItemUseIniRead read = ReadItemUseIni(lines);
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // The kind's rule is the only one loaded, so it lands at ID 1, which is why cases adjust
  // ItemUseDefs.at(1).
  static void Rule(const Kind& kind, const std::string& extra = "") { Rules("ITEMUSE\n" + std::string(kind.rule) + extra); }

  // The use as a request of that kind would carry it.
  std::int32_t Use(const Kind& kind, std::int16_t useID = 0, std::int16_t xpos = 0, std::int16_t data1 = 0,
                   std::int16_t data2 = 0) {
    clsPktuseItem request;
    request.Xpos(xpos);
    request.Data1(data1);
    request.Data2(data2);
    // Tool kinds pass the request with its Xpos and data. The hand-on-map call takes data1 and
    // data2 as plain arguments, and the hand-on-pack call gets them both ways.
    switch (kind.useType) {
      case 10: return modItemUse_Player_Item_On_Map_Item(kHero, 1, rock, useID, request);
      case 20: return modItemUse_Player_Item_On_Map(kHero, 1, 51, 51, useID);
      case 30: return modItemUse_Player_Item_On_Player_Item(kHero, 1, 2, useID, request);
      case 40: return modItemUse_Hand_On_Map_Item(kHero, rock, useID, data1, data2);
      // Use type 50, the bare hand on the ore in slot 2.
      default: return modItemUse_Hand_On_Player_Item(kHero, 2, useID, request, data1, data2);
    }
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
  // The first UseID the loaded table does not hold.
  static std::int16_t Past_The_Rules() { return static_cast<std::int16_t>(ItemUseDefs.Upper() + 1); }
  bool Traced(const std::string& name) {
    // Taking the traces also clears them, so a second call sees only traces made since.
    for (const std::string& l : stubs.Take())
      if (l == name) return true;
    return false;
  }

  std::int32_t rock = 0;
  StubCalls stubs;
};

// One rule per kind with a single extra key or setup, and every listed kind must refuse with 2 and
// tell exactly the check's line. A kind left off a list either skips that check or makes it
// differently, as the next test shows for the admin out of range and the stack of 2.
TEST_F(ItemUseCallsTest, TheSharedChecksRefuseInTheKindsThatAskThem) {
  struct {
    const char* what;
    std::vector<Kind> kinds;
    std::string extra;
    std::function<void()> setUp;
    std::string text;
  } cases[] = {
      {"perks", {kOnMapItem, kOnSquare, kOnPackItem, kHandOnMapItem, kHandOnPackItem}, "PERKS", [&] {},
       "Sorry, this action requires Perks."},
      {"the tool's quantity", {kOnMapItem}, "ITEMTOOLQTY=3", [&] {}, "Tool quantity must be 3"},
      {"the focus's quantity", {kOnMapItem, kOnPackItem, kHandOnMapItem, kHandOnPackItem}, "ITEMFOCUSQTY=3", [&] {},
       "Focus quantity must be 3"},
      {"the guild", {kOnMapItem, kOnSquare, kOnPackItem, kHandOnMapItem, kHandOnPackItem}, "",
       [&] {
         // Guild 3 gets a name so that the refusal can quote it.
         guild.Redim(3, false);
         guild.at(3).Name.Assign("The Keepers");
         ItemUseDefs.at(1).Guild = 3;
       },
       "Use item failed. You must be in the guild The Keepers to do this action."},
      {"named players, the first one named", {kOnMapItem, kOnSquare, kOnPackItem, kHandOnMapItem, kHandOnPackItem},
       "",
       [&] {
         PlayerDirectory.at(7).Name.Assign("Alys");
         ItemUseDefs.at(1).Player = {7, 8, 0, 1, 0};  // the hero stands after the first empty entry
       },
       "Use item failed. Only Alys can do this action."},
      {"the bare hand on a rule for any tool", {kHandOnMapItem, kHandOnPackItem}, "",
       [&] { ItemUseDefs.at(1).ItemTool = -2; }, "Use item failed. Not allowed."},
      {"direction 0", {kHandOnMapItem, kHandOnPackItem}, "SETAIM", [&] {}, "Failed. Direction must be 1 to 360"},
      {"a locked focus", {kHandOnPackItem}, "",
       [&] {
         Hero().Inventory.at(2).ItemID = kChest;
         Hero().Inventory.at(2).Locked = -1;
         ItemUseDefs.at(1).ItemFocus = kChest;
       },
       "Failed. The Chest is locked."},
      {"a repair on a sound tool", {kOnMapItem, kOnPackItem}, "RESETWEAPON", [&] {},
       "This item is not in need of repair."},
      {"a skill bonus on a stack", {kOnMapItem, kOnPackItem}, "GIVESKILLBONUS=5",
       [&] {
         // Both possible focuses become stacks of 2, which the skill bonus refuses.
         Items.at(rock).Quantity = 2;
         Hero().Inventory.at(2).Quantity = 2;
       },
       "The target item quantity must be 1."},
      {"a faction rank not above the rule's", {kOnMapItem, kOnSquare, kHandOnMapItem}, "FACTIONRANK=3",
       [&] {
         Settings.FACTIONRULES = -1;
         Hero().FactionID = 1;
         Factions.Redim(1, false);
         // The faction is led by UUID 99, and its land is the parcel the test squares fall in.
         Factions.at(1).LeaderUUID = 99;
         Land_Owner_Map.at(2, 2).FactionID = 1;
       },
       "This action requires Faction rank 3"},
      {"out of range", {kOnMapItem, kOnSquare, kHandOnMapItem}, "RANGE=0", [&] {}, "Use item failed. Get closer."},
      {"an admin out of range on a square or by hand", {kOnSquare, kHandOnMapItem}, "RANGE=0",
       [&] { Hero().Admin = -1; }, "Use item failed. Get closer."},
      {"an unapproved spawn", {kOnMapItem, kHandOnMapItem}, "",
       [&] {
         Settings.TRIBUNALRULES = -1;
         // With tribunal rules on, an unapproved rock is refused before any rule is chosen.
         Items.at(rock).Unapproved = -1;
       },
       "This item is from an item spawn that has not been approved by the Tribunal and therefore cannot be used."},
  };
  for (const auto& c : cases) {
    for (const Kind& kind : c.kinds) {
      SCOPED_TRACE(std::string(c.what) + ", use type " + std::to_string(kind.useType));
      // Settings, the hero and the focuses are reset for every kind, since a case's setup would
      // otherwise carry over into the next.
      Settings.FACTIONRULES = 0;
      Settings.TRIBUNALRULES = 0;
      Hero().Admin = 0;
      Hero().Inventory.at(2) = Item(kOre);
      Items.at(rock).Quantity = 1;
      Rule(kind, c.extra);
      c.setUp();
      world.Clear();
      // 2 is the refusal result in every kind listed here.
      EXPECT_EQ(Use(kind), 2);
      EXPECT_EQ(Texts(), Refusal(c.text));
    }
  }
}

// Each case sits on one side of a check's boundary. An empty refusal means the use runs to the
// default success line and returns 1.
TEST_F(ItemUseCallsTest, WhoPassesTheChecksAtTheirEdges) {
  struct {
    const char* what;
    Kind kind;
    std::string extra;
    std::function<void()> setUp;
    std::int16_t data1, data2;
    std::string refusal;  // empty: the use runs
  } cases[] = {
      {"direction 360, angle 0", kHandOnPackItem, "SETAIM", [&] {}, 360, 0, "Failed. Angle must be 1 to 90"},
      {"direction 360, angle 90", kHandOnPackItem, "SETAIM", [&] {}, 360, 90, ""},
      {"direction 1, angle 1", kHandOnMapItem, "SETAIM", [&] {}, 1, 1, ""},
      {"the faction's leader is rank 1", kOnMapItem, "FACTIONRANK=3",
       [&] {
         // The hero leads faction 1, which passes FACTIONRANK=3 in this case but not FACTIONRANK=1
         // in the next.
         Settings.FACTIONRULES = -1;
         Hero().FactionID = 1;
         Factions.Redim(1, false);
         Factions.at(1).LeaderUUID = Hero().UUID;
       },
       0, 0, ""},
      {"the leader against rank 1", kOnMapItem, "FACTIONRANK=1",
       [&] {
         Settings.FACTIONRULES = -1;
         Hero().FactionID = 1;
         Factions.Redim(1, false);
         Factions.at(1).LeaderUUID = Hero().UUID;
       },
       0, 0, "This action requires Faction rank 1"},
      {"an admin out of range, tool on a map item", kOnMapItem, "RANGE=0", [&] { Hero().Admin = -1; }, 0, 0, ""},
      {"the fifth named player", kOnPackItem, "",
       [&] {
         ItemUseDefs.at(1).Player = {5, 6, 7, 8, 1};
       },
       0, 0, ""},
      {"a stack of 2 on a rule for 2, by hand on the map", kHandOnMapItem, "ITEMFOCUSQTY=2",
       [&] { Items.at(rock).Quantity = 2; }, 0, 0, "Use item failed. Target item quantity must be 1."},
      {"tribunal rules on an approved item", kHandOnMapItem, "", [&] { Settings.TRIBUNALRULES = -1; }, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may change is reset first, stamina included, so each use stands alone.
    Settings.FACTIONRULES = 0;
    Settings.TRIBUNALRULES = 0;
    Hero().Admin = 0;
    Hero().Stamina = 10;
    Hero().Inventory.at(2) = Item(kOre);
    Items.at(rock).Quantity = 1;
    Rule(c.kind, c.extra);
    c.setUp();
    world.Clear();
    // Data1 and Data2 carry the aim's direction and angle in the SETAIM cases and are 0 elsewhere.
    const std::int32_t result = Use(c.kind, 0, 0, c.data1, c.data2);
    if (c.refusal.empty()) {
      EXPECT_EQ(result, 1);
      std::vector<Said> told{kSuccess};
      // An aim is told back before the use's own line.
      if (c.extra.find("SETAIM") != std::string::npos)
        told.insert(told.begin(), Told("Direction:" + std::to_string(c.data1) + "  Angle:" + std::to_string(c.data2), 7));
      EXPECT_EQ(Texts(), told);
    } else {
      EXPECT_EQ(result, 2);
      EXPECT_EQ(Texts(), Refusal(c.refusal));
    }
  }
}

// Each case loads its own table and names a UseID and an Xpos; the line told shows which rule ran.
TEST_F(ItemUseCallsTest, ChoosingTheRule) {
  // A table built as exact + keyed holds the exact rule at ID 1 and the keyed rule at ID 2.
  const std::string exact = "ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Granite Rock\nSUCCESSMSG=plain\n";
  // The keyed rule clears the rock's key code (seven parts are more than a key has) and says so.
  const std::string keyed = "ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Granite Rock\nKEYFOCUS=7\n";
  const Said kKeyed = Told("You key Granite Rock to (0, 0, 0, 0)", 6);
  const std::string anyTool = "ITEMUSE\nITEMTOOL=*\nITEMFOCUS=Granite Rock\nSUCCESSMSG=any tool\n";
  struct {
    const char* what;
    std::string rules;
    std::int16_t useID, xpos;
    bool firstInactive;
    Said said;
  } cases[] = {
      {"the lookup with the key code 7", exact + keyed, 0, 7, false, kKeyed},
      {"the lookup with the key code 0", exact + keyed, 0, 0, false, Told("plain", 8)},
      {"a UseID that fits, whatever the key", exact + keyed, 2, 0, false, kKeyed},
      {"a UseID that fits another tool falls to the lookup with key 0", anyTool + keyed, 1, 7, false,
       Told("any tool", 8)},
      {"an earlier wildcard wins over an exact rule", anyTool + keyed, 0, 7, false, Told("any tool", 8)},
      {"a UseID past the table falls to the lookup", keyed + exact, 400, 3, false, Told("plain", 8)},
      {"an inactive rule found by the lookup runs", exact, 1, 0, true, Told("plain", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rules(c.rules);
    // Only the case flagged here turns rule 1 off, to show that the lookup still runs it.
    if (c.firstInactive) ItemUseDefs.at(1).Active = 0;
    Hero().Stamina = 10;
    world.Clear();
    // Every case ends in success, so which rule ran is shown only by the text told.
    EXPECT_EQ(Use(kOnMapItem, c.useID, c.xpos), 1);
    EXPECT_EQ(Texts(), std::vector<Said>{c.said});
  }

  // With only the keyed rule and key 0, nothing is found, and the use is refused as not defined.
  Rules(keyed);
  world.Clear();
  EXPECT_EQ(Use(kOnMapItem, 0, 0), 2);
  EXPECT_EQ(Texts(), Refusal("Use item failed. Use not defined."));
}

// Indices that reach a table's at() unchecked are caught by each entry's guard. Each ends with one
// error line starting with the entry's name, nothing told, and the guard's fallback result, 2 or 0
// as that entry sets it.
TEST_F(ItemUseCallsTest, NumbersFromTheRequestOutOfRangeEndTheUseWithItsErrorLine) {
  // One rule is loaded so that rule 1 exists and Past_The_Rules lies just beyond it.
  Rule(kOnPackItem);
  struct {
    const char* what;
    std::function<std::int32_t()> use;
    std::int32_t result;
    std::string line;
  } cases[] = {
      {"tool slot 51 on a map item",
       [&] { return modItemUse_Player_Item_On_Map_Item(kHero, 51, rock, 0, clsPktuseItem{}); }, 2,
       "Error_modItemUse_Player_Item_On_Map_Item"},
      {"a map item past the pool", [&] { return modItemUse_Hand_On_Map_Item(kHero, Items.Upper() + 1, 0, 0, 0); }, 2,
       "Error_modItemUse_Hand_On_Map_Item"},
      {"a square rule past the table", [&] { return modItemUse_Player_Item_On_Map(kHero, 1, 51, 51, Past_The_Rules()); }, 2,
       "Error_modItemUse_Player_Item_On_Map"},
      {"a pack rule past the table", [&] { return modItemUse_Player_Item_On_Player_Item(kHero, 1, 2, Past_The_Rules(), clsPktuseItem{}); },
       0, "Error_modItemUse_Player_Item_On_Player_Item"},
      {"pack slot 0 by hand", [&] { return modItemUse_Hand_On_Player_Item(kHero, 0, 0, clsPktuseItem{}, 0, 0); }, 0,
       "Error_modItemUse_Hand_On_Player_Item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    EXPECT_EQ(c.use(), c.result);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The line must begin with the entry's name followed by " : ".
    EXPECT_EQ(errors[0].rfind(c.line + " : ", 0), 0u) << errors[0];
    EXPECT_TRUE(Texts().empty());
  }
}

// Covers the silent refusals made before any rule is chosen and the two hand-overs that return 1.
TEST_F(ItemUseCallsTest, ToolOnAMapItemEndsSilentlyOrHandsOver) {
  Rule(kOnMapItem, "DISPKEYFOCUS");
  // Picked up a moment before: the pool slot is free, or the map holds another item there.
  MapItems.at(51, 50, 0) = 0;
  // The cell no longer points at the rock, so the use ends with 2 and says nothing.
  EXPECT_EQ(Use(kOnMapItem), 2);
  MapItems.at(51, 50, 0) = rock;
  Hero().Inventory.at(1) = ItemRecord{};
  // An empty tool slot ends the same way, with nothing told.
  EXPECT_EQ(Use(kOnMapItem), 2);
  EXPECT_TRUE(Texts().empty());

  // Handed over: the rock's code is read (the request names no target, so the reading ends
  // in its error line), and a vendor machine whose terms are not set says so.
  Hero().Inventory.at(1) = Item(kPickaxe);
  world.Clear();
  // DISPKEYFOCUS returns 1 even though the key-code display itself fails with its own error line.
  EXPECT_EQ(Use(kOnMapItem), 1);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error_modItemUse_Disp_Keycode : ", 0), 0u) << errors[0];
  EXPECT_TRUE(Texts().empty());
  // A vendor is served before any rule is chosen, so the DISPKEYFOCUS rule still loaded plays no
  // part.
  Items.at(rock).ItemID = kVendor;
  EXPECT_EQ(Use(kOnMapItem), 1);
  EXPECT_EQ(Texts(), Refusal("Vendor data not set"));
}

// Lock, unlock and plain rules on a chest lying on the map, with key and lock data set per case. A
// LOCKFOCUS rule tells "You lock" or "You unlock" by the chest's state instead of a success
// message.
TEST_F(ItemUseCallsTest, KeysAndLocksOnTheMap) {
  const std::string lockRule = "ITEMUSE\nITEMTOOL=Key\nITEMFOCUS=Chest\nLOCKFOCUS\n";
  const std::string plainRule = "ITEMUSE\nITEMTOOL=Key\nITEMFOCUS=Chest\nSUCCESSMSG=done\n";
  struct {
    const char* what;
    std::string rules;
    std::int16_t toolID;
    std::array<std::int16_t, 4> key, lock;
    bool locked;
    std::string refusal;
  } cases[] = {
      {"a locked chest, the key's data differ", plainRule, kKey, {1, 2, 3, 4}, {1, 2, 3, 5}, true,
       "Failed. Item is locked or key does not fit"},
      {"a locked chest, the key fits", plainRule, kKey, {1, 2, 3, 4}, {1, 2, 3, 4}, true, ""},
      {"locking with a key that does not fit", lockRule, kKey, {1, 2, 3, 4}, {1, 2, 3, 5}, false,
       "Failed. The key does not fit the lock"},
      {"locking with an unset key on an unset lock", lockRule, kKey, {0, 0, 0, 0}, {0, 0, 0, 0}, false,
       "Failed. The key is not set"},
      {"locking with a fitting key", lockRule, kKey, {12, 34, 0, 0}, {12, 34, 0, 0}, false, ""},
      {"locking with a tool that is no key", "ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Chest\nLOCKFOCUS\n", kPickaxe,
       {1, 0, 0, 0}, {1, 0, 0, 0}, false, "Failed. Tool is not a key."},
      {"picking a lock of level 2 with only a level-1 pick rule",
       "ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Chest\nLOCKFOCUS\nPICKLOCK=1\n", kPickaxe, {0, 0, 0, 0}, {5, 3, 0, 0}, true,
       "Failed. Lockpick not defined."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rules(c.rules);
    ItemRecord& chest = Items.at(rock);
    chest.ItemID = kChest;
    // -1 marks the chest locked, which for the lock rule makes success an unlock.
    chest.Locked = c.locked ? -1 : 0;
    chest.Data1 = c.lock[0], chest.Data2 = c.lock[1], chest.Data3 = c.lock[2], chest.Data4 = c.lock[3];
    ItemRecord& key = Hero().Inventory.at(1);
    key = Item(c.toolID);
    key.Data1 = c.key[0], key.Data2 = c.key[1], key.Data3 = c.key[2], key.Data4 = c.key[3];
    Hero().Stamina = 10;
    world.Clear();
    const std::int32_t result = Use(kOnMapItem);
    // Which success line is expected depends on whether the case loads the lock rule.
    const Said done = c.rules == lockRule ? Told(c.locked ? "You unlock Chest" : "You lock Chest", 6) : Told("done", 8);
    EXPECT_EQ(Texts(), c.refusal.empty() ? std::vector<Said>{done} : Refusal(c.refusal));
    EXPECT_EQ(result, c.refusal.empty() ? 1 : 2);
  }

  // Lockability is tested before anything about the tool, so the pickaxe on the rock gets this
  // refusal.
  Rules("ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Granite Rock\nLOCKFOCUS\n");
  Items.at(rock).ItemID = kRock;
  Items.at(rock).Locked = 0;
  Hero().Inventory.at(1) = Item(kPickaxe);
  world.Clear();
  EXPECT_EQ(Use(kOnMapItem), 2);
  EXPECT_EQ(Texts(), Refusal("Failed. Focus is not lockable."));
}

// Squares outside the map are refused silently; then each case turns one square test on or off at
// (51, 51).
TEST_F(ItemUseCallsTest, ToolOnASquare) {
  Rule(kOnSquare, "SUCCESSMSG=dug");
  // 0 and 201 lie just outside the map on each axis here.
  for (const auto& [x, y] : std::vector<std::pair<std::int16_t, std::int16_t>>{{0, 51}, {51, 0}, {201, 51}, {51, 201}}) {
    EXPECT_EQ(modItemUse_Player_Item_On_Map(kHero, 1, x, y, 0), 2) << x << ", " << y;
  }
  EXPECT_TRUE(Texts().empty());

  // The plain rule on the bare square succeeds with its own message.
  world.Clear();
  EXPECT_EQ(Use(kOnSquare), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("dug", 8)});

  struct {
    const char* what;
    std::string extra;
    std::function<void()> setUp;
    std::string refusal;
  } cases[] = {
      {"an item lies there", "", [&] { MapItems.at(51, 51, 0) = 2; }, "Use item failed. Map must be empty."},
      {"unclaimed land when it is not usable", "", [&] { Settings.USABLEUNCLAIMEDLAND = 0; },
       "Use item failed. Not your land."},
      {"someone else's land open to the public", "PUBLICUSE", [&] { Land_Owner_Map.at(2, 2).OwnerUUID = 99; }, ""},
      {"water not deep enough", "SURFACEWATER=2", [&] {}, "Use item failed. Water not deep enough."},
      {"a wall wanted underground", "DIGUNDERGROUND",
       [&] {
         // A nonzero Grass_Map value at the player's level refuses a DIGUNDERGROUND rule.
         Hero().Zpos = 1;
         Grass_Map.at(51, 51, 1) = 3;
       },
       "Use item failed. Must use on a wall."},
      {"the surface tests stay at the surface", "SURFACEWATER=2\nUNDERGROUNDONLY", [&] { Hero().Zpos = 1; }, ""},
      {"underground only", "UNDERGROUNDONLY", [&] {}, "Use item failed. Must be underground."},
      {"surface only", "SURFACEONLY", [&] { Hero().Zpos = 1; }, "Use item failed. Must be on surface."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The land, the level and the stamina are reset so that each case tests only its own key.
    Settings.USABLEUNCLAIMEDLAND = -1;
    Land_Owner_Map.at(2, 2) = LandParcel{};
    Hero().Zpos = 0;
    Hero().Stamina = 10;
    Rule(kOnSquare, "SUCCESSMSG=dug\n" + c.extra);
    c.setUp();
    world.Clear();
    const std::int32_t result = Use(kOnSquare);
    EXPECT_EQ(Texts(), c.refusal.empty() ? std::vector<Said>{Told("dug", 8)} : Refusal(c.refusal));
    EXPECT_EQ(result, c.refusal.empty() ? 1 : 2);
    // Undoes what a case placed, since the next case expects an empty square.
    MapItems.at(51, 51, 0) = 0;
    Grass_Map.at(51, 51, 1) = 0;
  }
  Hero().Zpos = 0;

  // Fishing takes the use over, and sends no stats of its own here: a
  // fishing rule without a skill ends at once, with nothing said.
  Rule(kOnSquare, "SUCCESSITEM1=<FISH>");
  world.Clear();
  // The use returns 1, yet Ids stays empty: nothing was told, and no stats went out.
  EXPECT_EQ(Use(kOnSquare), 1);
  EXPECT_TRUE(Ids().empty());
}

// A 7 by 7 block around (51, 51) is set to height 100. RAISELAND and LOWERLAND succeed only when
// the neighbours fit the direction and no item lies near, and the square's height is checked
// afterwards.
TEST_F(ItemUseCallsTest, RaisingAndLoweringWantTheBlockAroundEvenAndBare) {
  const std::string raise = "Cannot RAISE this land. Area around it must be equal or greater in elevation and no items near.";
  const std::string lower = "Cannot LOWER this land. Area around it must be equal or less in elevation and no items near.";
  struct {
    const char* what;
    const char* key;
    std::function<void()> setUp;
    std::string refusal;
    std::uint8_t height;  // of the square afterwards
  } cases[] = {
      {"raising even ground", "RAISELAND", [] {}, "", 101},
      {"raising beside a higher cell", "RAISELAND", [] { Elevation_Map.at(52, 52) = 101; }, "", 101},
      {"raising beside a lower cell", "RAISELAND", [] { Elevation_Map.at(50, 52) = 99; }, raise, 100},
      {"raising beside an item", "RAISELAND", [&] { MapItems.at(51, 50, 0) = rock; }, raise, 100},
      {"raising below the surface", "RAISELAND", [] { Hero().Zpos = 1; }, raise, 100},
      {"lowering even ground", "LOWERLAND", [] {}, "", 99},
      {"lowering beside a lower cell", "LOWERLAND", [] { Elevation_Map.at(50, 52) = 99; }, "", 99},
      {"lowering beside a higher cell", "LOWERLAND", [] { Elevation_Map.at(52, 52) = 101; }, lower, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int x = 48; x <= 54; ++x) {
      for (int y = 48; y <= 54; ++y) Elevation_Map.at(x, y) = 100;
    }
    // The rock is taken off the map so that it does not count as an item near the square; one case
    // puts it back.
    MapItems.at(51, 50, 0) = 0;  // the rock stands aside
    Hero().Zpos = 0;
    Hero().Stamina = 10;
    Rule(kOnSquare, std::string("SUCCESSMSG=dug\nSKILLMIN=0\n") + c.key);
    c.setUp();
    world.Clear();
    const std::int32_t result = Use(kOnSquare);
    EXPECT_EQ(Texts(), c.refusal.empty() ? std::vector<Said>{Told("dug", 8)} : Refusal(c.refusal));
    EXPECT_EQ(result, c.refusal.empty() ? 1 : 2);
    // A refused use leaves the square at 100, a raise makes it 101 and a lower makes it 99.
    EXPECT_EQ(Elevation_Map.at(51, 51), c.height);
  }
  Hero().Zpos = 0;
  MapItems.at(51, 50, 0) = rock;
}

// One raised corner makes both the square and the rock's spot sloped; the flat and un-level keys
// are then tested in both uses.
TEST_F(ItemUseCallsTest, TheFlatAndUnlevelRulesReadTheCornersHeights) {
  struct {
    const char* what;
    Kind kind;
    const char* key;
    bool even;
    std::int16_t level;
    std::string refusal;
  } cases[] = {
      {"a flat square", kOnSquare, "NEEDFLATSURFACE=TRUE", true, 0, ""},
      {"a sloping square", kOnSquare, "NEEDFLATSURFACE=TRUE", false, 0, "Use item failed. Surface must be flat."},
      {"below the surface nothing is flat or not", kOnSquare, "NEEDFLATSURFACE=TRUE", false, 1, ""},
      {"an un-level square", kOnSquare, "NEEDUNLEVELSURFACE=TRUE", false, 0, ""},
      {"a level square", kOnSquare, "NEEDUNLEVELSURFACE=TRUE", true, 0, "Use item failed. Surface must be un-level."},
      {"a map item on flat ground", kOnMapItem, "NEEDFLATSURFACE=TRUE", true, 0, ""},
      {"a map item on a slope", kOnMapItem, "NEEDFLATSURFACE=TRUE", false, 0, "Use item failed. Surface must be flat."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int x = 48; x <= 54; ++x) {
      for (int y = 48; y <= 54; ++y) Elevation_Map.at(x, y) = 100;
    }
    // A corner shared by the square's block and the rock's.
    if (!c.even) Elevation_Map.at(52, 51) = 101;
    // For a square use the player's level decides whether the surface tests run at all, so at
    // level 1 a sloped square still passes.
    Hero().Zpos = c.level;
    Hero().Stamina = 10;
    Rule(c.kind, std::string("SUCCESSMSG=dug\nSKILLMIN=0\n") + c.key);
    world.Clear();
    const std::int32_t result = Use(c.kind);
    EXPECT_EQ(Texts(), c.refusal.empty() ? std::vector<Said>{Told("dug", 8)} : Refusal(c.refusal));
    EXPECT_EQ(result, c.refusal.empty() ? 1 : 2);
  }
  Hero().Zpos = 0;
}

// A tool with no square rule falls through to the invisible item at the square, but only while
// that item is invisible.
TEST_F(ItemUseCallsTest, ASquareWithoutARuleFallsToTheInvisibleItemLyingThere) {
  const std::int32_t marker = world.Item(kMarker, 51, 51);
  Rules("ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Marker\nSUCCESSMSG=found\n");
  world.Clear();
  // The pickaxe-on-marker rule runs as a map-item use and tells its own success text.
  EXPECT_EQ(Use(kOnSquare), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("found", 8)});

  ItemDefs.at(kMarker).Invisible = 0;
  world.Clear();
  // A visible marker gets no hand-over, and since no square rule exists the use is not defined.
  EXPECT_EQ(Use(kOnSquare), 2);
  EXPECT_EQ(Texts(), Refusal("Use item failed. Use not defined."));
  (void)marker;
}

// Hand-overs to services by item class, then the rule choice and the land test for a bare hand on
// a map item.
TEST_F(ItemUseCallsTest, HandOnAMapItem) {
  // Handed over: a vendor machine (its terms not set), an apartment renter (its rent not set), and a wall with a
  // trigger and no rule (searched by a character without the Trap skill).
  struct {
    std::int16_t itemID;
    const char* service;  // a stand-in's trace, or ""
    std::vector<Said> texts;
  } handOvers[] = {{kVendor, "", Refusal("Vendor data not set")},
                   {kRenter, "", Refusal("The focus item data1(UUID) and/or data5(price) is not setup")},
                   {kWall, "", Refusal("The Trap skill is required to search for secret doors.")}};
  Rules("ITEMUSE\nITEMTOOL=HAND\nITEMFOCUS=Iron Ore\n");
  for (const auto& h : handOvers) {
    SCOPED_TRACE(h.itemID);
    Items.at(rock).ItemID = h.itemID;
    stubs.Take();
    world.Clear();
    EXPECT_EQ(Use(kHandOnMapItem), 1);
    // Every service listed is empty, so only the told lines are compared.
    if (*h.service != 0) {
      EXPECT_TRUE(Traced(h.service));
    }
    EXPECT_EQ(Texts(), h.texts);
  }

  // The request's UseID is not looked at.
  Items.at(rock).ItemID = kRock;
  // Rule 1 is the pickaxe's and rule 2 the hand's; naming UseID 1 still runs rule 2.
  Rules("ITEMUSE\nITEMTOOL=Pickaxe\nITEMFOCUS=Granite Rock\nITEMUSE\nITEMTOOL=HAND\nITEMFOCUS=Granite Rock\n"
        "SUCCESSMSG=by hand\n");
  world.Clear();
  EXPECT_EQ(Use(kHandOnMapItem, 1), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("by hand", 8)});

  // Land below the surface is nobody's.
  Settings.USABLEUNCLAIMEDLAND = 0;
  Land_Owner_Map.at(2, 2).OwnerUUID = 99;
  world.Clear();
  EXPECT_EQ(Use(kHandOnMapItem), 2);
  EXPECT_EQ(Texts(), Refusal("Use item failed. Not your land."));
  const std::int32_t below = world.Item(kRock, 51, 50, 1);
  world.Clear();
  Hero().Stamina = 10;
  // The same kind of rock one level down is used with no land refusal.
  EXPECT_EQ(modItemUse_Hand_On_Map_Item(kHero, below, 0, 0, 0), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("by hand", 8)});
}

// Pack uses: the same slot twice, refusals made only in the pack, and a lock rule without the
// unset-key test.
TEST_F(ItemUseCallsTest, UsesInThePack) {
  EXPECT_EQ(modItemUse_Player_Item_On_Player_Item(kHero, 2, 2, 0, clsPktuseItem{}), 2) << "one slot twice";
  EXPECT_TRUE(Texts().empty());

  struct {
    const char* what;
    Kind kind;
    std::string extra;
    std::string refusal;
  } cases[] = {
      {"not in the pack, tool on item", kOnPackItem, "NOTONPLAYER", "This is not allowed in the players inventory."},
      {"not in the pack, by hand", kHandOnPackItem, "NOTONPLAYER", "This is not allowed in the players inventory."},
      {"writing on a stack", kOnPackItem, "SETWRITING", "Failed. Focus quantity must be 1."},
      {"locking what is no lock", kOnPackItem, "LOCKFOCUS", "Failed. Item is not lockable."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The ore becomes a stack of 2, which the SETWRITING case needs.
    Hero().Inventory.at(2) = Item(kOre, 2);
    Rule(c.kind, c.extra);
    world.Clear();
    EXPECT_EQ(Use(c.kind), 2);
    EXPECT_EQ(Texts(), Refusal(c.refusal));
  }

  // A lock rule in the pack has no test for an unset key.
  Rules("ITEMUSE\nITEMTOOL=Key\nITEMFOCUS=Chest\nLOCKFOCUS\n");
  Hero().Inventory.at(1) = Item(kKey);
  Hero().Inventory.at(2) = Item(kChest);
  world.Clear();
  // Key and chest both hold zero key data, yet locking succeeds.
  EXPECT_EQ(Use(kOnPackItem), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You lock Chest", 6)});
}

}  // namespace
