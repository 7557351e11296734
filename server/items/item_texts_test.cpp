/*
 * Tests the item texts and the writing commands sent through modMisc_Super_Admin_Text_Command by a
 * super-admin character in slot 1 at (20, 20). Stored texts are 200 characters filled with blanks,
 * so expectations go through Padded. TearDown returns both tables to 50 records for the next test.
 */
#include "items/item_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "core/settings/settings.h"
#include "items/defs/item_def_writings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/writing_commands.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kSign = 1;
const Said kSet = Told("Item text set.", 6);

class ItemTextsTest : public ViewTest {
 public:
  ItemTextsTest() : ViewTest(40) {}
  void SetUp() override {
    world.Definition(kSign).Name.Assign("SIGN POST");
    PlayerRecord& p = world.Character(1, 1, 20, 20, 0, "Scribe");
    p.SuperAdmin = -1;
    Settings.ALLOWSUPERALLRIGHTS = -1;
  }
  void TearDown() override {
    ItemTexts.Redim(50, false);
    ItemDefTexts.Redim(50, false);
  }
  // The text must be at most 200 characters.
  static std::string Padded(const std::string& text) { return text + std::string(200 - text.size(), ' '); }
  const ItemTextRecord& WritingOf(std::int32_t item) const { return ItemTexts(Items(item).TextIndex); }
  bool Super(const std::string& line) { return modMisc_Super_Admin_Text_Command(1, line); }
};

TEST_F(ItemTextsTest, AWritingIsCutOrFilledToTwoHundredAndWrittenOverInPlace) {
  ItemRecord item;
  item.ItemID = kSign;
  // 250 characters are cut to 200, and the first free record, 1, is used.
  modItem_Set_Writing(item, std::string(250, 'x'), 7);
  ASSERT_EQ(item.TextIndex, 1);
  EXPECT_EQ(ItemTexts(1).Text.Raw(), std::string(200, 'x'));
  EXPECT_EQ(ItemTexts(1).InUse, -1);
  EXPECT_EQ(ItemTexts(1).WriterUUID, 7);

  // A marker in ItemID checks that writing over the record leaves that field as it was.
  ItemTexts(1).ItemID = 33;
  modItem_Set_Writing(item, "hi @@\\\\//PROFILE LAY", 0);
  EXPECT_EQ(item.TextIndex, 1);
  EXPECT_EQ(ItemTexts(1).Text.Raw(), Padded("hi PROFILE LAY")) << "the client's marks are taken out";
  EXPECT_EQ(ItemTexts(1).WriterUUID, 0);
  EXPECT_EQ(ItemTexts(1).ItemID, 33) << "left alone";
}

TEST_F(ItemTextsTest, BothTablesGrowByTwentyAndHandOutTheTenthNewRecordFirst) {
  // With all 50 records of both tables in use, the first record handed out is 60, ten below the
  // new end 70. The next search from 1 finds 51.
  for (int i = 1; i <= 50; ++i) ItemTexts(i).InUse = ItemDefTexts(i).InUse = -1;
  ItemRecord a, b;
  modItem_Set_Writing(a, "a", 1);
  modItem_Set_Writing(b, "b", 1);
  EXPECT_EQ(a.TextIndex, 60);
  EXPECT_EQ(b.TextIndex, 51);
  EXPECT_EQ(ItemTexts.Upper(), 70);
  modItem_Set_Itemdef_Writing(kSign, "Welcome");
  modItem_Set_Itemdef_Writing(kSign, "Second");
  EXPECT_EQ(ItemDefTexts(60).ItemID, kSign);
  EXPECT_EQ(ItemDefTexts(51).Text.Raw(), Padded("Second"));
}

