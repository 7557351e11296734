#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "players/bounded_array.h"

// Stand-in until magic.ini is read: the fields new characters' starter
// spells read. Indexed by spell number.
struct SpellDef {
  std::int16_t Skill = 0;                  // the skill of the casting roll
  BoundedArray<std::int16_t, 1, 5> Rune;  // rune item numbers, 0 = none
};

extern CheckedTable<SpellDef> SpellDefs;

void modMagic_Init();
// Every spell definition to the character's client, with whether he knows it.
void modMagic_Send_All_SpellDef(std::int16_t slot);
