/*
 * Each test writes an item.ini into the world folder, runs modItem_Init on it, and checks what the
 * load left behind: the running definition table, the terrain lists and weights, the writings, the
 * item-number globals, the log lines, the console alerts and the itemdef.dat file. SetUp gives
 * names to a few terrain types, skills and an animation so that the name keys in the test texts
 * have something to match. TearDown clears those tables again so no test sees another's state. The
 * failure tests load a good file first, then check that a failed load keeps the earlier tables,
 * globals and file.
 */
#include "items/defs/item_ini.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "items/defs/item_def_image.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lists.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "platform/console_model.h"
#include "players/skills/skill_defs.h"
#include "testkit/byte_patterns.h"
#include "testkit/world_fixture.h"

namespace {

class ItemIniTest : public WorldTest {
 protected:
  // Console_Init comes before any load so each test counts only its own alerts. Animation 3 is
  // marked in use as ARROW, so DEFAULTATTACKANIMATION=arrow and PROJECTILEANIMATION=Arrow both
  // resolve to 3 whatever their case. Skills 4 and 7 give COMBATSKILL=sword and
  // STARTERSKILL=Mining their numbers 4 and 7. Terrain 1 is GRASSLAND and terrain 2 is Forest.
  void SetUp() override {
    WorldTest::SetUp();
    platform::Console_Init();
    modItem_Reset_Defs();
    ItemDefTexts.Redim(-1, false);
    Settings.TerrainTypes[1].Name = "GRASSLAND";
    Settings.TerrainTypes[2].Name = "Forest";
    modPlayer_Reset_Skills();
    SkillDefs[4].Name = "Sword";
    SkillDefs[7].Name = "Mining";
    Animations.assign(4, AnimationRecord{});
    Animations[3].InUse = -1;
    Animations[3].Name = "ARROW";
  }
  // Resets the same globals that SetUp filled, so that definitions, texts, skills and animations
  // do not leak into the next test.
  void TearDown() override {
    modItem_Reset_Defs();
    ItemDefTexts.Redim(-1, false);
    modPlayer_Reset_Skills();
    Animations.clear();
    platform::Console_Init();
    WorldTest::TearDown();
  }

  // A reload of -1 is used everywhere except the first test, which passes 0 and afterwards finds
  // the item pool sized to 2000.
  bool Load(const std::string& text, std::int16_t reload = -1) {
    folder.Write("item.ini", text);
    return modItem_Init(reload);
  }

