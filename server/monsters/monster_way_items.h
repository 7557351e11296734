// The map item on the cell a monster is about to step onto: whether to keep
// off it, and what the monster does to it on the way (hits it to break it,
// pushes it aside, opens it by hand).
#pragma once

#include <cstdint>

// -1 when the monster should not step in keypad direction d: the item there
// would hurt it, or blocks the way and stays. Any d that is no step asks
// about the monster's own cell, and then only about harm.
std::int16_t modMonster_Damaging_Item(std::int16_t monster, std::uint8_t d);
// -1 when the monster may break items on the cell: a siege monster, an event
// script's monster, or a faction troop off its own land.
std::int16_t modMonster_Can_Break_Items(std::int16_t monster, std::int16_t x, std::int16_t y, std::int16_t level);
