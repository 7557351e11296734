// The spell effects that make, change or remove things: items spawned into
// the pack or onto the ground, weapons given timed magic, items turned into
// others, locked and unlocked, and turned into tamed golems. The cast has
// already checked that the target item fits the spell; these only act.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "monsters/monster_add.h"
#include "monsters/monster_followers.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/player_location_updates.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int32_t kCastColour = 11;
constexpr std::int32_t kRefusalColour = 6;
// The spawn and golem lists are read from index 0 through 100 inclusive.
constexpr int kListLast = 100;
// How far from the chosen spot the pool may place each spawned unit.
constexpr std::int16_t kSpawnRadius = 5;
constexpr std::int16_t kWarpStoneLifetime = 3;
// Spot codes passed to modItem_Send_Item: 2 shows an item in a pack slot, and 3 shows the old
// content leaving.
constexpr std::int32_t kSpotInventory = 2;
constexpr std::int32_t kSpotLeaving = 3;
// Magic time per point of Improve, scaled by power: Improve 2 at power 1.5 gives 180 × 2 × 1.5 =
// 540.
constexpr double kSecondsPerImprove = 180;

void Tell(std::int16_t slot, const std::string& text, std::int32_t colour) {
  Send_V_Text(PlayerAt(slot).ConnectionIndex, text, colour, 0);
}

void Play(const SpellDef& def, std::int16_t x, std::int16_t y, std::int16_t z) {
  modMisc_Send_Animation(def.Animation[0], x, y, z, 0);
}

// A light-giving item in the pack changes how the carrier is seen.
void Light_Follows(std::int16_t caster, std::int16_t itemID) {
  // Light is recomputed and resent only for items whose definition gives light.
  if (ItemDefOrBlank(itemID).Light == 0) return;
  PlayerRecord& p = PlayerAt(caster);
  p.Light = modItem_Player_Light(caster);
  modWorld_Send_Player_Update(p.ConnectionIndex, caster);
}

// A fresh record of the item as the pool makes it, or ItemID 0 when the item
// is not defined.
ItemRecord Fresh_Item(std::int16_t itemID) {
  // The pattern comes from creating a real pool item and copying it before deleting it. The copy
  // keeps the pool's initial values, and no pool entry is left behind.
  const std::int32_t pattern = modItem_Create_Item(itemID, 0);
  if (pattern < 1) return BlankItem;
  ItemRecord copy = Items.at(pattern);
  modItem_Del_Item(pattern, 0);
  return copy;
}

void Spawn_Into_Pack(std::int16_t caster, const ItemRecord& pattern) {
  ItemRecord copy = pattern;
  const std::int16_t slot = modItem_Add_To_Player(caster, copy, -1, 0);
  // A slot below 1 means the pack had no room. That copy is refused with its own line, and the
  // caller goes on to the next copy.
  if (slot < 1) {
    Tell(caster, "Sorry, no room on player for the item", kRefusalColour);
    return;
  }
  modItem_Send_Item(caster, PlayerAt(caster).Inventory.at(slot), kSpotInventory, slot);
  Light_Follows(caster, pattern.ItemID);
}

void Spawn_On_Ground(std::int16_t caster, const SpellDef& def, std::int16_t itemID, std::int16_t x, std::int16_t y,
                     std::int16_t z) {
  const std::int32_t placed = modItem_Place_Item(itemID, x, y, z, 1, 0, kSpawnRadius, -1);
  // Nothing is placed when the pool finds no spot, for instance far off the map, and no line is
  // told then.
  if (placed < 1) return;
  ItemRecord& item = Items.at(placed);
  // Items that hurt whoever stands on them anger monsters at the item's placed position, which may
  // lie up to kSpawnRadius from the spot.
  if (ItemDefOrBlank(itemID).StandDamage > 0) modMonster_Make_Mad(item.Xpos, item.Ypos, item.Zpos, caster);
  if (def.CreateWarpStone != 0) {
    const PlayerRecord& p = PlayerAt(caster);
    ItemRecord& stone = Items.at(placed);
    // The stone records the caster's memorised point, with Data1, Data2 and Data6 holding x, y and
    // z.
    stone.Data1 = p.MemXpos;
    stone.Data2 = p.MemYpos;
    stone.Data6 = p.MemZpos;
    stone.Lifetime = kWarpStoneLifetime;
  }
}

