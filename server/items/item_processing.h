// The item pass: every 20 seconds (each fifth world tick) every map item,
// every item carried or worn by a character in the world and every item in a
// container takes its per-kind steps; then the spawn points run and
// meteorites may fall.
#pragma once

#include <cstdint>
#include <functional>

// One timed event of an item whose definition asks for quick processing. It
// acts only while the slot is still marked as left to its events and, when the
// event carries a tag, only when the mark is that tag.
void modItem_Process_Fast(std::int32_t itemIndex, std::int16_t tag = 0);
void modItem_Process_Items();

// The blasts the pass sets off: modMisc_Explode (source nobody) and
// modMisc_Meteorite unless a test puts recorders in their place. An empty
// member keeps the real one.
struct ItemPassBlasts {
  std::function<void(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength)> Explode;
  std::function<void(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item)> Meteorite;
};
void SetItemPassBlasts(ItemPassBlasts blasts);
