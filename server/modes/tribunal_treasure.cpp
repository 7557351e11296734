// Treasure spawn points bought on a player's own land, the sale of a pending
// item spawn point, and the trigger numbers players give items on their land.
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "items/item_record.h"
#include "items/item_spawns.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "modes/tribunal.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_spawns.h"
#include "modes/tribunal_tasks.h"
#include "monsters/treasure.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// A command exactly this long carries no arguments and gets the usage line; the arguments are read
// from just past it.
constexpr std::size_t kBuyTreasureLength = 17;  // "/BUYTREASURESPAWN"
constexpr std::size_t kTriggerLength = 8;       // "/TRIGGER"
// Shorter timeouts are raised to this least, so 10 becomes 30 while 45 stays 45.
constexpr float kLeastTreasureTimeout = 30;
// Given to every bought treasure spawn; the test reads it back as the record's UsesLeft.
constexpr std::int16_t kTreasureUses = 100;

// Every refusal and confirmation in this file goes out in orange.
void Answer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The index of the item lying on (x, y, z); 0 for none.
std::int32_t Item_On(std::int16_t x, std::int16_t y, std::int16_t z) {
  // A cell value below 1 or beyond the item table counts as no item, so a caller can pass any
  // nonzero result straight to Items.at.
  const std::int32_t index = MapItems.at(x, y, z);
  return index >= 1 && index <= Items.Upper() ? index : 0;
}

// An id outside the group table costs 0, so a stale group neither charges nor refunds gold.
std::int32_t Group_Cost(std::int16_t group) {
  if (group < TreasureGroups.Lower() || group > TreasureGroups.Upper()) return 0;
  return TreasureGroups.at(group).Cost;
}

// Empty for an id outside the definitions, which leaves a gap in the decline message rather than
// failing.
std::string Item_Name(std::int16_t id) {
  if (id < ItemDefs.Lower() || id > ItemDefs.Upper()) return "";
  return ItemDefs.at(id).Name.Trimmed();
}

// The item a pending spawn point put on its cell: held fast and unusable
// until the tribunal decides.
bool Pending_Spawn_Item(const ItemRecord& item) { return item.NotMovable == -1 && item.Unapproved == -1; }

// The three ranges are the bounds of the map grid's x, y and z; items whose coordinates fall
// outside are skipped before MapItems.at is reached.
bool On_Map(int x, int y, int z) {
  const IndexRange rx = MapItems.Range(1), ry = MapItems.Range(2), rz = MapItems.Range(3);
  return x >= rx.First && x <= rx.Last && y >= ry.First && y <= ry.Last && z >= rz.First && z <= rz.Last;
}

// True when an item lying on a parcel the player does not strictly hold
// already carries the number: a trigger changes every item of its number.
bool Number_Used_Elsewhere(std::int16_t slot, std::int16_t number, std::int32_t own) {
  for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
    // The item being renumbered does not count against itself, so re-entering its current number
    // is not refused.
    if (i == own) continue;
    const ItemRecord& item = Items.at(i);
    // Empty item slots and items with other numbers are skipped.
    if (item.ItemID == 0 || item.TriggerID != number) continue;
    // Only items really lying on the map count: the cell at the item's coordinates must point back
    // to this very index.
    if (!On_Map(item.Xpos, item.Ypos, item.Zpos) || MapItems.at(item.Xpos, item.Ypos, item.Zpos) != i) continue;
    // In the test a Ruby numbered 7 at (150, 150), off his parcel, blocks 7, while one numbered 8
    // at (55, 55), on his parcel, leaves 8 free.
    if (modMisc_Is_My_Land(slot, item.Xpos, item.Ypos, item.Zpos, -1) == 0) return true;
  }
  return false;
}

}  // namespace

void modTribunal_Treasure_List(std::int16_t index) {
  Guard("modTribunal_Treasure_List", [&] {
    Send_V_Text(index, "Treasure List:\r\n", kTextBlack, 0);
    // Starts at group 1; groups with InUse 0 are left out, and the heading goes out even when no
    // group remains.
    for (int g = 1; g <= TreasureGroups.Upper(); ++g) {
      const TreasureGroup& group = TreasureGroups.at(g);
      if (group.InUse == 0) continue;
      Send_V_Text(index, TrimBlanks(group.Name) + " : " + std::to_string(group.Cost), kTextBlack, 0);
    }
  });
}