// A carried item turned by the spell: its slot now holds one unit of the new
// item (or nothing), and the client sees the old content leave first.
void Transform_Carried(std::int16_t caster, const SpellDef& def, std::int16_t carrySlot) {
  PlayerRecord& p = PlayerAt(caster);
  // Kept as a copy because the slot is cleared next, and its ItemID is still needed for the light
  // check.
  ItemRecord old = p.Inventory.at(carrySlot);
  modItem_Send_Item(caster, old, kSpotLeaving, carrySlot);
  // The whole old stack goes. In the tests, 10 gold of burden 2 on a burden of 20 turned into a
  // stone of burden 7 leaves 7.
  modItem_Remove_From_Player(caster, carrySlot, 0, -1, 0);
  if (def.TransformTo != 0) {
    ItemRecord made = Fresh_Item(def.TransformTo);
    if (made.ItemID != 0) {
      // One unit, however large the old stack was.
      made.Quantity = 1;
      PlayerRecord& owner = PlayerAt(caster);
      owner.Inventory.at(carrySlot) = made;
      if (owner.Admin == 0) owner.Burden = Add32(owner.Burden, ItemDefOrBlank(made.ItemID).Burden);
    }
  }
  // Sends whatever the slot now holds, which is empty when TransformTo is 0 or names an undefined
  // item.
  modItem_Send_Item(caster, PlayerAt(caster).Inventory.at(carrySlot), kSpotInventory, carrySlot);
  if (ItemDefOrBlank(old.ItemID).Light != 0 || ItemDefOrBlank(def.TransformTo).Light != 0) {
    PlayerRecord& owner = PlayerAt(caster);
    owner.Light = modItem_Player_Light(caster);
    modWorld_Send_Player_Update(owner.ConnectionIndex, caster);
  }
}

// The item a spell works on: the map item when one was named, else the
// caster's carried item.
ItemRecord& Target_Item(std::int16_t caster, std::int32_t mapItem, std::int16_t carrySlot) {
  // A nonzero map item wins, and carrySlot is not read.
  if (mapItem != 0) return Items.at(mapItem);
  return PlayerAt(caster).Inventory.at(carrySlot);
}

}  // namespace

std::int32_t modMagic_Effect_SpawnItem(std::int16_t caster, std::int16_t spell, float, std::int16_t x, std::int16_t y,
                                       std::int16_t z) {
  Guard("modMagic_Effect_SpawnItem", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    // Empty entries are skipped, and the first undefined item stops the whole list, yet the
    // animation and the cast line still follow.
    for (int i = 0; i <= kListLast; ++i) {
      const std::int16_t itemID = def.SpawnItem[i];
      if (itemID == 0) continue;
      const ItemRecord pattern = Fresh_Item(itemID);
      if (pattern.ItemID == 0) break;
      // Each unit is spawned separately, so a quantity of 0 or less spawns none. Only a
      // self-targeted spell fills the pack.
      for (int n = 0; n < def.SpawnItemQty[i]; ++n) {
        if (def.Target == SpellTargetSelf) {
          Spawn_Into_Pack(caster, pattern);
        } else {
          Spawn_On_Ground(caster, def, itemID, x, y, z);
        }
      }
    }
    const PlayerRecord& p = PlayerAt(caster);
    // Played at the caster even when the items went to the ground.
    Play(def, p.Xpos, p.Ypos, p.Zpos);
    Tell(caster, "You cast " + def.Name.Trimmed(), kCastColour);
  });
  return 0;
}

