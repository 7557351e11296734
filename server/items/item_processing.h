// The item pass: every 20 seconds (each fifth world tick) every map item,
// every item carried or worn by a character in the world and every item in a
// container takes its per-kind steps; then the spawn points run and
// meteorites may fall.
#pragma once

#include <cstdint>
#include <functional>

// The quick processing of an item whose definition asks for it.
void modItem_Process_Fast(std::int32_t itemIndex);
void modItem_Process_Items();

// The blasts the pass sets off: modMisc_Explode (source nobody) and
// modMisc_Meteorite unless a test puts recorders in their place. An empty
// member keeps the real one.
struct ItemPassBlasts {
  std::function<void(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength)> Explode;
  std::function<void(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item)> Meteorite;
};
void SetItemPassBlasts(ItemPassBlasts blasts);
