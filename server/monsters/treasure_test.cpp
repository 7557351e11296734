/*
 * Tests the treasure groups. Each test writes its own treasure.ini, loads it, and then checks the
 * parsed groups, name lookup, drops, stacking and the membership test. SetUp empties the groups
 * and defines three items, a stackable coin, a sword and a stackable gem. It resets the skills and
 * names skills 4 and 7 so SKILLID lines can resolve. Drop runs one drop with scripted Rnd draws at
 * (20, 20) on level 0, then restores the fixture's random source. TearDown empties the tables
 * again so no test leaks groups or definitions into the next.
 */
#include "monsters/treasure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"
#include "testkit/world_fixture.h"

namespace {

constexpr std::int16_t kCoin = 3, kSword = 4, kGem = 5;
// Split so that no trigraph is read into it.
const std::string kNotFound =
    "Warning: treasure defined but not found??"
    "?!!! : roll=";

class TreasureTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(40);
    TreasureGroups.Redim(0, false);
    ItemDefs.Redim(6, false);
    Define(kCoin, "Gold Coin").Stackable = -1;
    Define(kSword, "Sword");
    Define(kGem, "Gem").Stackable = -1;
    modPlayer_Reset_Skills();
    SkillDefs[4].Name = "Sword";
    SkillDefs[7].Name = "Climb";
  }
  void TearDown() override {
    TreasureGroups.Redim(0, false);
    ItemDefs.Redim(-1, false);
    modPlayer_Reset_Skills();
    WorldTest::TearDown();
  }
  static ItemDef& Define(std::int16_t id, const std::string& name) {
    ItemDef& d = ItemDefs.at(id);
    d.Defined = -1;
    d.Name.Assign(name);
    return d;
  }
  bool Read(const std::string& text) {
    folder.Write("treasure.ini", text);
    return modTreasure_Init();
  }
  static const TreasureEntry& Entry(int group, int entry) {
    return TreasureGroups.at(group).Entries.at(static_cast<std::size_t>(entry));
  }
  // One drop with these draws.
  std::int32_t Drop(std::int16_t group, bool place, std::initializer_list<double> draws) {
    // The scripted source lives only in the inner block; the next line then switches back to the
    // fixture's random source.
    std::int32_t k = 0;
    {
      ScriptedRandom scripted(draws);
      k = modTreasure_Drop(group, 20, 20, 0, place);
    }
    platform::SetRandomSource(&random);
    return k;
  }
};

TEST_F(TreasureTest, ChancesTakeConsecutiveRangesAndGroupsAreNumberedInFileOrder) {
  ASSERT_TRUE(
      Read("; loot\n"
           "TREASURE= Rich Chest \n"
           "cost=250\n"
           "ITEM=Gold Coin\n"
           "CHANCE=1\n"
           "\n"
           "ITEM=4\n"
           "CHANCE= 3 \n"
           "SPELLID=7\n"
           "SPELLDATA=9\n"
           "TREASURE=Poor\n"
           "ITEM=gem\n"))
      << Log();
  // Only TREASURE= lines open groups, so the comment and blank line add none and there are exactly
  // two.
  ASSERT_EQ(TreasureGroups.Upper(), 2);
  const TreasureGroup& rich = TreasureGroups.at(1);
  EXPECT_EQ(rich.InUse, -1);
  EXPECT_EQ(rich.Name, "RICH CHEST");
  EXPECT_EQ(rich.Cost, 250);
  // Ranges follow one another in entry order: the coin's chance of 1 takes roll 0, the sword's
  // chance of 3 takes rolls 1 to 3, and the total is 4.
  EXPECT_EQ(rich.TotalChance, 4);
  EXPECT_EQ(Entry(1, 0).ItemID, kCoin);
  EXPECT_EQ(Entry(1, 0).ChanceLow, 0);
  EXPECT_EQ(Entry(1, 0).ChanceHigh, 0);
  EXPECT_EQ(Entry(1, 1).ItemID, kSword);
  EXPECT_EQ(Entry(1, 1).ChanceLow, 1);
  EXPECT_EQ(Entry(1, 1).ChanceHigh, 3);
  EXPECT_EQ(Entry(1, 1).SpellID, 7);
  EXPECT_EQ(Entry(1, 1).SpellData, 9);
  EXPECT_EQ(Entry(1, 2).ItemID, 0) << "slots no ITEM= filled stay zero";
  EXPECT_EQ(TreasureGroups.at(2).Cost, 0);
  EXPECT_EQ(TreasureGroups.at(2).TotalChance, 0);
  EXPECT_EQ(Entry(2, 0).ItemID, kGem);
  EXPECT_TRUE(Logged("Treasure= 2"));
}

