/*
 * Runs the item commands of event scripts. Each command reads its line from ScriptLines, evaluates
 * the arguments it needs through modPlotEvent_Evaluate, and then changes the item pool, the map
 * cells or a character's inventory. The tag commands find their items through
 * For_Each_Tagged_Item, which collects the indices before acting, so an action that frees or adds
 * pool entries cannot disturb the walk. The test commands jump to the line's label through Holds
 * and answer -1 only when the asked form held. Every body runs under Guard with its own name, so a
 * failure inside, such as an overflow in Mul16, is logged as an error line under that name.
 */
#include "scripts/item_commands.h"

#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/gold.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_delete.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "scripts/script_expressions.h"
#include "scripts/script_flow.h"
#include "scripts/script_records.h"
#include "scripts/tagged_monsters.h"

namespace {

// Inventory slots 1 to 50 are walked; slot 0 is never looked at.
constexpr int kInventorySlots = 50;
// Spot codes of the item message: a slot that was filled, one that empties.
constexpr std::int32_t kSpotGiven = 2;
constexpr std::int32_t kSpotTaken = 3;

std::int32_t Value(std::int16_t e, const std::string& argument) { return modPlotEvent_Evaluate(e, argument); }
// Narrowed through CInt16 for the coordinates and counts that the item routines take as 16-bit
// numbers; Value keeps the full 32 bits for tags and the wide data fields.
std::int16_t Value16(std::int16_t e, const std::string& argument) {
  return CInt16(modPlotEvent_Evaluate(e, argument));
}

// Two characters are needed so that a lone "%" is not read as both ends.
bool Wrapped(const std::string& text) { return text.size() >= 2 && text.front() == '%' && text.back() == '%'; }

// An item argument: "%expr%" gives its value, anything else the lookup's number.
std::int16_t Item_Number(std::int16_t e, const std::string& argument) {
  const std::string item = TrimBlanks(argument);
  // "%100+5%" evaluates to 105, while "Apple" or "105" goes to the definition lookup.
  return Wrapped(item) ? Value16(e, item) : modItemDef_ItemID(item);
}

// "TRUE", "FALSE" or a number, non-zero being true; anything else is a type mismatch.
bool Boolean_Text(const std::string& text) {
  const std::string word = UCaseAscii(TrimBlanks(text));
  if (word == "TRUE") return true;
  if (word == "FALSE") return false;
  // Only text that is neither word reaches ParseNumber, so "0" is false and "-1" or "5" are true.
  return ParseNumber(word) != 0;
}

// Jumps to the line's label and answers -1, the value each test returns when its form held.
std::int16_t Holds(std::int16_t e, std::int32_t l) {
  modPlotEvent_Goto(e, l);
  return -1;
}

// The walks go over the pool by iterator, without a bounds test per entry:
// the pool may hold hundreds of thousands of items. Entry 0 is never an item.

// The first entry of the pool that passes the test; 0 for none.
template <class F>
int First_Item(F&& passes) {
  int i = Items.Lower();
  for (const ItemRecord& item : Items) {
    // i advances alongside the iterator, so it equals each entry's index from Lower() on; entries
    // below 1 are passed over.
    if (i >= 1 && item.ItemID != 0 && passes(item)) return i;
    ++i;
  }
  return 0;
}

// How many entries pass the test.
template <class F>
std::int32_t Count_Items(F&& passes) {
  std::int32_t count = 0;
  int i = Items.Lower();
  for (const ItemRecord& item : Items) {
    // Only positive item numbers are counted, so a negative number from a lookup finds nothing.
    if (i >= 1 && item.ItemID >= 1 && passes(item)) ++count;
    ++i;
  }
  return count;
}

// Every pool entry that lies on the map carrying the tag, by index. They are
// found first and then acted on, so an action that frees, adds or moves
// entries changes neither the walk nor what it finds.
template <class F>
void For_Each_Tagged_Item(std::int32_t tag, F&& act) {
  std::vector<int> tagged;
  int i = Items.Lower();
  for (const ItemRecord& item : Items) {
    if (i >= 1 && item.ItemID != 0 && item.EventTag == tag) tagged.push_back(i);
    ++i;
  }
  for (const int t : tagged) {
    // Each index is checked again, because an earlier action may have freed or retagged it; only a
    // still-used entry with the same tag is acted on.
    if (t <= Items.Upper() && Items.at(t).ItemID != 0 && Items.at(t).EventTag == tag) act(t, Items.at(t));
  }
}

// Add_Log_Once keeps a repeat of the same line within one run to a single entry. The tag's value
// is not written, so a tag of -3 also logs "Tag=0".
void Refused(const char* command) { Add_Log_Once(std::string("SCRIPT_ERROR: ") + command + " Tag=0"); }

// A tagged item moves into the character's inventory: a full inventory puts a
// copy on the ground beside him instead. The item leaves its cell only when
// its copy went somewhere, so nothing is lost when no ground was free either.
void Give(std::int16_t slot, int index) {
  // A copy, because the pool entry is deleted at the end while the message below still needs its
  // quantity and number.
  const ItemRecord item = Items.at(index);
  bool lost = false;
  // got is the inventory slot that was filled, or negative when nothing entered the inventory.
  // lost is set only when the item found no place at all, so a full inventory with free ground
  // gives got < 0 and lost false.
  const std::int16_t got = modItem_Add_To_Player(slot, item, -1, 0, &lost);
  const std::int16_t connection = Player.at(slot).ConnectionIndex;
  if (got < 0) {
    Send_V_Text(connection, "An event script tried to give you an item but failed. (inventory full or overburdened maybe)",
                kTextCream, 0);
  } else {
    modItem_Send_Item(slot, Player.at(slot).Inventory[got], kSpotGiven, got);
    Send_V_Text(connection,
                "You were given " + std::to_string(item.Quantity) + " " + ItemDefs.at(item.ItemID).Name.Trimmed(),
                kTextCream, 0);
  }
  // With lost set, the item stays tagged on its cell, so a later ITEMGIVE can try again.
  if (lost) return;
  modItem_Update_Item(index, item.Xpos, item.Ypos, item.Zpos, 0);
  modItem_Del_Item(index, 0);
}

}  // namespace

