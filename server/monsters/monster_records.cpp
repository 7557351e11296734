#include "monsters/monster_records.h"

CheckedTable<MonsterRecord> Monsters(1);
