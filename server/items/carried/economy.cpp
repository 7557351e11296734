/*
 * Keeps one 16-bit counter per item number: modItem_Bought raises it, modItem_Process_Economy
 * lowers it, and modItem_Price turns it into a price around the definition's value.
 * modItem_Load_Economy fills the table from economy.dat, and modItem_Resize_Economy widens it
 * while keeping old values. Economy_Image turns it into the bytes the save writes: a 2-byte count,
 * then 2 bytes per counter. Each entry point runs inside Guard under its own name, with a fallback
 * where it returns a value.
 */
#include "items/carried/economy.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "players/player_record.h"

CheckedTable<std::int16_t> EconomyCounters(0, 0);

namespace {

constexpr std::int32_t kHighest = 32000;
constexpr std::int32_t kLowest = -10000;
constexpr int kSlots = 50;
constexpr std::int32_t kShowInSlot = 2;
constexpr std::size_t kCountBytes = 2;

// What a file announcing last item N must hold: the count and N + 1 counters.
std::size_t Economy_File_Size(int last) { return kCountBytes + 2 * (static_cast<std::size_t>(last) + 1); }

void Start_Empty() { EconomyCounters.Redim(0, false); }

}  // namespace

std::int32_t modItem_Price(std::int16_t ItemID) {
  return Guard<std::int32_t>("modItem_Price", 0, [&]() -> std::int32_t {
    const ItemDef& d = ItemDefs.at(ItemID);
    const std::int32_t value = d.Value;
    if (value <= 0) return 0;
    if (d.NoEconomyValueDrop != 0 || Settings.EconomyOn == 0) return value;
    // Each step rounds to a single, as the prices always have.
    const float step = static_cast<float>(d.TraderMax / 2.0);
    const float share = CSingle(Divide(EconomyCounters.at(ItemID), step));
    const float percent = static_cast<float>(share / 100.0);
    const std::int32_t price = CInt32(static_cast<double>(percent) * value + value);
    const double floor = value * 0.1;
    return floor > price ? CInt32(floor) : price;
  });
}

void modItem_Bought(std::int16_t ItemID, std::int32_t Quantity) {
  Guard("modItem_Bought", [&] {
    std::int16_t& counter = EconomyCounters.at(ItemID);
    // The counter is looked up before Quantity is checked, so a bad item number fails even for a
    // zero sale. Widening to 64 bits lets 2147483647 be clamped to 32000 instead of wrapping.
    if (Quantity <= 0) return;
    const std::int64_t raised = std::int64_t{counter} + Quantity;
    counter = static_cast<std::int16_t>(std::clamp<std::int64_t>(raised, kLowest, kHighest));
  });
}

void modItem_Process_Economy() {
  Guard("modItem_Process_Economy", [] {
    for (int id = 1; id <= EconomyCounters.Upper(); ++id) {
      // One counter that cannot be lowered is logged and the pass goes on.
      Guard("modItem_Process_Economy", [&] {
        std::int16_t& counter = EconomyCounters.at(id);
        if (counter == 0) return;
        // Negative counters are lowered too. Counter 25 with TraderMax 21 becomes 14.5, which
        // rounds to 14; counter 5 with TraderMax 20 goes on to -5. A result outside the 16-bit
        // range fails in CInt16, and the inner Guard logs it while that counter keeps its value.
        const std::int16_t lowered = CInt16(counter - ItemDefs.at(id).TraderMax / 2.0);
        counter = std::max<std::int16_t>(lowered, kLowest);
      });
      if (id % 100 == 0) platform::Yield_Events();
    }
  });
}

std::optional<std::vector<std::uint8_t>> Economy_Image() {
  const int last = EconomyCounters.Upper();
  // The count is written in 16 bits, so an Upper above 32767 cannot be recorded.
  if (last > std::numeric_limits<std::int16_t>::max()) {
    Add_Log(std::string("Error_modItem_Save_Economy : ")
                .append(std::to_string(last + 1))
                .append(" item numbers do not fit economy.dat; it was not written"));
    return std::nullopt;
  }
  ByteWriter out(Economy_File_Size(last));
  out.I16(static_cast<std::int16_t>(last));
  for (int id = 0; id <= last; ++id) out.I16(EconomyCounters.at(id));
  return out.Take();
}

