/*
 * Keeps the table of 20-slot container records and the operations that fill, empty, hand out and
 * query them. Adding tries an equal plain stack first and then the first empty slot.
 * modItem_Is_Room_In_Container runs the same two tests without changing anything, so a caller can
 * ask before it adds. Each record keeps ItemTotal, the summed burden of its slots; adding and
 * taking rebuild it from the slots with Container_Burden, so a stale total is corrected on the
 * next change. Every public call runs inside Guard under its own name.
 */
#include "items/containers.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "monsters/treasure.h"

CheckedTable<ContainerRecord> Containers(0);
const ContainerRecord BlankContainer{};

namespace {

// Flags in the -1/0 form that the record fields and callers use: InUse is set to kTrue, and the
// predicates return these two values.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// Burden of quantity units, from the definition's per-unit Burden: 4 coins of burden 2 give 8.
std::int32_t Burden_Of(const ItemRecord& item, std::int32_t quantity) {
  return Mul32(ItemDefs.at(item.ItemID).Burden, quantity);
}

// Parts of the stacking rule that depend on the incoming item alone: a
// writing or a Data1 marks an item as one of a kind.
bool May_Stack(const ItemRecord& item) {
  return ItemDefs.at(item.ItemID).Stackable != 0 && item.TextIndex == 0 && item.Data1 == 0;
}

// Same ItemID, a slot without Data1, and a sum within ITEMSTACKLIMIT, added in 64 bits so two
// large quantities cannot wrap before the compare. The slot's own TextIndex is not checked, so a
// written stack still takes plain items of its kind.
bool Stacks_Onto(const ItemRecord& slot, const ItemRecord& item, std::int32_t quantity) {
  return slot.ItemID == item.ItemID && slot.Data1 == 0 &&
         std::int64_t{slot.Quantity} + quantity <= Settings.ITEMSTACKLIMIT;
}

// Only an empty slot counts; room on an existing stack is not considered.
bool Has_Free_Slot(const ContainerRecord& box) {
  for (const ItemRecord& slot : box.Slots) {
    if (slot.ItemID == 0) return true;
  }
  return false;
}

}  // namespace

// Adds each occupied slot's burden with Add32; an empty record sums to 0.
std::int32_t Container_Burden(const ContainerRecord& box) {
  std::int32_t total = 0;
  for (const ItemRecord& slot : box.Slots) {
    if (slot.ItemID != 0) total = Add32(total, Burden_Of(slot, slot.Quantity));
  }
  return total;
}

std::int16_t modItem_Add_To_Container(std::int32_t ContainerIndex, const ItemRecord& Item) {
  return Guard<std::int16_t>("modItem_Add_To_Container", 0, [&]() -> std::int16_t {
    ContainerRecord& box = Containers.at(ContainerIndex);
    // The stored total is rebuilt first, so the increments below start from the slots' true
    // burden.
    box.ItemTotal = Container_Burden(box);
    // The first slot from 1 that Stacks_Onto accepts takes the whole quantity; a stack is never
    // split. With a limit of 10, 8 coins pass a slot of 7 (15) and a slot of 3 (11) and fall to
    // the free-slot pass.
    if (May_Stack(Item)) {
      for (int s = 1; s <= 20; ++s) {
        ItemRecord& slot = box.Slots[s];
        if (!Stacks_Onto(slot, Item, Item.Quantity)) continue;
        slot.Quantity = Add32(slot.Quantity, Item.Quantity);
        box.ItemTotal = Add32(box.ItemTotal, Burden_Of(Item, Item.Quantity));
        return static_cast<std::int16_t>(s);
      }
    }
    // The whole incoming record, TextIndex and Data1 included, is copied into the first empty
    // slot.
    for (int s = 1; s <= 20; ++s) {
      ItemRecord& slot = box.Slots[s];
      if (slot.ItemID != 0) continue;
      const std::int32_t added = Burden_Of(Item, Item.Quantity);
      slot = Item;
      box.ItemTotal = Add32(box.ItemTotal, added);
      return static_cast<std::int16_t>(s);
    }
    // Neither pass found room, and the record is left unchanged.
    return 0;
  });
}

