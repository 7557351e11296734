/*
 * Defines the shared Monsters table declared in its header.
 */
#include "monsters/monster_records.h"

CheckedTable<MonsterRecord> Monsters;
