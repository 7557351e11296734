/*
 * Runs items whose definitions ask for fast processing through their own timed events.
 * Queue_Fast_Event stamps the event and the item with one fresh negative tag. Process_Fast drops
 * events whose tag no longer matches, runs the helper's steps (explosion, degrade or lifetime,
 * reset, owner decay, fire, movement), and then either removes the item or announces it. It queues
 * the next event only while the current definition still has FastProcess above 0.
 */
#include "items/fast_items.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/fire_spread.h"
#include "items/item_counters.h"
#include "items/item_pool.h"
#include "items/item_processing.h"
#include "items/item_steps.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "world/explosions.h"

namespace {

// The last tag handed out, shared by every item; it starts at 0.
std::int16_t g_lastTag = 0;

std::int16_t Next_Tag() {
  // Counts down -1, -2, ... to -32768 and then starts again at -1; a start of 0 also gives -1, so
  // a tag is never 0, the value meaning no event.
  g_lastTag = static_cast<std::int16_t>(g_lastTag <= -32768 || g_lastTag >= 0 ? -1 : g_lastTag - 1);
  return g_lastTag;
}

}  // namespace

void modItem_Queue_Fast_Event(std::int32_t Index, double delay) {
  const std::int16_t tag = Next_Tag();
  modEvent_Add_Event(Item_Fast_Process, GetTime() + delay, tag, 0, 0, 0, 0, Index);
  Items.at(Index).FastEventQueued = tag;
}

bool modItem_Process_Fast_Helper(std::int32_t Index) {
  return Guard("modItem_Process_Fast_Helper", false, [&] {
    const auto item = [Index]() -> ItemRecord& { return Items.at(Index); };
    const auto def = [&]() -> const ItemDef& { return ItemDefs.at(item().ItemID); };
    bool changed = false;
    if (def().Explode != 0) {
      // The position is copied before the explosion, which may change the pool.
      const ItemRecord before = item();
      modMisc_Explode(before.Xpos, before.Ypos, before.Zpos, def().DamageHigh, 0, 0, 0);
      item().ItemID = 0;
      changed = true;
    }
    // A degrading definition decides its own end; otherwise Lifetime counts down each event, e.g.
    // 2 becomes 1, then 0 removes the item.
    if (def().DegradeDelta != 0) {
      if (modItem_Process_DegradeItem(item())) changed = true;
    } else if (item().Lifetime > 0) {
      ItemRecord& it = item();
      it.Lifetime = static_cast<std::int16_t>(it.Lifetime - 1);
      if (it.Lifetime == 0) {
        it.ItemID = 0;
        changed = true;
      }
    }
    if (modItem_Process_Reset(item())) changed = true;
    if (item().OwnerDegradeCount > 0) {
      modItem_Process_Degrade_Owner_Item(item());
    } else {
      ItemRecord& it = item();
      // An owned item lying on unowned land starts its owner-decay countdown.
      if (it.OwnerUUID != 0 && modMisc_Land_Un_Owned(it.Xpos, it.Ypos)) it.OwnerDegradeCount = Settings.ITEMOWNERDECAY;
    }
    if (def().Class == ItemClassFire) modItem_Process_Fire(Index);
    modItem_Process_Goto(Index);
    // A moving item ends the step here with its movement result; MoveDirection only sets a still
    // item moving, which takes effect on a later event.
    if (item().MoveType != 0) return modItem_Process_MoveType(Index) || changed;
    if (def().MoveDirection != 0) item().MoveType = def().MoveDirection;
    return changed;
  });
}

void modItem_Process_Fast(std::int32_t itemIndex, std::int16_t tag) {
  Guard("modItem_Process_Fast", 0, [&] {
    if (itemIndex <= 0 || itemIndex > Items.Upper()) return 0;
    const ItemRecord& slot = Items.at(itemIndex);
    // A FastEventQueued of 0 means the item was never left to events.
    if (slot.ItemID < 1 || slot.FastEventQueued == 0) return 0;
    // Tag 0 skips the match, but the checks above still apply.
    if (tag != 0 && slot.FastEventQueued != tag) return 0;
    if (modItem_Process_Fast_Helper(itemIndex)) {
      // Copied, since the removal calls below change the slot.
      const ItemRecord it = Items.at(itemIndex);
      if (it.ItemID < 1) {
        std::int32_t quantity = it.Quantity;
        modItem_Remove_From_Map(itemIndex, quantity);
        modItem_Update_Item(itemIndex, it.Xpos, it.Ypos, it.Zpos, 0);
        modItem_Del_Item(itemIndex, 0);
        // Returning here means a removed item gets no further event.
        return 0;
      }
      modItem_Announce_Item(itemIndex, it.Xpos, it.Ypos, it.Zpos, -1, 0);
    }
    const ItemRecord& it = Items.at(itemIndex);
    // The item may now have another definition; without FastProcess no event is queued, though its
    // mark stays set.
    if (it.ItemID >= 1 && it.ItemID <= ItemDefs.Upper() && ItemDefs.at(it.ItemID).FastProcess > 0) {
      modItem_Queue_Fast_Event(itemIndex, ItemDefs.at(it.ItemID).FastProcess);
    }
    return 0;
  });
}
