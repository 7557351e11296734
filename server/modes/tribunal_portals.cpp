// Portals bought on a player's own land: a "Zircon Ore" lying there becomes a
// "Warp Portal" to a place near by on land he also holds. It works by hand at
// once and warps on stepping once the tribunal has accepted it.
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/misc/misc_geometry.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_lookup.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "items/item_record.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_portals.h"
#include "modes/tribunal_spawns.h"
#include "modes/tribunal_tasks.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// The command alone is exactly this long. A text of this length carries no destination and gets
// the usage line. Otherwise the arguments begin right after this many characters.
constexpr std::size_t kBuyPortalLength = 10;  // "/BUYPORTAL"
// This amount is charged on purchase and refunded in full on sale, so a portal bought and then
// sold costs nothing.
constexpr std::int32_t kPortalPrice = 1000;
// This is the largest distance allowed between the buyer's cell and the destination, as measured
// by modMisc_Dist. The refusal message quotes the same 50.
constexpr std::int16_t kPortalReach = 50;

void Answer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// A field of the destination: 0 unless numeric; a number beyond 16 bits raises.
std::int16_t Number_Field(const std::string& args, std::int16_t n) {
  // Fields are split on commas and counted from 1, so "90, 90, 1" gives 90, 90 and 1. A missing or
  // non-numeric field becomes 0, which the range test refuses for x and y but reads as the surface
  // for the level.
  const std::string field = modMisc_Parse(args, n, ',', 0);
  return IsNumeric(field) ? CInt16(ParseNumber(field)) : 0;
}

// The index of the item lying on the player's cell; 0 for none.
std::int32_t Item_Under(const PlayerRecord& p) {
  const std::int32_t index = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
  // An index outside the item pool counts as nothing lying there, so callers only reach Items.at
  // with a valid index.
  return index >= 1 && index <= Items.Upper() ? index : 0;
}

// Returns the slot of the first live portal task for this item at this cell, or 0. Adding uses it
// so one portal never gets two tasks, and selling uses it to find the task to drop.
std::int32_t Portal_Task(std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t item) {
  for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
    const TribunalTask& t = TribunalTasks.at(i);
    if (t.InUse != 0 && t.Kind == kTaskPortal && t.X == x && t.Y == y && t.Z == z && t.ItemIndex == item) return i;
  }
  return 0;
}

}  // namespace

void modTribunal_Add_Portal(std::int32_t item, std::int16_t x, std::int16_t y, std::int16_t z, std::int32_t owner) {
  Guard("modTribunal_Add_Portal", [&] {
    // A repeated call for the same item and cell is ignored.
    if (Portal_Task(x, y, z, item) != 0) return;
    const std::int32_t slot = modTribunal_Add_Task();
    // With no free task slot nothing is listed, and no error is reported.
    if (slot < 1) return;
    TribunalTask& t = TribunalTasks.at(slot);
    t.Kind = kTaskPortal;
    t.ItemIndex = item;
    t.X = x;
    t.Y = y;
    t.Z = z;
    t.OwnerUUID = owner;
  });
}