TEST_F(ItemTextsTest, ADefinitionsTextIsShownWithAllItsBlanks) {
  ItemRecord item;
  item.ItemID = kSign;
  EXPECT_EQ(modItem_Disp_Writing(item), "The SIGN POST has nothing written on it");
  modItem_Set_Writing(item, "own words", 1);
  // modItem_Disp_Writing never reads the item's own record.
  EXPECT_EQ(modItem_Disp_Writing(item), "The SIGN POST has nothing written on it") << "the item's own is not read";
  modItem_Set_Itemdef_Writing(kSign, "North");
  EXPECT_EQ(modItem_Disp_Writing(item), "The SIGN POST says: " + Padded("North"));
}

TEST_F(ItemTextsTest, AnAncientScriptIsReadByOneRoll) {
  Settings.SKILLROLLTYPE = 0;
  Settings.SKILLROLLALPHA = 0;
  Settings.SkillRollSpread = 100;
  // The skill value sets the first scripted draw so the roll comes out as each case's number. The
  // second draw, 0.5, makes every misread an 'R'.
  const std::int16_t value = modPlayer_Skill_Value(1, SkillReadAncient);
  ItemRecord item;
  item.ItemID = kSign;
  EXPECT_EQ(modItem_XLT_Writing(1, item), "") << "no writing";
  modItem_Set_Writing(item, "Ab", 1);
  struct Case {
    std::int16_t difficulty;
    int roll;
    std::string begins;  // the misread characters come out as 'R' (82)
  } cases[] = {
      {0, 98, "AR "},    // 'b' (98) is not below the roll; 'A' and the blank are
      {0, 99, "Ab "},
      {33, 98, "RR "},   // 'A' + 33 is not below it; the blank + 33 is
      {33, 132, "Ab "},
      {0, 32, "RRR"},    // every blank misread too
  };
  for (const Case& c : cases) {
    item.Data1 = c.difficulty;
    ScriptedRandom random{(c.roll - value) / 100.0, 0.5};
    const std::string read = modItem_XLT_Writing(1, item);
    // The blank fill is read too, so the result always has 200 characters.
    ASSERT_EQ(read.size(), 200u);
    EXPECT_EQ(read.substr(0, 3), c.begins) << c.difficulty << " " << c.roll;
  }
}

TEST_F(ItemTextsTest, WritingOnTheItemUnderfootAndWhoMayWriteOver) {
  // No item lies under (20, 20) yet.
  EXPECT_TRUE(Super("/ITEMTEXT Hello"));
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Failed: You must be on an item.", 6)});
  const std::int32_t sign = world.Item(kSign, 20, 20);
  struct Step {
    std::string line;
    std::int16_t admin;
    Said reply;
    std::string stored;
    std::int32_t writer;
  } steps[] = {
      {"/ITEMTEXT Hello", 0, kSet, "Hello", 1},
      {"/itemtext Again", 0, kSet, "Again", 1},          // his own writing
      {"/ITEMTEXTX Unsigned", 0, kSet, " Unsigned", 0},  // the blank stays
      {"/ITEMTEXT Mine now", 0, Told("This item already has someone elses writing.", 6), " Unsigned", 0},
      {"/ITEMTEXT Mine now", -1, kSet, "Mine now", 1},
  };
  // Each step runs with its Admin flag and checks the single reply, the stored text and the
  // writer. Writer 1 is signed and 0 unsigned, and only an admin writes over another's writing.
  for (const Step& s : steps) {
    world.Clear();
    PlayerAt(1).Admin = s.admin;
    EXPECT_TRUE(Super(s.line));
    EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{s.reply}) << s.line;
    EXPECT_EQ(WritingOf(sign).Text.Raw(), Padded(s.stored)) << s.line;
    EXPECT_EQ(WritingOf(sign).WriterUUID, s.writer) << s.line;
  }
  world.Clear();
  // A command with no text only logs the error line and leaves the writing.
  modItem_Set_Writing_Command(1, "/ITEMTEXT", -1);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error_modItem_Set_Writing_Command : Invalid procedure call or argument"});
  EXPECT_EQ(WritingOf(sign).Text.Raw(), Padded("Mine now"));
}

