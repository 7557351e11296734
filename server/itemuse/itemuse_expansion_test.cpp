/*
 * Checks what follows a whole read of itemuse.ini: sub-type expansion and reversed tools in
 * modItemUse_Calc_SubTypes, the skill bonus of modItemUse_GiveSkillBonus, and the itemuse.csv
 * written by modItemUse_Export. Each test builds its rules with ReadItemUseIni over a small text,
 * so a text of n blocks gives bounds 0..n + 10. The fixture defines items 10..18. Random draws are
 * scripted in the order the code takes them. Log lines are checked after world.Clear, so only the
 * lines of the step under test count.
 */
#include "itemuse/itemuse_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/defs/item_rules.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "itemuse/itemuse_services.h"
#include "platform/data_folder.h"
#include "players/skills/skill_defs.h"

namespace {

constexpr std::int16_t kRod = 10, kTrout = 11, kPike = 12, kCarp = 13, kRock = 14;
constexpr std::int16_t kHammer = 15, kChisel = 16, kOre = 17, kIngot = 18;

class ItemUseExpansionTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kRod, "Rod", ItemClassNormal);
    // The three fish share the sub-type "fish" and the rock alone has "stone", so a FISH rule
    // grows by three copies and a stone rule by one.
    for (const std::int16_t fish : {kTrout, kPike, kCarp}) Def(fish, "Fish " + std::to_string(fish), ItemClassNormal).SubType.Assign("fish");
    Def(kRock, "Rock", ItemClassNormal).SubType.Assign("stone");
    Def(kHammer, "Hammer", ItemClassNormal);
    Def(kChisel, "Chisel", ItemClassNormal);
    Def(kOre, "Ore", ItemClassNormal);
    Def(kIngot, "Ingot", ItemClassNormal);
  }
  void TearDown() override {
    // Sizing the table to bound -1 keeps the rules read here from outliving the test.
    ItemUseDefs.Redim(-1, false);
    CombatTest::TearDown();
  }
  // The rules as read, before the expansion.
  static void Read(const std::string& text) {
    // The rules are moved in without modItemUse_Init, so neither the expansion nor the written
    // files happen until a test calls them.
    ItemUseIniRead read = ReadItemUseIni(text);
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ItemUseExpansionTest, ASubTypeBecomesOneRuleForEachOfItsItems) {
  // One block gives bounds 0..11 and the three fish add 3, to 14. The copies search for free
  // entries from the old upper 11, so they land at 11, 12 and 13 in item order, and 14 stays
  // empty. "FISH" matches "fish" because both are compared in capitals.
  Read("ITEMUSE\nITEMTOOL=Rod\nFOCUSSUBTYPE=FISH\nSUCCESSMSG=caught\n");
  world.Clear();
  modItemUse_Calc_SubTypes();
  EXPECT_TRUE(Logged("ItemUse SubType = 3"));
  ASSERT_EQ(ItemUseDefs.Upper(), 14);
  EXPECT_EQ(ItemUseDefs.at(1).Active, 0) << "the template is switched off";
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(ItemUseDefs.at(n).Active, 0) << n;
  const std::int16_t foci[] = {kTrout, kPike, kCarp};
  for (int i = 0; i < 3; ++i) {
    const ItemUseDef& copy = ItemUseDefs.at(11 + i);
    EXPECT_EQ(copy.Active, -1);
    EXPECT_EQ(copy.ItemFocus, foci[i]);
    EXPECT_EQ(copy.ItemTool, kRod);
    // Assigning an empty sub-type leaves ten blanks, the width of the field.
    EXPECT_EQ(copy.FocusSubType.Raw(), std::string(10, ' '));
    EXPECT_EQ(copy.SuccessMsg.Trimmed(), "caught");
  }
  EXPECT_EQ(ItemUseDefs.at(14).Active, 0) << "the first copy takes the last entry read";
  // Rod on pike finds the copy at 12, since the template at 1 is switched off.
  EXPECT_EQ(modItemDef_ItemUse_Find(kRod, kPike, 0), 12);
}

