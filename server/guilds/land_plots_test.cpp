/*
 * Checks modMisc_Is_Land_Plot on an 80-cell map of 20-cell parcels: (1, 0) PLOT, (2, 2) PLOT
 * without item decay, (0, 0) a player's.
 */
#include "guilds/land_plots.h"

#include <gtest/gtest.h>

#include "guilds/land_parcels.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

TEST(LandPlotTest, TheAdministratorsLandAndItsDecay) {
  SmallWorld world(80);  // parcels 0..3 each way
  Land_Owner_Map.at(1, 0).OwnerUUID = -1;
  Land_Owner_Map.at(2, 2).OwnerUUID = -1;
  Land_Owner_Map.at(2, 2).NoItemDecay = -1;
  Land_Owner_Map.at(0, 0).OwnerUUID = 5;
  const struct {
    int x, y, decayTest;
    bool plot;
  } table[] = {
      {20, 0, 0, true},  {39, 19, -1, true},  {40, 0, 0, false}, {5, 5, 0, false},
      {45, 45, 0, true}, {45, 45, -1, false}, {80, 0, 0, false}, {59, 80, 0, false},
  };
  // (45, 45) lies in parcel (2, 2), so it is PLOT until the decay test is asked; x or y of 80
  // answers 0.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
    EXPECT_EQ(modMisc_Is_Land_Plot(row.x, row.y, row.decayTest), row.plot ? -1 : 0);
  }
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