TEST_F(TreasureTest, ANameIsFoundInAnyCaseWithOrWithoutItsBracketsButNotWrittenInThem) {
  ASSERT_TRUE(Read("TREASURE=Gold\nITEM=3\nTREASURE=<Silver>\nITEM=3\nTREASURE=gold\nITEM=3\n")) << Log();
  const struct {
    const char* name;
    std::int16_t id;
  } cases[] = {{"<GOLD>", 1},   {"gold", 1},   {" Gold ", 1}, {"< Gold >", 0},
               {"<Silver>", 0}, {"silver", 0}, {"Copper", 0}, {"", 0}};
  // Duplicate names resolve to the first group. Spaces inside the brackets are kept, so "< Gold >"
  // matches nothing. A name written in brackets in the file matches neither form.
  for (const auto& c : cases) EXPECT_EQ(modTreasure_ID(c.name), c.id) << c.name;
  EXPECT_FALSE(Logged("Error_modTreasure_ID")) << Log();
}

TEST_F(TreasureTest, ARollPicksTheEntryOwningItAndARollInALostRangeFindsNone) {
  // The second entry's first CHANCE= counts for the total, but only its
  // second one gives it a range: rolls 2 and 3 belong to nobody.
  ASSERT_TRUE(
      Read("TREASURE=Mixed\nITEM=Gold Coin\nCHANCE=2\nITEM=Sword\nCHANCE=2\nCHANCE=1\n"
           "ITEM=Gem\nCHANCE=0\n"))
      << Log();
  // The total is 2 + 2 + 1. The coin owns rolls 0 and 1, and only the sword's last CHANCE places
  // it, at roll 4. The gem's chance of 0 covers no roll.
  EXPECT_EQ(TreasureGroups.at(1).TotalChance, 5);
  const struct {
    double r;
    std::int16_t item;  // 0: nothing made
  } cases[] = {{0.0, kCoin}, {0.39, kCoin}, {0.4, 0}, {0.79, 0}, {0.8, kSword}, {0.99, kSword}};
  for (const auto& c : cases) {
    ClearLog();
    // Clearing the cell makes every placed drop land on an empty (20, 20) rather than joining the
    // last one.
    MapItems.at(20, 20, 0) = 0;
    const std::int32_t k = Drop(1, true, {c.r});
    EXPECT_EQ(k == 0 ? 0 : Items.at(k).ItemID, c.item) << c.r;
    EXPECT_EQ(Logged(kNotFound), c.item == 0) << c.r;
  }
  ClearLog();
  Drop(1, true, {0.5});
  EXPECT_EQ(LogLines(), std::vector<std::string>{kNotFound + std::string("2 total= 5")});
}

TEST_F(TreasureTest, AnEntryWithoutAChanceOwnsRollZeroOnlyBeforeTheEntryThatClaimsIt) {
  ASSERT_TRUE(
      Read("TREASURE=Early\nITEM=Gem\nITEM=Gold Coin\nCHANCE=2\n"
           "TREASURE=Late\nITEM=Gold Coin\nCHANCE=2\nITEM=Gem\n"))
      << Log();
  // In Early, the gem has no CHANCE and keeps the range 0 to 0, ahead of the coin's 0 to 1, so
  // roll 0 gives the gem. In Late, the coin comes first and takes roll 0.
  EXPECT_EQ(Items.at(Drop(1, false, {0.0})).ItemID, kGem);
  EXPECT_EQ(Items.at(Drop(1, false, {0.5})).ItemID, kCoin);
  EXPECT_EQ(Items.at(Drop(2, false, {0.0})).ItemID, kCoin);
}

