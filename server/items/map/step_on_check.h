// Cave entrances that only characters of some levels may pass: the test
// before a step, and the level range that warp traps share.
#pragma once

#include <cstdint>
#include <string>

struct PlayerRecord;

// True when the mover passes the range lowest..highest of an entrance or a
// warp: administrators and a range of 0..0 always do; a highest of 0 means
// no upper limit.
bool Item_Level_Range_Passes(const PlayerRecord& mover, std::int32_t lowest, std::int32_t highest);
// "<lowest> to <highest>" with no upper limit written out as 32000.
std::string Item_Level_Range_Text(std::int32_t lowest, std::int32_t highest);

// False when the item on the cell refuses the slot (told why); true otherwise.
bool modItem_Check_Item_Step_On(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);
