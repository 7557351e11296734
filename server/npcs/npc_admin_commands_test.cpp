/*
 * Tests the administrators' NPC commands with the TradeTest fixture. In that fixture the caller
 * stands beside the shop trader, a second trader is added in slot 101, and the recorded texts and
 * logs are checked.
 */
#include "npcs/npc_admin_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npcs/npc_places.h"
#include "npcs/trade_test_fixture.h"

namespace {

class NpcAdminCommandsTest : public TradeTest {};

TEST_F(NpcAdminCommandsTest, GoldGoesToTheFirstMonsterAroundTheCaller) {
  // Columns from the west, each from the north: (19, 21) comes before (21, 19).
  Trader(101, kTraderNo, 19, 21, "West Trader");
  // The shop trader is moved to (21, 19), which is scanned after the west column.
  Shop().Xpos = 21;
  Shop().Ypos = 19;
  world.Character(2, 2, 19, 19, 0, "Neighbour");  // a character is passed over
  modMonster_NPC_GiveGold(kMe, "/NPCGIVEGOLD 250");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Gold given to West Trader"}));
  EXPECT_EQ(PlayerAt(101).TraderGold, 250);
  // The trader further along the scan keeps its purse.
  EXPECT_EQ(Shop().TraderGold, 1000);

  struct Case {
    const char* text;
    std::vector<std::string> told;
  } cases[] = {{"/NPCGIVEGOLD 0", {"gold must be > 0"}}, {"/NPCGIVEGOLD x", {}}, {"/NPCGIVEGOLD", {}}};
  for (const Case& c : cases) {
    world.Clear();
    modMonster_NPC_GiveGold(kMe, c.text);
    EXPECT_EQ(Texts(), c.told) << c.text;
  }
  EXPECT_EQ(world.LogLines().back(), "Error_modMonster_NPC_GiveGold : Type mismatch");

  world.Clear();
  // Moving the caller away leaves no monster beside him; the lower-case command is still read.
  Me().Xpos = 30;
  modMonster_NPC_GiveGold(kMe, "/npcgivegold 5");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No NPC to give gold"}));
}

TEST_F(NpcAdminCommandsTest, PlacesOfTheFollowers) {
  Trader(101, kTraderNo, 19, 21, "Follower");
  Monsters.at(2).Mode = MonsterModeFollow;
  Monsters.at(2).Leader = kMe;
  Monsters.at(1).Leader = kMe;  // at home, not following
  modMonster_Set_Shop(kMe, 1);
  Me().Xpos = 25;
  modMonster_Set_Shop(kMe, 2);
  Me().Ypos = 26;
  modMonster_Set_Shop(kMe, 3);
  PlayerRecord& f = PlayerAt(101);
  // The shop place is set from (20, 20), sleep after x becomes 25, and eat after y becomes 26.
  EXPECT_EQ(std::vector<int>({f.ShopX, f.ShopY, SleepX(f), SleepY(f), EatX(f), EatY(f)}),
            std::vector<int>({20, 20, 25, 20, 25, 26}));
  // The shop trader does not follow the caller, so its place is untouched.
  EXPECT_EQ(Shop().ShopX, 0);
}

}  // namespace