  // Returns the file the load just wrote, as raw bytes, so fields can be checked at their byte
  // offsets.
  std::vector<std::uint8_t> ItemDefDat() const {
    const std::string bytes = folder.Read("itemdef.dat");
    return {bytes.begin(), bytes.end()};
  }
};

// One section or more for every family of keys: the defaults, the section
// start, texts, words, numbers of each width, truth values, flags, names of
// definitions, animations and skills, damage types and terrain lines.
const char* const kEveryFamily =
    "; the demo fixture\n"
    "DEFAULTFIRECATCH=30\n"
    "DEFAULTWEAPONDURABILITY=1500\n"
    "DEFAULTATTACKANIMATION=arrow\n"
    "\n"
    "ITEM=1\n"
    "NAME=Long Sword\n"
    "class=weapon\n"
    "SIZE=medium\n"
    "BURDEN=6\n"
    "COMBATSKILL=sword\n"
    "DAMAGELOW=4\n"
    "DAMAGEHIGH=8\n"
    "ATTACKSPEED=2\n"
    "WEAPONDAMAGETYPE=cut\n"
    "PROJECTILEANIMATION=Arrow\n"
    "VALUE=50\n"
    "WEARIMAGE=14\n"
    "ANIMATION3=7\n"
    "STACKABLE=0\n"
    "ALLOWSURFACEGROWTH=false\n"
    "MISSLEWEAPON=1\n"
    "EXCLUDEITEM=2\n"
    "FASTPROCESS=2.5\n"
    "EXPLODE\n"
    "TERRAIN=grassland,3,10,2\n"
    "   \n"
    "ITEM=2\n"
    "NAME=Glyph\n"
    "CLASS=TRAP\n"
    "TRAPEFFECT=heal\n"
    "GROWTHELEVATIONRANGE=high\n"
    "FISHDEPTH=medium/deep\n"
    "ARMORSPOT=legs\n"
    "SUBTYPE=RUNESTONE-EXTRA\n"
    "WRITING=Read me\n"
    "REFRACT\n"
    "PROFILEBONUS\n"
    "EXPLODESHELL\n"
    "MAGICPOWER=1.1\n"
    "GROWTHDRYITEM=long sword\n"
    "STARTERSKILL=Mining\n"
    "STARTERSKILL=4\n"
    "THROWABLE\n"
    "POISONDAMAGE=3\n"
    "FIRECATCH=200\n"
    "MAGICBREAKCHANCE=0.25\n"
    "ITEM=4\n"
    "NAME=Camp Fire\n"
    "CLASS=FIRE\n"
    "STANDDAMAGE=10\n"
    "ITEM=5\n"
    "NAME=Gold Coin\n"
    "CLASS=MONEY\n"
    "VALUE=1\n";

// Four sections and a last number of 5 mean itemdef.dat holds five records, numbered 1 to 5, and
// the record of definition n starts at (n - 1) × kItemDefRecordSize. Number 3 has no section, so
// its record is all zeros.
TEST_F(ItemIniTest, EveryKeyFamilyLoadsAndItemdefDatHoldsDefinitionsOneToTheLast) {
  ASSERT_TRUE(Load(kEveryFamily, 0)) << Log();
  EXPECT_TRUE(Logged("Item Count=4"));
  ASSERT_EQ(ItemDefs.Upper(), 5);
  EXPECT_EQ(Items.Upper(), 2000);  // the start-up read made the pool

  const std::vector<std::uint8_t> dat = ItemDefDat();
  ASSERT_EQ(dat.size(), 5 * kItemDefRecordSize);
  // Reads size bytes, little-endian, at offset inside the record of definition id.
  auto at = [&](int id, std::size_t offset, int size) {
    return LittleAt(dat, (static_cast<std::size_t>(id) - 1) * kItemDefRecordSize + offset, size);
  };
  // The name sits in bytes 2 to 31 of the first record, padded with spaces to 30 characters.
  const std::string name(dat.begin() + 2, dat.begin() + 32);
  EXPECT_EQ(name, "Long Sword" + std::string(20, ' '));
  struct Case {
    const char* what;
    int id;
    std::size_t offset;
    int size;
    std::int64_t expected;
  } cases[] = {
      {"Defined", 1, 0, 2, -1},
      {"Animation(3)", 1, 38, 2, 7},
      {"Class", 1, 52, 2, 4},
      {"Value computed over VALUE=", 1, 54, 4, 320},
      {"Size", 1, 58, 2, 3},
      {"FireCatch from the default", 1, 66, 1, 30},
      {"AmmoUse", 1, 67, 1, 1},
      {"ProjectileAnimation", 1, 68, 2, 3},
      {"WeaponMaxRange", 1, 82, 2, 1},
      {"MissleWeapon", 1, 84, 2, -1},
      {"CombatSkill", 1, 86, 2, 4},
      {"AllowSurfaceGrowth", 1, 120, 2, 0},
      {"Stackable", 1, 150, 2, -1},
      {"Group", 1, 168, 2, -4},
      {"WeaponDurability", 1, 208, 2, 1500},
      {"TraderMax", 1, 236, 2, 20},
      {"WeaponDamageType", 1, 256, 2, 1},
      {"AttackAnimation", 1, 318, 2, 3},
      {"WearImage", 1, 320, 1, 14},
      {"Explode", 1, 336, 1, 255},
      {"ThrowAnimation", 1, 351, 2, 32},
      {"ExcludeItem(1)", 1, 383, 2, 2},
      {"Terrain", 1, 419, 2, 1},
      {"FireCatch", 2, 66, 1, 200},
      {"PoisonDamage", 2, 116, 2, 3},
      {"Group", 2, 168, 2, -24},
      {"SkillReq from MAGICPOWER", 2, 216, 2, 75},
      {"StarterSkill2", 2, 224, 2, 4},
      {"Refract", 2, 230, 1, 1},
      {"TrapEffect", 2, 232, 2, 9},
      {"GrowthLowElevation", 2, 296, 2, 120},
      {"GrowthHighElevation", 2, 298, 2, 130},
      {"Explode", 2, 336, 1, 0},
      {"ExplodeShell", 2, 337, 2, -1},
      {"GrowthDryItem", 2, 339, 2, 1},
      {"FishDepth", 2, 343, 2, 4},
      {"ThrowRange", 2, 361, 2, 5},
      {"PoisonRate", 2, 421, 2, 1},
      {"ProfileBonus", 2, 429, 1, 1},
      {"ArmorSpot", 2, 96, 2, 4},
      {"StarterSkill1", 2, 162, 2, 7},
      {"undefined number", 3, 0, 2, 0},
      {"Class", 4, 52, 2, 7},
      {"StandDamage", 4, 128, 2, 10},
      {"Value", 5, 54, 4, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.id, c.offset, c.size), c.expected) << c.what << " of " << c.id;
  // The whole third record, starting at byte 2 × 440, is zero because no ITEM=3 line exists.
  EXPECT_EQ(std::vector<std::uint8_t>(dat.begin() + 2 * 440, dat.begin() + 3 * 440), std::vector<std::uint8_t>(440, 0));
  // FastProcess is a float at 379.
  ByteReader fast(std::span<const std::uint8_t>(dat).subspan(379, 4));
  EXPECT_EQ(fast.F32(), 2.5f);
  // SUBTYPE=RUNESTONE-EXTRA keeps only its first 10 characters.
  EXPECT_EQ(ItemDefs.at(2).SubType.Raw(), "RUNESTONE-");
  // (DAMAGELOW 4 + DAMAGEHIGH 8) / 2 = 6, and 6 × 10 / ATTACKSPEED 2 = 30. The value then becomes
  // 30 × 10 + WeaponMaxRange 1 × 20 = 320, which replaces VALUE=50.
  EXPECT_EQ(ItemDefs.at(1).WeaponRating, 30.0f);

  // CLASS=FIRE in section 4 sets the fire number. Section 5 is money with value 1, so it becomes
  // the gold.
  EXPECT_EQ(FireItemID, 4);
  EXPECT_EQ(GoldItemID, 5);
  // TERRAIN=grassland,3,10,2 matches terrain 1 regardless of case and gives max copies 3, weight
  // 10 and spread 2. The weight also becomes the terrain's total.
  EXPECT_EQ(TerrainItemLists.at(1).Count, 1);
  EXPECT_EQ(TerrainItemLists.at(1).ItemID(1), 1);
  EXPECT_EQ(TerrainItemLists.at(1).MaxCopies(1), 3);
  EXPECT_EQ(TerrainItemLists.at(1).Spread(1), 2);
  EXPECT_EQ(TerrainItemWeights.at(1), 10);
  EXPECT_EQ(ItemDefTexts.at(9).ItemID, 2);  // the first writing of an empty table lands ten below its new end
  EXPECT_EQ(ItemDefTexts.at(9).Text.Value(), "Read me");
}

// A key matches only at the start of a line, and a value is not trimmed, so " NAME=Spaced" and
// "TRAPEFFECT= heal" are both unknown. Each line is logged with its own prefix, and the load still
// succeeds.
TEST_F(ItemIniTest, LinesThatMatchNoKeyAreLoggedAndSkipped) {
  ASSERT_TRUE(Load("ITEM=1\n NAME=Spaced\nFOO=1\nTRAPEFFECT= heal\nFISHDEPTH=puddle\nARMORSPOT=tail\n"
                   "GROWTHELEVATIONRANGE=space\nTERRAIN=Swamp,1,1,1\nGROWTHDRYITEM=Later\nITEM=2\nNAME=Later\n"));
  for (const char* line : {"Error_modItem_Init : item=1 : unknown line= NAME=Spaced",
                           "Error_modItem_Init : item=1 : unknown line=FOO=1",
                           "WARNING: unknown trap effect: TRAPEFFECT= heal",
                           "WARNING_moditem_init : unknown fishdepth : FISHDEPTH=puddle",
                           "WARNING: item.ini unknown ArmorSpot=ARMORSPOT=tail",
                           "WARNING: modItem_Init : unknown line : GROWTHELEVATIONRANGE=space",
                           "Warning_modItem_Init : unknown terrain : Swamp,1,1,1",
                           "Warning: modItemDef_ItemID failed on : LATER"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  // An unrecognised trap effect leaves the field at 0. GROWTHDRYITEM names section 2, whose name
  // is not read until later, so that lookup fails and is logged in upper case.
  EXPECT_EQ(ItemDefs.at(1).TrapEffect, 0);
  EXPECT_EQ(ItemDefs.at(1).GrowthDryItem, 0);  // a later section is not known yet
}

// A NAME line before any ITEM= line fills definition 0.
TEST_F(ItemIniTest, SectionRulesAndLimits) {
  ASSERT_TRUE(Load("NAME=Before\n"
                   "ITEM=1\nNAME=  " + std::string(40, 'A') + "\nGROUP=9\nCLASS=shield\n"
                   "STARTERSKILL=1\nSTARTERSKILL=2\nSTARTERSKILL=3\nSTARTERSKILL=4\nSTARTERSKILL=5\n"
                   "EXCLUDEITEM=1\nEXCLUDEITEM=2\nEXCLUDEITEM=3\nEXCLUDEITEM=4\nEXCLUDEITEM=5\nEXCLUDEITEM=6\n"
                   "SKILLREQ=40\nMAGICPOWER=1.0\nDEFAULTFIRECATCH=70\n"
                   "ITEM=1\nBURDEN=250\n"
                   "ITEM=2\nMAGICPOWER=0.5\nTHROWABLE\nTHROWRANGE=9\n"));
  EXPECT_EQ(ItemDefs.at(0).Name.Value(), "Before");
  const ItemDef& one = ItemDefs.at(1);
  // Two leading spaces followed by 40 A's load as a name of 28 A's.
  EXPECT_EQ(one.Name.Value(), std::string(28, 'A'));
  EXPECT_EQ(one.Class, 12);
  EXPECT_EQ(one.Group, -6);  // the class line overwrote the group above it
  EXPECT_EQ(one.ArmorDurability, 2000);
  EXPECT_EQ(one.StarterSkill4, 4);
  EXPECT_EQ(one.ExcludeItem(5), 5);
  EXPECT_EQ(one.SkillReq, 40);
  EXPECT_EQ(one.Burden, 250);
  EXPECT_EQ(one.FireCatch, 70);  // the repeated section took the default in force then
  EXPECT_EQ(ItemDefs.at(2).SkillReq, 0);
  EXPECT_EQ(ItemDefs.at(2).ThrowRange, 9);
  EXPECT_EQ(ItemDefs.at(2).FireCatch, 70);
  // Repeating ITEM=1 raises exactly one console alert. The load goes on and adds BURDEN to the
  // same definition.
  ASSERT_EQ(platform::Console().Alerts.size(), 1u);
  EXPECT_EQ(platform::Console().Alerts[0], "YIKES! : DUPLICATE ITEM NUMBER = 1");

  // With CONQUEST and DISABLEARTIFACT both set, BURDEN=250 loads as 100 and ARTIFACT=3 loads as 0.
  Settings.CONQUEST = -1;
  Settings.DISABLEARTIFACT = -1;
  ASSERT_TRUE(Load("ITEM=1\nBURDEN=250\nARTIFACT=3\n"));
  EXPECT_EQ(ItemDefs.at(1).Burden, 100);
  EXPECT_EQ(ItemDefs.at(1).Artifact, 0);
}

// A failure logs the error, the number of the definition being read and the stage, then raises one
// critical alert. The running table, GoldItemID and itemdef.dat stay as the first load left them.
// Stage 2 is the section-by-section fill. ITEM=x fails at stage 0, while the last section number
// is still being found.
TEST_F(ItemIniTest, FailuresStopTheLoadWithTheirStageAndKeepTheRunningTables) {
  ASSERT_TRUE(Load("ITEM=1\nNAME=Running\nCLASS=MONEY\nVALUE=1\n", 0));
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"ITEM=1\nITEM=7\nITEM=3\n", "Error_modItem_Init = Error 1000 : ITEM= number 7 outside 0 to 3 on item # =1 : stage = 2"},
      {"ITEM=1\nCLASS=SWORDISH\n", "Error_modItem_Init = Error 1001 : unknown CLASS= SWORDISH on item # =1 : stage = 2"},
      {"ITEM=1\nSIZE=HUGE\n", "Error_modItem_Init = Error 1003 : unknown SIZE= HUGE on item # =1 : stage = 2"},
      {"ITEM=1\nITEM=2\nDAMAGELOW=lots\n", "Error_modItem_Init = Type mismatch on item # =2 : stage = 2"},
      {"ITEM=1\nFIRECATCH=300\n", "Error_modItem_Init = Overflow on item # =1 : stage = 2"},
      {"ITEM=1\nANIMATIONX=3\n", "Error_modItem_Init = Type mismatch on item # =1 : stage = 2"},
      {"ITEM=x\n", "Error_modItem_Init = Type mismatch on item # =0 : stage = 0"},
  };
  // The ITEM=7 case shows the table is sized by the last ITEM= line: that line is 3, so 7 falls
  // outside 0 to 3. FIRECATCH=300 overflows because the field is a single byte (200 fits, as the
  // first test shows).
  for (const Case& c : cases) {
    ClearLog();
    platform::Console_Init();
    EXPECT_FALSE(Load(c.text)) << c.text;
    EXPECT_TRUE(Logged(c.line)) << c.text << "\n" << Log();
    ASSERT_EQ(platform::Console().Alerts.size(), 1u);
    EXPECT_EQ(platform::Console().Alerts[0], "CRITICAL ERROR!!! : WARNING!!!WARNING!!!! ITEM INIT FAILED!");
    ASSERT_EQ(ItemDefs.Upper(), 1) << c.text;
    EXPECT_EQ(ItemDefs.at(1).Name.Value(), "Running");
    EXPECT_EQ(GoldItemID, 1);
    EXPECT_EQ(folder.Read("itemdef.dat").size(), kItemDefRecordSize);
  }

  // With no item.ini the load fails at stage 0 and the running table keeps its single definition.
  ClearLog();
  std::filesystem::remove(folder.File("item.ini"));
  EXPECT_FALSE(modItem_Init(-1));
  EXPECT_TRUE(Logged("Error_modItem_Init = File not found on item # =0 : stage = 0"));
  EXPECT_EQ(ItemDefs.Upper(), 1);
}

// The image number 7 is not looked up as a definition. Only the definition numbers in Item[] are
// flagged.
TEST_F(ItemIniTest, ACarriedImageNamingNoDefinitionFailsTheBuild) {
  Settings.CarryImagesOn = -1;
  Settings.CarryImages.resize(3);
  Settings.CarryImages[1].InUse = -1;
  Settings.CarryImages[1].Image = 7;
  Settings.CarryImages[1].Item[2] = 2;
  ASSERT_TRUE(Load("ITEM=1\nITEM=2\n"));
  EXPECT_EQ(ItemDefs.at(1).PlayerImageOnCarry, 0);  // the image number is not a definition
  EXPECT_EQ(ItemDefs.at(2).PlayerImageOnCarry, -1);

  Settings.CarryImages[1].Item[3] = 12;
  // Item[3] = 12 names a definition past the last one, 2. The failure comes at stage 9 of the list
  // building and fails the whole load.
  EXPECT_FALSE(Load("ITEM=1\nITEM=2\n"));
  EXPECT_TRUE(Logged("Error_modItem_Init = Subscript out of range on item # =2 : stage = 9"));
}

// When EXPLODEDEBRIS is 0, the load fills it with the number of TINY GRANITE ROCK. A value already
// set, such as 12, is kept.
TEST_F(ItemIniTest, TheExplosionDebrisIsTheTinyGraniteRockUnlessWorldIniNamesOne) {
  ASSERT_TRUE(Load("ITEM=1\nITEM=2\nNAME=Tiny Granite Rock\n"));
  EXPECT_EQ(Settings.EXPLODEDEBRIS, 2);
  Settings.EXPLODEDEBRIS = 12;
  ASSERT_TRUE(Load("ITEM=1\nITEM=2\nNAME=Tiny Granite Rock\n"));
  EXPECT_EQ(Settings.EXPLODEDEBRIS, 12);
}

// 51 identical TERRAIN lines store 50 entries. The total weight is 50 × 2 = 100, because the 51st
// line neither adds an entry nor adds weight.
TEST_F(ItemIniTest, TerrainListsKeepFiftyEntriesAndAReloadRebuildsThem) {
  std::string text = "ITEM=1\n";
  for (int i = 0; i < 51; ++i) text += "TERRAIN=Forest,1,2,1\n";
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(TerrainItemLists.at(2).Count, 50);
  EXPECT_EQ(TerrainItemWeights.at(2), 100);
  EXPECT_EQ(ItemDefs.at(1).Terrain, 2);

  // The next loads start the terrain and forest lists over instead of adding to them. A FOREST
  // line puts definition 1 on ForestItems, and a file without one leaves ForestItems empty.
  ASSERT_TRUE(Load("ITEM=1\nFOREST\n"));
  EXPECT_EQ(TerrainItemLists.at(2).Count, 0);
  EXPECT_EQ(ForestItems, std::vector<std::int16_t>{1});
  ASSERT_TRUE(Load("ITEM=1\n"));
  EXPECT_TRUE(ForestItems.empty());
}

}  // namespace
