/*
 * Derives from a character's carried items the light he gives, an item's condition as a number for
 * trade windows, the one-line answer to a check-item request, and the image his body shows.
 * Check_Text and modItem_Get_Quality read the same fields but compute separately, so the text
 * floors where the trade value rounds jewelry. While a carry image shows, the character's own
 * image waits in CarryImage, and each image change ends with a world update at his position. All
 * public functions but modItem_Get_Quality run inside Guard, which logs a raised error under the
 * function's name and returns the fallback given.
 */
#include "items/carried/carried_properties.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/carry_checks.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/item_requests.h"
#include "items/map/item_messages.h"
#include "players/player_record.h"
#include "world/view/view_window.h"

namespace {

constexpr int kSlots = 50;
constexpr std::int16_t kOwnImageLimit = 100;  // images from here up are never a character's own
// Item-message code marking a pack slot empty; the slot's record is still sent with it.
constexpr std::int32_t kEmptySlot = 3;

bool Is_Jewelry_Class(std::int16_t c) {
  return c == ItemClassJewelryNeck || c == ItemClassJewelryWrist || c == ItemClassJewelryFinger;
}

bool Is_Armour_Class(std::int16_t c) { return c == ItemClassShield || c == ItemClassArmor; }

// 100 less the spent share in whole percent, the share rounded down.
double Left_Percent(double spent, double whole) { return 100.0 - std::floor(Divide(spent, whole) * 100.0); }

// The item on the place the check-item request names, or null: 1..50 the
// pack, 100..110 the body in the client's order. The clothes cannot be asked.
ItemRecord* Checked_Place(PlayerRecord& p, int spot) {
  // Pack slots are 1-based, so 0 and any number outside 1..50 and 100..110 give null.
  if (spot >= 1 && spot <= kSlots) return &p.Inventory[spot];
  switch (spot) {
    case 100: return &p.Weapon;
    case 101: return &p.Shield;
    case 102: return &p.HeadArmor;
    case 103: return &p.ChestArmor;
    case 104: return &p.LegArmor;
    case 105: return &p.Jewelry1;
    case 106: return &p.Jewelry3;
    case 107: return &p.Jewelry2;
    case 108: return &p.Jewelry5;
    case 109: return &p.Jewelry4;
    case 110: return &p.Ammo;
    default: return nullptr;
  }
}

// The one-line answer about the item, or "" when nothing is to be said.
std::string Check_Text(const PlayerRecord& p, ItemRecord item) {
  const ItemDef& d = ItemDefs.at(item.ItemID);
  const std::string the = "The " + d.Name.Trimmed() + " has ";
  const std::int16_t uses = item.UsesLeft;
  if (Is_Jewelry_Class(d.Class)) {
    // With a total the piece counts bare uses; without one UsesLeft is power spent against
    // JEWELRYDECAY: 1 of 2000 gives 100 - 0.05 = 99.95%, and anything above 2000 is out of power.
    if (d.TotalUses != 0) return the + std::to_string(uses) + " uses left.";
    if (uses > Settings.JEWELRYDECAY) return "The " + d.Name.Trimmed() + " is out of power.";
    return the + Number_Text(100.0 - Divide(uses, Settings.JEWELRYDECAY) * 100.0) + "% power left.";
  }
  // Only a weapon with no uses figure gets here; wear is measured against the record's own
  // Durability, so a record with Durability 0 and some wear makes Divide raise and nothing is
  // sent.
  if (d.Class == ItemClassWeapon && d.TotalUses == 0 && d.WeaponDurability > 0 && uses == 0)
    return the + Number_Text(Left_Percent(item.WeaponWear, item.Durability)) + "% use left.";
  // Armour wear is measured against the definition's durability, not the record's.
  if (Is_Armour_Class(d.Class) && d.ArmorDurability > 0)
    return the + Number_Text(Left_Percent(item.ArmorWear, d.ArmorDurability)) + "% use left.";
  if (d.Class == ItemClassWand && d.MagicStability > 0)
    return the + Number_Text(Left_Percent(uses, d.MagicStability)) + "% use left.";
  // Every arrow but the top one counts its full TotalUses, the top one what it has left: 10 arrows
  // of 5 uses with 3 left gives 5 x 9 + 3 = 48.
  if (d.Class == ItemClassAmmo && d.TotalUses > 0)
    return the + std::to_string(Add32(Mul32(d.TotalUses, Sub32(item.Quantity, 1)), uses)) + " rounds left.";
  // A negative count is logged with the owner's name, then neither later branch accepts it, so it
  // gets the no-quality text.
  if (uses < 0) {
    Add_Log("USESLEFT < 0 on " + d.Name.Trimmed() + " : UsesLeft=" + std::to_string(uses) +
            " : Owner=" + p.Name.Trimmed());
  }
  // This share is of uses left, not spent, so it is not taken from 100: 1 of 4 gives 25%.
  if (uses >= 0 && d.TotalUses > 0)
    return the + Number_Text(std::floor(Divide(uses, d.TotalUses) * 100.0)) + "% use left.";
  if (uses >= 1 && d.TotalUses == 0) return the + std::to_string(uses) + " uses left.";
  return "This item does not have a quality factor.";
}

// A carry-image set whose every listed item the character holds, or null.
const CarryImage* Matching_Set(std::int16_t slot) {
  // Entry 0 is skipped; the first set in use whose listed items are all held wins, and item
  // entries of 0 or below are not required. Holding counts the pack, carried containers and worn
  // spots.
  for (std::size_t k = 1; k < Settings.CarryImages.size(); ++k) {
    const CarryImage& set = Settings.CarryImages[k];
    if (set.InUse == 0) continue;
    bool all = true;
    for (int i = 1; i <= 10 && all; ++i)
      if (set.Item[i] > 0 && !modItem_Currently_Holding(slot, set.Item[i], false)) all = false;
    if (all) return &set;
  }
  return nullptr;
}

void Show_Image(PlayerRecord& p, std::int16_t image) {
  // An image of 100 or more is a carry image already showing, so a second carry image keeps the
  // first saved own image.
  if (p.Image < kOwnImageLimit) p.CarryImage = p.Image;
  p.Image = image;
}

void Restore_Own_Image(PlayerRecord& p) {
  // With nothing saved this sets Image to 0.
  p.Image = p.CarryImage;
  p.CarryImage = 0;
}

}  // namespace

