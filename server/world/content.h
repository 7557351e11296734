// Content placement: the operator's Add Content scatters the natural items
// over the map in small clusters around the corners of 5 x 5 blocks: earth,
// plant and forest items (or, with USETERRAIN, each terrain's own items), and
// the rare plants.
#pragma once

#include <cstdint>

// -1 when the id may be scattered: every id while CONTENT= lists none.
std::int16_t modWorld_Is_ContentItem(std::int16_t id);
void modWorld_Add_Content();
void modWorld_Add_Content_Terrain();
void modWorld_Add_Rare_Plants();
// The entry (1..50) of the terrain's item list drawn by weight, or 0.
std::int16_t modWorld_Get_Terrain_Item(std::int16_t terrain);

// The draws a rare item may spend on finding land before it is given up.
inline constexpr int kRarePlantDrawLimit = 10000;