// Arg1 is the item, Arg9 to Arg11 the cell, Arg12 the quantity, Arg13 the tag and Arg2 the force
// flag. For example, "ITEMADD Apple, 20, 20, 0, 3, 0" puts three untagged apples on 20,20,0.
void modPlotEvent_ItemAdd(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemAdd", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t n = Item_Number(e, line.Arg1);
    if (n <= 0) {
      Add_Log_Once("Warning_modPlotEvent_ItemAdd : item not found : " + line.Arg1);
      return;
    }
    const std::int32_t tag = Value(e, line.Arg13);
    const std::int32_t quantity = Value(e, line.Arg12);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    // An empty or true Arg2 forces the placement (-1), which the tests show replacing a rock on
    // the cell. FALSE or 0 lets the item go beside the rock, or nowhere when there is no room.
    const bool forced = TrimBlanks(line.Arg2).empty() || Boolean_Text(line.Arg2);
    const std::int32_t index = modItem_Place_Item(n, x, y, z, CInt16(quantity), forced ? -1 : 0, 1, -1);
    // Index 0 means nothing was placed. A stack the item joined takes the tag too, since the whole
    // entry is retagged.
    if (index != 0) Items.at(index).EventTag = tag;
  });
}

void modPlotEvent_ItemCount(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemCount", [&] {
    const ScriptLine line = ScriptLines(l);
    // The argument is first tried as an item name or number, so "105" counts the items numbered
    // 105, not the items tagged 105.
    const std::int16_t n = modItemDef_ItemID(TrimBlanks(line.Arg13));
    std::int32_t tag = 0;
    // Any non-zero answer, even a negative one, counts by number; only 0 falls back to a tag.
    if (n == 0) {
      // No item of that name: the argument is a tag expression.
      tag = Value(e, line.Arg13);
      // Refused with the long line, which gives the value, the event's name, the line's text and
      // the raw argument. The variable keeps its old value.
      if (tag <= 0) {
        Add_Log_Once("SCRIPT_ERROR: ItemCount Tag=" + std::to_string(tag) + " : " + ScriptEvents(e).Name + " : " +
                     line.Text + " : tag=" + line.Arg13);
        return;
      }
    }
    const std::int32_t count =
        Count_Items([&](const ItemRecord& item) { return n == 0 ? item.EventTag == tag : item.ItemID == n; });
    modPlotEvent_Let(e, line.Arg1, std::to_string(count));
  });
}

