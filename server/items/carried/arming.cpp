/*
 * Moves an item between a pack slot and an equipment spot. Arming puts the item into the spot and
 * returns whatever the spot held to the slot. Ammo of the same kind is merged instead. Unarming
 * moves the item into the first empty pack slot. Both paths recalculate the armed bonus, send the
 * skills and item updates, tell the character the item's state, and refresh the view where the
 * spot's row asks for it.
 */
#include "items/carried/arming.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "base/text.h"
#include "combat/armed_bonus.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/equip_spots.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/body_temperature.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "world/view/view_window.h"

namespace {

// Percent of use left: used 30 of 120 gives 100 - floor(25) = 75.
std::int32_t Use_Left(double used, double total) {
  return 100 - static_cast<std::int32_t>(std::floor(Divide(used, total) * 100.0));
}

void Tell(const PlayerRecord& p, const ItemDef& d, const std::string& rest) {
  Send_Text(p.ConnectionIndex, std::string("The ").append(d.Name.Trimmed()).append(rest), 6);
}

// What the character is told about the state of the item he just armed or
// unarmed. stage follows the message being built, for the arming error line.
void Tell_Item_State(std::int16_t Index, const ItemRecord& item, int& stage) {
  const PlayerRecord& p = PlayerAt(Index);
  const ItemDef& d = ItemDefs.at(item.ItemID);
  stage = 4;
  if (modItem_Jewelry(item)) {
    // Jewelry with TotalUses reports its uses. Otherwise UsesLeft is measured against
    // JEWELRYDECAY: with a decay of 200, UsesLeft 50 gives 75% power left, and anything past 200
    // is out of power.
    const std::int16_t decay = Settings.JEWELRYDECAY;
    if (d.TotalUses != 0) {
      Tell(p, d, std::string(" has ").append(std::to_string(item.UsesLeft)).append(" uses left."));
    } else if (item.UsesLeft > decay) {
      Tell(p, d, " is out of power.");
    } else {
      const double left = 100.0 - Divide(item.UsesLeft, decay) * 100.0;
      Tell(p, d, std::string(" has ").append(Number_Text(left)).append("% power left."));
    }
  }
  stage = 5;
  if (d.Class == ItemClassWeapon && d.WeaponDurability > 0) {
    // Weapon wear is measured against the item's own Durability, which arming fills in from the
    // definition when it is zero.
    Tell(p, d, std::string(" has ").append(std::to_string(Use_Left(item.WeaponWear, item.Durability))).append("% use left."));
  }
  stage = 6;
  if ((d.Class == ItemClassShield || d.Class == ItemClassArmor) && d.ArmorDurability > 0) {
    Tell(p, d, std::string(" has ").append(std::to_string(Use_Left(item.ArmorWear, d.ArmorDurability))).append("% use left."));
  }
  stage = 7;
  if (d.Class == ItemClassWand && d.MagicStability > 0) {
    Tell(p, d, std::string(" has ").append(std::to_string(Use_Left(item.UsesLeft, d.MagicStability))).append("% use left."));
  }
  // Arming or unarming chest clothing recomputes the temperature effect.
  if (d.Class == ItemClassClotheChest) modPlayer_Temp_Effect(Index, 0);
}

void Update_View(const PlayerRecord& p, const EquipSpotRow& row) {
  // Only spot rows flagged ViewUpdate refresh what others around the character see.
  if (row.ViewUpdate) modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
}

}  // namespace

