/*
 * Keeps the spawn table and runs its countdown. modItem_Add_Item_Spawn fills a free record and,
 * for a plain spawn placed now, lays the first item. Each modItem_Process_Item_Spawn call walks
 * the records: while the cell already holds what a spawn makes, its countdown restarts; otherwise
 * it counts down and, at zero or below, makes the item on the cell or inside the container there.
 * Item_Spawn_Refusal is shared by adding, processing and the command. The Reported set keeps
 * skipped indexes so each is logged once; reusing an index or modItem_Item_Spawns_Replaced clears
 * it.
 */
#include "items/item_spawns.h"

#include <set>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "monsters/treasure.h"
#include "platform/event_loop.h"
#include "world/world_maps.h"

CheckedTable<ItemSpawnRecord> ItemSpawns(0);

namespace {

// The most a plain spawn may ask for; a larger quantity is refused. Treasure spawns are not held
// to it.
constexpr std::int32_t kMostOnACell = 32767;
// A full table with upper 50 grows to 70, and the new spawn takes record 60.
constexpr int kGrowth = 20;

std::string Cell_Text(int x, int y, int z) {
  return std::to_string(x).append(", ").append(std::to_string(y)).append(", ").append(std::to_string(z));
}

// Records read from a store that can never make their item are reported once
// each, not on every pass.
std::set<int>& Reported() {
  static std::set<int> reported;
  return reported;
}

// Data1..Data5 only; the callers set UsesLeft and Quantity themselves.
void Give_Spawn_Data(ItemRecord& it, const ItemSpawnRecord& s) {
  it.Data1 = s.Data1;
  it.Data2 = s.Data2;
  it.Data3 = s.Data3;
  it.Data4 = s.Data4;
  it.Data5 = s.Data5;
}

// stage marks how far the record got. The caller's catch prints it, so its value tells which step
// threw.
void Process_Spawn(int k, int& stage) {
  stage = 1;
  ItemSpawnRecord& s = ItemSpawns.at(k);
  // An id outside 1..ItemDefs.Upper() can never be made, and treasure group numbers pass the same
  // bound. A nonzero one is logged and freed; 0 is a free record and is passed silently.
  if (s.ItemID > ItemDefs.Upper() || s.ItemID < 1) {
    if (s.ItemID != 0) {
      Add_Log(std::string("BADITEMSPAWNNOTE: removed ")
                  .append(std::to_string(s.ItemID))
                  .append(" at ")
                  .append(Cell_Text(s.Xpos, s.Ypos, s.Zpos)));
      s.ItemID = 0;
    }
    return;
  }
  const bool treasure = s.IsTreasure != 0;
  const std::string why = Item_Spawn_Refusal(s.Xpos, s.Ypos, s.Zpos, treasure, s.Quantity);
  if (!why.empty()) {
    // insert(k).second is true only the first time this index is skipped, so each impossible
    // record adds one log line.
    if (Reported().insert(k).second) {
      Add_Log(std::string("Error_modItem_Process_Item_Spawn : record ")
                  .append(std::to_string(k))
                  .append(" at ")
                  .append(Cell_Text(s.Xpos, s.Ypos, s.Zpos))
                  .append(" skipped: ")
                  .append(why));
    }
    return;
  }
  stage = 2;
  const std::int32_t onCell = MapItems.at(s.Xpos, s.Ypos, s.Zpos);
  std::int32_t container = 0;
  if (onCell > 0) {
    const ItemRecord& there = Items.at(onCell);
    stage = 3;
    // The spawn counts as satisfied when the cell holds the same item, for a treasure any member
    // of the group, or a container holding it. The countdown then restarts at full Timeout, so the
    // item returns that many passes after it is gone.
    bool satisfied = there.ItemID == s.ItemID;
    stage = 4;
    if (!satisfied && treasure) satisfied = modTreasure_In_Group(s.ItemID, there.ItemID);
    stage = 7;
    if (!satisfied && there.ContainerIndex >= 1) {
      satisfied = modItem_Is_In_Container(there.ContainerIndex, s, treasure ? -1 : 0) != 0;
    }
    if (satisfied) {
      s.NextSpawn = s.Timeout;
      return;
    }
    stage = 6;
    // For a foreign item inside a container, the new item goes into that container. A
    // container-class item without one gets a new container linked here, so the item, once due,
    // goes inside instead of onto the cell.
    if (there.ContainerIndex >= 1) {
      container = there.ContainerIndex;
    } else if (there.ItemID > 0 && there.ItemID <= ItemDefs.Upper() &&
               ItemDefs.at(there.ItemID).Class == ItemClassContainer) {
      stage = 8;
      container = modItem_Get_New_Container();
      Items.at(onCell).ContainerIndex = container;
    }
  }
  stage = 9;
  // Example with Timeout 3: the passes after a pickup take NextSpawn 3→2→1→0, and the item is made
  // on the third. Timeout 0 goes to -1 and makes an item on every pass the cell lacks it.
  s.NextSpawn = s.NextSpawn - 1;
  if (s.NextSpawn > 0) return;
  stage = 10;
  // A quantity of 0 or below is stored back on the record as 1.
  if (s.Quantity <= 0) s.Quantity = 1;
  std::int32_t made = 0;
  if (container > 0) {
    stage = 11;
    // Inside a container the item is first made in the pool, then given its data, copied into the
    // container and deleted from the pool.
    made = treasure ? modTreasure_Drop(s.ItemID, s.Xpos, s.Ypos, s.Zpos, false) : modItem_Create_Item(s.ItemID, 0);
  } else {
    stage = 500;
    made = treasure ? modTreasure_Drop(s.ItemID, s.Xpos, s.Ypos, s.Zpos, true)
                    : modItem_Place_Item(s.ItemID, s.Xpos, s.Ypos, s.Zpos, s.Quantity, -1, 1, -1);
  }
  // The table is not grown by making the item, but the record is read afresh all the same.
  ItemSpawnRecord& r = ItemSpawns.at(k);
  if (made > 0) {
    stage = 12;
    ItemRecord& it = Items.at(made);
    if (!treasure) Give_Spawn_Data(it, r);
    stage = 14;
    it.Quantity = r.Quantity;
    it.UsesLeft = r.UsesLeft;
    stage = 16;
    // With the tribunal rule set, an unapproved record's items are made not movable and marked
    // unapproved.
    if (Settings.TRIBUNALRULES != 0 && r.Approved == 0) {
      it.NotMovable = -1;
      it.Unapproved = -1;
    }
    if (container > 0) {
      stage = 17;
      const ItemRecord copy = it;
      modItem_Add_To_Container(container, copy);
      modItem_Del_Item(made, 0);
    }
  }
  stage = 18;
  // The countdown restarts even when nothing was made, so a failed make waits a full Timeout.
  r.NextSpawn = r.Timeout;
}

}  // namespace

