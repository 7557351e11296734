/*
 * Exercises the pack checks, the skill check and the stack merge on the combat fixture's hero.
 * Each test fills pack slots, containers or equipment spots, calls one function, and compares its
 * answer with the texts and item locations the fixture recorded as sent. SetUp defines every item
 * number used and sets ITEMSTACKLIMIT to 100, so all quantities below are measured against 100.
 * TearDown empties the container table, so a container made by one test is gone before the next.
 */
#include "items/carried/carry_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/carried_items.h"
#include "items/containers.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kArrow = 10, kSword = 11, kCharm = 12, kBag = 13, kCurse = 14, kNine = 9, kSeven = 7;
constexpr std::int16_t kSkill = 5;

class CarryChecksTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Arrows are the only definition marked stackable, so every other item exercises the paths for
    // items that do not stack.
    Def(kArrow, "Arrow", ItemClassAmmo).Stackable = -1;
    Def(kSword, "Sword");
    Def(kCharm, "Charm", ItemClassJewelryNeck);
    Def(kBag, "Bag", ItemClassContainer);
    Def(kSeven, "Seven", ItemClassNormal);
    Def(kNine, "Nine", ItemClassNormal);
    // The curse excludes 7 and, past the 0 that ends its list, 9.
    ItemDef& curse = Def(kCurse, "Curse", ItemClassNormal);
    curse.ExcludeItem[1] = kSeven;
    curse.ExcludeItem[3] = kNine;
    // With a limit of 100, a stack of 60 has room for 40 more but not 41.
    Settings.ITEMSTACKLIMIT = 100;
  }
  void TearDown() override {
    Containers.Redim(0, false);
    CombatTest::TearDown();
  }
  // Every pack slot filled with swords, slot 50 with what the case puts there.
  void Fill_Pack() {
    for (int s = 1; s <= 50; ++s) Hero().Inventory[s] = Item(kSword);
  }
};

TEST_F(CarryChecksTest, RoomIsAnEmptySlotOrAStackableStackWithinTheLimit) {
  struct {
    const char* what;
    ItemRecord last;  // slot 50 of an otherwise full pack
    std::int16_t ask;
    std::int32_t quantity;
    bool room;
  } cases[] = {
      {"an empty slot takes anything", ItemRecord{}, kSword, 1, true},
      {"a stack reaching the limit exactly", Item(kArrow, 60), kArrow, 40, true},
      {"one more than the limit", Item(kArrow, 60), kArrow, 41, false},
      {"a stack of an item that does not stack", Item(kSword, 1), kSword, 1, false},
      {"an item number below 1 stacks on nothing", Item(-1, 5), -1, 1, false},
      {"a negative quantity", Item(kArrow, 60), kArrow, -5, false},
      {"a full stack and a huge ask do not wrap", Item(kArrow, 2147483600), kArrow, 2147483600, false},
  };
  // Only slot 50 differs between cases, and the other 49 swords leave no empty slot, so each
  // answer rests on that slot alone. In the last case the two quantities sum past the 32-bit
  // range, and the expected false shows the sum does not wrap to a small value.
  for (const auto& c : cases) {
    Fill_Pack();
    Hero().Inventory[50] = c.last;
    EXPECT_EQ(modItem_Room_On_Player(kHero, c.ask, c.quantity), c.room) << c.what;
  }
}

TEST_F(CarryChecksTest, ExclusionListsOfThePackAndItsContainers) {
  const ItemRecord seven = Item(kSeven), nine = Item(kNine);
  EXPECT_FALSE(modItem_Check_Exclusion(kHero, seven, false));
  Hero().ChestArmor = Item(kCurse);
  EXPECT_FALSE(modItem_Check_Exclusion(kHero, seven, false)) << "what is worn excludes nothing";

  Hero().Inventory[4] = Item(kCurse);
  EXPECT_TRUE(modItem_Check_Exclusion(kHero, seven, false));
  EXPECT_FALSE(modItem_Check_Exclusion(kHero, nine, false)) << "the list ends at its first 0";

  Hero().Inventory[4] = Item(kBag);
  // ContainerIndex ties the bag to container entry 1, and the Redim below creates that entry
  // before its slot 20 is filled.
  Hero().Inventory[4].ContainerIndex = 1;
  Containers.Redim(1, false);
  Containers.at(1).Slots[20] = Item(kCurse);
  EXPECT_TRUE(modItem_Check_Exclusion(kHero, seven, false));
  EXPECT_FALSE(modItem_Check_Exclusion(kHero, seven, true)) << "containers skipped";
}

// The charm is first only on the two spares, then also on a jewelry spot. The sword is only inside
// the bag's container, so skipping containers hides it.
TEST_F(CarryChecksTest, HoldingCountsThePackContainersAndTheBodyButNotTheSpares) {
  Hero().Spare1 = Item(kCharm);
  Hero().Spare2 = Item(kCharm);
  EXPECT_FALSE(modItem_Currently_Holding(kHero, kCharm, false));
  Hero().Jewelry4 = Item(kCharm);
  EXPECT_TRUE(modItem_Currently_Holding(kHero, kCharm, false));

  Hero().Inventory[7] = Item(kBag);
  Hero().Inventory[7].ContainerIndex = 1;
  Containers.Redim(1, false);
  Containers.at(1).Slots[3] = Item(kSword);
  EXPECT_TRUE(modItem_Currently_Holding(kHero, kSword, false));
  EXPECT_FALSE(modItem_Currently_Holding(kHero, kSword, true));
}

