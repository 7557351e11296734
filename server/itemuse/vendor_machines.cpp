// Vendor machines: a machine on the map that trades a fixed stack of one item
// for a fixed stack of another, and may buy its goods back at half the price.
// Its terms are the machine's own data fields, so each machine can differ.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "itemuse/itemuse_services.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kSpotPut = 2;
constexpr std::int32_t kSpotTake = 3;

void Tell(std::int16_t index, const std::string& text) {
  Send_V_Text(PlayerAt(index).ConnectionIndex, text, kTextOrange, 0);
}

std::string Name(std::int16_t itemID) { return ItemDefOrBlank(itemID).Name.Trimmed(); }

bool Defined(std::int16_t itemID) { return ItemDefOrBlank(itemID).Defined != 0; }

// The machine's terms are asked before anything else: a machine set up
// wrongly says so to whoever touches it.
bool Terms_Refuse(std::int16_t index, const ItemRecord& vendor) {
  if (vendor.Data1 == 0 || vendor.Data2 == 0 || vendor.Data4 == 0) {
    Tell(index, "Vendor data not set");
    return true;
  }
  if (!Defined(vendor.Data1) || !Defined(vendor.Data3)) {
    Tell(index, "Item(s) set does not exist");
    return true;
  }
  if (vendor.Data2 < 1 || vendor.Data4 < 1) {
    Tell(index, "Item quantity not set");
    return true;
  }
  return false;
}

void Tell_Locked(std::int16_t index, const ItemRecord& vendor) {
  Tell(index, "Failed. The " + Name(vendor.ItemID) + " is locked.");
}

std::int32_t Weight(std::int16_t itemID, std::int32_t quantity) { return Mul32(ItemDefOrBlank(itemID).Burden, quantity); }

struct Deal {
  std::int16_t givenID = 0;
  std::int32_t givenQty = 0;
  std::int16_t receivedID = 0;
  std::int32_t receivedQty = 0;
};

// Which way the stack in hand trades, if it trades at all: it must be exactly
// the stack asked for.
bool Find_Deal(const ItemRecord& vendor, const ItemRecord& held, Deal& deal) {
  if (held.ItemID == vendor.Data1 && held.Quantity == vendor.Data2) {
    deal = {vendor.Data1, vendor.Data2, vendor.Data3, vendor.Data4};
    return true;
  }
  // A buy-back that would pay nothing (an asking quantity of 1) is no trade.
  const std::int32_t half = vendor.Data2 / 2;
  if (held.ItemID == vendor.Data3 && held.Quantity == vendor.Data4 && vendor.Data5 != 0 && half > 0) {
    deal = {vendor.Data3, vendor.Data4, vendor.Data1, half};
    return true;
  }
  return false;
}

void Trade(std::int16_t index, std::int32_t toolSlot, std::int32_t mapItem) {
  const ItemRecord vendor = Items.at(mapItem);
  if (Terms_Refuse(index, vendor)) return;
  PlayerRecord& p = PlayerAt(index);
  const ItemRecord held = p.Inventory.at(toolSlot);
  Deal deal;
  if (!Find_Deal(vendor, held, deal)) {
    Tell(index, "Failed: You must give " + std::to_string(vendor.Data2) + " " + Name(vendor.Data1));
    return;
  }
  // The stack handed over leaves the pack, so its weight does not count
  // against what comes back.
  const std::int32_t carried = p.Burden;
  p.Burden = Sub32(carried, Weight(held.ItemID, held.Quantity));
  const bool bearable = modItem_Check_Burden(index, deal.receivedID, deal.receivedQty, 0, 0);
  PlayerAt(index).Burden = carried;
  if (!bearable) {
    Tell(index, "Failed. You will be over burdened");
    return;
  }
  if (vendor.Locked != 0) {
    Tell_Locked(index, vendor);
    return;
  }
  // The goods are made before the payment leaves the slot: a full pool
  // ends the trade with both stacks where they were.
  const std::int32_t made = modItem_Create_Item(deal.receivedID, 0);
  if (made <= 0) return;
  ItemRecord received = Items.at(made);
  received.Quantity = deal.receivedQty;
  Items.at(made) = BlankItem;

  PlayerAt(index).Burden = Sub32(PlayerAt(index).Burden, Weight(held.ItemID, held.Quantity));
  ItemRecord leaving = held;
  modItem_Send_Item(index, leaving, kSpotTake, toolSlot);
  ItemRecord& slot = PlayerAt(index).Inventory.at(toolSlot);
  slot = BlankItem;
  slot = received;
  modItem_Send_Item(index, slot, kSpotPut, toolSlot);
  PlayerAt(index).Burden = Add32(PlayerAt(index).Burden, Weight(deal.receivedID, deal.receivedQty));
  Tell(index, "You trade " + std::to_string(deal.givenQty) + " " + Name(deal.givenID) + " for " +
                  std::to_string(deal.receivedQty) + " " + Name(deal.receivedID));
  modPlayer_Send_Stats2(index);
}

void Show_Terms(std::int16_t index, std::int32_t mapItem) {
  const ItemRecord vendor = Items.at(mapItem);
  if (Terms_Refuse(index, vendor)) return;
  if (vendor.Locked != 0) return Tell_Locked(index, vendor);
  Tell(index, "This vendor accepts " + std::to_string(vendor.Data2) + " " + Name(vendor.Data1) + " and gives " +
                  std::to_string(vendor.Data4) + " " + Name(vendor.Data3));
}

}  // namespace

void modItemUse_Vendor(std::int16_t Index, std::int32_t ToolSlot, std::int32_t MapItem) {
  GuardWith(FixedLine("Error_modItemUse_Vendor"), [&] { Trade(Index, ToolSlot, MapItem); });
}

void modItemUse_Hand_On_Vendor(std::int16_t Index, std::int32_t MapItem) {
  GuardWith(FixedLine("Error_modItemUse_Hand_On_Vendor"), [&] { Show_Terms(Index, MapItem); });
}