void modTribunal_Buy_TreasureSpawn(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Buy_TreasureSpawn", [&] {
    // Only the bare keyword gets the usage line; a trailing blank passes on and fails later as an
    // empty treasure name.
    if (text.size() == kBuyTreasureLength) {
      Answer(index, "Usage: /buytreasurespawn <treasurename>, <timeout>");
      return;
    }
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    // An open PLOT claim at the player's x and y blocks the purchase before any argument is read.
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    const std::string args = Text_After(text, kBuyTreasureLength + 1);
    // The first comma field, trimmed and upper-cased, names the group; the refusal below echoes it
    // in that form, such as JUNK.
    const std::string name = UCaseAscii(TrimBlanks(modMisc_Parse(args, 1, ',', 0)));
    const std::string field2 = modMisc_Parse(args, 2, ',', 0);
    // A missing or non-numeric timeout becomes 0 and then the 30-second least; a number beyond 16
    // bits makes CInt16 fail, and the test sees nothing sent and an error logged.
    std::int16_t timeout = IsNumeric(field2) ? CInt16(ParseNumber(field2)) : 0;
    const std::int16_t group = modTreasure_ID(name);
    if (group <= 0) {
      Answer(index, "Treasure name not found: " + name);
      return;
    }
    const std::int32_t price = Group_Cost(group);
    // Gold is checked before land rights, so a player short of gold on land he does not hold hears
    // about the gold.
    if (modPlayer_Total_Gold(slot) < price) {
      Answer(index, "You lack the " + std::to_string(price) + " gold needed to add!");
      return;
    }
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only add spawns to land you own or have rights to!");
      return;
    }
    const float interval = timeout < kLeastTreasureTimeout ? kLeastTreasureTimeout : static_cast<float>(timeout);
    // The group number goes in as the spawn's item id; the test finds the record marked as
    // treasure with Quantity 1 and the owner's trimmed name.
    const std::int32_t spawn = modItem_Add_Item_Spawn(group, me.Xpos, me.Ypos, me.Zpos, interval, 0, 0, 0, 0, 0,
                                                      me.Name.Trimmed(), kTreasureUses, true, 1, false);
    // A negative index means no spawn was made; nothing has been charged or filed yet.
    if (spawn < 0) {
      Answer(index, "Failed: Who knows?.");
      return;
    }
    // Approved 0 marks the spawn pending: the sale looks only for such records, and three
    // approvals set it to -1.
    ItemSpawns.at(spawn).Approved = 0;
    // Files the item spawn task at this cell for the player's UUID, with the spawn index as its
    // ObjectID.
    modTribunal_Add_ItemSpawn(static_cast<std::int16_t>(spawn), me.Xpos, me.Ypos, me.Zpos, me.UUID);
    // Gold is taken last, so every refusal above leaves the player's gold and the spawn table as
    // they were.
    modPlayer_Reduce_Gold(slot, price);
    Answer(index, "Treasure Spawn Added : costing " + std::to_string(price) +
                      " gold. It just needs Tribunal approval to become movable.");
  });
}

// modTribunal_Decline calls this at the third decline with the task's slot and erases the task
// itself afterwards.
void modTribunal_ItemSpawn_Decline(std::int32_t task) {
  Guard("modTribunal_ItemSpawn_Decline", [&] {
    // A slot or ObjectID out of range ends quietly.
    if (task < 1 || task > TribunalTasks.Upper()) return;
    const TribunalTask& t = TribunalTasks.at(task);
    if (t.ObjectID < ItemSpawns.Lower() || t.ObjectID > ItemSpawns.Upper()) return;
    ItemSpawnRecord& spawn = ItemSpawns.at(t.ObjectID);
    // A record freed or reused elsewhere since the purchase is not this task's.
    if (spawn.ItemID < 1 || spawn.Xpos != t.X || spawn.Ypos != t.Y || spawn.Zpos != t.Z) return;
    // When no item lies on the cell the name stays empty and the message still goes out.
    const std::int32_t onCell = Item_On(spawn.Xpos, spawn.Ypos, spawn.Zpos);
    std::string name;
    if (onCell > 0) {
      ItemRecord& item = Items.at(onCell);
      name = Item_Name(item.ItemID);
      // Only the spawn's own pending item is freed; anything else there stays as it is.
      if (Pending_Spawn_Item(item)) item.NotMovable = 0;
    }
    modTribunal_Send_Message("The item spawn " + name + " at (" + std::to_string(t.X) + ", " + std::to_string(t.Y) +
                             ") has been declined!");
    // Clearing the record ends the spawn point; the item on the cell, if any, stays where it is.
    spawn = ItemSpawnRecord{};
  });
}

