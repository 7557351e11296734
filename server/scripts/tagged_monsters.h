// The monsters an event reaches by its tag, and the characters a script names
// by UUID. Nothing is indexed: every look walks Player, so a removal during a
// walk only shortens it.
#pragma once

#include <cstdint>

// The lowest slot above `after` (and from 100 up) that holds a live monster
// carrying the tag; 0 when none is left. Characters standing in slots from
// 100 up are passed over.
std::int16_t Next_Tagged_Monster(std::int32_t tag, std::int16_t after = 0);
// The monster index of a slot Next_Tagged_Monster gave.
std::int16_t Tagged_Monster_Index(std::int16_t slot);

// The lowest in-use slot from 1 to `last` (clamped to the table) whose UUID is
// the value; 0 when none.
std::int16_t Script_Player_Slot(std::int32_t uuid, int last);
// The search ranges of the player commands.
inline constexpr int kCharacterSlots = 99;  // slots 1 to 99 hold characters only
inline constexpr int kCharacterSlotsAnd100 = 100;
inline constexpr int kWholeTable = 0x7fffffff;
