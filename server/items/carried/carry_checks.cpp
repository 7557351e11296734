/*
 * Answers questions about what a character carries: room in the 50-slot pack, item exclusions,
 * whether an item is held, a skill requirement for arming, and merging stacks into one slot. Pack
 * slots run 1..50 and carried containers hold slots 1..20. Each function runs inside Guard, so a
 * raised error is logged and yields the fallback given. Only modItem_SkillReq and
 * modItem_Auto_Stack tell the character anything, and only modItem_Auto_Stack changes records.
 */
#include "items/carried/carry_checks.h"

#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"

namespace {

constexpr int kSlots = 50;
constexpr int kContainerSlots = 20;
// Item-message codes for a slot shown holding its record and a slot shown empty.
constexpr std::int32_t kShowInSlot = 2;
constexpr std::int32_t kEmptySlot = 3;

void Tell(const PlayerRecord& p, const std::string& text) { Send_Text(p.ConnectionIndex, text, 6); }

// The container a carried item holds, or null when it is no container.
const ContainerRecord* Carried_Container(const ItemRecord& item) {
  // A container item whose ContainerIndex is 0 or less holds nothing to search.
  if (ItemDefs.at(item.ItemID).Class != ItemClassContainer || item.ContainerIndex <= 0) return nullptr;
  return &Containers.at(item.ContainerIndex);
}

// The held item's exclusion list names the candidate; the list ends at its first 0.
bool Excludes(const ItemRecord& held, std::int16_t candidate) {
  if (held.ItemID == 0) return false;
  const ItemDef& d = ItemDefs.at(held.ItemID);
  // A first entry of 0 or below means no list at all; entries past the fifth are never read.
  if (d.ExcludeItem[1] <= 0) return false;
  for (int k = 1; k <= 5 && d.ExcludeItem[k] != 0; ++k)
    if (d.ExcludeItem[k] == candidate) return true;
  return false;
}

bool Plain_Stack(const ItemRecord& item) { return item.Data1 == 0 && item.Data2 == 0 && item.TextIndex == 0; }

}  // namespace

bool modItem_Room_On_Player(std::int16_t Index, std::int16_t ItemID, std::int32_t Quantity) {
  return Guard<bool>("modItem_Room_On_Player", false, [&]() -> bool {
    // Slots are taken in order: an empty slot answers yes at once, as does a same stackable stack
    // with room for the whole quantity, e.g. under limit 40, 35 held takes 5 more but not 6.
    if (Quantity < 0) return false;
    const PlayerRecord& p = PlayerAt(Index);
    for (int s = 1; s <= kSlots; ++s) {
      const ItemRecord& slot = p.Inventory[s];
      if (slot.ItemID == 0) return true;
      if (slot.ItemID != ItemID || ItemID < 1 || ItemDefs.at(ItemID).Stackable == 0) continue;
      // Wide, so a full stack and a large ask cannot wrap into "fits".
      if (std::int64_t{slot.Quantity} + Quantity <= Settings.ITEMSTACKLIMIT) return true;
    }
    return false;
  });
}

bool modItem_Check_Exclusion(std::int16_t Index, const ItemRecord& Candidate, bool SkipContainers) {
  return Guard<bool>("modItem_Check_Exclusion", false, [&]() -> bool {
    const PlayerRecord& p = PlayerAt(Index);
    for (int s = 1; s <= kSlots; ++s) {
      const ItemRecord& held = p.Inventory[s];
      // Worn items are not searched for exclusions, only the pack and the containers in it.
      if (held.ItemID <= 0) continue;
      if (Excludes(held, Candidate.ItemID)) return true;
      if (SkipContainers) continue;
      if (const ContainerRecord* c = Carried_Container(held)) {
        for (int k = 1; k <= kContainerSlots; ++k)
          if (Excludes(c->Slots[k], Candidate.ItemID)) return true;
      }
    }
    return false;
  });
}

