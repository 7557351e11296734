/*
 * Tests of the administrators' container tools, driven through the ultra-admin command line or
 * called directly on a small test world, checking the exact texts sent to character 1, the log
 * lines and the resulting item and container records. The fixture defines a containable chest, a
 * boulder flagged as not containable, and an ultra administrator standing on cell 20,20, which the
 * link command treats as underfoot. Each test builds its items, clears what setup recorded, runs
 * one tool, then compares.
 */
#include "items/container_fix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kChest = 1;
constexpr std::int16_t kBoulder = 2;  // may not lie in a container

class ContainerFixTest : public ViewTest {
 public:
  ContainerFixTest() : ViewTest(40) {}
  void SetUp() override {
    world.Definition(kChest);
    world.Definition(kBoulder).NotContainerable = -1;
    world.Character(1, 1, 20, 20).UltraAdmin = -1;
  }
  // Tests may grow the container table through modItem_Get_New_Container; it is set back to 50
  // entries so the next test starts from the same table.
  void TearDown() override { Containers.Redim(50, false); }
  bool Ultra(const std::string& line) { return modMisc_Ultra_Admin_Text_Command(1, line); }
  // Three chests naming record 4, whose slot 1 holds a chest.
  std::vector<std::int32_t> SharedChests(std::int16_t inUse) {
    Containers(4).InUse = inUse;
    // A chest may lie in a container, so the repair never ejects this slot, and copies of record 4
    // carry it along.
    Containers(4).Slots(1).ItemID = kChest;
    Containers(4).Slots(1).Quantity = 1;
    std::vector<std::int32_t> chests;
    for (int at : {5, 7, 9}) {
      chests.push_back(world.Item(kChest, at, at));
      Items(chests.back()).ContainerIndex = 4;
    }
    world.Clear();
    return chests;
  }
};

const std::string kPairs = "(5,5,0)<=>(7,7,0), (5,5,0)<=>(9,9,0), (7,7,0)<=>(9,9,0), ";

TEST_F(ContainerFixTest, SharedRecordsAreReportedThenEachItemGetsItsOwnCopy) {
  const auto chests = SharedChests(-1);
  EXPECT_TRUE(Ultra("/CHECKCONTAINERS"));
  // Check 1 lists each pair once, for each later holder of the same record, so three holders give
  // 3 pairs; check 2 counts records in use with more than one holder, here only record 4.
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("Container Check 1 : " + kPairs + " :: Count=3", 18),
                                                  Told("Container Check 2 :  :: Count=1", 18)}));
  world.Clear();
  EXPECT_TRUE(Ultra("/FIXCONTAINERS"));
  // Only two pairs are repaired: the chest at 5,5 keeps record 4 and hands the others distinct
  // copies, so by the time 7,7 is reached it no longer shares with 9,9.
  EXPECT_EQ(TextsTo(world, 1),
            std::vector<Said>{Told("Container fix 1 : (5,5,0)<=>(7,7,0), (5,5,0)<=>(9,9,0),  :: Count=2", 18)});
  EXPECT_EQ(Items(chests[0]).ContainerIndex, 4);
  for (const std::int32_t copy : {chests[1], chests[2]}) {
    const std::int32_t own = Items(copy).ContainerIndex;
    EXPECT_NE(own, 4);
    EXPECT_EQ(Containers(own), Containers(4));
  }
  EXPECT_NE(Items(chests[1]).ContainerIndex, Items(chests[2]).ContainerIndex);
  world.Clear();
  EXPECT_TRUE(Ultra("/CHECKCONTAINERS"));
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("Container Check 1 :  :: Count=0", 18),
                                                  Told("Container Check 2 :  :: Count=0", 18)}));
}

TEST_F(ContainerFixTest, AFreeSharedRecordIsMarkedAndStaysWithTheFirstItem) {
  const auto chests = SharedChests(0);
  modItem_Check_Containers(1);
  // With record 4 not in use, every pair entry is marked XXX and check 2 counts nothing.
  EXPECT_EQ(TextsTo(world, 1)[0].text,
            "Container Check 1 : (5,5,0)<=>(7,7,0)XXX, (5,5,0)<=>(9,9,0)XXX, (7,7,0)<=>(9,9,0)XXX,  :: Count=3");
  EXPECT_EQ(TextsTo(world, 1)[1].text, "Container Check 2 :  :: Count=0");
  modItem_Fix_Containers(1);
  EXPECT_EQ(Items(chests[0]).ContainerIndex, 4);
  // The first holder keeps the record as it was, still free; only the copies handed out are marked
  // in use.
  EXPECT_EQ(Containers(4).InUse, 0);
  EXPECT_EQ(Containers(Items(chests[1]).ContainerIndex).InUse, -1);
}

