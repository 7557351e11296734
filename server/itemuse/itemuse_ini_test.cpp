/*
 * Tests the item-use rule reader. modItemUse_Init reads itemuse.ini from the fixture folder,
 * counts the blocks that ITEMUSE lines open, fills ItemUseDefs, and then writes itemuse.csv and
 * itemuse.dat. SetUp names the items, skill, animation, guild and players that the keys resolve
 * against, and TearDown empties those shared tables again. The tests cover block numbering and
 * defaults, each key's value form, and name lookups. They also check that a read which stops logs
 * its line and leaves the earlier rules and files untouched. ReadItemUseIni and
 * ItemUseIniErrorLine are called directly to check the frame of the error line.
 */
#include "itemuse/itemuse_ini.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "guilds/guild_records.h"
#include "items/defs/item_defs.h"
#include "items/defs/itemuse_dat.h"
#include "itemuse/itemuse_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_test_support.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_directory.h"
#include "testkit/world_fixture.h"

namespace {

// The ids that SetUp names and the tests expect back. SKILL=12 and SKILL= mining must both give
// kMining.
constexpr std::int16_t kPickaxe = 3, kRock = 7, kOre = 9, kMining = 12, kSparkle = 2, kWolf = 4, kKeepers = 2;

class ItemUseIniTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Sizes the item table so that ids 3, 7 and 9 can be named; the other entries stay undefined,
    // so any other name fails the lookup.
    ItemDefs.Redim(10, false);
    Name_Item(kPickaxe, "Pickaxe");
    Name_Item(kRock, "Granite Rock");
    Name_Item(kOre, "Iron Ore");
    // The name is padded to a fixed width, so the SKILL= mining  case shows that the lookup
    // ignores case and surrounding spaces.
    SkillDefs[kMining].Name = "Mining              ";
    // Three records make index kSparkle (2) valid. Records count as in use when InUse is -1, the
    // code's value for true.
    Animations.assign(3, AnimationRecord{});
    Animations[kSparkle].InUse = -1;
    Animations[kSparkle].Name = "SPARKLE             ";
    // Two entries, so kKeepers (2) is a valid guild index.
    guild.Redim(2, false);
    guild.at(kKeepers).InUse = -1;
    guild.at(kKeepers).Name.Assign("The Keepers");
    PlayerDirectory.Redim(3, false);
    // Players 1 to 3 are named Anna, Bnna and Cnna, which are the ids that the PLAYER test
    // expects.
    for (int u = 1; u <= 3; ++u) {
      PlayerDirectory.at(u).InUse = -1;
      PlayerDirectory.at(u).Name.Assign(std::string(1, static_cast<char>('A' + u - 1)) + "nna");
    }
  }
  void TearDown() override {
    // Empties every table this fixture filled, so that no test sees another test's rules,
    // monsters, names or skills.
    ItemUseDefs.Redim(-1, false);
    MonsterDefs.Redim(-1, false);
    Animations.clear();
    guild.Redim(0, false);
    PlayerDirectory.Redim(-1, false);
    modPlayer_Reset_Skills();
    WorldTest::TearDown();
  }
  static void Name_Item(std::int16_t id, const std::string& name) {
    ItemDefs.at(id).Defined = -1;
    ItemDefs.at(id).Name.Assign(name);
  }
  void Write(const std::string& text) { folder.Write("itemuse.ini", text); }
  // The first rule of a file of one block holding the lines.
  const ItemUseDef& One_Rule(const std::string& lines) {
    // A single ITEMUSE line opens block 1, so the returned entry holds exactly the given lines. A
    // failed read prints the lines and the log.
    Write("ITEMUSE\n" + lines + "\n");
    EXPECT_TRUE(modItemUse_Init()) << lines << "\n" << Log();
    return ItemUseDefs.at(1);
  }
  StubCalls stubs;
};