bool modItem_Currently_Holding(std::int16_t Index, std::int16_t ItemID, bool SkipContainers) {
  return Guard<bool>("modItem_Currently_Holding", false, [&]() -> bool {
    const PlayerRecord& p = PlayerAt(Index);
    for (int s = 1; s <= kSlots; ++s) {
      const ItemRecord& held = p.Inventory[s];
      if (held.ItemID == ItemID) return true;
      // With SkipContainers the contents of carried containers are left out; worn places are
      // searched either way.
      if (SkipContainers || held.ItemID == 0) continue;
      if (const ContainerRecord* c = Carried_Container(held)) {
        for (int k = 1; k <= kContainerSlots; ++k)
          if (c->Slots[k].ItemID == ItemID) return true;
      }
    }
    // The spares hold nothing a character can use.
    for (const ItemRecord* worn : {&p.HeadArmor, &p.ChestArmor, &p.LegArmor, &p.Weapon, &p.Shield, &p.Ammo,
                                   &p.Jewelry5, &p.Jewelry3, &p.Jewelry1, &p.Jewelry4, &p.Jewelry2, &p.Clothes})
      if (worn->ItemID == ItemID) return true;
    return false;
  });
}

bool modItem_SkillReq(std::int16_t slot, const ItemRecord& item) {
  // An error never keeps a character from arming.
  return Guard<bool>("modItem_SkillReq", true, [&]() -> bool {
    const ItemDef& d = ItemDefs.at(item.ItemID);
    // A requirement or skill of 0 or below means anyone may arm.
    if (d.SkillReq <= 0 || d.CombatSkill <= 0) return true;
    if (modPlayer_Skill_Value(slot, d.CombatSkill) >= d.SkillReq) return true;
    Tell(PlayerAt(slot), std::string("You need ")
                             .append(std::to_string(d.SkillReq))
                             .append(" ")
                             .append(TrimBlanks(SkillDefs.at(d.CombatSkill).Name))
                             .append(" skill in order to arm that item"));
    return false;
  });
}

void modItem_Auto_Stack(std::int16_t Index, std::int16_t Slot) {
  Guard("modItem_Auto_Stack", [&] {
    PlayerRecord& p = PlayerAt(Index);
    ItemRecord& into = p.Inventory.at(Slot);  // the slot comes from the client
    if (into.ItemID == 0) return;
    if (ItemDefs.at(into.ItemID).Stackable == 0) {
      Tell(p, "This item is NOT stackable");
      return;
    }
    // A slot with writing is refused without any message, unlike the other refusals.
    if (into.TextIndex != 0) return;
    if (into.Data1 != 0 || into.Data2 != 0) {
      Tell(p, "Cannot stack items with data.");
      return;
    }
    const std::int64_t limit = Settings.ITEMSTACKLIMIT;
    int count = 0;
    for (int t = 1; t <= kSlots; ++t) {
      if (t == Slot) continue;
      ItemRecord& from = p.Inventory[t];
      // Full stacks and stacks with data or writing are left alone; every other matching stack
      // adds to the reported count, even one that gives up only part or nothing.
      if (from.ItemID != into.ItemID || from.Quantity >= limit || !Plain_Stack(from)) continue;
      ++count;
      // The first stack that does not fit whole tops the target up to the limit and ends the
      // merge: limit 40, 30 here and 25 there moves 10 and leaves 15.
      if (std::int64_t{into.Quantity} + from.Quantity > limit) {
        // A stack left above a lowered limit takes nothing, and keeps what it has.
        const std::int64_t room = limit - into.Quantity;
        const std::int32_t taken = room > 0 ? static_cast<std::int32_t>(room) : 0;
        from.Quantity -= taken;
        into.Quantity += taken;
        modItem_Send_Item(Index, from, kShowInSlot, t);
        break;
      }
      into.Quantity += from.Quantity;
      // The emptied slot is announced before its record is blanked.
      modItem_Send_Item(Index, from, kEmptySlot, t);
      from = BlankItem;
    }
    // Resent even when nothing merged, which then reports "0 item(s) stacked".
    modItem_Send_Item(Index, into, kShowInSlot, Slot);
    Tell(p, std::to_string(count) + " item(s) stacked");
  });
}
