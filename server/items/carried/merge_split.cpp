#include <cstdint>
#include <string>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/use_kinds.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"

namespace {

void Refuse(std::int16_t Index, const std::string& text) {
  Send_V_Text(PlayerAt(Index).ConnectionIndex, text, kUseRefusalColour, 0);
}

// The refusal for stacking B onto A, or empty when they may share a stack.
std::string Stack_Refusal(const ItemRecord& a, const ItemRecord& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3 || a.Data4 != b.Data4 || a.Data5 != b.Data5) {
    return "Cannot merge 2 different items data!";
  }
  if (a.MagicWeaponDamage != 0 || b.MagicWeaponDamage != 0) return "Cannot merge magic items!";
  if (ItemDefOrBlank(a.ItemID).Stackable == 0) return "These items are not stackable";
  if (a.TextIndex != 0 || b.TextIndex != 0) return "These item(s) have writing on them and cannot be merged/stacked";
  return {};
}

// The refusal for putting B into the container A, or empty when it may go in.
std::string Container_Refusal(const ItemRecord& a, const ItemRecord& b) {
  const ItemDef& into = ItemDefOrBlank(a.ItemID);
  const ItemDef& put = ItemDefOrBlank(b.ItemID);
  if (into.Class != ItemClassContainer) return "Cannot merge 2 differnet items!";
  if (put.Class == ItemClassContainer) return "Move item failed. You cannot put a container inside a container.";
  if (put.NotContainerable != 0 || put.NoDrop != 0) return "Move item failed. You cannot put this item inside a container.";
  if (a.Quantity > 1) return "Container quantity must be 1";
  if (into.Postable != 0 && put.Postable == 0) return "Sorry, only postable items like parchment may be placed on here";
  return {};
}

// Puts B into the container A; false (with its text) when it did not go in.
bool Put_In_Container(std::int16_t Index, ItemRecord& a, const ItemRecord& b) {
  if (a.ContainerIndex == 0) a.ContainerIndex = modItem_Get_New_Container();
  if (a.ContainerIndex == 0) {
    Refuse(Index, "ERROR: could not setup a container");
    return false;
  }
  if (!modItem_Is_Room_In_Container(a.ContainerIndex, b, b.Quantity)) {
    Refuse(Index, "Move failed. No room in the container");
    return false;
  }
  // The room test passed; should the add still fail, B stays in its slot
  // rather than being emptied into nowhere.
  if (!modItem_Add_To_Container(a.ContainerIndex, b)) {
    Refuse(Index, "Move failed. No room in the container");
    return false;
  }
  return true;
}

}  // namespace

void Use_Merge(std::int16_t Index, std::int32_t Into, std::int32_t From) {
  PlayerRecord& p = PlayerAt(Index);
  ItemRecord& a = p.Inventory.at(Into);
  ItemRecord& b = p.Inventory.at(From);
  // One slot merged with itself would double the stack, then empty it.
  if (Into == From) return;
  if (a.ItemID == b.ItemID) {
    const std::string refusal = Stack_Refusal(a, b);
    if (!refusal.empty()) {
      Refuse(Index, refusal);
      return;
    }
    if (std::int64_t{a.Quantity} + b.Quantity > Settings.ITEMSTACKLIMIT) return;
    a.Quantity += b.Quantity;
    modItem_Send_Item(Index, a, kUsePut, Into);
  } else {
    const std::string refusal = Container_Refusal(a, b);
    if (!refusal.empty()) {
      Refuse(Index, refusal);
      return;
    }
    if (!Put_In_Container(Index, a, b)) return;
  }
  modItem_Send_Item(Index, b, kUseTake, From);
  modItem_Remove_From_Player(Index, From, 0, 0, 0);
}

void Use_Split(std::int16_t Index, std::int32_t Slot, std::int32_t Amount) {
  PlayerRecord& p = PlayerAt(Index);
  ItemRecord& stack = p.Inventory.at(Slot);
  if (stack.Quantity <= 1) {
    Refuse(Index, "Cannot split a single item");
    return;
  }
  if (Amount == stack.Quantity || Amount <= 0) {
    Refuse(Index, "Illegal split");
    return;
  }
  if (Amount > stack.Quantity) {
    Refuse(Index, "Split too big");
    return;
  }
  // Both halves would point at the one container record: either could empty
  // or delete what the other still shows.
  if (stack.ContainerIndex != 0) {
    Refuse(Index, "Cannot split a container");
    return;
  }
  std::int32_t free = 0;
  for (std::int32_t s = 1; s <= 50 && free == 0; ++s) {
    if (p.Inventory.at(s).ItemID == 0) free = s;
  }
  if (free == 0) {
    Refuse(Index, "Failed to split item. No room on player.");
    return;
  }
  ItemRecord part = stack;
  if (stack.TextIndex != 0) {
    // Each half keeps a writing of its own, so rewriting one leaves the other.
    const std::int32_t copy = Hand_Out_Text_Record(ItemTexts);
    ItemTexts.at(copy) = ItemTexts.at(stack.TextIndex);
    ItemTexts.at(copy).InUse = -1;
    part.TextIndex = copy;
  }
  stack.Quantity -= Amount;
  part.Quantity = Amount;
  p.Inventory.at(free) = part;
  modItem_Send_Item(Index, stack, kUsePut, Slot);
  modItem_Send_Item(Index, p.Inventory.at(free), kUsePut, free);
}
