/*
 * Records an item spawn in the first ItemSpawns entry whose ItemID is 0, growing the table by 20
 * entries when none is free, and returns that entry's index. The entry is reset, filled and marked
 * approved. Unless it is treasure, placeNow also places the item on the map at once.
 */
#include "items/item_adds.h"

#include "items/item_spawns.h"
#include "items/map/item_placement.h"
#include "players/player_record.h"

std::int32_t modItem_Add_Item_Spawn(std::int16_t itemId, std::int16_t x, std::int16_t y, std::int16_t level,
                                    float timeout, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                                    std::int16_t data4, std::int32_t data5, const std::string& owner,
                                    std::int16_t usesLeft, bool treasure, std::int32_t quantity, bool placeNow) {
  int k = 1;
  while (k <= ItemSpawns.Upper() && ItemSpawns.at(k).ItemID != 0) ++k;
  // When no entry was free, k is Upper() + 1, which this growth brings into range.
  if (k > ItemSpawns.Upper()) ItemSpawns.Redim(ItemSpawns.Upper() + 20, true);
  ItemSpawnRecord& r = ItemSpawns.at(k);
  r = ItemSpawnRecord{};
  r.ItemID = itemId;
  r.Xpos = x;
  r.Ypos = y;
  r.Zpos = level;
  r.Timeout = timeout;
  r.Owner.Assign(owner);
  r.Data1 = data1;
  r.Data2 = data2;
  r.Data3 = data3;
  r.Data4 = data4;
  r.Data5 = data5;
  r.UsesLeft = usesLeft;
  r.IsTreasure = treasure ? -1 : 0;
  r.Quantity = quantity;
  r.Approved = -1;
  if (placeNow && !treasure) modItem_Place_Item(itemId, x, y, level, quantity, 0, 0, 0);
  return k;
}
