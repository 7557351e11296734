/*
 * Holds the administrators' commands that act on the pool item MapItems records at the calling
 * character's cell, found through Item_Under, plus the players' fix command. Flag toggles flip a
 * field and answer its new state. Reset and trigger commands show the stored value for the bare
 * command text and set it when a number follows. Fix turns a fixable item into its definition's
 * DegradeItem for 20 stamina. Each entry point runs under Guard with its own name, except
 * Set_Reset, which catches errors itself so it can log and then answer with the usage line.
 */
#include "items/item_commands.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/text_colors.h"

namespace {

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// Any nonzero value reads "True", not only -1.
const char* Flag(std::int16_t value) { return value != 0 ? "True" : "False"; }

// The pool index of the item on the caller's cell, 0 when there is none.
std::int32_t Item_Under(std::int16_t index) {
  const PlayerRecord& p = PlayerAt(Command_Slot(index));
  return MapItems.at(p.Xpos, p.Ypos, p.Zpos);
}

// The flag toggles flip bitwise, so a stored -1 and 0 swap.
void Toggle(std::int16_t index, std::int16_t ItemRecord::*field, const char* answer, bool answerWhenNone) {
  const std::int32_t k = Item_Under(index);
  if (k == 0) {
    if (answerWhenNone) Reply(index, "You must be on an item");
    return;
  }
  ItemRecord& item = Items.at(k);
  item.*field = static_cast<std::int16_t>(~(item.*field));
  Reply(index, std::string(answer).append(Flag(item.*field)));
}

}  // namespace

void modItem_Set_Degrade(std::int16_t index) {
  Guard("modItem_Set_Degrade", [&] { Toggle(index, &ItemRecord::NoDegrade, "Item will NOT degrade = ", false); });
}

void modItem_Set_Movable(std::int16_t index) {
  Guard("modItem_Set_Movable", [&] { Toggle(index, &ItemRecord::NotMovable, "Item is NOT movable = ", false); });
}

void modItem_Set_Lock(std::int16_t index) {
  Guard("modItem_Set_Lock", [&] { Toggle(index, &ItemRecord::Locked, "Item locked = ", true); });
}

void modItem_Set_Reset(std::int16_t index, const std::string& text) {
  try {
    const std::int32_t k = Item_Under(index);
    if (k == 0) {
      Reply(index, "You must be on an item");
      return;
    }
    ItemRecord& item = Items.at(k);
    // A text of exactly 10 characters, such as the bare "/ITEMRESET", only reports the timeout and
    // count.
    if (text.size() == 10) {
      Reply(index, "Item Reset= " + std::to_string(item.ResetTimeout) + ", Count= " + std::to_string(item.ResetCount));
      return;
    }
    // Text that does not parse throws, and the catch below logs it and answers with the usage
    // line, leaving the item as it was. A timeout of 0 clears ResetID, which removes the item from
    // the count that modItem_Disp_Reset makes.
    const std::int16_t t = CInt16(ParseNumber(Text_Rest(text, 11)));
    item.ResetID = t != 0 ? item.ItemID : 0;
    item.ResetTimeout = t;
    item.ResetCount = 0;
    // ResetLocked is -1 only when the definition is lockable and the item is locked at this
    // moment.
    item.ResetLocked = ItemDefs.at(item.ItemID).Lockable != 0 && item.Locked != 0 ? -1 : 0;
    Reply(index, "Item reset = " + std::to_string(item.ResetTimeout));
  } catch (...) {
    LogErrorLine("Error_modItem_Set_Reset : " + CurrentErrorDescription());
    Guard("modItem_Set_Reset", [&] { Reply(index, "usage: /itemreset <timeout>"); });
  }
}

void modItem_Disp_Reset(std::int16_t index) {
  Guard("modItem_Disp_Reset", [&] {
    int count = 0;
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      if (Items(i).ItemID != 0 && Items(i).ResetID != 0) ++count;
    }
    Reply(index, "Items with ResetID = " + std::to_string(count));
  });
}

void modItem_Trigger_Command(std::int16_t index, const std::string& text) {
  Guard("modItem_Trigger_Command", [&] {
    const std::int32_t k = Item_Under(index);
    if (k == 0) {
      Reply(index, "You must be on an item");
      return;
    }
    ItemRecord& item = Items.at(k);
    // Twelve characters, the bare "/ITEMTRIGGER", shows the trigger. A negative number is refused
    // before anything changes, and setting a trigger also clears NoDegrade.
    if (text.size() == 12) {
      Reply(index, "Item Trigger = " + std::to_string(item.TriggerID));
      return;
    }
    const std::int16_t t = CInt16(ParseNumber(Text_Rest(text, 13)));
    if (t < 0) {
      Reply(index, "Trigger must be >= 0");
      return;
    }
    item.TriggerID = t;
    item.NoDegrade = 0;
    Reply(index, "Trigger set : " + std::to_string(t));
  });
}

void modItem_Set_Movable_2(std::int16_t index, const std::string& text) {
  Guard("modItem_Set_Movable_2", [&] {
    const std::int32_t k = Item_Under(index);
    if (k == 0) return;
    ItemRecord& item = Items.at(k);
    // Only text longer than 10 characters sets the move type. A shorter text, or one whose number
    // fails to parse, leaves the type as it was.
    if (text.size() > 10) item.MoveType = CInt16(ParseNumber(Text_Rest(text, 10)));
    Reply(index, "Item Movetype = " + std::to_string(item.MoveType));
  });
}

void modItem_Fix_Command(std::int16_t index) {
  Guard("modItem_Fix_Command", [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    const std::int32_t k = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (k == 0) {
      Reply(index, "You must be on an item to fix");
      return;
    }
    ItemRecord& item = Items.at(k);
    const ItemDef& def = ItemDefs.at(item.ItemID);
    // A definition with DegradeItem 0 is refused as well, even when Fixable is set.
    if (def.Fixable == 0 || def.DegradeItem == 0) {
      Reply(index, "This item is NOT fixable");
      return;
    }
    if (p.Stamina < 20) {
      Reply(index, "You need 20 STAMINA to fix the item.");
      return;
    }
    // The name is checked before anything changes, so a broken definition
    // leaves the item and the stamina as they were.
    const std::string fixed = ItemDefs.at(def.DegradeItem).Name.Trimmed();
    item.ItemID = def.DegradeItem;
    item.DegradeCount = 0;
    modItem_Announce_Item(k, p.Xpos, p.Ypos, p.Zpos, -1, 0);
    Reply(index, "You fix the " + fixed);
    // The stamina comes off only after the item changed and was announced; the earlier check
    // guarantees at least 20.
    p.Stamina = Sub16(p.Stamina, 20);
    modPlayer_Send_Stats(slot);
  });
}

void modItem_Migrate_Traps() {}