void modPlotEvent_ItemRemove(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemRemove", [&] {
    const std::int32_t tag = Value(e, ScriptLines(l).Arg13);
    if (tag <= 0) return Refused("ItemRemove");
    For_Each_Tagged_Item(tag, [](int, ItemRecord& item) {
      // The place is copied before the deletion, which may clear this very record.
      const ItemRecord at = item;
      modItem_Delete_From_Map(at.Xpos, at.Ypos, at.Zpos);
    });
  });
}

void modPlotEvent_ItemGive(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemGive", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = Value(e, line.Arg13);
    const std::int32_t uuid = Value(e, line.Arg1);
    // The tag and the UUID are both evaluated before the tag test.
    if (tag <= 0) return Refused("ItemGive");
    const std::int16_t slot = Script_Player_Slot(uuid, kCharacterSlots);
    // No character has that UUID, so nothing moves and nothing is logged.
    if (slot == 0) return;
    // The items tagged now: a copy dropped beside a full inventory carries
    // the tag too, and is not given again in this run.
    For_Each_Tagged_Item(tag, [&](int i, ItemRecord&) { Give(slot, i); });
  });
}

// All eight values are evaluated before the tag test; a refused tag then changes nothing.
void modPlotEvent_ItemData(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemData", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = Value(e, line.Arg13);
    const std::int16_t d1 = Value16(e, line.Arg1);
    const std::int16_t d2 = Value16(e, line.Arg2);
    const std::int16_t d3 = Value16(e, line.Arg3);
    const std::int16_t d4 = Value16(e, line.Arg4);
    // Data5, Data7 and Data8 take the 32-bit value, so 70000 and -70000 keep their size.
    const std::int32_t d5 = Value(e, line.Arg5);
    const std::int16_t d6 = Value16(e, line.Arg6);
    const std::int32_t d7 = Value(e, line.Arg7);
    const std::int32_t d8 = Value(e, line.Arg8);
    if (tag <= 0) return Refused("ItemData");
    For_Each_Tagged_Item(tag, [&](int, ItemRecord& item) {
      item.Data1 = d1;
      item.Data2 = d2;
      item.Data3 = d3;
      item.Data4 = d4;
      item.Data5 = d5;
      item.Data6 = d6;
      item.Data7 = d7;
      item.Data8 = d8;
    });
  });
}

void modPlotEvent_ItemGoto(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemGoto", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = Value(e, line.Arg13);
    // Only the two map coordinates are used; a level is neither read nor set.
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    if (tag <= 0) return Refused("ItemGoto");
    For_Each_Tagged_Item(tag, [&](int, ItemRecord& item) {
      item.GotoX = x;
      item.GotoY = y;
    });
  });
}

void modPlotEvent_ItemLock(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemLock", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = Value(e, line.Arg13);
    // Any non-zero value locks the item (-1) and zero unlocks it; TRUE evaluates to non-zero in
    // the tests.
    const std::int16_t locked = Value(e, line.Arg1) != 0 ? -1 : 0;
    if (tag <= 0) return Refused("ItemLock");
    For_Each_Tagged_Item(tag, [&](int, ItemRecord& item) { item.Locked = locked; });
  });
}

void modPlotEvent_ItemRemoveFromPlayer(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ItemRemoveFromPlayer", [&] {
    const ScriptLine line = ScriptLines(l);
    // Arg1 is evaluated and its value looked up as text, so "100+5" becomes "105", which is item
    // 105.
    const std::int16_t n = modItemDef_ItemID(std::to_string(Value(e, line.Arg1)));
    const std::int32_t uuid = Value(e, line.Arg2);
    const std::int16_t slot = Script_Player_Slot(uuid, kWholeTable);
    // With an unknown character or item, nothing is taken and nothing is logged.
    if (slot == 0 || n <= 0) return;
    // Every slot holding the item is emptied, whatever its quantity. The worn weapon is a separate
    // field and is not among these slots.
    for (int k = 1; k <= kInventorySlots; ++k) {
      if (Player.at(slot).Inventory[k].ItemID != n) continue;
      // The client is told about the slot while its record is still filled, before it is emptied.
      modItem_Send_Item(slot, Player.at(slot).Inventory[k], kSpotTaken, k);
      modItem_Remove_From_Player(slot, k, -1, -1, 0);
    }
  });
}