TEST_F(TreasureTest, ADropGivesTheEntrysSpellAndSkillBonusOnTheMapOrOnlyInThePool) {
  SkillDefs[7].Usable = 1;
  ASSERT_TRUE(
      Read("TREASURE=Blades\nITEM=Sword\nSKILLID=sword\nSKILLLOW=1\nSKILLHIGH=4\nSPELLID=3\nSPELLDATA=12\n"
           "CHANCE=1\n"
           "TREASURE=Luck\nITEM=Sword\nSKILLID= <random> \nSKILLLOW=2\nSKILLHIGH=2\nCHANCE=1\n"))
      << Log();
  // "<random>", spaces and brackets included, is stored as -1, the value that makes each drop draw
  // its skill.
  EXPECT_EQ(Entry(2, 0).SkillID, -1);
  // 0.5 x (4 - 1) + 1 = 2.5 rounds to the even 2.
  const std::int32_t placed = Drop(1, true, {0.0, 0.5});
  ASSERT_NE(placed, 0);
  EXPECT_EQ(MapItems.at(20, 20, 0), placed);
  const ItemRecord& sword = Items.at(placed);
  EXPECT_EQ(sword.Data1, 4);
  EXPECT_EQ(sword.Data2, 2);
  EXPECT_EQ(sword.Data3, 3);
  EXPECT_EQ(sword.Data4, 12);

  // The draws are the roll, the skill pick (only skill 7 is usable) and the bonus: 0.9 x (2 - 2) +
  // 2 = 2.
  const std::int32_t pooled = Drop(2, false, {0.0, 0.0, 0.9});
  ASSERT_NE(pooled, 0);
  EXPECT_EQ(MapItems.at(20, 20, 0), placed) << "only created";
  EXPECT_EQ(Items.at(pooled).Data1, 7) << "the one usable skill";
  EXPECT_EQ(Items.at(pooled).Data2, 2);
}

TEST_F(TreasureTest, AStackKeepsItsDataAndAnItemWithDataNeverJoinsOne) {
  ASSERT_TRUE(
      Read("TREASURE=Coins\nITEM=Gold Coin\nCHANCE=1\n"
           "TREASURE=Charmed\nITEM=Gold Coin\nSPELLID=5\nCHANCE=1\n"))
      << Log();
  const std::int32_t pile = Drop(1, true, {0.0});
  ASSERT_NE(pile, 0);
  // A mark on the pile, so the test can see whether the next drop overwrites it.
  Items.at(pile).Data3 = 44;
  EXPECT_EQ(Drop(1, true, {0.0}), pile);
  EXPECT_EQ(Items.at(pile).Quantity, 2);
  EXPECT_EQ(Items.at(pile).Data3, 44) << "the stack keeps its data";

  const std::int32_t charmed = Drop(2, true, {0.0});
  ASSERT_NE(charmed, 0);
  EXPECT_NE(charmed, pile);
  EXPECT_EQ(Items.at(pile).Quantity, 2);
  EXPECT_EQ(Items.at(charmed).Data3, 5);
  EXPECT_EQ(Items.at(charmed).Quantity, 1);
  // The charmed coin cannot join the pile at (20, 20), so it lands on a free cell around it.
  EXPECT_EQ(MapItems.at(Items.at(charmed).Xpos, Items.at(charmed).Ypos, 0), charmed) << "on the ring around the pile";
}