TEST_F(ItemUseExpansionTest, AOneLetterSubTypeOrNoneLeavesTheTableAsRead) {
  // "X" is one letter, below the two characters a sub-type needs; a plain ITEMFOCUS has none.
  // Either way nothing is added, the bounds stay 0..11 and rule 1 stays active.
  for (const std::string rule : {"FOCUSSUBTYPE=X\n", "ITEMFOCUS=Rock\n"}) {
    SCOPED_TRACE(rule);
    Read("ITEMUSE\nITEMTOOL=Rod\n" + rule);
    world.Clear();
    modItemUse_Calc_SubTypes();
    EXPECT_TRUE(Logged("ItemUse SubType = 0"));
    EXPECT_EQ(ItemUseDefs.Upper(), 11);
    EXPECT_EQ(ItemUseDefs.at(1).Active, -1);
  }
}

TEST_F(ItemUseExpansionTest, AReversedToolUndoesTheRule) {
  // Two blocks give bounds 0..12, and one reversal plus one stone item add 2, to 14. Rule 1 comes
  // first, so its reversal takes 12, the first free entry from the old upper, and the rock copy
  // takes 13. The reversal swaps focus and success focus: chisel on ingot gives ore.
  Read("ITEMUSE\nITEMTOOL=Hammer\nITEMFOCUS=Ore\nSUCCESSFOCUS=Ingot\nREVERSETOOL=Chisel\n"
       "ITEMUSE\nITEMTOOL=Rod\nFOCUSSUBTYPE=stone\n");
  world.Clear();
  modItemUse_Calc_SubTypes();
  EXPECT_TRUE(Logged("ItemUse SubType = 2"));
  ASSERT_EQ(ItemUseDefs.Upper(), 14);
  const ItemUseDef& reversed = ItemUseDefs.at(12);
  EXPECT_EQ(reversed.Active, -1);
  EXPECT_EQ(reversed.ItemTool, kChisel);
  EXPECT_EQ(reversed.ItemFocus, kIngot);
  EXPECT_EQ(reversed.SuccessFocus, kOre);
  EXPECT_EQ(ItemUseDefs.at(1).ItemTool, kHammer) << "the rule itself stays";
  EXPECT_EQ(ItemUseDefs.at(13).ItemFocus, kRock);
  EXPECT_EQ(ItemUseDefs.at(14).Active, 0) << "one entry to spare";
}

