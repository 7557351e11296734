#include "items/inventory.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "world/view/player_location_updates.h"
#include "world/world_maps.h"

namespace {

constexpr int kSlots = 50;
constexpr int kGroundRings = 10;

// Weights are summed wide and stored clamped: a huge stack of a heavy item
// must neither wrap the burden nor abort the bookkeeping half way.
std::int32_t Clamp32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// The weight of what a carried container holds; a container number outside
// the table holds nothing.
std::int64_t Contents_Weight(const ItemRecord& item) {
  if (item.ContainerIndex <= 0 || item.ContainerIndex > Containers.Upper()) return 0;
  return Containers.at(item.ContainerIndex).ItemTotal;
}

std::int64_t Stack_Weight(std::int16_t itemID, std::int64_t quantity) {
  return std::int64_t{ItemDefOrBlank(itemID).Burden} * quantity;
}

void Set_Over_Burdened(PlayerRecord& p) {
  // BurdenChanged is the stored over-burdened flag.
  p.BurdenChanged = p.Burden > p.MaxBurden ? -1 : 0;
}

// The first slot holding an equal stack that can take quantity more, or 0.
int Equal_Stack_With_Room(const PlayerRecord& p, const ItemRecord& item) {
  for (int s = 1; s <= kSlots; ++s) {
    const ItemRecord& slot = p.Inventory[s];
    if (slot.ItemID == 0 || !modItem_Is_Equal(slot, item)) continue;
    if (std::int64_t{slot.Quantity} + item.Quantity <= Settings.ITEMSTACKLIMIT) return s;
  }
  return 0;
}

int First_Empty_Slot(const PlayerRecord& p) {
  for (int s = 1; s <= kSlots; ++s)
    if (p.Inventory[s].ItemID == 0) return s;
  return 0;
}

void Recompute_Light(std::int16_t index) {
  PlayerRecord& p = PlayerAt(index);
  p.Light = modItem_Player_Light(index);
  modWorld_Send_Player_Update(p.ConnectionIndex, index);
}

// Everything after the slot was written: a failure here is logged and the
// add still counts, since the item already sits in the slot.
void After_Add(std::int16_t index, int s, std::int32_t quantity, std::int16_t warn) {
  PlayerRecord& p = PlayerAt(index);
  const ItemRecord item = p.Inventory[s];
  if (p.Admin == 0) {
    p.Burden = Clamp32(std::int64_t{p.Burden} + Stack_Weight(item.ItemID, quantity) + Contents_Weight(item));
    Set_Over_Burdened(p);
    if (p.Burden > p.MaxBurden) {
      if (warn != 0) Send_V_Text(p.ConnectionIndex, "WARNING! You are OVER BURDENED. Reducing skills.", 3, 0);
      modPlayer_Send_Skills(index);
    }
  }
  if (ItemDefOrBlank(item.ItemID).Light != 0) Recompute_Light(index);
  modPlayer_Send_Stats2(index);
  modItem_Change_Player_Carry_Image(index, item.ItemID, -1);
}

// The first cell of the square rings 1..10 around the character (x outer,
// y inner, each ring whole) that lies on the map and holds no item on his
// level; false when there is none.
bool Free_Ground_Cell(const PlayerRecord& p, std::int16_t& x, std::int16_t& y) {
  for (int r = 1; r <= kGroundRings; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        const int cx = p.Xpos + dx;
        const int cy = p.Ypos + dy;
        if (cx < 0 || cy < 0 || cx > Settings.MAPSIZE || cy > Settings.MAPSIZE) continue;
        x = static_cast<std::int16_t>(cx);
        y = static_cast<std::int16_t>(cy);
        if (Map_Check(x, y, 0) != 0 && MapItems.at(x, y, p.Zpos) == 0) return true;
      }
    }
  }
  return false;
}

// No slot took the item: a free cell around the character gets it, owned by
// him for a while; with none free it is lost.
bool To_Ground(std::int16_t index, const ItemRecord& item) {
  PlayerRecord& p = PlayerAt(index);
  std::int16_t x = 0;
  std::int16_t y = 0;
  // Pool entry 0 is never an item: a definition the pool refuses is lost too.
  const std::int32_t k = Free_Ground_Cell(p, x, y) ? modItem_Create_Item(item.ItemID, 0) : 0;
  if (k != 0) {
    ItemRecord& placed = Items.at(k);
    placed = item;
    placed.OwnerUUID = p.UUID;
    placed.OwnerDegradeCount = Settings.ITEMOWNERDECAY;
    modItem_Add_Item(k, x, y, p.Zpos);
    modItem_Announce_Item(k, x, y, p.Zpos, -1, 0);
    Send_V_Text(p.ConnectionIndex, "Warning: no room on player. Item was placed on the ground.", 17, 0);
    return true;
  }
  Send_V_Text(p.ConnectionIndex, "Warning: no room on player, item may have been lost. Let an @@@ Admin know.", 17, 0);
  Add_Log(std::string("WARNING_modItem_Add_To_Player: NO ROOM ON PLAYER= ")
              .append(p.Name.Trimmed())
              .append("  Item= ")
              .append(ItemDefOrBlank(item.ItemID).Name.Trimmed())
              .append(" : data=")
              .append(std::to_string(item.Data1))
              .append(", ")
              .append(std::to_string(item.Data2))
              .append(" : Qty= ")
              .append(std::to_string(item.Quantity)));
  return false;
}

}  // namespace