TEST_F(ItemUseIniTest, BlocksAreNumberedByTheirOrderWithTenBlankEntriesAfterThem) {
  // Key words ignore case, and the number after itemuse= is not used as the block number. The
  // comment line, the empty line and the line of spaces open nothing. Three blocks give Count=3,
  // entries 0 to 13, and ten blank entries after the last rule.
  Write(
      "; the demo's rules\n"
      "itemuse=5\n"
      "ITEMTOOL=Pickaxe\n"
      "\n"
      "   \n"
      "ITEMUSE=1\n"
      "ITEMFOCUS=granite rock\n"
      "ItemUse\n");
  stubs.Take();
  ASSERT_TRUE(modItemUse_Init()) << Log();
  EXPECT_TRUE(Logged("ItemUse Count=3"));
  EXPECT_EQ(ItemUseDefs.Lower(), 0);
  EXPECT_EQ(ItemUseDefs.Upper(), 13);
  EXPECT_EQ(ItemUseDefs.at(1).ItemTool, kPickaxe) << "itemuse=5 opens the first rule, not the fifth";
  EXPECT_EQ(ItemUseDefs.at(2).ItemFocus, kRock);
  // Only the entries that a block opened are active (-1). Entry 0 and the ten trailing entries
  // stay 0.
  for (int n = 0; n <= 13; ++n) EXPECT_EQ(ItemUseDefs.at(n).Active, (n >= 1 && n <= 3) ? -1 : 0) << n;
  EXPECT_EQ(ItemUseDefs.at(4).StaminaCost, 0) << "a blank entry has every field 0";
  EXPECT_TRUE(ItemUseDefs.at(4).SuccessMsg.NeverSet());

  // A fresh rule's defaults.
  const ItemUseDef& r = ItemUseDefs.at(3);
  // Values a rule gets before any key sets them: quantities, range and stamina cost of 1.
  EXPECT_EQ(r.ItemToolQty, 1);
  EXPECT_EQ(r.ItemFocusQty, 1);
  EXPECT_EQ(r.Range, 1);
  EXPECT_EQ(r.StaminaCost, 1);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(r.SuccessItemQty[i], 1);
    EXPECT_EQ(r.FailedItemQty[i], 1);
  }
  // Message fields are 50 characters wide and start as "0" padded with 49 spaces. FocusSubType
  // starts as 10 spaces.
  EXPECT_EQ(r.SuccessMsg.Raw(), "0" + std::string(49, ' '));
  EXPECT_EQ(r.FailedMsg.Raw(), "0" + std::string(49, ' '));
  EXPECT_EQ(r.FocusSubType.Raw(), std::string(10, ' '));

  // After the whole read: the expansion, the client's copy, the operator's list.
  EXPECT_TRUE(stubs.Take().empty());
  // The operator's list opens with a header whose first column is "Skill".
  EXPECT_EQ(folder.Read("itemuse.csv").rfind("\"Skill\",", 0), 0u);
  // One fixed-size record for each of entries 1 to 13, so entry 0 is not written to the client's
  // copy.
  EXPECT_EQ(folder.Read("itemuse.dat").size(), 13 * kItemUseRecordSize);
}

TEST_F(ItemUseIniTest, AFileWithoutBlocksGivesTenBlankEntries) {
  // With no block the count is 0, yet the table still gets its ten blank entries, as 1 to 10.
  Write("; nothing yet\n");
  ASSERT_TRUE(modItemUse_Init());
  EXPECT_TRUE(Logged("ItemUse Count=0"));
  EXPECT_EQ(ItemUseDefs.Upper(), 10);
  for (const ItemUseDef& r : ItemUseDefs) EXPECT_EQ(r.Active, 0);
}