std::string Item_Spawn_Refusal(std::int16_t x, std::int16_t y, std::int16_t z, bool treasure, std::int32_t quantity) {
  // Every spawn is held to the map; quantity is checked only for plain spawns, as a treasure draw
  // makes its own quantity.
  if (!Map_Check(x, y, z)) return "its cell lies off the map";
  if (!treasure && quantity > kMostOnACell) return "its quantity is more than a cell holds";
  return {};
}

std::int32_t modItem_Add_Item_Spawn(std::int16_t itemId, std::int16_t x, std::int16_t y, std::int16_t level,
                                    float timeout, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                                    std::int16_t data4, std::int32_t data5, const std::string& owner,
                                    std::int16_t usesLeft, bool treasure, std::int32_t quantity, bool placeNow) {
  const std::string why = Item_Spawn_Refusal(x, y, level, treasure, quantity);
  if (!why.empty()) {
    Add_Log(std::string("Error_modItem_Add_Item_Spawn : refused at ")
                .append(Cell_Text(x, y, level))
                .append(": ")
                .append(why));
    return ItemSpawnRefused;
  }
  // An error inside the guard also returns ItemSpawnRefused.
  return Guard<std::int32_t>("modItem_Add_Item_Spawn", ItemSpawnRefused, [&]() -> std::int32_t {
    int k = 0;
    while (k <= ItemSpawns.Upper() && ItemSpawns.at(k).ItemID != 0) ++k;
    if (k > ItemSpawns.Upper()) {
      ItemSpawns.Redim(ItemSpawns.Upper() + kGrowth, true);
      // Upper 50 grows to 70 and k becomes 60. Records 51..59 and 61..70 stay free and are taken
      // by later adds from the bottom.
      k = ItemSpawns.Upper() - kGrowth / 2;
    }
    // A reused index may hold a different cell, so it is reported afresh.
    Reported().erase(k);
    ItemSpawnRecord& r = ItemSpawns.at(k);
    r = ItemSpawnRecord{};
    r.ItemID = itemId;
    r.NextSpawn = timeout;
    r.Timeout = timeout;
    r.Owner.Assign(owner);
    r.Xpos = x;
    r.Ypos = y;
    r.Zpos = level;
    r.Data1 = data1;
    r.Data2 = data2;
    r.Data3 = data3;
    r.Data4 = data4;
    r.Data5 = data5;
    r.UsesLeft = usesLeft;
    r.IsTreasure = treasure ? -1 : 0;
    r.Quantity = quantity;
    // Records added here are approved, so the tribunal rule never locks their items.
    r.Approved = -1;
    if (treasure) {
      // A treasure starts at 0, so the next pass takes it to -1 and draws.
      r.NextSpawn = 0;
    } else if (placeNow) {
      const std::int32_t placed = modItem_Place_Item(itemId, x, y, level, 1, 0, 1, -1);
      if (placed > 0) {
        ItemRecord& it = Items.at(placed);
        Give_Spawn_Data(it, r);
        it.UsesLeft = usesLeft;
        it.Quantity = quantity > 0 ? quantity : 1;  // never an item of nothing
      }
    }
    return k;
  });
}

void modItem_Item_Spawns_Replaced() { Reported().clear(); }

void modItem_Process_Item_Spawn() {
  int stage = 0;
  // upper is taken once; records added during the walk wait for the next pass.
  const int upper = ItemSpawns.Upper();
  for (int k = 0; k <= upper; ++k) {
    // Events run every eight records, and the table may shrink during them, hence the bound check
    // after.
    if (k % 8 == 0) platform::Yield_Events();
    if (k > ItemSpawns.Upper()) break;
    // One failing record is logged and skipped; the records after it still run.
    try {
      Process_Spawn(k, stage);
    } catch (...) {
      Add_Log(std::string("Error_modItem_Process_Item_Spawn : ")
                  .append(CurrentErrorDescription())
                  .append(" : stage = ")
                  .append(std::to_string(stage)));
    }
  }
}
