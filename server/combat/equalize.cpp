#include "combat/equalize.h"

#include <string>

#include "base/error_guard.h"
#include "combat/armed_bonus.h"
#include "core/log/log.h"
#include "items/inventory.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kWeaponEmptied = 13, kInventoryShown = 2;
// How far from the character an item that finds no room in the pack may land.
constexpr int kGroundRings = 10;

// True when the weapon can go into the pack (a free slot) or onto a free cell
// around the character, so taking it off never loses it.
bool Weapon_Has_Place(const PlayerRecord& p) {
  for (const ItemRecord& item : p.Inventory) {
    if (item.ItemID == 0) return true;
  }
  for (int r = 1; r <= kGroundRings; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        const auto x = static_cast<std::int16_t>(p.Xpos + dx), y = static_cast<std::int16_t>(p.Ypos + dy);
        if (Map_Check(x, y, 0) != 0 && MapItems.at(x, y, p.Zpos) == 0) return true;
      }
    }
  }
  return false;
}

}  // namespace

void modPlayer_Equalize(std::int16_t slot) {
  Guard("modPlayer_Equalize", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.Admin != 0) return;
    p.Stealth = 0;
    if (p.Weapon.ItemID != 0 && ItemDefs.at(p.Weapon.ItemID).Equalizer == 0) {
      if (!Weapon_Has_Place(p)) {
        Add_Log(std::string("modPlayer_Equalize: no room for the weapon of ")
                    .append(p.Name.Trimmed())
                    .append(", it stays wielded: ")
                    .append(ItemDefs.at(p.Weapon.ItemID).Name.Trimmed()));
      } else {
        const std::int16_t into = modItem_Add_To_Player(slot, p.Weapon, -1, 0);
        modItem_Send_Item(slot, p.Weapon, kWeaponEmptied, 0);
        p.Weapon = BlankItem;
        if (into != -1) modItem_Send_Item(slot, p.Inventory.at(into), kInventoryShown, into);
        modPlayer_Calc_Armed_Bonus(slot);
        modPlayer_Send_Skills(slot);
      }
    }
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  });
}
