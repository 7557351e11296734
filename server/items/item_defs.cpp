// Item definitions are not built yet: item.ini is not read and the table
// stays empty. The first read makes the item pool, as the reader will.
#include "items/item_defs.h"

#include "core/log/stub_trace.h"
#include "items/item_pool.h"

CheckedTable<ItemDef> ItemDefs(0);
std::vector<std::int16_t> OreItems;
std::int16_t CommonOreIndex = -1;
std::int32_t OreRarityTotal = 0;
std::int16_t DirtPileItemID = 0, CoalItemID = 0, CopperOreItemID = 0, GoldOreItemID = 0, TurquoiseItemID = 0,
             SilverOreItemID = 0, GraniteRockItemID = 0, IronOreItemID = 0;

void modItem_Init(std::int16_t reload) {
  Stub_Trace("modItem_Init");
  if (reload == 0) modItem_Create_Pool();
}