bool modItem_Add_To_Player_Spot(std::int16_t Index, std::uint8_t EquipCode, std::int32_t Slot) {
  int stage = 0;
  try {
    PlayerRecord& p = PlayerAt(Index);
    ItemRecord& slot = p.Inventory.at(Slot);
    const ItemDef& slotDef = ItemDefs.at(slot.ItemID);
    // A weapon armed with zero Durability takes the definition's WeaponDurability.
    if (slotDef.WeaponDurability != 0 && slot.Durability == 0) slot.Durability = slotDef.WeaponDurability;

    stage = 1;
    const EquipSpotRow* row = Equip_Spot_For_Code(EquipCode);
    // An unknown code is refused without logging.
    if (row == nullptr) return false;
    ItemRecord& spot = row->Record(p);
    std::int32_t q = slot.Quantity;
    ItemRecord old = BlankItem;
    // Ammo going into a spot that holds the same ammo is merged. The slot gets the total as well
    // and is then emptied below, because old stays blank.
    if (EquipCode == 52 && spot.ItemID == slot.ItemID) {
      spot.Quantity = Add32(spot.Quantity, slot.Quantity);
      slot.Quantity = spot.Quantity;
      q = spot.Quantity;
    } else {
      // Otherwise the spot's previous item is kept so it can go back into the slot.
      old = spot;
      spot = slot;
    }
    // The character's fast-projectile flag follows the definition of the weapon just armed.
    if (EquipCode == 55) p.FastProjectile = slotDef.FastProjectile != 0 ? -1 : 0;

    stage = 2;
    // A displaced item takes the slot's place. With nothing displaced, the slot is cleared and
    // removed from the pack.
    if (old.ItemID != 0) {
      slot = old;
      modItem_Send_Item(Index, slot, InventoryPutCode, Slot);
    } else {
      modItem_Send_Item(Index, slot, InventoryTakeCode, Slot);
      modItem_Remove_From_Player(Index, Slot, 0, 0, 0);
    }

    stage = 3;
    modItem_Send_Item(Index, spot, row->PutCode, 0);
    modPlayer_Calc_Armed_Bonus(Index);
    modPlayer_Send_Skills(Index);
    modPlayer_Send_Stats2(Index);

    Tell_Item_State(Index, spot, stage);
    const ItemDef& d = ItemDefs.at(spot.ItemID);
    if (d.Class == ItemClassAmmo && d.TotalUses > 0) {
      // Rounds are q - 1 full stacks plus what is left in the armed one: q 3, TotalUses 20,
      // UsesLeft 7 gives 47.
      const std::int32_t rounds = Add32(Mul32(q - 1, d.TotalUses), p.Ammo.UsesLeft);
      Tell(p, d, std::string(" has ").append(std::to_string(rounds)).append(" rounds left."));
    }
    Update_View(p, *row);
    return true;
  } catch (...) {
    // stage shows how far arming got before the error.
    LogErrorLine(std::string("Error_modItem_Add_To_Player_Spot : ")
                     .append(CurrentErrorDescription())
                     .append(" : stage=")
                     .append(std::to_string(stage)));
    return false;
  }
}

void modItem_Remove_Player_Spot(std::int16_t Index, std::int32_t, std::uint8_t EquipCode) {
  GuardWith(FixedLine("Error_modItem_Remove_Player_Spot"), [&] {
    PlayerRecord& p = PlayerAt(Index);
    std::int32_t free = 0;
    // The first empty pack slot receives the unarmed item; with none free, unarming is refused.
    for (std::int32_t s = 1; s <= 50 && free == 0; ++s) {
      if (p.Inventory[s].ItemID == 0) free = s;
    }
    if (free == 0) {
      Send_Text(p.ConnectionIndex, "Failed to unarm item", 6);
      return;
    }
    // Only a spot that holds something can be unarmed; anything else would
    // tell the client of an empty slot being filled.
    const EquipSpotRow* row = Equip_Spot_For_Code(EquipCode);
    if (row == nullptr) return;
    ItemRecord& spot = row->Record(p);
    if (spot.ItemID == 0) return;
    modItem_Send_Item(Index, spot, row->TakeCode(), 0);
    ItemRecord& slot = p.Inventory[free];
    slot = spot;
    // Only the weapon spot is wiped whole; the others just lose their item.
    if (row->EquipCode == 55) {
      spot = BlankItem;
    } else {
      spot.ItemID = 0;
    }
    modPlayer_Calc_Armed_Bonus(Index);
    modPlayer_Send_Skills(Index);
    modItem_Send_Item(Index, slot, InventoryPutCode, free);
    // This stage is only passed along to Tell_Item_State; no error line here reports it.
    int stage = 0;
    Tell_Item_State(Index, slot, stage);
    Update_View(p, *row);
  });
}
