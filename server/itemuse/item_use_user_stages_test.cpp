/*
 * Runs the stages that act for the user through successful uses of rule 1: the PK switch, the
 * recharge, the magic bonus, weapon and armour repair, writing opened or read, attuning and drink.
 * Checks cover player and item fields, the client's writing fields, the texts sent and the count
 * of animation messages. SetUp puts a hammer in slot 1 and a signpost on the map at (51, 50), kept
 * in sign. It also sets a repair degrade of 5 and clears what setup sent, so each test sees only
 * its own messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/connections/client_record.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "magic/warps.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "players/store/player_directory.h"
#include "world/world_state.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kHammer = 10, kSword = 11, kSign = 12, kShrine = 13, kScroll = 14, kTablet = 15;
constexpr std::int16_t kSmithing = 5;
// Matches the stage code's change animation, 7.
constexpr std::int16_t kChange = 7;  // the PK change and attunement animation
// The standard success line. Stages that set SkipSuccessMsg keep it out of the texts.
const Said kSuccess = Told("Use item successful.", 8);

class ItemUseUserStagesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SkillDefs[kSmithing].Name = "Smithing";
    Def(kHammer, "Hammer", ItemClassNormal).TotalUses = 30;
    ItemDef& sword = Def(kSword, "Sword");
    // Durability 2000 is what a repair gives a sword whose durability is still 0. TotalUses 12 is
    // what a recharge restores.
    sword.WeaponDurability = 2000;
    sword.TotalUses = 12;
    Def(kSign, "Signpost", ItemClassNormal);
    Def(kShrine, "Shrine", ItemClassNormal);
    Def(kScroll, "Scroll", ItemClassNormal).TotalUses = 4;
    Def(kTablet, "Old Tablet", ItemClassNormal).Ancient = -1;
    // The change animation's entry is marked in use. The tests count its messages through
    // Animations_Sent.
    Animations.assign(8, AnimationRecord{});
    Animations[kChange].InUse = -1;
    ItemTexts.Redim(0, false);
    ItemDefTexts.Redim(0, false);
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    Hero().Inventory.at(1) = Item(kHammer);
    Hero().Inventory.at(1).UsesLeft = 30;
    sign = world.Item(kSign, 51, 50);
    Settings.REPAIRDEGRADE = 5;
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    ItemTexts.Redim(0, false);
    ItemDefTexts.Redim(0, false);
    Animations.clear();
    // Stage 190 lifts World_Busy on every use, so the flag is set back to 0 for the next test.
    World_Busy = 0;
    CombatTest::TearDown();
  }

  static void Rule(const std::string& lines) {
    // Unlike the other test file, there is no STAMINACOST here, so Use refills Stamina to 10
    // before each use.
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // A trained skill with Exp 1000. Tests check that Exp stays 1000 to show that a stage earned no
  // experience.
  static void Train(std::int16_t skill) {
    SkillEntry& e = Hero().Skill.at(skill);
    e.Trained = -1;
    e.Base = 10;
    e.Exp = 1000;
  }
  // A successful use of rule 1.
  static std::int16_t Use(std::int16_t useType, std::int32_t tool, std::int32_t focus, std::int16_t x = 51,
                          std::int16_t y = 50) {
    std::int16_t player = kHero, rule = 1, type = useType;
    Hero().Stamina = 10;
    ScriptedRandom draws{0.5};
    return modItemUse_Roll(player, rule, type, tool, focus, x, y, 0, 0, 0, 0);
  }
  // Counts sent messages with id 70. The tests use this count for the PK and attunement
  // animations.
  int Animations_Sent() const {
    const std::vector<std::uint8_t> ids = Ids();
    return static_cast<int>(std::count(ids.begin(), ids.end(), 70));
  }

  std::int32_t sign = 0;
};

TEST_F(ItemUseUserStagesTest, ThePkSwitchWaitsItsTimeAndEarnsNothing) {
  Train(kSmithing);
  struct {
    const char* what;
    const char* key;
    std::int16_t pk, wait;
    std::int16_t pkAfter, waitAfter;
    std::vector<Said> told;
  } cases[] = {
      {"made PK", "MAKEPK", 0, 0, -1, 1000, {Told("You are now PK.", 6)}},
      {"made PK again restarts the wait", "MAKEPK", -1, 0, -1, 1000, {Told("You are now PK.", 6)}},
      {"made non-PK", "MAKENONPK", -1, 0, 0, 1000, {Told("You are now Non-PK.", 6)}},
      {"still waiting", "MAKENONPK", -1, 35, -1, 35,
       {Told("You must wait 35 V-minutes before change allowed.", 6)}},
      {"one pass left", "MAKEPK", 0, 1, 0, 1, {Told("You must wait 1 V-minutes before change allowed.", 6)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(std::string("ITEMTOOL=Hammer\nSKILL=Smithing\nSKILLXPSUCCESS=20\n") + c.key);
    Hero().PK = c.pk;
    Hero().PKWait = c.wait;
    Hero().EarnedExp = 0;
    Hero().Skill.at(kSmithing).Exp = 1000;
    Hero().Inventory.at(1).UsesLeft = 30;
    world.Clear();
    EXPECT_EQ(Use(kUseItemOnMap, 1, 0), 1);
    EXPECT_EQ(Hero().PK, c.pkAfter);
    EXPECT_EQ(Hero().PKWait, c.waitAfter);
    EXPECT_EQ(Texts(), c.told) << "no standard success line";
    EXPECT_EQ(Animations_Sent(), c.waitAfter == 1000 && c.wait == 0 ? 1 : 0);
    EXPECT_EQ(Hero().EarnedExp, 0);
    EXPECT_EQ(Hero().Skill.at(kSmithing).Exp, 1000);
    EXPECT_EQ(Hero().Inventory.at(1).UsesLeft, 29) << "the tool still wears";
  }
}

TEST_F(ItemUseUserStagesTest, RechargesBonusesAndRepairsActOnTheRecordOfTheirUseType) {
  Hero().Inventory.at(7) = Item(kSword);
  Items.at(sign).ItemID = kSword;
  struct {
    const char* what;
    const char* key;
    std::int16_t useType;
    std::int32_t tool, focus;
    // Where the change shows: 'm' the map item, 't' the tool slot 1, 'f' the pack focus slot 7, '-' nowhere.
    char on;
  } cases[] = {
      {"recharge on a map item", "RESETITEMUSE", kUseItemOnMapItem, 1, sign, 'm'},
      {"recharge in the pack", "RESETITEMUSE", kUseItemOnItem, 1, 7, 'f'},
      {"no recharge by hand", "RESETITEMUSE", kUseHandOnMapItem, 0, sign, '-'},
      {"magic bonus on a map item", "MAGICBONUS=4", kUseItemOnMapItem, 1, sign, 'm'},
      {"magic bonus in the pack", "MAGICBONUS=4", kUseItemOnItem, 1, 7, 'f'},
      {"magic bonus by hand in the pack", "MAGICBONUS=4", kUseHandOnItem, 7, 7, 'f'},
      {"no magic bonus by hand on the map", "MAGICBONUS=4", kUseHandOnMapItem, 0, sign, '-'},
      {"weapon repair of the tool on a map item", "RESETWEAPON", kUseItemOnMapItem, 1, sign, 't'},
      {"weapon repair of the tool in the pack", "RESETWEAPON", kUseItemOnItem, 1, 7, 't'},
      {"no weapon repair on a square", "RESETWEAPON", kUseItemOnMap, 1, 0, '-'},
      {"armour repair of the tool", "RESETARMOR", kUseItemOnItem, 1, 7, 't'},
      {"no armour repair by hand", "RESETARMOR", kUseHandOnItem, 7, 7, '-'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule(std::string("ITEMTOOL=*\nITEMFOCUS=*\n") + c.key);
    ItemRecord fresh = Item(kSword);
    fresh.ArmorWear = 30;
    fresh.WeaponWear = 10;
    fresh.Xpos = 51;
    fresh.Ypos = 50;
    // Every case starts from the same sword with ArmorWear 30 and WeaponWear 10, on the map and in
    // slots 1 and 7, so the untouched records can be checked against those values.
    Items.at(sign) = fresh;
    // The pack's copies never wear, so the use leaves them in their slots.
    fresh.UsesLeft = -1;
    Hero().Inventory.at(7) = fresh;
    Hero().Inventory.at(1) = fresh;
    EXPECT_EQ(Use(c.useType, c.tool, c.focus), 1);
    const ItemRecord* changed = c.on == 'm' ? &Items.at(sign)
                                : c.on == 't' ? &Hero().Inventory.at(1)
                                : c.on == 'f' ? &Hero().Inventory.at(7)
                                              : nullptr;
    for (const ItemRecord* r : {&Items.at(sign), &Hero().Inventory.at(7), &Hero().Inventory.at(1)}) {
      if (r == changed) continue;
      EXPECT_EQ(r->MagicWeaponDamage, 0);
      EXPECT_EQ(r->Durability, 0);
      EXPECT_EQ(r->ArmorWear, 30);
      EXPECT_LE(r->UsesLeft, 0);
    }
    if (changed == nullptr) continue;
    const std::string key = c.key;
    if (key == "RESETITEMUSE") {
      // A recharge sets UsesLeft to the sword's TotalUses, 12.
      EXPECT_EQ(changed->UsesLeft, 12);
    }
    if (key == "MAGICBONUS=4") {
      // MAGICBONUS 4 doubles to 8 damage, with time 180.
      EXPECT_EQ(changed->MagicWeaponDamage, 8);
      EXPECT_EQ(changed->MagicTime, 180);
    }
    if (key == "RESETWEAPON") {
      // Trace: durability 0 first becomes 2000 and then loses the degrade of 5, giving 1995. Wear
      // 10 - 25 is negative and is clamped to 0.
      EXPECT_EQ(changed->Durability, 1995);
      EXPECT_EQ(changed->WeaponWear, 0);
    }
    if (key == "RESETARMOR") {
      // Trace: armour wear 30 - 25 = 5.
      EXPECT_EQ(changed->ArmorWear, 5);
      EXPECT_EQ(changed->Durability, 0) << "armour repair leaves the durability";
    }
  }
}

TEST_F(ItemUseUserStagesTest, AWeaponRepairedDownToNothingIsMarkedWorn) {
  Rule("ITEMTOOL=*\nITEMFOCUS=*\nRESETWEAPON");
  struct {
    std::int16_t durability, degrade, wear;
    std::int16_t durabilityAfter, wearAfter;
  } cases[] = {
      {5, 5, 40, -1, 15},     // exactly 0 would read as never worn
      {3, 5, 20, -2, 0},      // below 0 stays as it is
      {0, 0, 0, 2000, 0},     // a fresh weapon takes its definition's durability
      {100, 0, 25, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.durability);
    Settings.REPAIRDEGRADE = c.degrade;
    Hero().Inventory.at(1) = Item(kSword);
    Hero().Inventory.at(1).UsesLeft = -1;
    Hero().Inventory.at(1).Durability = c.durability;
    Hero().Inventory.at(1).WeaponWear = c.wear;
    Hero().Inventory.at(7) = Item(kSign);
    EXPECT_EQ(Use(kUseItemOnItem, 1, 7), 1);
    EXPECT_EQ(Hero().Inventory.at(1).Durability, c.durabilityAfter);
    EXPECT_EQ(Hero().Inventory.at(1).WeaponWear, c.wearAfter);
  }
}

TEST_F(ItemUseUserStagesTest, WritingOpensOnlyOnAToolUse) {
  Rule("ITEMTOOL=*\nITEMFOCUS=*\nSETWRITING");
  Hero().Inventory.at(7) = Item(kScroll);
  // The client at index 1, which the test takes as the hero's connection.
  ClientRecord& c = ClientAt(1);
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t tool, focus;
    std::int16_t pending, target;
    std::int32_t item;
    std::int16_t itemID, useID;
  } cases[] = {
      {"a pack item", kUseItemOnItem, 1, 7, -1, 1, 7, kScroll, 1},
      {"a map item", kUseItemOnMapItem, 1, sign, -1, 0, sign, kSign, 1},
      {"by hand on the map: untouched", kUseHandOnMapItem, 0, sign, 0, 5, 99, 0, 0},
      {"by hand in the pack: untouched", kUseHandOnItem, 7, 7, 0, 5, 99, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.WritingPending = 0;
    c.WritingTarget = 5;
    c.WritingItem = 99;
    c.WritingItemID = 0;
    c.WritingUseID = 0;
    world.Clear();
    EXPECT_EQ(Use(k.useType, k.tool, k.focus), 1);
    EXPECT_EQ(c.WritingPending, k.pending);
    EXPECT_EQ(c.WritingTarget, k.target);
    EXPECT_EQ(c.WritingItem, k.item);
    EXPECT_EQ(c.WritingItemID, k.itemID);
    EXPECT_EQ(c.WritingUseID, k.useID) << "the rule whose land test the text passes again";
    EXPECT_EQ(Texts().empty(), k.pending != 0) << "an opened writing has no standard line";
  }
}

TEST_F(ItemUseUserStagesTest, ReadingShowsTheWritingAndKeepsTheItem) {
  Rule("ITEMTOOL=HAND\nITEMFOCUS=*\nSHOWWRITING");
  PlayerDirectory.at(4).Name.Assign("Quill");
  const auto written = [](ItemRecord& item, const std::string& text, std::int32_t writer) {
    // The first case expects the text "Go north " to be trimmed and writer 4's name to be added
    // after " ~~ ". A writer of 0 adds nothing.
    modItem_Set_Writing(item, text, writer);
  };
  struct {
    const char* what;
    std::int16_t itemID;
    const char* text;
    std::int32_t writer;
    Said told;
  } cases[] = {
      {"by a character", kScroll, "Go north ", 4, Told("The Scroll reads : Go north ~~ Quill", 18)},
      {"without a writer", kScroll, "Go north ", 0, Told("The Scroll reads : Go north", 18)},
      {"nothing written", kScroll, nullptr, 0, Told("The Scroll has nothing written on it", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool inPack : {true, false}) {
      ItemRecord item = Item(c.itemID);
      item.UsesLeft = 4;
      item.Xpos = 51;
      item.Ypos = 50;
      if (c.text != nullptr) written(item, c.text, c.writer);
      Hero().Inventory.at(7) = item;
      Items.at(sign) = item;
      world.Clear();
      // A bare hand on a pack item reads slot 7 through ToolItem. A bare hand on the map reads the
      // map item through FocusItem. Reading sets KeepTool, so UsesLeft stays 4.
      EXPECT_EQ(inPack ? Use(kUseHandOnItem, 7, 7) : Use(kUseHandOnMapItem, 0, sign), 1);
      EXPECT_EQ(Texts(), std::vector<Said>{c.told});
      EXPECT_EQ(Hero().Inventory.at(7).UsesLeft, 4) << "the item read does not wear";
    }
  }

  // An ancient writing is read through the reader's skill, in its own colour.
  ItemRecord tablet = Item(kTablet);
  modItem_Set_Writing(tablet, "ab", 4);
  Hero().Inventory.at(7) = tablet;
  world.Clear();
  EXPECT_EQ(Use(kUseHandOnItem, 7, 7), 1);
  const std::vector<Said> told = Texts();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text.rfind("The Old Tablet reads ancient: ", 0), 0u) << told[0].text;
  // Every place of the writing is read, its blank padding too.
  EXPECT_EQ(told[0].text.size(), std::string("The Old Tablet reads ancient: ").size() + 200);
  EXPECT_EQ(told[0].colour, Told("", 18).colour);
}

TEST_F(ItemUseUserStagesTest, AttuningSetsTheSpotWhereTheUserStands) {
  Rule("ITEMTOOL=HAND\nITEMFOCUS=Shrine\nSETRESURRECTSPOT\nSKILL=Smithing\nSKILLXPSUCCESS=20");
  Train(kSmithing);
  // The item used is a signpost, but the message names the rule's own focus, the shrine.
  Items.at(sign).ItemID = kSign;  // whatever item was used, the rule's own focus is named
  Hero().ResXpos = 10;
  Hero().ResYpos = 11;
  Hero().ResZpos = 0;
  // With faction rules off, the spot becomes the hero's own cell (50, 50, 0) whatever was used.
  // The stage sends one animation and skips the success line and the experience.
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, sign), 1);
  EXPECT_EQ(Hero().ResXpos, 50);
  EXPECT_EQ(Hero().ResYpos, 50);
  EXPECT_EQ(Hero().ResZpos, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You are attuned to Shrine.", 6)});
  EXPECT_EQ(Animations_Sent(), 1);
  EXPECT_EQ(Hero().EarnedExp, 0);
  EXPECT_EQ(Hero().Skill.at(kSmithing).Exp, 1000);

  // A rule naming no item number ends the use once the spot is stored.
  Rule("ITEMTOOL=HAND\nITEMFOCUS=*\nSETRESURRECTSPOT");
  Hero().ResXpos = 10;
  world.Clear();
  // The spot is stored before the message names the rule's focus, so with ITEMFOCUS=* the use
  // returns 0 yet ResXpos is already 50.
  EXPECT_EQ(Use(kUseHandOnMapItem, 0, sign), 0);
  EXPECT_EQ(Hero().ResXpos, 50);
}

TEST_F(ItemUseUserStagesTest, UnderFactionRulesAttuningTakesTheUserHomeFromHisOwnLand) {
  Settings.FACTIONRULES = -1;
  Rule("ITEMTOOL=*\nITEMFOCUS=*\nSETRESURRECTSPOT");
  Hero().ResXpos = 60;
  Hero().ResYpos = 60;
  Hero().ResZpos = 0;
  // Only the parcel of (120, 120) is his faction's.
  constexpr int kParcel = 20;
  Hero().FactionID = 3;
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t tool, focus;
    std::int16_t x, y;  // the focus item's cell or the square
    bool home;
  } cases[] = {
      {"a map item on his land", kUseItemOnMapItem, 1, sign, 120, 120, true},
      {"a map item elsewhere", kUseItemOnMapItem, 1, sign, 51, 50, false},
      {"a square on his land", kUseItemOnMap, 1, 0, 120, 120, true},
      {"a square elsewhere", kUseItemOnMap, 1, 0, 51, 50, false},
      {"a pack item: his own cell, elsewhere", kUseItemOnItem, 1, 7, 120, 120, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    Land_Owner_Map.at(120 / kParcel, 120 / kParcel).FactionID = 3;
    Hero().Inventory.at(7) = Item(kScroll);
    Items.at(sign).Xpos = c.x;
    Items.at(sign).Ypos = c.y;
    world.Clear();
    EXPECT_EQ(Use(c.useType, c.tool, c.focus, c.x, c.y), 1);
    EXPECT_EQ(Hero().Xpos, c.home ? 60 : 50);
    EXPECT_EQ(Hero().ResXpos, 60) << "the spot itself stays";
    const std::vector<Said> told = Texts();
    EXPECT_TRUE(std::none_of(told.begin(), told.end(), [](const Said& s) { return s == kSuccess; }));
    std::int16_t x = 50, y = 50;
    // Each case warps the hero back to (50, 50) so the next case starts from the same cell.
    modMagic_Do_Warp(kHero, x, y, 0, 0, 0, 0, 0);
  }
}

TEST_F(ItemUseUserStagesTest, DrinkRaisesTheIntoxicationAndNeverBelowSober) {
  Train(kSmithing);  // a trained skill to resend
  struct {
    std::int16_t drunk, before, after;
  } cases[] = {{-50, 20, 0}, {10, 5, 15}, {-5, 20, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drunk);
    Rule("ITEMTOOL=HAND\nITEMFOCUS=*\nDRUNK=" + std::to_string(c.drunk));
    Hero().Inventory.at(7) = Item(kScroll);
    Hero().DrunkPenalty = c.before;
    world.Clear();
    EXPECT_EQ(Use(kUseHandOnItem, 7, 7), 1);
    EXPECT_EQ(Hero().DrunkPenalty, c.after);
    EXPECT_FALSE(Skills_Sent().empty()) << "the skills are resent";
  }
}

}  // namespace