TEST_F(CarryChecksTest, ASkillRequirementIsToldAndAMissingCombatSkillPasses) {
  SkillDefs.at(kSkill).Name = "Swords              ";
  ItemDef& sword = ItemDefs.at(kSword);
  sword.SkillReq = 200;
  EXPECT_TRUE(modItem_SkillReq(kHero, Item(kSword))) << "no COMBATSKILL";
  sword.CombatSkill = kSkill;
  Hero().Skill[kSkill].Trained = -1;
  Hero().Skill[kSkill].Raised = 150;
  EXPECT_FALSE(modItem_SkillReq(kHero, Item(kSword)));
  // The skill name is stored padded with blanks, and the message shows it trimmed. A raised level
  // of 150 against a requirement of 200 is refused.
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You need 200 Swords skill in order to arm that item", 6)});
  sword.SkillReq = 150;
  EXPECT_TRUE(modItem_SkillReq(kHero, Item(kSword))) << "equal passes";
}

TEST_F(CarryChecksTest, AutoStackFillsTheChosenSlotUpToTheLimit) {
  for (int s : {1, 2, 3}) Hero().Inventory[s] = Item(kArrow, 40);
  // Three stacks of 40 are merged into slot 1: slot 2 gives all 40 (making 80), and slot 3 gives
  // 20 (making 100) and keeps 20. Slot 2 is reported first, at spot 3 with its old quantity 40,
  // then slot 3, then slot 1. The count of 2 names the two slots drawn from.
  modItem_Auto_Stack(kHero, 1);
  EXPECT_EQ(Hero().Inventory[1].Quantity, 100);
  EXPECT_EQ(Hero().Inventory[2], ItemRecord{});
  EXPECT_EQ(Hero().Inventory[3].Quantity, 20);
  const auto sent = Locations();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(std::vector<int>({sent[0].spot(), sent[0].Index(), static_cast<int>(sent[0].Quantity())}),
            std::vector<int>({3, 2, 40}))
      << "the emptied slot still carries its stack";
  EXPECT_EQ(std::vector<int>({sent[1].spot(), sent[1].Index(), static_cast<int>(sent[1].Quantity())}),
            std::vector<int>({2, 3, 20}));
  EXPECT_EQ(std::vector<int>({sent[2].spot(), sent[2].Index(), static_cast<int>(sent[2].Quantity())}),
            std::vector<int>({2, 1, 100}));
  EXPECT_EQ(Texts().back(), Told("2 item(s) stacked", 6));
}

TEST_F(CarryChecksTest, AutoStackLeavesStacksItMayNotMerge) {
  Hero().Inventory[1] = Item(kArrow, 10);
  Hero().Inventory[2] = Item(kArrow, 100);  // full
  Hero().Inventory[3] = Item(kArrow, 5);
  Hero().Inventory[3].TextIndex = 4;
  Hero().Inventory[4] = Item(kArrow, 5);
  Hero().Inventory[4].Data2 = 1;
  // Slot 2 would pass the limit, slot 3 has a TextIndex and slot 4 a Data2, so none of them is
  // merged.
  modItem_Auto_Stack(kHero, 1);
  EXPECT_EQ(Hero().Inventory[1].Quantity, 10);
  EXPECT_EQ(Texts().back(), Told("0 item(s) stacked", 6));

  // A stack already above a lowered limit takes nothing and loses nothing.
  world.Clear();
  // world.Clear empties the recorded texts, so back() below belongs to this second merge.
  Hero().Inventory[1].Quantity = 150;
  Hero().Inventory[2].Quantity = 30;
  modItem_Auto_Stack(kHero, 1);
  EXPECT_EQ(Hero().Inventory[1].Quantity, 150);
  EXPECT_EQ(Hero().Inventory[2].Quantity, 30);
  EXPECT_EQ(Texts().back(), Told("1 item(s) stacked", 6));
}

TEST_F(CarryChecksTest, AutoStackRefusals) {
  Hero().Inventory[1] = Item(kSword);
  modItem_Auto_Stack(kHero, 1);
  Hero().Inventory[1] = Item(kArrow, 3);
  Hero().Inventory[1].Data1 = 2;
  modItem_Auto_Stack(kHero, 1);
  Hero().Inventory[1].Data1 = 0;
  Hero().Inventory[1].TextIndex = 1;
  modItem_Auto_Stack(kHero, 1);
  modItem_Auto_Stack(kHero, 2);  // empty
  // The TextIndex case and the empty slot refuse without a word; only the unstackable item and the
  // one with Data1 are told.
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("This item is NOT stackable", 6), Told("Cannot stack items with data.", 6)}));
  EXPECT_TRUE(Locations().empty());

  // Slots outside 1..50 are logged as errors and send the client nothing.
  for (std::int16_t slot : {0, 51}) modItem_Auto_Stack(kHero, slot);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>(2, "Error_modItem_Auto_Stack : Subscript out of range"));
}

}  // namespace
