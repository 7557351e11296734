/*
 * Tests the search for secret doors. The fixture places a wall whose definition triggers a door,
 * trains the hero in traps, and scripts the draw so that a roll lands on a chosen number. The
 * checks cover the threshold in the wall's Data1, the change into the door and its announcement,
 * the experience gained, the need for the trap skill, and the bare-hand path that calls the
 * search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "itemuse/hand_use.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kWall = 5, kDoor = 6, kPlainWall = 7;
constexpr std::int16_t kTrap = 14;
constexpr std::int32_t kSkillExp = 100000;

// Hero at (50, 50) beside a hiding wall at (51, 50). A roll is his skill
// value (10) plus 1000 times the scripted draw.
class SecretDoorTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SkillTrap = kTrap;
    Settings.SkillRollSpread = 1000;
    ItemUseDefs.Redim(-1, false);
    // The wall's TriggerID names what it turns into when found.
    Def(kWall, "Stone Wall", ItemClassWall).TriggerID = kDoor;
    Def(kDoor, "Hidden Door", ItemClassWall);
    Def(kPlainWall, "Plain Wall", ItemClassWall);
    wall = world.Item(kWall, 51, 50);
    // A non-zero degrade count shows that finding the door resets it to 0.
    Items.at(wall).DegradeCount = 9;
    Hero().Vitae = 1.0f;
    SkillEntry& e = Hero().Skill.at(kTrap);
    e.Trained = -1;
    e.Base = 10;
    e.Exp = kSkillExp;
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    CombatTest::TearDown();
  }
  void Search(int roll) {
    // A roll is 10 plus 1000 times the draw, as in the fixture comment. For example, a roll of 40
    // pushes 0.03.
    random.Push((roll - 10) / 1000.0);
    modItemUse_Secret_Door(kHero, wall);
  }
  std::int32_t Skill_Exp_Gained() const { return kSkillExp - Hero().Skill.at(kTrap).Exp; }

  ScriptedRandom random;
  std::int32_t wall = 0;
};

TEST_F(SecretDoorTest, ARollOfTheDifficultyFindsTheDoor) {
  Items.at(wall).Data1 = 40;
  // One below Data1 fails and leaves the wall. The failure still gives 10 skill experience.
  Search(39);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You fail to find a secret door.", 7)});
  EXPECT_EQ(Items.at(wall).ItemID, kWall);
  EXPECT_EQ(Skill_Exp_Gained(), 10);

  Hero().Skill.at(kTrap).Exp = kSkillExp;
  world.Clear();
  // A roll equal to Data1 finds the door and gives Data1 (40) as skill experience.
  Search(40);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You find a secret door!", 8)});
  EXPECT_EQ(Skill_Exp_Gained(), 40);
  const ItemRecord& door = Items.at(wall);
  EXPECT_EQ(door.ItemID, kDoor);
  EXPECT_EQ(door.DegradeCount, 0);
  EXPECT_EQ(door.Data1, 40) << "everything else stays";
  EXPECT_EQ(door.Xpos, 51);
  bool shown = false;
  for (const clsPktItemLocation& l : Locations())
    if (l.ItemID() == kDoor && l.Index() == wall) shown = true;
  EXPECT_TRUE(shown) << "the door is shown to those who see the cell";
}

TEST_F(SecretDoorTest, AWallWithoutADifficultyHidesNothing) {
  // A difficulty of 0 or less never reveals a door, even on a roll of 999, yet it still counts as
  // a failed search.
  for (const std::int16_t difficulty : {0, -5}) {
    SCOPED_TRACE(difficulty);
    Items.at(wall).Data1 = difficulty;
    Hero().Skill.at(kTrap).Exp = kSkillExp;
    world.Clear();
    Search(999);
    EXPECT_EQ(Texts(), std::vector<Said>{Told("You fail to find a secret door.", 7)});
    EXPECT_EQ(Items.at(wall).ItemID, kWall);
    EXPECT_EQ(Skill_Exp_Gained(), 10);
  }
}

TEST_F(SecretDoorTest, OnlyTheTrapSkillSearches) {
  // Without the trap skill the search stops before any draw and gives no experience.
  Hero().Skill.at(kTrap).Trained = 0;
  Items.at(wall).Data1 = 1;
  Search(999);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The Trap skill is required to search for secret doors.", 6)});
  EXPECT_EQ(random.Used(), 0u) << "no roll";
  EXPECT_EQ(Items.at(wall).ItemID, kWall);
  EXPECT_EQ(Skill_Exp_Gained(), 0);
}

TEST_F(SecretDoorTest, TheBareHandSearchesOnlyWallsWithATriggerAndNoRule) {
  Items.at(wall).Data1 = 20;
  // A draw of 0.5 makes a roll of 510, well above the difficulty of 20, and the hand use reports
  // 1.
  random.Push(0.5);
  EXPECT_EQ(modItemUse_Hand_On_Map_Item(kHero, wall, 0, 0, 0), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You find a secret door!", 8)});
  // Found, it is a door like any other: its own number has no rule for the hand.
  world.Clear();
  EXPECT_EQ(modItemUse_Hand_On_Map_Item(kHero, wall, 0, 0, 0), 2);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Use item failed. Use not defined.", 6)});
  // A wall without a trigger is never searched.
  Items.at(wall).ItemID = kPlainWall;
  world.Clear();
  EXPECT_EQ(modItemUse_Hand_On_Map_Item(kHero, wall, 0, 0, 0), 2);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Use item failed. Use not defined.", 6)});
}

}  // namespace
