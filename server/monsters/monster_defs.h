#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"

// Stand-in until monster.ini is read: only the flags that movement and the
// view read. Indexed by monster number (a monster slot's PlayerRecord.MonsterNo).
struct MonsterDef {
  std::int16_t Dig = 0;               // tunnels through undug rock
  std::int16_t AirMove = 0;           // flies: never climbs, swims or is blocked by items
  std::int16_t WaterMove = 0;         // lives in surface water only
  std::int16_t NotAttackable = 0;     // shown to clients as a figure that cannot be attacked
  std::int16_t Clone = 0;             // wears a character's looks, so it is shown as a player
  std::int16_t ItemDamageImmune = 0;  // items it stands on do not hurt it
  std::int16_t Sim = 0;               // SIM= kind: wildlife when above 0, which eats like a character
};

extern CheckedTable<MonsterDef> MonsterDefs;

void modMonster_Init(std::int16_t reload);
// False when a monster definition bears the name.
bool modMonster_Name_OK(const std::string& name);