TEST_F(ItemTextsTest, WritingAtADistanceReadsOnlyDigitsAndSaysNothing) {
  // The far sign lies 2 east and 3 south of the scribe.
  const std::int32_t far = world.Item(kSign, 22, 23);
  struct Case {
    std::string line;
    bool wrote;
    std::string stored;
    bool errorLine;
  } cases[] = {
      {"/ITEMTEXTIXY 2,3,  Keep out  ", true, "Keep out", false},
      {"/ITEMTEXTIXY -2,+3,Signs skipped", true, "Signs skipped", false},
      {"/ITEMTEXTIXY 2,3,", true, "", false},
      {"/ITEMTEXTIXY 2,3", false, "", false},  // without its comma dy is 0: no item at (22, 20)
      {"/ITEMTEXTIXY 30,3,Off the map", false, "", false},
      {"/ITEMTEXTIXY 1,1,No item there", false, "", false},
      {"/ITEMTEXTIXY ,3,No number", false, "", true},
      {"/ITEMTEXTIXY 2,40000,Too far", false, "", true},
  };
  // Each case starts with no writing and a fresh table. No case sends a reply, and each logs one
  // note plus an error line for a malformed number.
  for (const Case& c : cases) {
    world.Clear();
    Items(far).TextIndex = 0;
    ItemTexts.Redim(50, false);
    EXPECT_TRUE(Super(c.line));
    EXPECT_TRUE(TextsTo(world, 1).empty()) << c.line;
    ASSERT_EQ(Items(far).TextIndex != 0, c.wrote) << c.line;
    if (c.wrote) {
      EXPECT_EQ(WritingOf(far).Text.Raw(), Padded(c.stored)) << c.line;
      EXPECT_EQ(WritingOf(far).WriterUUID, 0);
    }
    EXPECT_EQ(world.LogLines().size(), c.errorLine ? 2u : 1u) << c.line;  // the note, and the error line
  }
}

TEST_F(ItemTextsTest, ADeityWithoutTheEditRightWritesUnderfootSigned) {
  PlayerAt(1).Deity = -1;
  const std::int32_t under = world.Item(kSign, 20, 20);
  const std::int32_t far = world.Item(kSign, 22, 23);
  // Dropping the first ten characters leaves "XY 2,3,Hi", written on the sign underfoot and signed
  // by writer 1.
  EXPECT_TRUE(Super("/ITEMTEXTIXY 2,3,Hi"));  // taken by ITEMTEXT, which drops ten characters
  EXPECT_EQ(Items(far).TextIndex, 0);
  EXPECT_EQ(WritingOf(under).Text.Raw(), Padded("XY 2,3,Hi"));
  EXPECT_EQ(WritingOf(under).WriterUUID, 1);

  PlayerAt(1).Deity = 0;
  Settings.ALLOWSUPERALLRIGHTS = 0;  // off his own plot land: no edit right
  // With both off, the command is refused and returns false.
  EXPECT_FALSE(Super("/ITEMTEXT Nope"));
}

TEST_F(ItemTextsTest, TheTextCheckListsItemsSharingAWriting) {
  // a and b share one record, c has its own and the fourth has none: three items with writing, two
  // of them sharing.
  const std::int32_t a = world.Item(kSign, 3, 4);
  const std::int32_t b = world.Item(kSign, 5, 6);
  const std::int32_t c = world.Item(kSign, 7, 8);
  world.Item(kSign, 9, 9);  // no writing
  modItem_Set_Writing(a, "shared", 1);
  Items(b).TextIndex = Items(a).TextIndex;
  modItem_Set_Writing(c, "own", 1);
  world.Clear();
  modItem_Text_Check(1);
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("Dup items at: (3,4), (5,6), ", 16),
                                                  Told("Item text total= 3, dups= 2", 6)}));
}

}  // namespace