std::int16_t modItem_Player_Light(std::int16_t slot) {
  return Guard<std::int16_t>("modItem_Player_Light", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    // Any nonzero Admin gets 10 whatever he carries.
    if (p.Admin != 0) return 10;
    // The brightest item counts, never the sum.
    std::int16_t light = 0;
    for (int s = 1; s <= kSlots; ++s) {
      const ItemRecord& item = p.Inventory[s];
      if (item.ItemID != 0) light = std::max(light, ItemDefs.at(item.ItemID).Light);
    }
    for (const ItemRecord* worn : {&p.Weapon, &p.Shield, &p.ChestArmor, &p.HeadArmor, &p.LegArmor, &p.Ammo, &p.Clothes,
                                   &p.Jewelry1, &p.Jewelry2, &p.Jewelry3, &p.Jewelry4, &p.Jewelry5})
      if (worn->ItemID > 0) light = std::max(light, ItemDefs.at(worn->ItemID).Light);
    return light;
  });
}

bool modItem_Jewelry(const ItemRecord& item) {
  return Guard<bool>("modItem_Jewelry", false,
                     [&]() -> bool { return Is_Jewelry_Class(ItemDefs.at(item.ItemID).Class); });
}

std::uint8_t modItem_Get_Quality(ItemRecord& item) {
  try {
    const ItemDef& d = ItemDefs.at(item.ItemID);
    const double uses = item.UsesLeft;
    double value = 0;
    if (Is_Jewelry_Class(d.Class)) {
      if (d.TotalUses != 0) {
        // CInt32 rounds rather than floors, so 1 of 2000 spent gives 99.95 and returns 100; past
        // JEWELRYDECAY the value stays 0.
        value = CInt32(Divide(uses, d.TotalUses) * 100.0);
      } else if (uses <= Settings.JEWELRYDECAY) {
        value = CInt32(100.0 - Divide(uses, Settings.JEWELRYDECAY) * 100.0);
      }
    } else if (d.Class == ItemClassWeapon && d.WeaponDurability > 0) {
      // This writes the definition's durability into the caller's record, which is why the item is
      // taken by non-const reference.
      if (item.Durability == 0) item.Durability = d.WeaponDurability;
      value = Left_Percent(item.WeaponWear, item.Durability);
    } else if (Is_Armour_Class(d.Class) && d.ArmorDurability > 0) {
      value = Left_Percent(item.ArmorWear, d.ArmorDurability);
    } else if (d.Class == ItemClassWand && d.MagicStability > 0) {
      value = Left_Percent(uses, d.MagicStability);
    }
    // Wear beyond the whole goes negative, mail wear 900 of 300 giving -200, which is clamped to
    // 0.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 100.0));
  } catch (...) {
    LogErrorLine("Error_modItem_Get_Quality : " + CurrentErrorDescription() + " : " +
                 ItemDefOrBlank(item.ItemID).Name.Trimmed());
    // An error, such as 0 of 0 under JEWELRYDECAY 0, reports full condition rather than 0.
    return 100;
  }
}

