// Ore definitions for the mining tests: ids 10.. at positions 0.. of OreItems.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"

namespace mining_test {

struct Ore {
  std::string name;
  std::int16_t rarity = 0;
  std::int16_t skill = 0;
  std::int16_t artifact = 0;
};

// Defines the ores; the most common one becomes the common ore.
inline void DefineOres(const std::vector<Ore>& ores) {
  ItemDefs.Redim(10 + static_cast<int>(ores.size()), false);
  OreItems.clear();
  OreRarityTotal = 0;
  CommonOreIndex = -1;
  int best = -1;
  for (std::size_t i = 0; i < ores.size(); ++i) {
    const auto id = static_cast<std::int16_t>(10 + i);
    ItemDef& d = ItemDefs(id);
    d.Defined = -1;
    d.Name.Assign(ores[i].name);
    d.Rarity = ores[i].rarity;
    d.SkillReq = ores[i].skill;
    d.Artifact = ores[i].artifact;
    OreItems.push_back(id);
    if (ores[i].artifact > 0) continue;
    OreRarityTotal += ores[i].rarity;
    if (ores[i].rarity > best) {
      best = ores[i].rarity;
      CommonOreIndex = static_cast<std::int16_t>(i);
    }
  }
}

inline void ForgetOres() {
  OreItems.clear();
  OreRarityTotal = 0;
  CommonOreIndex = -1;
}

}  // namespace mining_test
