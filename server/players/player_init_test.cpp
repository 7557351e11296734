/*
 * Tests the start-up. Repeated calls must rebuild the slot table with an upper bound that follows
 * MAPSIZE. A missing skill.ini must return false while both tables are still built. TearDown puts
 * back settings, skills, the directory bound and NextUUID, so later tests start from defaults.
 */
#include "players/player_init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/player_directory.h"

namespace {

class PlayerInitTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
  }
  void TearDown() override {
    Settings_Init();
    modPlayer_Reset_Skills();
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    PlayersTest::TearDown();
  }
};

TEST_F(PlayerInitTest, TheSlotTableFollowsTheMapSize) {
  folder.Write("skill.ini", "SKILL=1\nNAME=SWIM\n");
  struct Case {
    std::int16_t mapSize;
    int upper;
  } cases[] = {{200, 200}, {201, 2000}, {1000, 2000}};
  for (const Case& c : cases) {
    Settings.MAPSIZE = c.mapSize;
    EXPECT_TRUE(modPlayer_Init());
    EXPECT_EQ(Player.Upper(), c.upper);
    // The top slot exists and equals the blank record, so each call builds a fresh zeroed table.
    EXPECT_EQ(PlayerAt(c.upper), BlankPlayer);
  }
  EXPECT_EQ(SkillSwim, 1);
  EXPECT_TRUE(folder.Exists("player.dat"));
}

TEST_F(PlayerInitTest, WithoutSkillsTheStartUpIsToldToStopButTheTablesExist) {
  Settings.MAPSIZE = 100;
  EXPECT_FALSE(modPlayer_Init());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Init_Skills : File not found"});
  // A map size of 100 is at most 200, so the table gets 200 slots.
  EXPECT_EQ(Player.Upper(), 200);
  EXPECT_EQ(PlayerDirectory.Upper(), 10);
}

}  // namespace
