// The whole of what a character carries, sent to his client: every occupied
// inventory slot, every occupied equipment spot, then the rune bag. On the way
// the carried records are repaired and the carried weight is counted afresh.
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/carried/rune_bag.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_views.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"

namespace {

constexpr std::int32_t kInventoryPut = 2;
constexpr std::int16_t kStageDone = 13;

// One equipment spot in the order the client is sent them. A spot without a
// log prefix loses an undefined item silently; a spot whose SpellID error is
// ignored keeps the previous message's SpellID and goes on.
struct SentSpot {
  ItemRecord PlayerRecord::*record;
  std::int32_t putCode;
  bool quality;
  bool skillBonus;
  bool spellErrorIgnored;
  bool weighsEachOne;
  const char* removeNote;
};

constexpr SentSpot kSpots[] = {
    {&PlayerRecord::Weapon, 12, true, true, true, false, nullptr},
    {&PlayerRecord::Shield, 14, true, true, true, false, nullptr},
    {&PlayerRecord::ChestArmor, 6, true, true, true, false, "ARMOR_REMOVE_NOTE: "},
    {&PlayerRecord::LegArmor, 9, true, true, false, false, "LEG_ARMOR_REMOVE_NOTE: "},
    {&PlayerRecord::HeadArmor, 4, true, true, false, false, "ARMOR_REMOVE_NOTE: "},
    {&PlayerRecord::Ammo, 29, true, false, false, true, "AMMO_REMOVE_NOTE: "},
    {&PlayerRecord::Jewelry5, 27, true, true, false, false, "JEWELRY_REMOVE_NOTE: "},
    {&PlayerRecord::Jewelry3, 23, false, true, false, false, "JEWELRY_REMOVE_NOTE: "},
    {&PlayerRecord::Jewelry1, 19, false, true, false, false, "JEWELRY_REMOVE_NOTE: "},
    {&PlayerRecord::Jewelry4, 25, false, true, false, false, "JEWELRY_REMOVE_NOTE: "},
    {&PlayerRecord::Jewelry2, 21, false, true, false, false, "JEWELRY_REMOVE_NOTE: "},
    {&PlayerRecord::Clothes, 16, false, true, false, false, "CLOTHE_REMOVE_NOTE: "},
};

// An item number the definition table does not hold counts as undefined, so
// one bad record cannot keep a character from seeing the rest of his pack.
bool Defined(std::int16_t itemID) {
  return itemID >= ItemDefs.Lower() && itemID <= ItemDefs.Upper() && ItemDefs.at(itemID).Defined != 0;
}

void Repair_Magic_Time(ItemRecord& item) {
  if (item.MagicWeaponDamage > 0 && item.MagicTime < 1) item.MagicTime = Mul16(item.MagicWeaponDamage, 100);
}

}  // namespace

void modItem_Send_Inventory(std::int16_t slot) {
  int stage = 0;
  try {
    PlayerRecord& p = PlayerAt(slot);
    if (p.ConnectionIndex == NoConnection) return;
    std::int32_t total = 0;
    clsPktItemLocation message;
    for (int i = 1; i <= 50; ++i) {
      ItemRecord& item = p.Inventory[i];
      if (item.ItemID == 0) continue;
      if (!Defined(item.ItemID)) {
        item.ItemID = 0;
        continue;
      }
      const ItemDef& d = ItemDefs.at(item.ItemID);
      if (item.Quantity < 1) item.Quantity = 1;
      stage = -1;
      Repair_Magic_Time(item);
      stage = -2;
      try {
        total = Add32(total, static_cast<std::int64_t>(d.Burden) * item.Quantity);
      } catch (...) {
        // A weight beyond counting leaves the total as it was.
      }
      stage = -3;
      if (item.ContainerIndex > 0) total = Add32(total, Containers.at(item.ContainerIndex).ItemTotal);
      stage = -4;
      message.ItemID(item.ItemID);
      message.Index(i);
      message.Quantity(item.Quantity);
      message.Quality(modItem_Quality_Percent(item));
      message.spot(kInventoryPut);
      message.MagicWeaponDamage(item.MagicWeaponDamage);
      stage = -5;
      if (modItem_Got_Skill_Bonus(item) != 0) {
        message.SkillBonusID(item.Data1);
        message.SkillBonusValue(item.Data2);
        message.SpellID(item.Data3);
      } else {
        message.SkillBonusID(0);
        message.SkillBonusValue(0);
        message.SpellID(0);
      }
      stage = -6;
      Send_Data(p.ConnectionIndex, message.Outgoing(), -1, -1);
    }

    for (int order = 1; order <= 12; ++order) {
      const SentSpot& row = kSpots[order - 1];
      stage = order;
      ItemRecord& item = p.*row.record;
      if (item.ItemID == 0) continue;
      if (!Defined(item.ItemID)) {
        if (row.removeNote != nullptr) {
          Add_Log(std::string(row.removeNote)
                      .append(std::to_string(item.ItemID))
                      .append(" from ")
                      .append(p.Name.Raw()));
        }
        item.ItemID = 0;
        continue;
      }
      const ItemDef& d = ItemDefs.at(item.ItemID);
      if (item.Quantity < 1) item.Quantity = 1;
      if (row.record == &PlayerRecord::Weapon) Repair_Magic_Time(item);
      total = Add32(total, row.weighsEachOne ? static_cast<std::int64_t>(d.Burden) * item.Quantity : d.Burden);
      message.ItemID(item.ItemID);
      message.Index(0);
      message.Quantity(item.Quantity);
      message.MagicWeaponDamage(item.MagicWeaponDamage);
      if (row.spellErrorIgnored) {
        if (item.Data3 >= 0 && item.Data3 <= 255) message.SpellID(item.Data3);
      } else {
        message.SpellID(item.Data3);
      }
      message.spot(row.putCode);
      if (row.quality) message.Quality(modItem_Quality_Percent(item));
      if (row.skillBonus) {
        message.SkillBonusID(item.Data1);
        message.SkillBonusValue(item.Data2);
      }
      Send_Data(p.ConnectionIndex, message.Outgoing(), -1, -1);
    }

    stage = kStageDone;
    p.Burden = total;
    modItem_Send_RuneBag(slot);
  } catch (...) {
    LogErrorLine(std::string("Error_modItem_Send_Inventory : ")
                     .append(CurrentErrorDescription())
                     .append(" stage = ")
                     .append(std::to_string(stage)));
  }
}