bool modItem_Is_Equal(const ItemRecord& a, const ItemRecord& b) {
  if (a.ContainerIndex != 0 || b.ContainerIndex != 0 || a.TextIndex != 0 || b.TextIndex != 0) return false;
  return a.ItemID == b.ItemID && a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         a.Data4 == b.Data4 && a.Data5 == b.Data5 && a.Data6 == b.Data6 && a.Data7 == b.Data7 &&
         a.Data8 == b.Data8 && a.WeaponWear == b.WeaponWear && a.ArmorWear == b.ArmorWear &&
         a.ExplodeDamage == b.ExplodeDamage && a.MagicWeaponDamage == b.MagicWeaponDamage &&
         a.UsesLeft == b.UsesLeft;
}

std::int16_t modItem_Add_To_Player(std::int16_t Index, const ItemRecord& Item, std::int16_t Warn,
                                   std::int16_t StackFirst, bool* Lost) {
  int s = 0;
  bool grounded = false;
  if (Lost != nullptr) *Lost = false;
  try {
    PlayerRecord& p = PlayerAt(Index);
    if (StackFirst != 0) s = Equal_Stack_With_Room(p, Item);
    if (s != 0) {
      p.Inventory[s].Quantity += Item.Quantity;  // within ITEMSTACKLIMIT, checked above
    } else if ((s = First_Empty_Slot(p)) != 0) {
      p.Inventory[s] = Item;
      p.Inventory[s].Lifetime = 0;
    } else if (ItemDefOrBlank(Item.ItemID).Stackable != 0 && (s = Equal_Stack_With_Room(p, Item)) != 0) {
      p.Inventory[s].Quantity += Item.Quantity;
    } else {
      grounded = To_Ground(Index, Item);
      if (Lost != nullptr) *Lost = !grounded;
      return -1;
    }
  } catch (...) {
    LogErrorLine("Error_modItem_Add_To_Player : " + CurrentErrorDescription());
    if (Lost != nullptr) *Lost = !grounded;
    return -1;
  }
  Guard("modItem_Add_To_Player", [&] { After_Add(Index, s, Item.Quantity, Warn); });
  return static_cast<std::int16_t>(s);
}

void modItem_Remove_From_Player(std::int16_t Index, std::int32_t Slot, std::int16_t Warn, std::int16_t UpdateBurden,
                                std::int32_t ExtraQuantity) {
  Guard("modItem_Remove_From_Player", [&] {
    PlayerRecord& p = PlayerAt(Index);
    ItemRecord& slot = p.Inventory.at(Slot);  // the slot number comes from the caller
    if (UpdateBurden != 0 && p.Admin == 0) {
      const bool wasOver = p.Burden > p.MaxBurden;
      const std::int64_t leaving =
          Stack_Weight(slot.ItemID, std::int64_t{slot.Quantity} + ExtraQuantity) + Contents_Weight(slot);
      const std::int64_t left = std::int64_t{p.Burden} - leaving;
      p.Burden = left < 0 ? 0 : Clamp32(left);
      Set_Over_Burdened(p);
      if (p.Burden > p.MaxBurden) {
        if (Warn != 0) Send_V_Text(p.ConnectionIndex, "WARNING! You are OVER BURDENED. Reducing skills.", 7, 0);
        modPlayer_Send_Skills(Index);
      } else if (wasOver) {
        if (Warn != 0) Send_V_Text(p.ConnectionIndex, "You are no longer over burdened.", 8, 0);
        modPlayer_Send_Skills(Index);
      }
    }
    const bool gaveLight = ItemDefOrBlank(slot.ItemID).Light != 0;
    slot = BlankItem;
    if (gaveLight) Recompute_Light(Index);
    modPlayer_Send_Stats2(Index);
  });
}

bool modItem_Check_Burden(std::int16_t Index, std::int16_t ItemID, std::int32_t Quantity, std::int16_t Strict,
                          std::int32_t ExtraBurden) {
  try {
    const PlayerRecord& p = PlayerAt(Index);
    if (p.Admin != 0) return true;
    const std::int64_t limit = Strict != 0 ? std::int64_t{p.MaxBurden} : 2 * std::int64_t{p.MaxBurden};
    if (ItemID == 0) return p.Burden <= limit;
    const std::int16_t weight = ItemDefOrBlank(ItemID).Burden;
    if (weight <= 0) return true;
    return std::int64_t{p.Burden} + std::int64_t{weight} * Quantity + ExtraBurden <= limit;
  } catch (...) {
    LogErrorLine("Error_modItem_Check_Burden");
    return false;
  }
}
