#include "items/item_spawns.h"

CheckedTable<ItemSpawnRecord> ItemSpawns(0);

void modItem_Process_Item_Spawn() {}  // stand-in until the spawn points are built: nothing is placed