void modItem_Remove_From_Container(std::int32_t ContainerIndex, std::int16_t Slot, std::int32_t& Quantity,
                                   ItemRecord& Taken) {
  Guard("modItem_Remove_From_Container", [&] {
    // Until the slot has given something the caller holds nothing, so a
    // request that fails part way hands out no item.
    std::int32_t qty = Quantity;
    Quantity = 0;
    Taken = BlankItem;
    ContainerRecord& box = Containers.at(ContainerIndex);
    // Slots.at rejects a slot outside 1 to 20; Guard catches that after the outputs were cleared,
    // so the caller sees nothing taken.
    ItemRecord& slot = box.Slots.at(Slot);
    // The quantity comes from a client: nothing or less is no request, and
    // an empty slot has nothing to give.
    if (qty < 1 || slot.ItemID == 0) return;
    // Asking for more than the slot holds takes it all: 100 from a slot of 4 takes 4.
    if (qty > slot.Quantity) qty = slot.Quantity;
    const std::int32_t burden = Burden_Of(slot, qty);
    ItemRecord taken = slot;
    taken.Quantity = qty;
    box.ItemTotal = Sub32(box.ItemTotal, burden);
    slot.Quantity = Sub32(slot.Quantity, qty);
    // A slot brought below 1 is blanked whole, so its ItemID returns to 0 and it counts as free
    // again.
    if (slot.Quantity < 1) slot = BlankItem;
    // Rebuilt from the slots after the change, replacing the subtraction above with the slots' own
    // sum.
    box.ItemTotal = Container_Burden(box);
    // The outputs are written only after every step has succeeded.
    Taken = taken;
    Quantity = qty;
  });
}

std::int32_t modItem_Get_New_Container() {
  return Guard<std::int32_t>("modItem_Get_New_Container", 0, [&] {
    std::int32_t index = 0;
    // The scan starts at 1, so record 0 is never handed out and freed low records are reused
    // before higher ones.
    for (int i = 1; i <= Containers.Upper(); ++i) {
      if (Containers.at(i).InUse == 0) {
        index = i;
        break;
      }
    }
    if (index == 0) {
      // With Upper at 50 the table grows to 60 and record 55 is handed out; 51 to 54 stay free,
      // and the next call's scan from 1 finds 51.
      Containers.Grow(10);
      index = Containers.Upper() - 5;
    }
    ContainerRecord& box = Containers.at(index);
    // Blanked before use, so no slot or total left in a freed record carries over.
    box = BlankContainer;
    box.InUse = kTrue;
    return index;
  });
}

std::int16_t modItem_Is_Room_In_Container(std::int32_t ContainerIndex, const ItemRecord& Item,
                                          std::int32_t Quantity) {
  return Guard<std::int16_t>("modItem_Is_Room_In_Container", kFalse, [&] {
    const ContainerRecord& box = Containers.at(ContainerIndex);
    // The same two tests as modItem_Add_To_Container, but the stack limit is checked against the
    // Quantity argument instead of Item.Quantity.
    if (May_Stack(Item)) {
      for (const ItemRecord& slot : box.Slots) {
        if (Stacks_Onto(slot, Item, Quantity)) return kTrue;
      }
    }
    return Has_Free_Slot(box) ? kTrue : kFalse;
  });
}

std::int16_t modItem_Is_Container_Empty(std::int32_t ContainerIndex) {
  return Guard<std::int16_t>("modItem_Is_Container_Empty", kFalse, [&] {
    for (const ItemRecord& slot : Containers.at(ContainerIndex).Slots) {
      if (slot.ItemID != 0) return kFalse;
    }
    return kTrue;
  });
}

std::int16_t modItem_Is_In_Container(std::int32_t ContainerIndex, const ItemSpawnRecord& Spawn,
                                     std::int16_t ByGroup) {
  return Guard<std::int16_t>("modItem_Is_In_Container", kFalse, [&] {
    for (const ItemRecord& slot : Containers.at(ContainerIndex).Slots) {
      if (slot.ItemID == 0) continue;
      // With ByGroup the spawn's ItemID and each slot's ItemID go to modTreasure_In_Group;
      // otherwise the two IDs must be equal.
      const bool found = ByGroup != 0 ? modTreasure_In_Group(Spawn.ItemID, slot.ItemID) : slot.ItemID == Spawn.ItemID;
      if (found) return kTrue;
    }
    return kFalse;
  });
}

std::int32_t modItem_Container_Index(std::int32_t Index) {
  return Guard<std::int32_t>("modItem_Container_Index", 0, [&] {
    const ItemRecord& item = Items.at(Index);
    const std::int32_t own = item.ContainerIndex;
    const std::int32_t link = item.ContainerLink;
    // An unlinked item delivers into its own record, which may be 0.
    if (link == 0) return own;
    // The partner is the first other live item in pool order sharing the link: with a, b and c
    // linked alike, a delivers into b's record, and b and c into a's.
    for (int i = 1; i <= Items.Upper(); ++i) {
      if (i == Index || Items.at(i).ItemID == 0 || Items.at(i).ContainerLink != link) continue;
      // Handing out a record may grow the container table, never the pool,
      // but the partner is read again by index all the same.
      if (Items.at(i).ContainerIndex == 0) {
        const std::int32_t fresh = modItem_Get_New_Container();
        Items.at(i).ContainerIndex = fresh;
      }
      const std::int32_t partner = Items.at(i).ContainerIndex;
      // Only an empty slot counts here; room on an existing stack does not.
      return Has_Free_Slot(Containers.at(partner)) ? partner : 0;
    }
    // No other live item shares the link, so the item keeps its own record.
    return own;
  });
}
