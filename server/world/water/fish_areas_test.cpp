/*
 * Tests the fishing-depletion store on a 200-cell world: catches that create and raise block
 * entries, the percent chance against scripted draws, table growth, and recovery.
 */
#include "world/water/fish_areas.h"

#include <gtest/gtest.h>

#include "testkit/world_fixture.h"
#include "world/stores/nature_stores.h"

namespace {

class FishingAreas : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(200);
  }
};

TEST_F(FishingAreas, CatchesWearABlockOut) {
  EXPECT_TRUE(modWorld_FishArea_Chance(3, 4));
  // With no entry, the chance returns true without using a draw.
  EXPECT_EQ(random.Used(), 0u) << "no draw where nobody fished";
  modWorld_FishArea_Catch(3, 4);
  EXPECT_EQ(FishAreas(1), (FishAreaRecord{-1, 0, 0, 10}));
  modWorld_FishArea_Catch(9, 0);  // the same block
  EXPECT_EQ(FishAreas(1).Depletion, 20);
  // x = 10 starts block column 1, so a second entry is claimed.
  modWorld_FishArea_Catch(10, 9);  // the next column
  EXPECT_EQ(FishAreas(2), (FishAreaRecord{-1, 1, 0, 10}));

  struct Case {
    std::int16_t before, after;
  } cases[] = {{195, 100}, {190, 200}, {0, 10}};
  for (const Case& c : cases) {
    FishAreas(1).Depletion = c.before;
    modWorld_FishArea_Catch(5, 5);
    EXPECT_EQ(FishAreas(1).Depletion, c.after) << c.before;
  }
}

TEST_F(FishingAreas, TheChanceFailsBelowTheDepletion) {
  // Block (2, 3) covers x 20 to 29 and y 30 to 39, so (25, 39) finds it.
  FishAreas(4) = FishAreaRecord{-1, 2, 3, 30};
  struct Case {
    double draw;
    bool bite;
  } cases[] = {{0.29, false}, {0.30, true}, {0.99, true}};
  // The fourth draw, 0.9999, serves the call at 100: 99.99 is still below it.
  ScriptedRandom draws{0.29, 0.30, 0.99, 0.9999};
  for (const Case& c : cases) {
    EXPECT_EQ(modWorld_FishArea_Chance(25, 39), c.bite) << c.draw;
  }
  FishAreas(4).Depletion = 100;
  EXPECT_FALSE(modWorld_FishArea_Chance(25, 39)) << "no bite at all from 100 up";
}

TEST_F(FishingAreas, AFullTableGrowsByTenAndTakesTheEntryFiveAboveTheOldEnd) {
  // All 20 entries are in use, so the catch in block (10, 10) must grow the table.
  for (int i = 1; i <= 20; ++i) FishAreas(i) = FishAreaRecord{-1, static_cast<std::int16_t>(i), 0, 10};
  modWorld_FishArea_Catch(100, 100);
  EXPECT_EQ(FishAreas.Upper(), 30);
  EXPECT_EQ(FishAreas(25), (FishAreaRecord{-1, 10, 10, 10}));
  // Entries 21 to 24 of the grown part stay free.
  EXPECT_EQ(FishAreas(21).InUse, 0);
}

TEST_F(FishingAreas, RecoveryTakesOnePointDownToZero) {
  FishAreas(1) = FishAreaRecord{-1, 0, 0, 2};
  FishAreas(2) = FishAreaRecord{0, 0, 0, 5};
  // Three passes take 2 down to 0 and hold it there.
  for (int pass = 0; pass < 3; ++pass) modWorld_Process_FishArea();
  EXPECT_EQ(FishAreas(1).Depletion, 0);
  EXPECT_EQ(FishAreas(1).InUse, -1) << "the entry is kept";
  EXPECT_EQ(FishAreas(2).Depletion, 5) << "free entries are left alone";
}

}  // namespace
