/*
 * Checks the world-state send against messages built here with the same classes: the night
 * cricket, the order darkness is chosen in, terrain temperature, the byte clamp, and a broadcast
 * that skips connections outside the world or broken ones.
 */
#include "world/world_state_send.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/messages/map_messages.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The date comes from SetUp; only the hour, temperature and darkness vary between expected
// messages.
Bytes State(int hour, int temp, int dark) {
  clsPktWorldState m;
  m.SetState(Settings.MAPSIZE, WorldState.Year, WorldState.Month, WorldState.Day, hour, WorldState.Minute);
  m.Temp(temp);
  m.Dark(dark);
  return m.GetData();
}

// Sets the sound before looping, the reverse of the sender's order, so the comparisons need both
// orders to give the same bytes.
Bytes Cricket() {
  clsPktSound m;
  m.Sound("CRIKET");
  m.Looping(-1);
  return m.GetData();
}

class WorldStateSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modWorld_Init_State();
    WorldState.Year = 3;
    WorldState.Month = 5;
    WorldState.Day = 7;
    WorldState.Hour = 12;
    WorldState.Minute = 30;
    WorldState.Temp = 70;
    // Sector numbers start at 1 for any position of 0 or more, so -1 keeps every character out of
    // both special sectors until a test sets them.
    Settings.DARKSECTORXPOS = Settings.DARKSECTORYPOS = -1;
    Settings.LIGHTSECTORXPOS = Settings.LIGHTSECTORYPOS = -1;
  }
  void TearDown() override { modWorld_Init_State(); }
  SmallWorld world{400};
};

TEST_F(WorldStateSendTest, TheCricketSingsExactlyAtNight) {
  world.Character(1, 1, 10, 10);
  // Hours 0 to 24 inclusive: 5 and 19 still get the cricket, 6 and 18 do not.
  for (std::int16_t hour = 0; hour <= 24; ++hour) {
    WorldState.Hour = hour;
    world.Clear();
    modWorld_Send_World_State(1);
    const bool night = hour <= 5 || hour >= 19;
    std::vector<Bytes> expected{State(hour, 70, 0)};
    if (night) expected.push_back(Cricket());
    EXPECT_EQ(world.SentTo(1), expected) << "hour " << hour;
  }
}

TEST_F(WorldStateSendTest, DarknessTakesSectorsThenUndergroundThenBlindness) {
  // Sectors of 200 cells from 1: cell 250 lies in sector 2.
  Settings.DARKSECTORXPOS = 2;
  Settings.DARKSECTORYPOS = 1;
  Settings.LIGHTSECTORXPOS = 1;
  Settings.LIGHTSECTORYPOS = 2;
  // Traced: x 250 gives sector 250/200+1 = 2, so (250,10) is dark (2,1) and (10,250) is light
  // (1,2), unless z is nonzero (1) or the character is blind (3); 199 and 200 sit on either side
  // of a sector edge.
  struct Case {
    int x, y, z, blind, dark;
  } cases[] = {
      {10, 10, 0, 0, 0},  {250, 10, 0, 0, 1}, {10, 250, 0, 0, 2},  {10, 250, 1, 0, 1},
      {10, 250, 1, 4, 3}, {10, 10, 0, 1, 3},  {199, 250, 0, 0, 2}, {200, 199, 0, 0, 1},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = world.Character(1, 1, c.x, c.y, c.z);
    p.Blind = static_cast<std::int16_t>(c.blind);
    world.Clear();
    modWorld_Send_World_State(1);
    EXPECT_EQ(world.SentTo(1), std::vector<Bytes>{State(12, 70, c.dark)}) << c.x << "," << c.y << "," << c.z;
  }
}

// With both sectors at (1,1), the broadcast keeps the dark value 1, while a single send lets the
// light test overwrite it with 2.
TEST_F(WorldStateSendTest, OneSectorBothDarkAndLightIsDarkInTheBroadcastAndLightAlone) {
  Settings.DARKSECTORXPOS = Settings.LIGHTSECTORXPOS = 1;
  Settings.DARKSECTORYPOS = Settings.LIGHTSECTORYPOS = 1;
  world.Character(1, 1, 10, 10);
  modWorld_Send_World_State(-99);
  modWorld_Send_World_State(1);
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{State(12, 70, 1), State(12, 70, 2)}));
}

TEST_F(WorldStateSendTest, TerrainTemperatureOnlyForASingleSend) {
  // Any nonzero USETERRAIN turns terrain temperature on, but the broadcast ignores it and sends
  // the world's 70.
  Settings.USETERRAIN = -1;
  Settings.TerrainTypes[3].Temp = 20;
  Terrain_Map.at(10, 10) = 3;
  world.Character(1, 1, 10, 10);
  modWorld_Send_World_State(1);
  modWorld_Send_World_State(-99);
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{State(12, 20, 0), State(12, 70, 0)}));
}

TEST_F(WorldStateSendTest, TheWorldTemperatureIsCutToAByte) {
  world.Character(1, 1, 10, 10);
  WorldState.Temp = 300;
  modWorld_Send_World_State(-99);
  WorldState.Temp = -5;
  modWorld_Send_World_State(1);
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{State(12, 255, 0), State(12, 0, 0)}));
  // Clamping leaves no error line in the log.
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(WorldStateSendTest, BroadcastGoesToTheWorldOnlyAndSkipsABrokenConnection) {
  world.Character(1, 1, 10, 10);
  world.Character(2, 2, 20, 20);
  world.Character(4, 4, 30, 30);
  ClientAt(2).PlayerIndex = 5000;  // names no slot of the table
  ClientAt(3).ClientState = 4;     // choosing a character: not in the world
  // Connection 3 is passed over before any lookup; connection 2 fails inside its own guard, logs
  // one line, and the loop goes on to 4.
  modWorld_Send_World_State(-99);
  std::vector<std::int16_t> told;
  for (const SentMessage& m : world.sent) told.push_back(m.connection);
  EXPECT_EQ(told, (std::vector<std::int16_t>{1, 4}));
  ASSERT_EQ(world.LogLines().size(), 1u);
  EXPECT_EQ(world.LogLines()[0].rfind("Error: modWorld_Send_World_State : ", 0), 0u) << world.LogLines()[0];
}

// Even at hour 22, when a character would also get the cricket, a monster's slot gets nothing.
TEST_F(WorldStateSendTest, AMonsterSlotIsToldNothing) {
  world.Monster(150, 3, 10, 10);
  WorldState.Hour = 22;
  modWorld_Send_World_State(150);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
