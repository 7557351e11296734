/*
 * Holds the live monster table, resets it, and looks up each live monster's definition.
 */
#include "monsters/monster_record.h"

#include "monsters/monster_defs.h"
#include "npcs/wildlife.h"

CheckedTable<MonsterRecord> Monsters(1);

void modMonster_Init_Monsters() {
  Monsters.Redim(kMonstersGrowth, false);
  modMonster_Sim_Forget_Days();
}

const MonsterDef& modMonster_Def(std::int16_t m) {
  MonsterRecord& r = Monsters.at(m);
  const MonsterDef& d = MonsterDefOrBlank(r.MonsterNo);
  // Only a live record is flagged; a free record reading a blank stays as it is.
  if (d.Active == 0 && r.Active != 0) r.RemoveFlag = -1;
  return d;
}
