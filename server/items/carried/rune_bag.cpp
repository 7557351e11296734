#include "items/carried/rune_bag.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_adds.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "players/player_record.h"
#include "protocol/messages/magic_messages.h"

namespace {

constexpr int kSlots = 50;
constexpr std::int32_t kShowInSlot = 2;

void Tell(const PlayerRecord& p, const std::string& text) { Send_Text(p.ConnectionIndex, text, 6); }

// The bag entry (1..100) of a rune definition; raises for a rune number that
// has no entry.
int Bag_Entry(std::int16_t itemID) {
  const int entry = ItemDefs.at(itemID).Rarity + 1;
  if (entry < 1 || entry > kRuneKinds) RaiseError(ErrorKind::SubscriptOutOfRange);
  return entry;
}

// How many of quantity the entry can still take, telling the character when
// it is full.
std::int32_t Bag_Room(const PlayerRecord& p, int entry, std::int32_t quantity) {
  const int held = p.RuneBag[entry];
  if (held >= kRunesPerKind) {
    Tell(p, "You have the MAX(200) for this rune.");
    return 0;
  }
  return std::clamp(quantity, 0, kRunesPerKind - held);
}

// The item number of the rune kind in the entry, checked to be defined.
std::int16_t Rune_Of_Entry(int entry) {
  const std::size_t number = static_cast<std::size_t>(entry - 1);
  if (number >= RuneItems.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  const std::int16_t id = RuneItems[number];
  if (ItemDefs.at(id).Defined == 0 || ItemDefs.at(id).Class != ItemClassRune)
    RaiseError(ErrorKind::SubscriptOutOfRange);
  return id;
}

void Rune_To_Pack(std::int16_t slot, std::int16_t rune) {
  const std::int32_t made = modItem_Create_Item(rune, 0);
  if (made == 0) return;
  const std::int16_t at = modItem_Add_To_Player(slot, Items.at(made), -1, -1);
  if (at > 0) modItem_Send_Item(slot, PlayerAt(slot).Inventory[at], kShowInSlot, at);
  modItem_Del_Item(made, 0);
}

// False when neither the character's cell nor the ring around it could take it.
bool Rune_To_Ground(std::int16_t slot, std::int16_t rune) {
  const PlayerRecord& p = PlayerAt(slot);
  const std::int32_t placed = modItem_Place_Item(rune, p.Xpos, p.Ypos, p.Zpos, 1, 0, 1, -1);
  if (placed == 0) return false;
  ItemRecord& item = Items.at(placed);
  if (modMisc_Is_My_Land(slot, p.Xpos, p.Ypos, p.Zpos, -1) != 0) {
    item.OwnerUUID = p.UUID;
    item.OwnerDegradeCount = 0;
  } else if (p.Admin == 0) {
    // Left on another's land or the wild, it is nobody's and fades.
    item.OwnerUUID = 0;
    item.Lifetime = Settings.ITEMOWNERDECAY;
  }
  return true;
}

}  // namespace

void modItem_Send_RuneBag(std::int16_t slot) {
  Guard("modItem_Send_RuneBag", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    clsPktRuneBag message;
    for (int k = 1; k <= kRuneKinds; ++k) message.SetRuneData(p.RuneBag[k], k);
    Send_Data(p.ConnectionIndex, message.Outgoing(), -1, -1);
  });
}

void modItem_Add_To_RuneBag(std::int16_t slot, const ItemRecord& item, bool flag) {
  Guard("modItem_Add_To_RuneBag", [&] {
    PlayerRecord& p = PlayerAt(slot);
    const int entry = Bag_Entry(item.ItemID);
    // What does not fit is not kept: the caller discards the item either way.
    const std::int32_t room = Bag_Room(p, entry, item.Quantity);
    if (p.RuneBag[entry] >= kRunesPerKind) return;
    p.RuneBag[entry] = static_cast<std::uint8_t>(p.RuneBag[entry] + room);
    if (flag) modItem_Send_RuneBag(slot);
  });
}

void modItem_Migrate_Runes(std::int16_t slot) {
  Guard("modItem_Migrate_Runes", [&] {
    PlayerRecord& p = PlayerAt(slot);
    for (int s = 1; s <= kSlots; ++s) {
      ItemRecord& item = p.Inventory[s];
      if (item.ItemID == 0 || ItemDefs.at(item.ItemID).Class != ItemClassRune) continue;
      const int entry = Bag_Entry(item.ItemID);
      const std::int32_t moved = Bag_Room(p, entry, item.Quantity);
      p.RuneBag[entry] = static_cast<std::uint8_t>(p.RuneBag[entry] + moved);
      // Runes past a full entry stay in the pack rather than vanish.
      item.Quantity -= moved;
      if (item.Quantity <= 0) item = BlankItem;
    }
  });
}

void modItem_Drop_Rune(std::int16_t index, std::int16_t rune, std::int16_t dest) {
  Guard("modItem_Drop_Rune", [&] {
    if (rune < 1 || rune > kRuneKinds) return;
    const ClientRecord& c = ClientAt(index);
    if (c.ClientState != ClientInWorld) return;
    const std::int16_t slot = c.PlayerIndex;
    if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
    PlayerRecord& p = PlayerAt(slot);
    if (p.RuneBag[rune] == 0) {
      Tell(p, "You do not have that rune to drop.");
      return;
    }
    const std::int16_t item = Rune_Of_Entry(rune);
    p.RuneBag[rune] = static_cast<std::uint8_t>(p.RuneBag[rune] - 1);
    modItem_Send_RuneBag(slot);
    if (dest != 0) {
      Rune_To_Pack(slot, item);
      return;
    }
    if (Rune_To_Ground(slot, item)) return;
    PlayerRecord& back = PlayerAt(slot);
    back.RuneBag[rune] = static_cast<std::uint8_t>(back.RuneBag[rune] + 1);
    Tell(back, "There is no room here to drop that rune.");
    modItem_Send_RuneBag(slot);
  });
}