void modTribunal_Sell_ItemSpawn(std::int16_t index) {
  Guard("modTribunal_Sell_ItemSpawn", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    // The sale is refused during an open PLOT claim before the player's cell is looked at.
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot sell any spawns on this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    const std::int32_t under = Item_On(me.Xpos, me.Ypos, me.Zpos);
    if (under == 0) {
      Answer(index, "You must be on top of the item you wish to sell a spawn for.");
      return;
    }
    int found = -1;
    // The first live spawn at exactly the player's cell that is still pending; an approved spawn
    // there is never found, so it cannot be sold here.
    for (int i = ItemSpawns.Lower(); i <= ItemSpawns.Upper() && found < 0; ++i) {
      const ItemSpawnRecord& s = ItemSpawns.at(i);
      if (s.ItemID >= 1 && s.Approved == 0 && s.Xpos == me.Xpos && s.Ypos == me.Ypos && s.Zpos == me.Zpos) found = i;
    }
    if (found < 0) {
      Answer(index, "Sorry, but no spawns are setup at this spot.");
      return;
    }
    ItemSpawnRecord& spawn = ItemSpawns.at(found);
    const bool treasure = spawn.IsTreasure != 0;
    // Only a treasure spawn was bought with gold; any other spawn point gives
    // nothing back, or whatever lies on its cell could be sold for gold.
    const std::int32_t refund = treasure ? Group_Cost(spawn.ItemID) : 0;
    // Land rights are checked only after a spawn is found, so a player with no pending spawn
    // underfoot hears that first.
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only sell spawns on land you own or have rights to!");
      return;
    }
    // Only the first open item-spawn task for this cell and this spawn index is erased.
    for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
      const TribunalTask& t = TribunalTasks.at(i);
      if (t.InUse != 0 && t.Kind == kTaskItemSpawn && t.X == me.Xpos && t.Y == me.Ypos && t.Z == me.Zpos &&
          t.ObjectID == found) {
        Tribunal_Task_Erase(i);
        break;
      }
    }
    ItemRecord& item = Items.at(under);
    // A non-treasure spawn's item is only made movable and keeps its quantity and place; a
    // treasure's item is destroyed only while it still carries both pending flags, otherwise it
    // stays.
    if (!treasure) {
      item.NotMovable = 0;
    } else if (Pending_Spawn_Item(item)) {
      std::int32_t whole = 0;
      // The cell is read before the item leaves the map and handed to the update, then the item
      // record is deleted.
      const std::int16_t x = item.Xpos, y = item.Ypos, z = item.Zpos;
      modItem_Remove_From_Map(under, whole);
      modItem_Update_Item(under, x, y, z, 0);
      modItem_Del_Item(under, 0);
    }
    spawn = ItemSpawnRecord{};
    // The refund is 0 for a non-treasure spawn; the test shows 5000 with a stack limit of 2000
    // arriving as three gold stacks.
    Tribunal_Refund(slot, refund, "Error_modTribunal_Sell_ItemSpawn : no room for the refund");
    Answer(index, "Item Spawn sold! Refund " + std::to_string(refund) + " gold.");
  });
}

void modTribunal_Trigger(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Trigger", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    // Land rights come first: without them even reading the number is refused.
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You do not have rights!");
      return;
    }
    const std::int32_t under = Item_On(me.Xpos, me.Ypos, me.Zpos);
    if (under == 0) {
      Answer(index, "You must be on an item!");
      return;
    }
    ItemRecord& item = Items.at(under);
    // The bare keyword only reports the number, before the trigger and PLOT checks, so it still
    // works during an open claim and on items that cannot be triggered.
    if (text.size() == kTriggerLength) {
      Answer(index, "Item Trigger = " + std::to_string(item.TriggerID));
      return;
    }
    const std::string args = Text_After(text, kTriggerLength + 1);
    // A non-numeric argument ends silently; one beyond 16 bits makes CInt16 fail, and the test
    // sees an error logged and nothing sent.
    if (!IsNumeric(args)) return;
    const std::int16_t number = CInt16(ParseNumber(args));
    // Only items whose definition has a nonzero TriggerID take a number.
    if (item.ItemID < ItemDefs.Lower() || item.ItemID > ItemDefs.Upper() || ItemDefs.at(item.ItemID).TriggerID == 0) {
      Answer(index, "This item can NOT be triggered");
      return;
    }
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    if (number < 0) {
      Answer(index, "Trigger must be >= 0");
      return;
    }
    // 0 is never checked, so a number can always be cleared; only 1 and up must be free of items
    // on land the player does not hold.
    if (number >= 1 && Number_Used_Elsewhere(slot, number, under)) {
      Answer(index, "That trigger number is in use on land you do not hold.");
      return;
    }
    // Setting a number also clears NoDegrade; the test's lever goes from -1 to 0.
    item.TriggerID = number;
    item.NoDegrade = 0;
    Answer(index, "Trigger set : " + std::to_string(number));
  });
}
