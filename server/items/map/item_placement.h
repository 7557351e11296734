// Putting new items on the ground: at a cell or the nearest fitting cell
// around it, onto a stack of their own kind, or in place of something that
// may be destroyed; and the gold piles that deaths and loot leave.
#pragma once

#include <cstdint>

// Places Qty of definition ItemID (or -3 a random ore, -4 the ore of the
// cell) at (X, Y, Z) and shows it to those who see the cell. The cell takes
// it when empty or when its item may be destroyed; Stack adds it to a stack
// of the same stackable kind; Forced replaces whatever lies there; otherwise
// the square rings 1..Radius around the cell are searched, each ring whole,
// x then y from the lowest. The index of the item holding the quantity, or 0.
std::int32_t modItem_Place_Item(std::int16_t ItemID, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int32_t Qty,
                                std::int16_t Forced, std::int16_t Radius, std::int16_t Stack);

// Amount of the gold coin (the first money of value 1) at or next to the
// cell, stacked onto a pile there; a PileLifetime of 1 or more makes the
// pile vanish after that many item passes (and restarts its countdown).
void modItem_Add_Money(std::int16_t Amount, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t PileLifetime);
// The gold of a death or a loot: a pile that lasts 60 passes.
void modItem_Drop_Treasure(std::int16_t Amount, std::int16_t X, std::int16_t Y, std::int16_t Z);