void modTribunal_Buy_Portal(std::int16_t index, const std::string& text) {
  Guard("modTribunal_Buy_Portal", [&] {
    // An exact length match means nothing follows the keyword. A trailing space makes the text
    // longer, so the destination is then parsed as all zeros and refused as out of range.
    if (text.size() == kBuyPortalLength) {
      Answer(index,
             "Usage: /buyportal <xpos>, <ypos>, <zpos>     : <zpos> can be 0(surface) or 1(underground)");
      return;
    }
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    // This is tested before the arguments are read, so a parcel under PLOT approval refuses even a
    // malformed destination.
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot modify this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    const std::string args = Text_After(text, kBuyPortalLength);
    const std::int16_t x = Number_Field(args, 1);
    const std::int16_t y = Number_Field(args, 2);
    const std::int16_t level = Number_Field(args, 3);
    const std::int16_t mapSize = Settings.MAPSIZE;
    // Coordinates must lie in 1..MAPSIZE-1. With MAPSIZE 200, both 0 and 200 are refused while 1
    // and 199 pass, and the level must be 0 or 1.
    if (x <= 0 || x >= mapSize || y <= 0 || y >= mapSize || level < 0 || level > 1) {
      Answer(index, "Portal destination is out of map range.");
      return;
    }
    if (modMisc_Dist(x, y, me.Xpos, me.Ypos) > kPortalReach) {
      Answer(index, "Portal destination must be within 50 spaces.");
      return;
    }
    const std::int32_t under = Item_Under(me);
    if (under == 0) {
      Answer(index, "You must be on top of a Zircon ore.");
      return;
    }
    ItemRecord& ore = Items.at(under);
    const std::int16_t oreId = modItemDef_ItemID("Zircon Ore");
    // Exactly one Zircon Ore must lie there; a stack of two is refused like any other item.
    if (oreId < 1 || ore.ItemID != oreId || ore.Quantity != 1) {
      Answer(index, "You must be on top of 1 Zircon Ore.");
      return;
    }
    // Gold is checked before either land test, so a buyer who is short of gold hears about gold
    // first.
    if (modPlayer_Total_Gold(slot) < kPortalPrice) {
      Answer(index, "You lack the " + std::to_string(kPortalPrice) + " gold needed to add a portal!");
      return;
    }
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only add a portal to land you own or have rights to!");
      return;
    }
    // The destination is checked as land the buyer holds, just like the cell he stands on.
    if (modMisc_Is_My_Land(slot, x, y, level, -1) == 0) {
      Answer(index, "Portal destination must be to land you own or have rights to!");
      return;
    }
    const std::int16_t portalId = modItemDef_ItemID("Warp Portal");
    if (portalId < 1) return;  // a world without the portal item makes none
    // The destination is stored on the item itself: Data1 and Data2 hold x and y, and Data6 holds
    // the level. Setting Unapproved to -1 marks the portal as pending the tribunal's ruling.
    ore.Data1 = x;
    ore.Data2 = y;
    ore.Data6 = level;
    ore.Unapproved = -1;
    ore.ItemID = portalId;
    // Announcing the item at its own cell shows the new portal to clients.
    modItem_Announce_Item(under, ore.Xpos, ore.Ypos, ore.Zpos, -1, 0);
    // The task records the buyer's cell and UUID, not the destination.
    modTribunal_Add_Portal(under, me.Xpos, me.Ypos, me.Zpos, me.UUID);
    // Gold is taken only after every test has passed, so a refused purchase costs nothing.
    modPlayer_Reduce_Gold(slot, kPortalPrice);
    Answer(index, "Portal Added : costing " + std::to_string(kPortalPrice) +
                      " gold. It just needs Tribunal approval to become automatic.");
  });
}

void modTribunal_Sell_Portal(std::int16_t index) {
  Guard("modTribunal_Sell_Portal", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& me = PlayerAt(slot);
    if (modTribunal_Is_PLOT_Approval_Started(me.Xpos, me.Ypos)) {
      Answer(index, "Cannot sell any portals on this parcel. It is in the process of being approved by the Tribunal.");
      return;
    }
    const std::int32_t under = Item_Under(me);
    if (under == 0) {
      Answer(index, "You must be on top of the portal you wish to sell.");
      return;
    }
    ItemRecord& portal = Items.at(under);
    const std::int16_t portalId = modItemDef_ItemID("Warp Portal");
    if (portalId < 1 || portal.ItemID != portalId) {
      Answer(index, "You must be on top of a Warp Portal.");
      return;
    }
    // Only the cell the player stands on is checked here; the portal's destination is not.
    if (modMisc_Is_My_Land(slot, me.Xpos, me.Ypos, me.Zpos, -1) == 0) {
      Answer(index, "You can only sell portals on land you own or have rights to!");
      return;
    }
    const std::int16_t oreId = modItemDef_ItemID("Zircon ore");
    if (oreId < 1) return;  // no ore to turn it back into: the portal stays unsold
    // Any task found for this portal is erased so the tribunal no longer rules on an item that is
    // turning back into ore. If none is found, the sale still goes on.
    const std::int32_t task = Portal_Task(me.Xpos, me.Ypos, me.Zpos, under);
    if (task != 0) Tribunal_Task_Erase(task);
    // Clears the destination and the pending mark so the item returns to plain ore.
    portal.Data1 = portal.Data2 = portal.Data6 = 0;
    portal.Unapproved = 0;
    portal.ItemID = oreId;
    modItem_Announce_Item(under, portal.Xpos, portal.Ypos, portal.Zpos, -1, 0);
    // Tribunal_Refund receives the message to use when the refund has no room to go.
    Tribunal_Refund(slot, kPortalPrice, "Error_modTribunal_Sell_Portal : no room for the refund");
    Answer(index, "Portal sold! Refund " + std::to_string(kPortalPrice) + " gold.");
  });
}