TEST_F(ItemUseExpansionTest, ASkillBonusByTheItemsClass) {
  // Only 26, 40 and 45 are usable, and 40 and 45 are magic (purpose 3). A skill draw d gives
  // floor(d * 50) + 1, so 0.5 gives 26, while 0.0 gives the unusable 1 and is drawn again.
  for (int s = 1; s <= 50; ++s) SkillDefs.at(s) = SkillDef{};
  SkillDefs.at(26).Usable = -1;  // 26 is drawn by 0.5
  SkillDefs.at(40).Usable = -1;
  SkillDefs.at(40).Purpose = 3;
  SkillDefs.at(45).Usable = -1;
  SkillDefs.at(45).Purpose = 3;
  SkillMeleeDefense = 2;
  SkillMissleDefense = 3;
  SkillMagicDefense = 4;
  ItemDef& sword = Def(20, "Sword", ItemClassWeapon);
  sword.CombatSkill = 9;
  Def(21, "Shield", ItemClassShield);
  Def(22, "Mail", ItemClassArmor);
  Def(23, "Wand", ItemClassWand);
  Read("ITEMUSE\nGIVESKILLBONUS=20\nITEMUSE\nGIVESKILLBONUS=1\n");
  // A weapon takes no class draw. A shield or armour draw of 0.0, 0.4 or 0.9 gives pick 0, 1 or 2.
  // A wand's 0.6 over the two magic skills gives index 1, skill 45. The bonus is d * 10 - 5 plus
  // the rule's value, rounded: on rule 1, 0.0 gives 15, 0.5 gives 20 and 0.9999 gives 24.999,
  // which rounds to 25; on rule 2, 0.0 gives -4, which is raised to 1.
  struct {
    const char* what;
    std::int16_t item, useID;
    std::vector<double> draws;  // the skill, the class's own draw, the bonus
    std::int16_t skill, bonus;
  } cases[] = {
      {"a plain item keeps the drawn skill", kRock, 1, {0.5, 0.0}, 26, 15},
      {"redrawn until usable", kRock, 1, {0.0, 0.5, 0.9999}, 26, 25},
      {"a weapon its combat skill", 20, 1, {0.5, 0.5}, 9, 20},
      {"a shield the melee defence", 21, 1, {0.5, 0.0, 0.5}, 2, 20},
      {"armour the missile defence", 22, 1, {0.5, 0.4, 0.5}, 3, 20},
      {"armour the magic defence", 22, 1, {0.5, 0.9, 0.5}, 4, 20},
      {"a wand a magic skill", 23, 1, {0.5, 0.6, 0.5}, 45, 20},
      {"a bonus of 1 never falls below 1", kRock, 2, {0.5, 0.0}, 26, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own script, so a case that takes fewer draws leaves nothing behind for
    // the next.
    ScriptedRandom random;
    for (const double d : c.draws) random.Push(d);
    ItemRecord item = Item(c.item);
    modItemUse_GiveSkillBonus(item, c.useID);
    EXPECT_EQ(item.Data1, c.skill);
    EXPECT_EQ(item.Data2, c.bonus);
  }

  // With no usable skill at all the item stays as it was.
  for (int s = 1; s <= 50; ++s) SkillDefs.at(s).Usable = 0;
  ItemRecord item = Item(kRock);
  item.Data1 = 7;
  world.Clear();
  modItemUse_GiveSkillBonus(item, 1);
  EXPECT_EQ(item.Data1, 7);
  // Data2 keeps the 0 of the freshly made item.
  EXPECT_EQ(item.Data2, 0);
  EXPECT_TRUE(Logged("Warning: modItemUse_GiveSkillBonus : no usable skill"));
}

TEST_F(ItemUseExpansionTest, TheOperatorsListHasALineForEachLiveRuleThatNamesRealItems) {
  SkillDefs.at(5).Name = "Fishing";
  // Four blocks give bounds 0..14, so rule 1's three fish copies land at 14, 15 and 16 and follow
  // rule 4's line, while the switched-off template has none. Rules 2 and 3 name <FISH> and
  // <PLAYER> and are left out. Rule 4 has no skill and the HAND tool, and both print as empty
  // quotes.
  Read("ITEMUSE\nITEMTOOL=Rod\nFOCUSSUBTYPE=FISH\nSKILL=Fishing\nSKILLMIN=0\nSKILLMAX=100\nSUCCESSITEM1=Ore\n"
       "ITEMUSE\nITEMTOOL=Rod\nSUCCESSITEM1=<FISH>\n"
       "ITEMUSE\nITEMTOOL=Hammer\nITEMFOCUS=<PLAYER>\n"
       "ITEMUSE\nITEMTOOL=HAND\nITEMFOCUS=Rock\nSUCCESSFOCUS=Ingot\n");
  modItemUse_Calc_SubTypes();
  modItemUse_Export();
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile(platform::DataPath("itemuse.csv"), bytes));
  const std::string csv(bytes.begin(), bytes.end());
  EXPECT_EQ(csv,
            "\"Skill\",\"SkillLow\",\"SkillHigh\",\"Tool\",\"Focus\",\"SuccessTool\",\"SuccessFocus\",\"SuccessItem\"\r\n"
            "\"\",0,0,\"\",\"Rock\",\"\",\"Ingot\",\"\"\r\n"
            "\"Fishing\",0,100,\"Rod\",\"Fish 11\",\"\",\"\",\"Ore\"\r\n"
            "\"Fishing\",0,100,\"Rod\",\"Fish 12\",\"\",\"\",\"Ore\"\r\n"
            "\"Fishing\",0,100,\"Rod\",\"Fish 13\",\"\",\"\",\"Ore\"\r\n");

  // No rules at all: the header alone.
  Read("");
  // An empty text gives bounds 0..10 with every entry inactive, and the file is rewritten whole
  // rather than appended to.
  modItemUse_Export();
  ASSERT_TRUE(platform::ReadWholeFile(platform::DataPath("itemuse.csv"), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\"Skill\",\"SkillLow\",\"SkillHigh\",\"Tool\",\"Focus\",\"SuccessTool\",\"SuccessFocus\",\"SuccessItem\"\r\n");
}

}  // namespace