std::int32_t modMagic_Effect_ImproveItem(std::int16_t caster, std::int16_t spell, float power, std::int32_t mapItem,
                                         std::int16_t carrySlot) {
  Guard("modMagic_Effect_ImproveItem", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    ItemRecord& item = Target_Item(caster, mapItem, carrySlot);
    // Both values replace what the item had. The damage is stored before the time is converted, so
    // a time beyond 16 bits (Improve 200 gives 36000) ends the effect with an error after the
    // damage is already 400.
    item.MagicWeaponDamage = Mul16(2, def.Improve);
    item.MagicTime = CInt16(kSecondsPerImprove * def.Improve * power);
    Tell(caster, "You cast IMPROVE " + std::to_string(def.Improve), kCastColour);
    Play(def, item.Xpos, item.Ypos, item.Zpos);
  });
  return 0;
}

std::int32_t modMagic_Effect_Transform(std::int16_t caster, std::int16_t spell, float, std::int32_t mapItem,
                                       std::int16_t carrySlot) {
  Guard("modMagic_Effect_Transform", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    if (mapItem == 0) {
      const ItemRecord& carried = PlayerAt(caster).Inventory.at(carrySlot);
      // The carried record's position is read before the slot is replaced.
      const std::int16_t x = carried.Xpos, y = carried.Ypos, z = carried.Zpos;
      Transform_Carried(caster, def, carrySlot);
      Tell(caster, "You cast " + def.Name.Trimmed(), kCastColour);
      Play(def, x, y, z);
      return;
    }
    const ItemRecord& item = Items.at(mapItem);
    const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
    // The position was copied first, so the cell update and the new placement can use it after the
    // pool entry is deleted. The whole stack goes, and at most one unit of TransformTo appears.
    modItem_Del_Item(mapItem, 0);
    modItem_Update_Item(mapItem, x, y, z, 0);
    if (def.TransformTo != 0) modItem_Place_Item(def.TransformTo, x, y, z, 1, -1, 1, -1);
    Tell(caster, "You cast " + def.Name.Trimmed(), kCastColour);
    Play(def, x, y, z);
  });
  return 0;
}

void modMagic_Effect_Lock(std::int16_t caster, std::int16_t spell, std::int32_t mapItem) {
  Guard("modMagic_Effect_Lock", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    ItemRecord& item = Items.at(mapItem);
    // Bitwise not swaps 0 and -1, so each cast flips the lock.
    item.Locked = static_cast<std::int16_t>(~item.Locked);
    Tell(caster, "You cast " + def.Name.Trimmed() + (item.Locked != 0 ? " and lock the item." : " and unlock the item."),
         kCastColour);
    Play(def, item.Xpos, item.Ypos, item.Zpos);
  });
}

void modMagic_Effect_Golem(std::int16_t caster, std::int16_t spell, std::int32_t mapItem, float) {
  Guard("modMagic_Effect_Golem", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    const ItemRecord& item = Items.at(mapItem);
    const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
    // The scan stops at the first zero entry, and only the first entry matching the item is used.
    for (int i = 0; i <= kListLast && def.GolemItem[i] != 0; ++i) {
      if (def.GolemItem[i] != item.ItemID) continue;
      // A golem that cannot be made costs the caster his item for nothing
      // otherwise: the spell fails and the item stays.
      const std::int16_t monster = def.GolemMonster[i] < 1 ? -1 : modMonster_Add(def.GolemMonster[i], x, y, z);
      // Returning here skips the animation and the removal below, so the item stays on the map.
      if (monster < 1) {
        Tell(caster, "Spell failed.", kRefusalColour);
        return;
      }
      modTame_Add(caster, monster);
      modWorld_Send_Update(x, y, z, 0);
      Tell(caster, "You cast " + def.Name.Trimmed() + " and create one tame " + PlayerAt(monster).Name.Trimmed(),
           kCastColour);
      break;
    }
    // Reached after a golem is made and also when no entry matches. Either way the whole stack is
    // removed, so 40 statues make one golem.
    Play(def, x, y, z);
    std::int32_t quantity = Items.at(mapItem).Quantity;
    modItem_Remove_From_Map(mapItem, quantity);
    modItem_Update_Item(mapItem, x, y, z, 0);
    modItem_Del_Item(mapItem, 0);
  });
}
