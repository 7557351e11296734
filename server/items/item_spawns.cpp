#include "items/item_spawns.h"

CheckedTable<ItemSpawnRecord> ItemSpawns(0);
