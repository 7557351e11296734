/*
 * Tests the temperature parts and the hourly calculation. ScriptedRandom sets the game's draws and
 * counts how many were used, so each test can check whether a swing was rolled. The fixture resets
 * the world state before and after every test.
 */
#include "world/temperature.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_state.h"

namespace {

class TemperatureTest : public ::testing::Test {
 protected:
  void SetUp() override { modWorld_Init_State(); }
  void TearDown() override { modWorld_Init_State(); }
  SmallWorld world;
};

TEST_F(TemperatureTest, MonthBaseAndHourOffset) {
  // Index 0 is month 0, which is out of range and so gives 0.
  const int base[13] = {0, 30, 40, 50, 60, 70, 80, 90, 80, 70, 60, 50, 40};
  for (std::int16_t m = 0; m <= 12; ++m) EXPECT_EQ(Month_Base_Temp(m), base[m]) << "month " << m;
  EXPECT_EQ(Month_Base_Temp(13), 0);
  EXPECT_EQ(Month_Base_Temp(-1), 0);
  const int offset[25] = {-12, -10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12, 10, 8, 6, 4, 2, 0, -2, -4, -6, -8, -10, -12};
  for (std::int16_t h = 0; h <= 24; ++h) EXPECT_EQ(Hour_Temp_Offset(h), offset[h]) << "hour " << h;
  EXPECT_EQ(Hour_Temp_Offset(25), 0);
  EXPECT_EQ(Hour_Temp_Offset(-1), 0);
}

TEST_F(TemperatureTest, TheSwingIsRolledInTheFirstHourByItsBands) {
  // The draws sit on the band edges; for example, 0.8999 gives roll 89 (-10) and 0.3799 gives roll
  // 37 (no swing).
  struct Case {
    double draw;
    int swing;
  } cases[] = {{0.99, 10}, {0.90, 10}, {0.8999, -10}, {0.80, -10},  {0.79, 5},   {0.60, 5},
               {0.59, -5}, {0.40, -5}, {0.395, 15},   {0.385, -15}, {0.3799, 0}, {0.0, 0}};
  for (const Case& c : cases) {
    ScriptedRandom draws{c.draw};
    WorldState.Month = 7;
    WorldState.Hour = 1;
    // The swing starts at a value no band gives, so the test shows it was overwritten.
    WorldState.TempSwing = 99;
    modWorld_Calc_Temp();
    EXPECT_EQ(WorldState.TempSwing, c.swing) << c.draw;
    // Month 7 gives 90 and hour 1 gives 12 - 22 = -10.
    EXPECT_EQ(WorldState.Temp, 90 - 10 + c.swing) << c.draw;
    EXPECT_EQ(draws.Used(), 1u);
  }
}

TEST_F(TemperatureTest, OtherHoursKeepTheDaysSwingAndDrawNothing) {
  // For the row with month 0 at hour 24, the sum is 0 - 12 - 15 = -27. The world's value is
  // floored to 0, while the day's value keeps -27.
  struct Case {
    std::int16_t month, hour, swing;
    int temp, dayTemp;
  } cases[] = {
      {7, 12, 15, 117, 0},   // the warmest it gets
      {1, 24, -15, 3, 3},    // midnight keeps the day's value
      {0, 24, -15, 0, -27},  // a stored month out of range: the world's floor is 0, the day's value is not
      {12, 6, 5, 45, 0},    {4, 18, -5, 55, 0},
  };
  for (const Case& c : cases) {
    // A draw of 0.99 would set the swing to 10 if it were used, and the draw count must stay 0.
    ScriptedRandom draws{0.99};
    WorldState.Month = c.month;
    WorldState.Hour = c.hour;
    WorldState.TempSwing = c.swing;
    WorldState.DayTemp = 0;
    modWorld_Calc_Temp();
    EXPECT_EQ(WorldState.Temp, c.temp) << c.month << "/" << c.hour;
    EXPECT_EQ(WorldState.DayTemp, c.dayTemp) << c.month << "/" << c.hour;
    EXPECT_EQ(WorldState.TempSwing, c.swing);
    EXPECT_EQ(draws.Used(), 0u);
  }
}

TEST_F(TemperatureTest, NoSeasonsHoldsEightyAndRollsNothing) {
  // Any nonzero value turns seasons off.
  Settings.NOSEASONS = -1;
  for (std::int16_t hour : {1, 12, 24}) {
    ScriptedRandom draws{0.99};
    WorldState.Month = 1;
    WorldState.Hour = hour;
    modWorld_Calc_Temp();
    EXPECT_EQ(WorldState.Temp, 80);
    EXPECT_EQ(WorldState.DayTemp, 80);
    // The seasonless path never writes the swing, so it keeps the 0 that the fixture's reset
    // leaves.
    EXPECT_EQ(WorldState.TempSwing, 0);
    EXPECT_EQ(draws.Used(), 0u);
  }
}

}  // namespace
