/*
 * Runs one turn of monster m by its definition. A nonzero Sim sends it to the wildlife handler
 * whatever its Type. Otherwise Type picks race or plain hostile, NPC with or without conquest, or
 * trader processing, and any other Type does nothing.
 */
#include "monsters/monster_turns.h"

#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/wildlife.h"

void modMonster_Take_Turn(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  if (d.Sim != 0) {
    modMonster_Process_Sim(m);
    return;
  }
  switch (d.Type) {
    case MonsterTypeMonster:
      if (Monsters.at(m).RaceIndex != 0) modMonster_Process_Race_Monster(m);
      else modMonster_Process_Monster_Type(m);
      break;
    case MonsterTypeNormal:
      if (Settings.CONQUEST != 0) modMonster_Process_Normal_Type_Conquest(m);
      else modMonster_Process_Normal_Type(m);
      break;
    case MonsterTypeTrader: modMonster_Process_Trader_Type(m); break;
    default: break;  // guards and unknown kinds stand still
  }
}
