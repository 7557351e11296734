/*
 * Answers the two mining queries for a cell: the skill a miner needs and the item the cell yields.
 * Off the island, both read the cell's OreKind as a position in OreItems and fall back on the
 * common ore. Only the yield query spends the vein's Amount. On the island, the skill query draws
 * and stores a roll per slot, and the later yield query maps that roll through a fixed table, so
 * the skill query must come first. Both run inside Guard, which turns a thrown error into a logged
 * line and a result of 0.
 */
#include "world/terrain/mining_ore.h"

#include <unordered_map>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "platform/random.h"
#include "world/world_maps.h"

namespace {

// The island's last roll per player slot; a slot that never rolled counts as 0.
std::unordered_map<std::int16_t, std::int16_t> g_newbieOreRoll;

// Both x and y must be below 200, so (199, 250) is off the island.
bool On_Island(std::int16_t x, std::int16_t y) { return x < 200 && y < 200 && !Settings.DISABLENEWBIEISLAND; }

std::int16_t Ore_At(std::size_t position) { return OreItems.at(position); }

// Bands for rolls 0..100: 0-34 and 56-63 dirt, 35-40 coal, 41-55 copper, 64 gold, 65 turquoise,
// 66-75 silver, 76-84 granite and 85-100 iron.
std::int16_t Island_Ore(std::int16_t roll) {
  const std::int16_t dirt = Settings.EMPTYMINING ? 0 : DirtPileItemID;
  if (roll <= 34) return dirt;
  if (roll <= 40) return CoalItemID;
  if (roll <= 55) return CopperOreItemID;
  if (roll <= 63) return dirt;
  if (roll == 64) return GoldOreItemID;
  if (roll == 65) return TurquoiseItemID;
  if (roll <= 75) return SilverOreItemID;
  if (roll <= 84) return GraniteRockItemID;
  if (roll <= 101) return IronOreItemID;
  return 0;
}

}  // namespace

void Mining_Rolls_Init() { g_newbieOreRoll.clear(); }

std::int16_t modWorld_Mining_Map_Skill(std::int16_t x, std::int16_t y, std::int16_t slot) {
  return Guard<std::int16_t>("modWorld_Mining_Map_Skill", 0, [&]() -> std::int16_t {
    if (On_Island(x, y)) {
      // Rnd() times 100, rounded half to even, so a draw of 0.344 gives 34.
      const std::int16_t roll = CInt16(RoundHalfEven(platform::Rnd() * 100));
      g_newbieOreRoll[slot] = roll;
      return roll;
    }
    std::int16_t k = Ore_At(Mining_Map(x, y).OreKind);
    if (k < 1) k = Ore_At(static_cast<std::size_t>(CommonOreIndex));
    return ItemDefs(k).SkillReq;
  });
}

std::int16_t modWorld_Get_Mining_Map_Ore(std::int16_t x, std::int16_t y, std::int16_t slot) {
  return Guard<std::int16_t>("modWorld_Get_Mining_Map_Ore", 0, [&]() -> std::int16_t {
    if (On_Island(x, y)) {
      const auto kept = g_newbieOreRoll.find(slot);
      // A slot that never rolled reads roll 0, which is dirt, or 0 with EMPTYMINING.
      return Island_Ore(kept == g_newbieOreRoll.end() ? 0 : kept->second);
    }
    MiningCell& cell = Mining_Map(x, y);
    std::int16_t ore = Ore_At(cell.OreKind);
    if (ore < 0) ore = Settings.EMPTYMINING ? 0 : Ore_At(static_cast<std::size_t>(CommonOreIndex));
    if (cell.Amount != 0) {
      --cell.Amount;
      // The use that empties the vein still gets the vein's ore.
      if (cell.Amount == 0) cell.OreKind = static_cast<std::uint8_t>(CommonOreIndex);
    }
    return ore;
  });
}
