/*
 * Builds the ore layer: the common ore in every cell, then straight veins of each other ore until
 * its share of the map is laid, then each artifact on common-ore cells away from the border. All
 * randomness comes from platform::Rnd, and each call's guard logs its own errors.
 */
#include "world/terrain/mining_map.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "platform/random.h"
#include "world/world_maps.h"

namespace {

constexpr std::size_t kMostOres = 256;  // an ore kind is one byte
// The draws allowed per artifact, plus one more; a crowded map may place fewer than asked.
constexpr int kArtifactTries = 1000;

int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

const ItemDef& Ore_Def(std::int16_t ore) { return ItemDefs(OreItems.at(static_cast<std::size_t>(ore))); }

// A vein's direction as a keypad digit, never 5. A source that only ever gives
// 5 would hold the draw forever, so after many tries the vein runs east.
int Draw_Vein_Direction() {
  for (int tries = 0; tries < 1000; ++tries) {
    // Rnd times 8, rounded, plus 1 gives 1 to 9; only 5 is drawn again.
    const int d = Nearest(platform::Rnd() * 8) + 1;
    if (d != 5) return d;
  }
  Add_Log("Warning: modWorld_Add_Vein : no direction drawn, east taken");
  return 6;
}

// The share as a whole percent, without leading zeros and empty for 0.
std::string Whole_Percent(double value) {
  const long rounded = std::lround(value);
  // Example: 15.0 gives "15", and 0.4 gives an empty string, leaving a bare "%" in the log.
  return rounded == 0 ? std::string() : std::to_string(rounded);
}

}  // namespace

void modWorld_Make_Mining_Map() {
  Guard("modWorld_Make_Mining_Map", [] {
    if (CommonOreIndex < 0) return;
    // Checked before the fill, so a refused build leaves the layer as it was.
    if (OreItems.size() > kMostOres) {
      RaiseError(ErrorKind::Overflow, "more than " + std::to_string(kMostOres) + " ores are defined");
    }
    const auto common = static_cast<std::uint8_t>(CommonOreIndex);
    for (MiningCell& cell : Mining_Map.Cells()) cell.OreKind = common;
    const auto ores = static_cast<std::int16_t>(OreItems.size());
    for (std::int16_t i = 0; i < ores; ++i) {
      // The common ore gets no vein, since it already fills the layer.
      if (i != CommonOreIndex) modWorld_Add_Vein(i);
    }
    for (std::int16_t i = 0; i < ores; ++i) {
      if (Ore_Def(i).Artifact > 0) modWorld_Add_Artifact(i);
    }
    Add_Log("Mining Map Created");
  });
}

void modWorld_Add_Vein(std::int16_t ore) {
  Guard("modWorld_Add_Vein", [&] {
    const ItemDef& d = Ore_Def(ore);
    if (d.Artifact > 0) return;
    const int n = Settings.MAPSIZE;
    // Example: rarity 15 of a total of 100 on a map of size 100 gives 0.15 * 100 * 100 = 1500
    // cells to lay.
    const float share = static_cast<float>(Divide(d.Rarity, OreRarityTotal));
    const float cells = share * static_cast<float>(n) * static_cast<float>(n);
    long long left = static_cast<long long>(RoundHalfEven(cells));
    Add_Log("Add_Vien : " + d.Name.Trimmed() + " : " + std::to_string(left) + " : " +
            Whole_Percent(static_cast<double>(share) * 100) + "%" + " : R-" + std::to_string(d.Rarity));
    const std::uint8_t kind = CByte(ore);
    // A map too small for any cell to lie on it would never use up the count.
    int emptyVeins = 0;
    // left is checked only between veins, so a vein begun near the end still runs its full length.
    while (left > 0 && emptyVeins < 1000) {
      int x = Nearest(platform::Rnd() * n);
      int y = Nearest(platform::Rnd() * n);
      int length = Nearest(platform::Rnd() * 15 + 5);
      const int direction = Draw_Vein_Direction();
      // Keypad digits: 3, 6 and 9 step x up and 1, 4 and 7 step it down; 1, 2 and 3 step y up and
      // 7, 8 and 9 step it down.
      const int dx = (direction == 3 || direction == 6 || direction == 9) - (direction == 1 || direction == 4 || direction == 7);
      const int dy = (direction == 1 || direction == 2 || direction == 3) - (direction == 7 || direction == 8 || direction == 9);
      bool laid = false;
      while (length > 0) {
        if (Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0)) {
          MiningCell& cell = Mining_Map(x, y);
          cell.OreKind = kind;
          // The amount lies between 1 and MININGDEPTHMAX + 1, as 1 to 6 for a maximum of 5.
          cell.Amount = CByte(RoundHalfEven(platform::Rnd() * Settings.MININGDEPTHMAX + 1));
          --left;
          --length;
          laid = true;
        } else {
          length = 0;
        }
        x += dx;
        y += dy;
      }
      // Only empty veins in a row count toward the 1000 that end the loop.
      emptyVeins = laid ? 0 : emptyVeins + 1;
    }
  });
}

void modWorld_Add_Artifact(std::int16_t ore) {
  Guard("modWorld_Add_Artifact", [&] {
    const ItemDef& d = Ore_Def(ore);
    const int n = Settings.MAPSIZE;
    const std::uint8_t kind = CByte(ore);
    int placed = 0;
    for (int t = 0; t <= kArtifactTries && placed < d.Artifact; ++t) {
      // Positions from 10 to n - 10 keep artifacts off the border band.
      const int x = Nearest(platform::Rnd() * (n - 20) + 10);
      const int y = Nearest(platform::Rnd() * (n - 20) + 10);
      MiningCell& cell = Mining_Map(x, y);
      // Only cells still holding the common ore take an artifact; a failed try still uses up its
      // draws.
      if (cell.OreKind != CommonOreIndex) continue;
      cell = MiningCell{kind, 1};
      ++placed;
    }
  });
}