TEST_F(ContainerFixTest, ItemsThatMayNotBeContainedAreSetDownBesideTheirChest) {
  struct Case {
    int x, y;
    std::vector<std::pair<int, int>> taken;  // cells already holding an item
    int toX, toY;
  } cases[] = {
      {10, 10, {}, 9, 9},
      {10, 10, {{9, 9}, {9, 10}}, 9, 11},
      {1, 1, {}, 1, 2},  // the cells off the map are passed over
  };
  for (const Case& c : cases) {
    // The map is emptied so that the chests of earlier cases do not block the cells searched.
    for (std::int32_t& cell : MapItems.Cells()) cell = 0;
    const std::int32_t chest = world.Item(kChest, c.x, c.y);
    for (const auto& [x, y] : c.taken) world.Item(kChest, x, y);
    const std::int32_t box = modItem_Get_New_Container();
    Items(chest).ContainerIndex = box;
    Containers(box).Slots(3).ItemID = kBoulder;
    Containers(box).Slots(3).Quantity = 2;
    Containers(box).Slots(4).ItemID = kChest;
    world.Clear();
    // Cells are tried with dx from -1 to 1 outside and dy inside: for a chest at 10,10 that is 9,9
    // first, then 9,10, then 9,11; at 1,1 the cells 0,y, then 1,0 are skipped as off the map, 1,1
    // holds the chest, so the boulder lands on 1,2.
    modItem_Fix_Containers(0);
    const std::int32_t loose = MapItems.at(c.toX, c.toY, 0);
    ASSERT_GT(loose, 0) << c.x;
    EXPECT_EQ(Items(loose).ItemID, kBoulder);
    EXPECT_EQ(Items(loose).Quantity, 2);
    EXPECT_EQ(Items(loose).Xpos, c.toX);
    EXPECT_EQ(Containers(box).Slots(3), BlankItem);
    EXPECT_EQ(Containers(box).Slots(4).ItemID, kChest) << "containable items stay";
    EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Fix Containers : Container fix 1 :  :: Count=0"});
    EXPECT_TRUE(TextsTo(world, 1).empty());
    // The chest stays in the pool, so its record is dropped to keep the next case's repair from
    // visiting it again.
    Items(chest).ContainerIndex = 0;
  }
}

TEST_F(ContainerFixTest, TheSaveRepairSendsNothingAndLogsOneLine) {
  SharedChests(-1);
  // Connection 0 is the world save's call: no reply goes out, and the whole report becomes one log
  // line.
  modItem_Fix_Containers(0);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{
                                  "Fix Containers : Container fix 1 : (5,5,0)<=>(7,7,0), (5,5,0)<=>(9,9,0),  :: Count=2"});
}

// The copy handed to a sharing item may be the free record that a later item
// names: the two then share it, and the repair meets that pair when it comes
// to the first of them, as a scan of the pool at that moment finds it.
TEST_F(ContainerFixTest, ACopyOntoARecordALaterItemNamesIsRepairedInTurn) {
  Containers(4).InUse = -1;
  const std::int32_t first = world.Item(kChest, 5, 5);
  const std::int32_t second = world.Item(kChest, 7, 7);
  const std::int32_t third = world.Item(kChest, 9, 9);
  Items(first).ContainerIndex = Items(second).ContainerIndex = 4;
  Items(third).ContainerIndex = 1;  // free: the first copy the repair hands out
  world.Clear();
  // Second shares record 4 with first and gets copy 1, which third already names; the holder index
  // is updated, so at second the pair with third is found and third gets copy 2.
  modItem_Fix_Containers(0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Fix Containers : Container fix 1 : (5,5,0)<=>(7,7,0), "
                                                       "(7,7,0)<=>(9,9,0),  :: Count=2"});
  EXPECT_EQ(Items(first).ContainerIndex, 4);
  EXPECT_EQ(Items(second).ContainerIndex, 1);
  EXPECT_EQ(Items(third).ContainerIndex, 2);
  EXPECT_EQ(Containers(2).InUse, -1);
}

TEST_F(ContainerFixTest, IndexesPastTheTableAreClearedByTheRepair) {
  const std::int32_t chest = world.Item(kChest, 5, 5);
  const std::int32_t other = world.Item(kChest, 6, 6);
  Items(chest).ContainerIndex = Items(other).ContainerIndex = 999;
  modItem_Check_Containers(1);
  // The check has no range test, so reading record 999 fails and is logged; the repair clears such
  // indexes before using them.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Check_Containers : Subscript out of range"});
  modItem_Fix_Containers(1);
  EXPECT_EQ(Items(chest).ContainerIndex, 0);
  EXPECT_EQ(Items(other).ContainerIndex, 0);
}

TEST_F(ContainerFixTest, TheLinkCommandSetsShowsAndLists) {
  struct Step {
    std::string line;
    bool onChest;
    std::vector<Said> replies;
  } steps[] = {
      {"/LINK", false, {Told("Container Link List: ", 14)}},
      {"/LINK 5", false, {Told("Matching links: ", 14)}},
      {"/LINK 12", true, {Told("Item link set to 12", 14)}},
      {"/LINK", true, {Told("Link = 12", 14)}},
      {"/LINK", false, {Told("Container Link List: (20,20,0)=12 : ", 14)}},
      {"/LINK  12 ", false, {Told("Matching links: (20,20,0)=12 : ", 14)}},
      {"/LINK -1", true, {}},
      {"/LINK twelve", true, {Told("Usage: /link [number]", 6)}},
  };
  const std::int32_t chest = world.Item(kChest, 20, 20);
  for (const Step& s : steps) {
    world.Clear();
    // The character stands on 20,20, so setting this cell puts the chest underfoot or leaves the
    // cell empty.
    MapItems.at(20, 20, 0) = s.onChest ? chest : 0;
    EXPECT_TRUE(Ultra(s.line));
    EXPECT_EQ(TextsTo(world, 1), s.replies) << s.line;
  }
  // Only "twelve" fails to parse; "-1" is dropped silently, so the link set by "/LINK 12" stays.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modItem_Set_Container_Link : Type mismatch"});
  EXPECT_EQ(Items(chest).ContainerLink, 12);
}

}  // namespace
