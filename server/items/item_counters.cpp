/*
 * Advances one counter in an item's record per call and, when the counter reaches its limit,
 * changes the item's definition number, owner or magic, returning true only then. Each function
 * runs inside a guard. When a definition lookup fails, the guard logs an error line and returns
 * false, and any counter already advanced keeps its new value. Definitions are read from ItemDefs
 * by the item's current ItemID. The day-night step also reads WorldState.Hour, and the magic step
 * can text the carrier.
 */
#include "items/item_counters.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "world/world_state.h"

bool modItem_Process_DegradeItem(ItemRecord& item) {
  return GuardWith(FixedLine("Error_modItem_Process_DegradeItem"), false, [&] {
    // A nonzero NoDegrade stops the clock entirely, so DegradeCount is never advanced.
    if (item.NoDegrade != 0) return false;
    // Each call adds 1 plus SPEEDUPGROWTH. With DegradeDelta 10, a speed-up of 0 changes the item
    // on the 10th call, and a speed-up of 4 adds 5 per call and changes it on the 2nd.
    item.DegradeCount = Add16(item.DegradeCount, 1 + Settings.SPEEDUPGROWTH);
    // The count is already advanced here, so an unknown ItemID leaves the higher count behind when
    // the guard returns false.
    const ItemDef& def = ItemDefs.at(item.ItemID);
    if (item.DegradeCount < def.DegradeDelta) return false;
    item.ItemID = def.DegradeItem;
    item.DegradeCount = 0;
    return true;
  });
}

bool modItem_Process_Reset(ItemRecord& item) {
  return Guard("modItem_Process_Reset", false, [&] {
    // ResetID 0 means the item has no reset form and is never counted.
    if (item.ResetID == 0) return false;
    // The item is out of its reset state when it is another item, or when a ResetLocked value is
    // set and its lock differs from it.
    const bool outOfResetState =
        item.ItemID != item.ResetID || (item.ResetLocked != 0 && item.Locked != item.ResetLocked);
    // Counting only happens while out of state, so an item already back in its reset form returns
    // false with ResetCount unchanged.
    if (!outOfResetState) return false;
    item.ResetCount = Add16(item.ResetCount, 1);
    if (item.ResetCount < item.ResetTimeout) return false;
    item.ItemID = item.ResetID;
    item.ResetCount = 0;
    const bool hasData = item.Data1 != 0 || item.Data2 != 0 || item.Data3 != 0 || item.Data4 != 0;
    // The item relocks only when the reset definition is lockable and the item carries data.
    // Locked becomes -1 whatever ResetLocked holds.
    if (ItemDefs.at(item.ResetID).Lockable != 0 && hasData) item.Locked = -1;
    return true;
  });
}

bool modItem_Process_Day_Nite(ItemRecord& item) {
  return Guard("modItem_Process_Day_Nite", false, [&] {
    const ItemDef& def = ItemDefs.at(item.ItemID);
    if (def.DayID == 0 && def.NiteID == 0) return false;
    // Hours 6 through 18 inclusive are day, so 5 and 19 are night.
    const bool day = WorldState.Hour >= 6 && WorldState.Hour <= 18;
    if (def.DayID > 0 && day) {
      item.ItemID = def.DayID;
      return true;
    }
    if (def.NiteID > 0 && !day) {
      item.ItemID = def.NiteID;
      return true;
    }
    return false;
  });
}

bool modItem_Process_Degrade_Owner_Item(ItemRecord& item) {
  return GuardWith(FixedLine("Error_modItem_Process_Degrade_Owner_Item"), false, [&] {
    // Counts down one per call. Starting from 2, the first call leaves 1 and returns false, and
    // the second leaves 0 and clears the owner.
    item.OwnerDegradeCount = Sub16(item.OwnerDegradeCount, 1);
    if (item.OwnerDegradeCount >= 1) return false;
    item.OwnerUUID = 0;
    return true;
  });
}

bool modItem_Process_Magic_Degrade(ItemRecord& item, std::int16_t PlayerSlot) {
  return Guard("modItem_Process_Magic_Degrade", false, [&] {
    item.MagicTime = Sub16(item.MagicTime, 1);
    // A MagicTime of 1 or 0 on entry both end up not above 0 and expire on this call.
    if (item.MagicTime > 0) return false;
    item.MagicWeaponDamage = 0;
    // Set back to 0 so a count driven below zero does not carry over.
    item.MagicTime = 0;
    if (PlayerSlot > 0) {
      // The name is trimmed, so a definition named "  Oak Log " reads "Oak Log" in the text.
      const std::string name = ItemDefs.at(item.ItemID).Name.Trimmed();
      Send_V_Text(Player.at(PlayerSlot).ConnectionIndex,
                  std::string("Your ").append(name).append("'s magic has expired."), 18, 0);
    }
    return true;
  });
}