TEST_F(ItemUseIniTest, EachKeyFindsItsFieldAndReadsItsValueForm) {
  using Check = std::function<void(const ItemUseDef&)>;
  // Each case is a single block of its own. Numbered item and quantity keys count from 1 into
  // arrays that count from 0, while proximity keys count from 0.
  struct {
    std::string lines;
    Check check;
  } cases[] = {
      {"SKILLMIN=10", [](const ItemUseDef& r) { EXPECT_EQ(r.SkillMin, 10); EXPECT_EQ(r.Skill, 0); }},
      {"SKILL= mining ", [](const ItemUseDef& r) { EXPECT_EQ(r.Skill, kMining); }},
      {"SKILL=12", [](const ItemUseDef& r) { EXPECT_EQ(r.Skill, kMining); }},
      {"SKILL=Juggling", [](const ItemUseDef& r) { EXPECT_EQ(r.Skill, 0); }},
      {"SUCCESSITEMQTY2=5",
       [](const ItemUseDef& r) {
         // SUCCESSITEMQTY2 lands in index 1. Setting the quantity alone leaves the item at 0.
         EXPECT_EQ(r.SuccessItemQty[1], 5);
         EXPECT_EQ(r.SuccessItem[1], 0);
       }},
      {"SUCCESSITEM1=Iron Ore\nSUCCESSITEM9=<MINING>",
       [](const ItemUseDef& r) {
         EXPECT_EQ(r.SuccessItem[0], kOre);
         // SUCCESSITEM9 lands in index 8. The bracketed skill word is expected to give -4, not an
         // item id.
         EXPECT_EQ(r.SuccessItem[8], -4);
       }},
      {"SUCCESSITEM1=HAND", [](const ItemUseDef& r) { EXPECT_EQ(r.SuccessItem[0], 0); }},
      {"SUCCESSITEM1=12:::Iron Bar", [](const ItemUseDef& r) { EXPECT_EQ(r.SuccessItem[0], 12); }},
      {"ITEMTOOL=*\nITEMFOCUS=<player>",
       [](const ItemUseDef& r) {
         // The word * is expected to give -2 and <player> is expected to give -100.
         EXPECT_EQ(r.ItemTool, -2);
         EXPECT_EQ(r.ItemFocus, -100);
       }},
      {"SUCCESSTOOL=NOTHING\nFAILEDTOOL=  pickaxe", [](const ItemUseDef& r) {
         // NOTHING is expected to give -1. The pickaxe name still matches after leading spaces and
         // in lower case.
         EXPECT_EQ(r.SuccessTool, -1);
         EXPECT_EQ(r.FailedTool, kPickaxe);
       }},
      // The tool's name is read from the first 30 characters only.
      {"ITEMTOOL=Pickaxe" + std::string(23, ' ') + "X", [](const ItemUseDef& r) { EXPECT_EQ(r.ItemTool, kPickaxe); }},
      {"FAILEDITEMQTY9=4\nFAILEDITEM9=Granite Rock",
       [](const ItemUseDef& r) {
         // The FAILED keys number from 1 as well, so 9 lands in index 8.
         EXPECT_EQ(r.FailedItemQty[8], 4);
         EXPECT_EQ(r.FailedItem[8], kRock);
       }},
      {"PROXIMITYITEM0=Pickaxe\nPROXIMITYRANGE9= 4 ",
       [](const ItemUseDef& r) {
         // PROXIMITYITEM0 and PROXIMITYRANGE9 fill the first and last of ten slots. Any proximity
         // key sets HasProximity, even the range of 0 in the next case.
         EXPECT_EQ(r.ProximityItem[0], kPickaxe);
         EXPECT_EQ(r.ProximityRange[9], 4);
         EXPECT_EQ(r.HasProximity, -1);
       }},
      {"PROXIMITYRANGE3=0", [](const ItemUseDef& r) { EXPECT_EQ(r.HasProximity, -1); }},
      {"SUCCESSMSG=  You Strike, and the rock SPLITS in two: a fine lump of ore lies there",
       [](const ItemUseDef& r) {
         // The message keeps its leading spaces and case and is cut to its first 50 characters.
         EXPECT_EQ(r.SuccessMsg.Raw(), "  You Strike, and the rock SPLITS in two: a fine l");
       }},
      {"FAILEDMSG=Too hard.", [](const ItemUseDef& r) { EXPECT_EQ(r.FailedMsg.Trimmed(), "Too hard."); }},
      {"RANGE= 3 ", [](const ItemUseDef& r) { EXPECT_EQ(r.Range, 3); }},
      {"KEYFOCUS=2.5\nPICKLOCK=3.5", [](const ItemUseDef& r) {
         // Decimals round half to even: 2.5 gives 2 and 3.5 gives 4.
         EXPECT_EQ(r.KeyFocus, 2);
         EXPECT_EQ(r.PickLock, 4);
       }},
      {"NEEDFLATSURFACE=True\nUSEPLAYERPOSITION=1\nNEEDUNLEVELSURFACE=false",
       [](const ItemUseDef& r) {
         // True and 1 both read as -1 and false reads as 0, whatever the case.
         EXPECT_EQ(r.NeedFlatSurface, -1);
         EXPECT_EQ(r.UsePlayerPosition, -1);
         EXPECT_EQ(r.NeedUnlevelSurface, 0);
       }},
      {"SETFOCUSDATA8", [](const ItemUseDef& r) {
         // The key with no value sets both SetFocusData8 and UseAllQty to -1. With a number, as in
         // the next case, the number is stored and UseAllQty stays 0.
         EXPECT_EQ(r.SetFocusData8, -1);
         EXPECT_EQ(r.UseAllQty, -1);
       }},
      {"SETFOCUSDATA8=6", [](const ItemUseDef& r) {
         EXPECT_EQ(r.SetFocusData8, 6);
         EXPECT_EQ(r.UseAllQty, 0);
       }},
      {"PERKS only for friends\nwarp", [](const ItemUseDef& r) {
         // The key word only has to begin the line, so the text after PERKS is ignored. The
         // lower-case warp still counts.
         EXPECT_EQ(r.Perks, -1);
         EXPECT_EQ(r.Warp, -1);
       }},
      {"MAKENONPK", [](const ItemUseDef& r) { EXPECT_EQ(r.PkChange, 2); }},
      {"MAKEPK", [](const ItemUseDef& r) { EXPECT_EQ(r.PkChange, 1); }},
      {"USETYPE=30", [](const ItemUseDef& r) { EXPECT_EQ(r.Active, -1); }},
      {"STAMINACOST=0\nSTAMINACOST=7", [](const ItemUseDef& r) { EXPECT_EQ(r.StaminaCost, 7); }},
      {"ANIMATION= sparkle", [](const ItemUseDef& r) { EXPECT_EQ(r.Animation, kSparkle); }},
      {"GUILD=the keepers ", [](const ItemUseDef& r) { EXPECT_EQ(r.Guild, kKeepers); }},
      {"GUILD=Nobody's Guild", [](const ItemUseDef& r) { EXPECT_EQ(r.Guild, 0); }},
      {"FOCUSSUBTYPE=Ore", [](const ItemUseDef& r) { EXPECT_EQ(r.FocusSubType.Raw(), "Ore       "); }},
      {"REVERSETOOL=Iron Ore\nPLAYERUSAGETIMEOUT=9\nHEALPOISON=3\nHEAL=20",
       [](const ItemUseDef& r) {
         EXPECT_EQ(r.ReverseTool, kOre);
         EXPECT_EQ(r.PlayerUsageTimeout, 9);
         EXPECT_EQ(r.HealPoison, 3);
         EXPECT_EQ(r.Heal, 20);
       }},
  };
  // Each case rewrites the file and reads it again, so the last read leaves Count=1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    c.check(One_Rule(c.lines));
  }
  // Every name in the table resolves or is a special word, so no item lookup warning was logged
  // across all the reads.
  EXPECT_EQ(Logged("Warning: modItemDef_ItemID failed on"), false);
  EXPECT_TRUE(Logged("ItemUse Count=1"));
}

