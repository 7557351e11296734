/*
 * Wears grown grass down by amount on one call in ten, while the map has no terrain types.
 */
#include "world/terrain/grass_trample.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "world/world_maps.h"

void modWorld_Decrease_Grass(std::int16_t x, std::int16_t y, std::int16_t level, std::int32_t amount) {
  Guard("modWorld_Decrease_Grass", [&] {
    if (Settings.USETERRAIN != 0) return;
    if (platform::Rnd() * 10 >= 1) return;  // one step in ten
    std::uint8_t& grass = Grass_Map.at(x, y, level);
    // Grass 0 and 10 or more is left; a result below 0, as 2 minus 5, is logged as an overflow and
    // the cell keeps its grass.
    if (grass >= 1 && grass <= 9) grass = CByte(static_cast<double>(grass) - amount);
  });
}
