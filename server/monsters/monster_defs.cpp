// Monster definitions are not built yet: monster.ini is not read and the
// table stays empty. Filled in with its subsystem.
#include "monsters/monster_defs.h"

#include "core/log/stub_trace.h"

CheckedTable<MonsterDef> MonsterDefs(0);

void modMonster_Init(std::int16_t) { Stub_Trace("modMonster_Init"); }
// No definition has a name yet, so every name is free.
bool modMonster_Name_OK(const std::string&) { return true; }