TEST_F(ItemUseIniTest, AnUnknownItemNameIsNoItemAndWarns) {
  // An unknown name gives item 0 and logs a warning with the name in upper case.
  EXPECT_EQ(One_Rule("SUCCESSITEM1=golden fleece").SuccessItem[0], 0);
  EXPECT_TRUE(Logged("Warning: modItemDef_ItemID failed on : GOLDEN FLEECE")) << Log();
}

TEST_F(ItemUseIniTest, UpToFivePlayersCollectAndAnUnknownNameLeavesItsEntryFree) {
  // Slots fill in order: anna is 1, Stranger is unknown and takes no slot, then Bnna is 2 and Cnna
  // is 3. Anna and Bnna are stored again even though they repeat. The five slots are then full, so
  // the final Cnna is dropped.
  const ItemUseDef& r = One_Rule("PLAYER=anna\nPLAYER=Stranger\nPLAYER=Bnna\nPLAYER=Cnna\nPLAYER=Anna\nPLAYER=Bnna\n"
                                 "PLAYER=Cnna");
  EXPECT_EQ(r.Player, (std::array<std::int32_t, 5>{1, 2, 3, 1, 2}));
}

TEST_F(ItemUseIniTest, ATameNamesAMonsterOnlyOnceMonstersAreLoaded) {
  // With no monster defined, the tame lookup gives -1.
  EXPECT_EQ(One_Rule("ADDTAME=Wolf").AddTame, -1) << "at start-up no monster is defined yet";
  // Sizes the monster table so that index kWolf (4) exists, then defines the wolf there.
  MonsterDefs.Redim(kWolf, false);
  MonsterDefs.at(kWolf).Active = -1;
  MonsterDefs.at(kWolf).Name.Assign("Wolf");
  EXPECT_EQ(One_Rule("ADDTAME= wolf ").AddTame, kWolf);
  EXPECT_EQ(One_Rule("ADDTAME=Bear").AddTame, -1);
}

