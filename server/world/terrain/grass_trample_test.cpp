/*
 * Drives the trampling step with scripted draws and checks the cell's grass after each call,
 * including the overflow logged when the wear would go below nothing.
 */
#include "world/terrain/grass_trample.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

// A draw of 0.09 wears and 0.1 does not, since 0.1 times 10 is not below 1; grass 0 and 10 stay,
// and terrain mode blocks even a winning draw.
TEST(GrassTrampleTest, OneStepInTenWearsGrownGrassDown) {
  SmallWorld world;
  const struct {
    double draw;
    int grass, amount;
    bool terrain;
    int after;
  } table[] = {
      {0.09, 5, 1, false, 4},  {0.1, 5, 1, false, 5}, {0.0, 1, 1, false, 0}, {0.0, 0, 1, false, 0},
      {0.0, 10, 1, false, 10}, {0.0, 9, 3, false, 6}, {0.0, 5, 1, true, 5},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.draw << " " << row.grass);
    ScriptedRandom draws{row.draw};
    Settings.USETERRAIN = row.terrain ? -1 : 0;
    Grass_Map.at(7, 7, 0) = static_cast<std::uint8_t>(row.grass);
    modWorld_Decrease_Grass(7, 7, 0, row.amount);
    EXPECT_EQ(Grass_Map.at(7, 7, 0), row.after);
  }
}

TEST(GrassTrampleTest, GrassIsNeverWornBelowNothing) {
  SmallWorld world;
  ScriptedRandom draws{0.0};
  Grass_Map.at(7, 7, 0) = 2;
  modWorld_Decrease_Grass(7, 7, 0, 5);
  EXPECT_EQ(Grass_Map.at(7, 7, 0), 2);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modWorld_Decrease_Grass : Overflow"});
}

}  // namespace
