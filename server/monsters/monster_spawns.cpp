/*
 * The spawn-point table and spawn-sector grid the header declares.
 */
#include "monsters/monster_spawns.h"

CheckedTable<MonsterSpawnRecord> MonsterSpawns(0);
CheckedGrid<MonsterSpawnSector> Monster_Spawn_Map;