TEST_F(ItemUseIniTest, AReadThatStopsLogsItsLineAndLeavesTheRulesAndFilesAsTheyWere) {
  // First a good read of two blocks, which gives entries up to 12 and twelve records. Every bad
  // read below must leave this state as it was.
  Write("ITEMUSE\nITEMTOOL=Pickaxe\nITEMUSE\nITEMTOOL=Iron Ore\n");
  ASSERT_TRUE(modItemUse_Init());
  const std::string dat = folder.Read("itemuse.dat");
  ASSERT_EQ(dat.size(), 12 * kItemUseRecordSize);
  stubs.Take();

  // Each bad line sits in block 1. Item and quantity keys numbered 0 or with a letter are out of
  // range. An empty or wordy number, or yes as a flag, is a type mismatch. 40000 is too large for
  // the field. A line that starts with a space, or a key with extra letters, has no key.
  struct {
    std::string line;  // the second line of the first block
    std::string description;
  } cases[] = {
      {"SUCCESSITEM0=Pickaxe", "Subscript out of range"},
      {"FAILEDITEMQTYX=2", "Subscript out of range"},
      {"RANGE=", "Type mismatch"},
      {"RANGE=far", "Type mismatch"},
      {"RANGE=40000", "Overflow"},
      {"NEEDFLATSURFACE=yes", "Type mismatch"},
      {" RANGE=3", "Error 2000 : no key begins the line"},
      {"  ; a comment out of its column", "Error 2000 : no key begins the line"},
      {"RANGEX=3", "Error 2000 : no key begins the line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ClearLog();
    Write("ITEMUSE\n" + c.line + "\nITEMUSE\nITEMTOOL=Granite Rock\nITEMUSE\n");
    // The read reports failure, and the log line names the error, block 1 and the exact line.
    EXPECT_FALSE(modItemUse_Init());
    EXPECT_TRUE(Logged("Error_modItemUse_Init = " + c.description + " itemuse#= 1 line= " + c.line)) << Log();
    // The previous twelve entries, rule 2's Iron Ore tool, the inactive entry 3 and the written
    // file all survive the failed read.
    EXPECT_EQ(ItemUseDefs.Upper(), 12);
    EXPECT_EQ(ItemUseDefs.at(2).ItemTool, kOre);
    EXPECT_EQ(ItemUseDefs.at(3).Active, 0);
    EXPECT_EQ(folder.Read("itemuse.dat"), dat);
    EXPECT_TRUE(stubs.Take().empty()) << "no expansion, no list";
  }

  ClearLog();
  // Without the file the read stops before any block is counted, so the error names block 0 and no
  // count is logged.
  std::filesystem::remove(folder.File("itemuse.ini"));
  EXPECT_FALSE(modItemUse_Init());
  EXPECT_TRUE(Logged("Error_modItemUse_Init = ")) << Log();
  EXPECT_TRUE(Logged(" itemuse#= 0 line= ")) << "the error came before the second pass";
  EXPECT_FALSE(Logged("ItemUse Count="));
  EXPECT_EQ(ItemUseDefs.at(2).ItemTool, kOre);
  EXPECT_EQ(folder.Read("itemuse.dat"), dat);
}

TEST_F(ItemUseIniTest, TheFrameOfTheErrorLine) {
  // The parser stops in block 2 at the bad value, and the error line frames that block number and
  // the raw line.
  ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nITEMUSE\nKEYFOCUS=x\n");
  EXPECT_EQ(read.Current, 2);
  EXPECT_EQ(ItemUseIniErrorLine(read), "Error_modItemUse_Init = Type mismatch itemuse#= 2 line= KEYFOCUS=x");
  // A quote that opens a field after a comma and is never closed hides the
  // blocks after it from the counting pass, so the lines open more rules
  // than the table holds.
  std::string text = "ITEMUSE\nSUCCESSMSG=Well, \"done\n";
  // The unclosed quote makes the counting pass see a single block, so the table holds entries up
  // to 11. The second pass opens blocks 2 to 11 and stops at the next ITEMUSE with Error 1000, so
  // Current stays 11.
  for (int n = 0; n < 11; ++n) text += "ITEMUSE\n";
  read = ReadItemUseIni(text);
  EXPECT_EQ(read.Count, 1);
  EXPECT_EQ(read.Current, 11);
  EXPECT_EQ(read.Error.rfind("Error 1000 : ", 0), 0u) << read.Error;
  EXPECT_EQ(read.Line, "ITEMUSE");
  // Lines before any ITEMUSE fill entry 0, which stays inactive.
  read = ReadItemUseIni("KEYFOCUS=3\n");
  EXPECT_TRUE(read.Error.empty()) << "lines before the first block go to entry 0";
  EXPECT_EQ(read.Defs.at(0).KeyFocus, 3);
  EXPECT_EQ(read.Defs.at(0).Active, 0);
}

}  // namespace