void modItem_Load_Economy() {
  Guard("modItem_Load_Economy", [] {
    // Every load starts from one counter at 0, which is what stays when the file is missing or
    // damaged.
    Start_Empty();
    std::vector<std::uint8_t> bytes;
    // No file yet (or an empty one): every item starts at 0.
    if (!platform::ReadWholeFile(platform::FindFileCaseInsensitive(kEconomyFile), bytes) || bytes.empty()) return;
    ByteReader in(bytes);
    const int last = bytes.size() >= kCountBytes ? in.I16() : -1;
    // Bytes past the announced counters are left over from a longer table.
    if (last < 0 || bytes.size() < Economy_File_Size(last)) {
      Add_Log(std::string("Error_modItem_Load_Economy : economy.dat is damaged (")
                  .append(std::to_string(bytes.size()))
                  .append(" bytes, shorter than its count announces); every counter starts at 0"));
      return;
    }
    EconomyCounters.Redim(last, false);
    for (int id = 0; id <= last; ++id) EconomyCounters.at(id) = in.I16();
  });
}

void modItem_Resize_Economy(int LastItem) {
  // A negative LastItem is treated as 0, and true keeps the counters that stay in range.
  Guard("modItem_Resize_Economy", [&] { EconomyCounters.Redim(std::max(LastItem, 0), true); });
}

void modItem_Set_Player_Price(std::int16_t index, const std::string& text) {
  Guard("modItem_Set_Player_Price", [&] {
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
    PlayerRecord& p = PlayerAt(slot);
    // Only the length is checked, so "/price" in any letter case, six characters long, lists the
    // prices.
    if (text.size() == 6) {
      Send_Text(index, "Custom prices on items you are carrying:", 1);
      for (int s = 1; s <= kSlots; ++s) {
        const ItemRecord& item = p.Inventory[s];
        if (item.ItemID == 0 || item.CustomPrice <= 0) continue;
        Send_Text(index,
                  "    " + ItemDefs.at(item.ItemID).Name.Trimmed() + " : " + std::to_string(item.CustomPrice), 1);
      }
      return;
    }
    const std::string rest = text.size() > 7 ? text.substr(7) : std::string();
    // The first comma field is resolved by modItemDef_ItemID, which takes a number or a name. A
    // price is set only when a comma is present; otherwise the stacks' prices are just shown.
    const std::int16_t id = modItemDef_ItemID(modMisc_Parse(rest, 1, ',', 0));
    const bool setting = rest.find(',') != std::string::npos;
    // A price that is no number changes nothing.
    const std::int32_t price = setting ? CInt32(ParseNumber(modMisc_Parse(rest, 2, ',', 0))) : 0;
    if (id <= 0) return;
    for (int s = 1; s <= kSlots; ++s) {
      ItemRecord& item = p.Inventory[s];
      if (item.ItemID != id) continue;
      if (setting) item.CustomPrice = price;
      Send_Text(index, "Price of " + ItemDefs.at(id).Name.Trimmed() + " : " + std::to_string(item.CustomPrice), 6);
    }
  });
}

bool modItem_Give_Gold(std::int16_t Index, std::int32_t Amount) {
  return Guard<bool>("modItem_Give_Gold", false, [&]() -> bool {
    // Paying nothing or a debt would create or destroy gold.
    if (Amount <= 0 || Amount > Settings.ITEMSTACKLIMIT) return false;
    const std::int32_t gold = modItem_Create_Item(GoldItemID, 0);
    if (gold == 0) {
      Add_Log("WARNING_modItem_give_gold : iIndex = 0");
      return false;
    }
    Items.at(gold).Quantity = Amount;
    const std::int16_t at = modItem_Add_To_Player(Index, Items.at(gold), -1, 0);
    if (at > 0) modItem_Send_Item(Index, PlayerAt(Index).Inventory[at], kShowInSlot, at);
    // The pool gold is deleted whether or not it landed in the pack.
    modItem_Del_Item(gold, 0);
    return at > 0;
  });
}
