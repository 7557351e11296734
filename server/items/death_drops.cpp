/*
 * Applies what dying does to a character's carried items. modItem_Force_Item_Drop destroys
 * inventory items whose definition says so, drops those marked to drop, and then drops the weapon
 * when it is marked, each onto the first free cell within one step. modItem_Player_Death_Drop
 * applies the death penalty: a character whose pType is not 0 drops level-based treasure instead;
 * otherwise a random roll takes one worn item or inventory entry to the body cell or the 5 x 5
 * square around it, half the gold goes into a pile of its own, and the character is told what was
 * lost. A dropped item is copied into a new pool record before the carried one is blanked, and
 * burden falls by its weight; when no cell takes it, it stays carried and a log line says so.
 */
#include "items/death_drops.h"

#include <string>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "platform/random.h"
#include "players/player_record.h"

namespace {

// Take codes passed to modItem_Send_Item for an inventory slot and for the weapon; the worn items'
// codes are in kDeathSpots.
constexpr std::int32_t kInventoryTake = 3;
constexpr std::int32_t kWeaponTake = 13;
// Passed to modItem_Place_Item as the reach of the gold pile.
constexpr std::int16_t kGoldRadius = 2;

struct Cell {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Every death notice is sent with 6 as the color.
void Tell(const PlayerRecord& p, const std::string& text) { Send_V_Text(p.ConnectionIndex, text, 6, 0); }

// Cells off the item grid's first two index ranges are rejected before MapItems is indexed with
// them.
bool In_Grid(int x, int y) {
  const IndexRange xs = MapItems.Range(1);
  const IndexRange ys = MapItems.Range(2);
  return x >= xs.First && x <= xs.Last && y >= ys.First && y <= ys.Last;
}

// A cell takes a dropped item when nothing lies there or what lies there may
// be destroyed. Cells off the grid take nothing.
bool Takes_Item(int x, int y, std::int16_t z) {
  if (!In_Grid(x, y)) return false;
  const std::int32_t lying = MapItems.at(x, y, z);
  // A destroyable item lying in the cell is replaced when the drop lands.
  return lying == 0 || ItemDefs.at(Items.at(lying).ItemID).Destroyable != 0;
}

// The first cell of the square of the given reach around (x, y), x offset
// outermost, that takes an item.
bool Find_Cell(const PlayerRecord& p, int reach, Cell& found) {
  // With reach 2 the scan goes from (x-2, y-2) down to (x-2, y+2), then on to x-1, over 25 cells
  // that include the body cell; reach 1 covers 9.
  for (int dx = -reach; dx <= reach; ++dx) {
    for (int dy = -reach; dy <= reach; ++dy) {
      if (Takes_Item(p.Xpos + dx, p.Ypos + dy, p.Zpos)) {
        found = {static_cast<std::int16_t>(p.Xpos + dx), static_cast<std::int16_t>(p.Ypos + dy)};
        return true;
      }
    }
  }
  return false;
}

// Death drops look at the body cell first, then the 5 x 5 square around it.
bool Find_Death_Cell(const PlayerRecord& p, Cell& found) {
  if (Takes_Item(p.Xpos, p.Ypos, p.Zpos)) {
    found = {p.Xpos, p.Ypos};
    return true;
  }
  // The body cell already failed, so the square's own check of it fails again and the scan moves
  // on.
  return Find_Cell(p, 2, found);
}

void Land(std::int32_t index, const Cell& c, std::int16_t z) {
  const std::int32_t lying = MapItems.at(c.x, c.y, z);
  // Takes_Item allowed only a destroyable item here, and it is taken off with modItem_Del_Item and
  // modItem_Update_Item before the new item is added.
  if (lying != 0) {
    modItem_Del_Item(lying, 0);
    modItem_Update_Item(lying, c.x, c.y, z, 0);
  }
  modItem_Add_Item(index, c.x, c.y, z);
  modItem_Announce_Item(index, c.x, c.y, z, -1, 0);
}

// What the item weighed on its bearer: its stack, and what a container holds.
std::int64_t Carried_Weight(const ItemRecord& item, std::int32_t quantity) {
  // Taken in 64 bits so stack times burden cannot overflow; a container's ItemTotal is added since
  // its contents were carried too, so a sword of 5 holding 20 weighs 25.
  std::int64_t weight = std::int64_t{ItemDefs.at(item.ItemID).Burden} * quantity;
  if (item.ContainerIndex > 0) weight += Containers.at(item.ContainerIndex).ItemTotal;
  return weight;
}

void Lower_Burden(PlayerRecord& p, std::int64_t weight) {
  const std::int64_t left = std::int64_t{p.Burden} - weight;
  // Clamped at 0, so the burden never goes negative.
  p.Burden = left < 0 ? 0 : static_cast<std::int32_t>(left);
}

void Log_Kept(const PlayerRecord& p, const std::string& what) {
  Add_Log(std::string("Death drop: no free cell around ")
              .append(p.Name.Trimmed())
              .append(" for ")
              .append(what)
              .append("; it stays carried"));
}

std::string Item_Text(std::int32_t quantity, const ItemRecord& item) {
  std::string text = std::to_string(quantity);
  if (item.MagicWeaponDamage > 0) {
    // The bonus shows as half the stored damage: 3 shows as 1.5, formatted by Number_Text.
    text.append(" +").append(Number_Text(item.MagicWeaponDamage / 2.0));
  }
  return text.append(" ").append(ItemDefs.at(item.ItemID).Name.Trimmed());
}

// One row of the roll table: the lowest roll that reaches it, the worn field, its take code, and
// whether the whole stack goes.
struct DeathSpot {
  int lowest;
  ItemRecord PlayerRecord::*record;
  std::int32_t takeCode;
  bool wholeStack;
};

// Rolls of 0 to 39 take no worn item.
constexpr DeathSpot kDeathSpots[] = {
    {95, &PlayerRecord::ChestArmor, 7, false}, {90, &PlayerRecord::LegArmor, 10, false},
    {85, &PlayerRecord::HeadArmor, 5, false},  {80, &PlayerRecord::Weapon, 13, false},
    {75, &PlayerRecord::Shield, 15, false},    {70, &PlayerRecord::Ammo, 30, true},
    {65, &PlayerRecord::Jewelry5, 28, true},   {60, &PlayerRecord::Jewelry3, 24, true},
    {55, &PlayerRecord::Jewelry1, 20, true},   {50, &PlayerRecord::Jewelry2, 22, true},
    {45, &PlayerRecord::Jewelry4, 26, true},   {40, &PlayerRecord::Clothes, 17, true},
};

// An empty slot, or a definition with NoDeathDrop set, is never taken.
bool May_Lose(const ItemRecord& item) { return item.ItemID != 0 && ItemDefs.at(item.ItemID).NoDeathDrop == 0; }

// Gold is left out of the inventory pick; Drop_Gold takes half of it instead.
bool In_Inventory_Pick(const ItemRecord& item) { return May_Lose(item) && item.ItemID != GoldItemID; }

// The carried record the death penalty takes, with its take code, index and
// the quantity taken; nullptr when the roll takes nothing.
struct Choice {
  ItemRecord* item = nullptr;
  std::int32_t takeCode = 0;
  std::int32_t index = 0;
  std::int32_t quantity = 0;
};

Choice Choose(PlayerRecord& p) {
  // A roll from 0 to 100, rounded half to even.
  const int d = static_cast<int>(RoundHalfEven(platform::Rnd() * 100.0));
  for (const DeathSpot& s : kDeathSpots) {
    // Rows run from 95 down, so the first row the roll reaches decides: 97 or 100 picks chest
    // armor, 72 ammo, 40 clothes.
    if (d < s.lowest) continue;
    ItemRecord& worn = p.*s.record;
    if (May_Lose(worn)) return {&worn, s.takeCode, 0, s.wholeStack ? worn.Quantity : 1};
    // Only that row's item is tried: when it cannot be lost, the roll falls to the inventory pick,
    // not to the next row.
    break;
  }
  int n = 0;
  for (int i = 1; i <= 50; ++i) {
    if (In_Inventory_Pick(p.Inventory[i])) ++n;
  }
  if (n == 0) return {};
  // pick is a position among the eligible entries, counted from 1 in slot order.
  const int pick = static_cast<int>(RoundHalfEven(platform::Rnd() * n + 1));
  int counted = 0;
  for (int i = 1; i <= 50; ++i) {
    if (!In_Inventory_Pick(p.Inventory[i])) continue;
    if (++counted == pick) return {&p.Inventory[i], kInventoryTake, i, p.Inventory[i].Quantity};
  }
  return {};
}

// Takes the chosen item off the character onto the ground; its part of the
// "You lost" text, empty when nothing was dropped.
std::string Drop_Chosen(std::int16_t slot, const Choice& c) {
  PlayerRecord& p = PlayerAt(slot);
  Cell cell;
  // With no cell the item stays carried, only the log hears of it, and this part of the text is
  // empty.
  if (!Find_Death_Cell(p, cell)) {
    Log_Kept(p, Item_Text(c.quantity, *c.item));
    return {};
  }
  const std::int32_t index = modItem_Create_Item(c.item->ItemID, 0);
  // With no free pool record nothing is dropped, and this part of the text is empty.
  if (index == 0) return {};
  ItemRecord& dropped = Items.at(index);
  // The carried record is copied before it is blanked, and the take message is sent with the
  // original.
  dropped = *c.item;
  modItem_Send_Item(slot, *c.item, c.takeCode, c.index);
  *c.item = BlankItem;
  // The weight is read from the copy, since the carried record is already blank.
  Lower_Burden(p, Carried_Weight(dropped, c.quantity));
  dropped.OwnerUUID = p.UUID;
  dropped.OwnerDegradeCount = Settings.ITEMOWNERDECAY;
  // The drop holds the chosen quantity: the whole stack for ammo, jewelry, clothes and inventory
  // picks, and 1 for armor, weapon and shield.
  dropped.Quantity = c.quantity;
  Land(index, cell, p.Zpos);
  return Item_Text(c.quantity, dropped);
}

// Half the gold, in a pile of its own near the body; its part of the text,
// empty when no pile could be placed (the gold then stays carried).
std::string Drop_Gold(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  const std::int32_t gold = modPlayer_Total_Gold(slot);
  // 0 or 1 gold gives no pile.
  if (gold <= 1) return {};
  // Half, rounded half to even: 7 gives 4, since 3.5 rounds to the even 4, and 5 gives 2.
  const std::int32_t half = CInt32(RoundHalfEven(gold / 2.0));
  const std::string text = std::to_string(half).append(" ").append(ItemDefs.at(GoldItemID).Name.Trimmed());
  const std::int32_t pile = modItem_Place_Item(GoldItemID, p.Xpos, p.Ypos, p.Zpos, half, 0, kGoldRadius, 0);
  if (pile == 0) {
    Log_Kept(p, text);
    return {};
  }
  // Gold is reduced only once the pile exists, so a failed placement keeps all of it.
  modPlayer_Reduce_Gold(slot, half);
  Items.at(pile).OwnerUUID = p.UUID;
  Items.at(pile).OwnerDegradeCount = Settings.ITEMOWNERDECAY;
  return text;
}

}  // namespace

void modItem_Force_Item_Drop_Helper(std::int16_t slot, ItemRecord& item, std::int32_t inventorySlot) {
  Guard("modItem_Force_Item_Drop_Helper", [&] {
    PlayerRecord& p = PlayerAt(slot);
    const ItemDef& d = ItemDefs.at(item.ItemID);
    Cell cell;
    // Only the 3 x 3 square is searched here, without the body cell being tried first.
    if (!Find_Cell(p, 1, cell)) {
      Log_Kept(p, Item_Text(item.Quantity, item));
      return;
    }
    const std::int32_t index = modItem_Create_Item(item.ItemID, 0);
    if (index == 0) return;
    Tell(p, std::string("Your ").append(d.Name.Trimmed()).append(" has been dropped due to death!"));
    // The ID is saved because item is blanked before the carry image changes.
    const std::int16_t itemID = item.ItemID;
    Items.at(index) = item;
    // inventorySlot -1 means the weapon, sent with take code 13 and index 0; otherwise code 3 with
    // that slot.
    modItem_Send_Item(slot, item, inventorySlot == -1 ? kWeaponTake : kInventoryTake,
                      inventorySlot == -1 ? 0 : inventorySlot);
    // The weight is read from item before it is blanked.
    Lower_Burden(p, Carried_Weight(item, item.Quantity));
    item = BlankItem;
    modItem_Change_Player_Carry_Image(slot, itemID, 0);
    Land(index, cell, p.Zpos);
  });
}

void modItem_Force_Item_Drop(std::int16_t slot) {
  Guard("modItem_Force_Item_Drop", [&] {
    PlayerRecord& p = PlayerAt(slot);
    // A player slot with no connection is skipped.
    if (p.ConnectionIndex == NoConnection) return;
    for (int i = 1; i <= 50; ++i) {
      ItemRecord& item = p.Inventory[i];
      if (item.ItemID <= 0) continue;
      const ItemDef& d = ItemDefs.at(item.ItemID);
      // Destruction wins when a definition sets both flags.
      if (d.DeleteOnDeath != 0) {
        const std::int16_t itemID = item.ItemID;
        Tell(p, std::string("Your ").append(d.Name.Trimmed()).append(" has been destroyed due to death!"));
        modItem_Send_Item(slot, item, kInventoryTake, i);
        Lower_Burden(p, Carried_Weight(item, item.Quantity));
        item = BlankItem;
        modItem_Change_Player_Carry_Image(slot, itemID, 0);
      } else if (d.DropOnDeath != 0) {
        modItem_Force_Item_Drop_Helper(slot, item, i);
      }
    }
    // After the inventory only the weapon's drop flag is checked; it is never destroyed here.
    if (p.Weapon.ItemID >= 1 && ItemDefs.at(p.Weapon.ItemID).DropOnDeath != 0) {
      modItem_Force_Item_Drop_Helper(slot, p.Weapon, -1);
    }
  });
}

void modItem_Player_Death_Drop(std::int16_t slot) {
  Guard("modItem_Player_Death_Drop", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.ConnectionIndex == NoConnection) return;
    // Any pType other than 0 drops treasure by level at the body and skips the item and gold
    // penalty.
    if (p.pType != 0) {
      modItem_Drop_Treasure(p.Level, p.Xpos, p.Ypos, p.Zpos);
      return;
    }
    const Choice choice = Choose(p);
    std::string text;
    std::int16_t chosenID = 0;
    if (choice.item != nullptr) {
      chosenID = choice.item->ItemID;
      text = Drop_Chosen(slot, choice);
    }
    // Called even when nothing was chosen, with ID 0 then, and also when the chosen item stayed
    // carried.
    modItem_Change_Player_Carry_Image(slot, chosenID, 0);
    const std::string gold = Drop_Gold(slot);
    // Both parts join as "X and Y", either one stands alone, and with neither nothing is told.
    if (!gold.empty()) text = text.empty() ? gold : text.append(" and ").append(gold);
    if (!text.empty()) Tell(p, std::string("You lost ").append(text));
  });
}
