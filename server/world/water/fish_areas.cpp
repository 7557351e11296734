/*
 * Keeps a depletion value for each 10 x 10 block of cells in FishAreas. A catch raises its block's
 * entry or claims a free one, the chance test compares a draw with the entry, and the recovery
 * pass lowers every entry in use. Blocks are found by a linear scan through Entry_Of.
 */
#include "world/water/fish_areas.h"

#include <cmath>

#include "base/error_guard.h"
#include "platform/random.h"
#include "world/stores/nature_stores.h"

namespace {

constexpr int kBlock = 10;
constexpr int kGrowth = 10;

// Floors, so negative coordinates go to the block below: -1 falls in block -1 and 9 in block 0.
std::int16_t Block_Of(std::int16_t v) { return static_cast<std::int16_t>(std::floor(v / static_cast<double>(kBlock))); }

// The lowest entry in use for the block of (x, y); 0 for none.
int Entry_Of(std::int16_t x, std::int16_t y) {
  const std::int16_t ax = Block_Of(x);
  const std::int16_t ay = Block_Of(y);
  for (int i = FishAreas.Lower(); i <= FishAreas.Upper(); ++i) {
    const FishAreaRecord& a = FishAreas(i);
    if (a.InUse != 0 && a.AreaX == ax && a.AreaY == ay) return i;
  }
  return 0;
}

}  // namespace

bool modWorld_FishArea_Chance(std::int16_t x, std::int16_t y) {
  return Guard("modWorld_FishArea_Chance", true, [&] {
    const int i = Entry_Of(x, y);
    if (i == 0) return true;
    // The bite fails when draw x 100 is below the depletion. At 30, a draw of 0.29 fails and 0.30
    // bites; from 100 up, every draw fails.
    return !(platform::Rnd() * 100 < FishAreas(i).Depletion);
  });
}

void modWorld_FishArea_Catch(std::int16_t x, std::int16_t y) {
  Guard("modWorld_FishArea_Catch", [&] {
    if (const int i = Entry_Of(x, y); i != 0) {
      FishAreaRecord& a = FishAreas(i);
      // 190 becomes 200 and stays there, while 195 becomes 205 and drops to 100.
      const int sum = a.Depletion + 10;
      a.Depletion = static_cast<std::int16_t>(sum > 200 ? 100 : sum);
      return;
    }
    int index = 0;
    for (int i = FishAreas.Lower(); i <= FishAreas.Upper() && index == 0; ++i) {
      if (FishAreas(i).InUse == 0) index = i;
    }
    if (index == 0) {
      FishAreas.Grow(kGrowth);
      // Not the first new entry: the one 5 below the new end.
      index = FishAreas.Upper() - 5;
    }
    // A new block starts at 10, keyed by the block of the catch.
    FishAreas(index) = FishAreaRecord{-1, Block_Of(x), Block_Of(y), 10};
  });
}

void modWorld_Process_FishArea() {
  Guard("modWorld_Process_FishArea", [] {
    for (FishAreaRecord& a : FishAreas) {
      if (a.InUse == 0) continue;
      // Clamped at 0; entries in use are kept even at 0.
      a.Depletion = static_cast<std::int16_t>(a.Depletion - 1 < 0 ? 0 : a.Depletion - 1);
    }
  });
}