void modPlotEvent_ReduceGold(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ReduceGold", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t amount = Value(e, line.Arg12);
    const std::int32_t uuid = Value(e, line.Arg1);
    const std::int16_t slot = Script_Player_Slot(uuid, kWholeTable);
    if (slot == 0) return;
    // The tests show that an amount above the gold carried takes nothing, while 15 out of 40
    // leaves 25.
    modPlayer_Reduce_Gold(slot, amount);
  });
}

void modPlotEvent_ImproveItem(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_ImproveItem", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int16_t bonus = Value16(e, line.Arg1);
    const std::int16_t duration = Value16(e, line.Arg2);
    // The item is whatever the cell holds; an empty cell (0) is left alone.
    const std::int32_t index = MapItems.at(x, y, z);
    if (index == 0) return;
    ItemRecord& item = Items.at(index);
    const std::int16_t kind = ItemDefs.at(item.ItemID).Class;
    if (kind != ItemClassWeapon && kind != ItemClassArmor && kind != ItemClassShield) return;
    // The bonus is doubled, so 10 gives 20. 16384 would give 32768, which is past int16, so Mul16
    // fails before either field changes.
    item.MagicWeaponDamage = Mul16(bonus, 2);
    item.MagicTime = duration;
    // Sent out once both fields are set, for the cell's place.
    modItem_Announce_Item(index, x, y, z, -1, 0);
  });
}

std::int16_t modPlotEvent_IfItemAt(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfItemAt", 0, [&]() -> std::int16_t {
    const ScriptLine line = ScriptLines(l);
    const std::int32_t tag = Value(e, line.Arg13);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    // Arg15 is the range around x, y, and 0 means the cell itself. From 13,13 a range of 3 finds
    // the item at 10,10; from 14,14 it does not.
    const std::int16_t range = Value16(e, line.Arg15);
    // A refused tag answers 0 for IF and IFNOT alike, so neither form jumps.
    if (tag <= 0) {
      Refused("IfItemAt");
      return 0;
    }
    const bool found = First_Item([&](const ItemRecord& item) {
                         // The level must match exactly; the range covers x and y only.
                         return item.EventTag == tag && item.Zpos == z &&
                                modMisc_Dist(x, y, item.Xpos, item.Ypos) <= range;
                       }) != 0;
    // negate flips the result, so IFNOT jumps when no tagged item lies within range.
    return (negate != 0 ? !found : found) ? Holds(e, l) : 0;
  });
}

std::int16_t modPlotEvent_IfItemIdAt(std::int16_t e, std::int32_t l, std::int16_t negate) {
  return Guard<std::int16_t>("modPlotEvent_IfItemIdAt", 0, [&]() -> std::int16_t {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t n = Item_Number(e, line.Arg2);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int16_t range = Value16(e, line.Arg15);
    // "%1-1%" evaluates to 0, and an unknown name such as "nothing" in the tests is refused too,
    // both with the fixed line.
    if (n <= 0) {
      Add_Log_Once("SCRIPT_ERROR: IfItemIdAt Id=0");
      return 0;
    }
    const bool found = First_Item([&](const ItemRecord& item) {
                         return item.ItemID == n && item.Zpos == z && modMisc_Dist(x, y, item.Xpos, item.Ypos) <= range;
                       }) != 0;
    return (negate != 0 ? !found : found) ? Holds(e, l) : 0;
  });
}

// The negate argument is unused: IF and IFNOT both jump when the item exists.
std::int16_t modPlotEvent_IfItemExists(std::int16_t e, std::int32_t l, std::int16_t) {
  return Guard<std::int16_t>("modPlotEvent_IfItemExists", 0, [&]() -> std::int16_t {
    const ScriptLine line = ScriptLines(l);
    // The item number comes from the line's Value field, not from an evaluated argument.
    const std::int16_t n = CInt16(line.Value);
    if (n <= 0) {
      Add_Log_Once("SCRIPT_ERROR: IfItemExists ItemID=0");
      return 0;
    }
    // The first entry in pool order is taken, not the nearest: of two swords, the one at the lower
    // index gives its place.
    const int i = First_Item([&](const ItemRecord& item) { return item.ItemID == n; });
    // When nothing is found there is no jump, and the three variables keep their values.
    if (i == 0) return 0;
    const ItemRecord at = Items.at(i);
    modPlotEvent_Let(e, line.Arg9, std::to_string(at.Xpos));
    modPlotEvent_Let(e, line.Arg10, std::to_string(at.Ypos));
    modPlotEvent_Let(e, line.Arg11, std::to_string(at.Zpos));
    return Holds(e, l);
  });
}