void modItem_Send_Check_Item(std::int16_t index, std::int16_t spot) {
  Guard("modItem_Send_Check_Item", [&] {
    const ClientRecord& c = ClientAt(index);
    // A client not in the world is ignored silently, while a bad player index is raised so Guard
    // logs it.
    if (c.ClientState != ClientInWorld) return;
    if (c.PlayerIndex < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
    PlayerRecord& p = PlayerAt(c.PlayerIndex);
    const ItemRecord* item = Checked_Place(p, spot);
    if (item == nullptr || item->ItemID == 0) return;
    const std::string text = Check_Text(p, *item);
    if (!text.empty()) Send_Text(p.ConnectionIndex, text, 6);
  });
}

void modItem_Change_Player_Carry_Image(std::int16_t slot, std::int16_t itemID, std::int16_t adding) {
  Guard("modItem_Change_Player_Carry_Image", [&] {
    const std::int16_t image = ItemDefs.at(itemID).PlayerImageOnCarry;
    // 0 means the item changes no image; a negative value asks for set matching, which stays off
    // while CarryImagesOn is 0.
    if (image == 0 || (image < 0 && Settings.CarryImagesOn == 0)) return;
    PlayerRecord& p = PlayerAt(slot);
    // A single image follows the adding flag; a set ignores the flag and is checked afresh against
    // what is held after the move.
    if (image > 0) {
      if (adding != 0) {
        Show_Image(p, image);
      } else {
        Restore_Own_Image(p);
      }
    } else if (const CarryImage* set = Matching_Set(slot)) {
      // A set shows while the whole of it is held, whichever piece moved.
      Show_Image(p, set->Image);
    } else {
      Restore_Own_Image(p);
    }
    modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  });
}

void modItem_Send_Remove_All(std::int16_t slot) {
  Guard("modItem_Send_Remove_All", [&] {
    PlayerRecord& p = PlayerAt(slot);
    for (int s = 1; s <= kSlots; ++s) modItem_Send_Item(slot, p.Inventory[s], kEmptySlot, s);
    // Each pair is a member pointer and that spot's message code, in the order the client expects,
    // sent with index 0.
    const std::pair<ItemRecord PlayerRecord::*, std::int32_t> spots[] = {
        {&PlayerRecord::HeadArmor, 5}, {&PlayerRecord::ChestArmor, 7}, {&PlayerRecord::Ammo, 30},
        {&PlayerRecord::LegArmor, 10}, {&PlayerRecord::Weapon, 13},    {&PlayerRecord::Shield, 15},
        {&PlayerRecord::Clothes, 17},  {&PlayerRecord::Jewelry1, 20},  {&PlayerRecord::Jewelry2, 22},
        {&PlayerRecord::Jewelry3, 24}, {&PlayerRecord::Jewelry4, 26},  {&PlayerRecord::Jewelry5, 28}};
    for (const auto& [spot, code] : spots) modItem_Send_Item(slot, p.*spot, code, 0);
  });
}