TEST_F(TreasureTest, UnknownNamesWarnAndHideLaterEntriesFromTheMembershipTest) {
  ASSERT_TRUE(
      Read("TREASURE=Odd\nITEM=Sword\nSKILLID=Juggling\nCHANCE=1\nITEM=Moonstone\nCHANCE=1\n"
           "ITEM=Gem\nCHANCE=1\n GOLD=5\nRUBBISH\n"))
      << Log();
  // Unknown names only warn; the entry stays with skill or item 0.
  EXPECT_TRUE(Logged("Warning_modTreasure_Init : unknown skill : s1= SKILLID=Juggling"));
  EXPECT_TRUE(Logged("Warning_modTreasure_Init : unknown item : s1= ITEM=Moonstone"));
  EXPECT_TRUE(Logged("Warning_modTreasure_Init : Unknown line : s1=  GOLD=5"));
  EXPECT_TRUE(Logged("Warning_modTreasure_Init : Unknown line : s1= RUBBISH"));
  EXPECT_TRUE(modTreasure_In_Group(1, kSword));
  EXPECT_FALSE(modTreasure_In_Group(1, kGem)) << "after the unknown item";
  EXPECT_FALSE(modTreasure_In_Group(1, 0));
  // The total is 3, so a draw of 0.9 rolls 2, the gem's range, past the unknown item.
  EXPECT_EQ(Items.at(Drop(1, false, {0.9})).ItemID, kGem) << "drops still reach it";
  ClearLog();
  EXPECT_FALSE(modTreasure_In_Group(2, kSword));
  // Group 2 is outside the table, so at() fails inside Guard and one error line is logged.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modTreasure_In_Group : Subscript out of range"});
  EXPECT_EQ(Drop(2, true, {0.0}), 0);
  EXPECT_EQ(Drop(0, true, {0.0}), 0);
  // Drops for groups 2 and 0 fail at the range check and add no line to the one above.
  EXPECT_EQ(LogLines().size(), 1u) << "a group outside the table drops nothing silently";
}

TEST_F(TreasureTest, AFileFailingPartWayKeepsTheRunningGroups) {
  std::string items;
  // 102 entries are one more than the 101 a group holds.
  for (int i = 0; i < 102; ++i) items += "ITEM=Gem\n";
  const struct {
    std::string text;
    std::string logged;
  } cases[] = {
      {"TREASURE=Big\n" + items, "Error_modTreasure_Init : Subscript out of range"},
      {"TREASURE=Rich\nITEM=Gem\nCHANCE=30000\nITEM=Sword\nCHANCE=2768\n", "Error_modTreasure_Init : Overflow"},
      {"TREASURE=Rich\nITEM=Gem\nCHANCE=lots\n", "Error_modTreasure_Init : Type mismatch"},
      {"COST=5\nTREASURE=Rich\n", "Error_modTreasure_Init : Subscript out of range"},
      {"TREASURE=Rich\nSKILLLOW=5\n", "Error_modTreasure_Init : Subscript out of range"},
      {"TREASURE=Rich\nITEM=Gem\nSPELLID=70000\n", "Error_modTreasure_Init : Overflow"},
  };
  ASSERT_TRUE(Read("TREASURE=Kept\nITEM=Gem\nCHANCE=1\n")) << Log();
  for (const auto& c : cases) {
    ClearLog();
    EXPECT_FALSE(Read(c.text)) << c.logged;
    EXPECT_EQ(LogLines(), std::vector<std::string>{c.logged}) << Log();
    // A failed read leaves the group loaded before it, "Kept", in place.
    ASSERT_EQ(TreasureGroups.Upper(), 1);
    EXPECT_EQ(TreasureGroups.at(1).Name, "KEPT");
  }
  // A sum of exactly 32767 is allowed.
  ASSERT_TRUE(Read("TREASURE=Full\nITEM=Gem\nCHANCE=30000\nITEM=Sword\nCHANCE=2767\n")) << Log();
  EXPECT_EQ(TreasureGroups.at(1).TotalChance, 32767);
}

TEST_F(TreasureTest, AFileWithoutGroupsOrNoFileAtAllKeepsTheGroups) {
  ASSERT_TRUE(Read("TREASURE=Kept\nITEM=Gem\nCHANCE=1\n")) << Log();
  ClearLog();
  // A file with no TREASURE line loads nothing and logs nothing, and the earlier group stays.
  EXPECT_TRUE(Read("; nothing here yet\nITEM=Gem\n"));
  EXPECT_TRUE(LogLines().empty()) << Log();
  EXPECT_EQ(modTreasure_ID("kept"), 1);
  std::filesystem::remove(folder.File("treasure.ini"));
  EXPECT_TRUE(modTreasure_Init());
  // A missing file is logged but returns true and keeps the groups.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modTreasure_Init : File not found"});
  EXPECT_EQ(modTreasure_ID("kept"), 1);
}

}  // namespace
