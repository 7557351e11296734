#include "items/defs/item_draws.h"

#include <cmath>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"
#include "platform/random.h"

namespace {

// r = total x a random number, rounded; the first entry whose running sum of
// rarities passes r. r may equal the total, and then nothing is drawn. The
// running sum is 16-bit: passing that range is an error of the draw.
std::int16_t Draw(const std::vector<std::int16_t>& list, std::int32_t total) {
  const std::int32_t r = CInt32(total * platform::Rnd());
  std::int16_t running = 0;
  for (std::int16_t id : list) {
    running = Add16(running, ItemDefOrBlank(id).Rarity);
    if (r < running) return id;
  }
  return 0;
}

// 1, 2 or 3 from a random number: Int(random x count) + first.
int Pick(int count, int first) { return static_cast<int>(std::floor(platform::Rnd() * count)) + first; }

}  // namespace

std::int16_t modItem_Get_Ore() {
  return Guard<std::int16_t>("modItem_Get_Ore", 0, [] { return Draw(OreItems, OreRarityTotal); });
}

std::int16_t modItem_Get_Fish(std::int16_t Depth) {
  return Guard<std::int16_t>("modItem_Get_Fish", 0, [&]() -> std::int16_t {
    // List 1 shallow, 2 medium, 3 deep.
    int list = 0;
    switch (Depth) {
      case 1: list = 1; break;
      case 2: list = Pick(2, 1); break;
      case 3: list = 2; break;
      case 4: list = Pick(2, 2); break;
      case 5: list = 3; break;
      default: list = Pick(3, 1); break;
    }
    if (list == 1) return Draw(FishShallow, FishShallowTotal);
    if (list == 2) return Draw(FishMedium, FishMediumTotal);
    return Draw(FishDeep, FishDeepTotal);
  });
}
