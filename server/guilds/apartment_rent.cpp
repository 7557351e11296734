// Renting a room, the monthly rent, the check on entering and moving a
// tenant out of his building.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "guilds/apartments.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "magic/warps.h"
#include "moderation/online_characters.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "players/returned_gold.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"

namespace {

constexpr const char* kLate = "You are late in your rent for your apartment and you risk eviction.";

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t color) {
  Send_V_Text(p.ConnectionIndex, text, color, 0);
}

void Clear_Link(PlayerRecord& p) {
  p.Apartment = 0;
  p.AptXpos = 0;
  p.AptYpos = 0;
  p.AptZpos = 0;
}

// The lowest pool index holding an item of a definition that passes is, with
// that building number; 0 for none.
template <class Is>
std::int32_t First_Building_Item(std::int16_t building, Is is) {
  for (std::int32_t i = 1; i <= Items.Upper(); ++i) {
    const ItemRecord& r = Items.at(i);
    if (r.ItemID != 0 && r.Data1 == building && is(ItemDefOrBlank(r.ItemID), r)) return i;
  }
  return 0;
}

// One record of the monthly pass.
void Charge_Rent(int k) {
  ApartmentRecord& r = Apartments.at(k);
  if (r.InUse == 0) return;
  if (r.GoldBox >= r.Rent) {
    r.GoldBox = Sub32(r.GoldBox, r.Rent);
    return;
  }
  r.MonthsOverdue = Add16(r.MonthsOverdue, 1);
  // Online tenants are found in whatever slot they hold.
  const std::int16_t slot = Online_Slot_Of(r.TenantUUID);
  if (r.MonthsOverdue <= 1) {
    if (slot != 0) Tell(PlayerAt(slot), kLate, kTextPink);
    return;
  }
  if (slot != 0) {
    modApartment_Warp_Away(slot, true);
    PlayerRecord& p = PlayerAt(slot);
    Clear_Link(p);
    Tell(p, "You have been evicted from your apartment.", kTextPink);
  }
  Add_Log("APARTMNENT_EVICTED_NOTE : " + Directory_Name_Of(r.TenantUUID));
  Apartment_Free_Room(k);
}

// Record k's room went with the old world: the rental ends and the box comes
// back to the tenant through his record.
void End_Gone_Room(int k) {
  const ApartmentRecord r = Apartments.at(k);
  const std::string name = Directory_Name_Of(r.TenantUUID);
  if (const std::int16_t slot = Online_Slot_Of(r.TenantUUID)) {
    PlayerRecord& p = PlayerAt(slot);
    if (p.Apartment == r.BuildingUUID) Clear_Link(p);
    Apartment_Box_Back(p, r.GoldBox);
    Pay_Returned_Gold(slot);
  } else {
    PlayerRecord stored;
    if (!modPlayer_Get_Record(r.TenantUUID, stored) || stored.UUID != r.TenantUUID) {
      // No character to give it to: the room is not kept for nobody, and the
      // log keeps what its box held.
      Add_Log("APARTMENT_ENDED_NOTE : tenant " + std::to_string(r.TenantUUID) + " not found; box of " +
              std::to_string(r.GoldBox) + " gold");
      Apartments.Free(k);
      return;
    }
    if (stored.Apartment == r.BuildingUUID) Clear_Link(stored);
    Apartment_Box_Back(stored, r.GoldBox);
    modPlayer_Put_Record(r.TenantUUID, stored);
  }
  Add_Log("APARTMENT_ENDED_NOTE : " + name + " : building " + std::to_string(r.BuildingUUID) + " gone, box of " +
          std::to_string(r.GoldBox) + " gold given back");
  Apartments.Free(k);
}

}  // namespace

void modApartment_End_Gone_Buildings() {
  const int upper = Apartments.Upper();
  for (int k = 1; k <= upper; ++k) {
    // One bad record is logged and skipped; the other tenants still get theirs.
    Guard("modApartment_End_Gone_Buildings", [&] {
      if (Apartments.at(k).InUse == 0 || Apartment_Room_Stands(k)) return;
      End_Gone_Room(k);
    });
  }
}

void modApartment_Add(std::int16_t slot, std::int32_t MapItem) {
  Guard("modApartment_Add", [&] {
    PlayerRecord& p = PlayerAt(slot);
    const ItemRecord& renter = Items.at(MapItem);
    if (ItemDefOrBlank(renter.ItemID).ApartmentRenter == 0) {
      Tell(p, "The focus item is not an apartment renter", kTextOrange);
      return;
    }
    // A rent below 1 would pay the tenant for moving in.
    if (renter.Data1 == 0 || renter.Data5 < 1) {
      Tell(p, "The focus item data1(UUID) and/or data5(price) is not setup", kTextOrange);
      return;
    }
    if (p.Apartment != 0) {
      Tell(p, "You alreay have an apartment and may only have one.", kTextOrange);
      return;
    }
    const std::int16_t building = renter.Data1;
    const std::int32_t rent = renter.Data5;
    if (modPlayer_Total_Gold(slot) < rent) {
      Tell(p, "You need " + std::to_string(rent) + " gold to rent this apartment", kTextOrange);
      return;
    }
    const std::int32_t room = First_Building_Item(
        building, [](const ItemDef& d, const ItemRecord& r) { return d.ApartmentMarker != 0 && r.Data5 == 0; });
    if (room == 0) {
      Tell(p, "Sorry, there are no vacancies at this time. Try back later.", kTextOrange);
      return;
    }
    // The first month's rent goes nowhere: the box starts empty.
    modPlayer_Reduce_Gold(slot, rent);
    ItemRecord& marker = Items.at(room);
    p.Apartment = building;
    p.AptXpos = marker.Xpos;
    p.AptYpos = marker.Ypos;
    p.AptZpos = marker.Zpos;
    marker.Data5 = p.UUID;

    const int k = Apartments.Take();
    ApartmentRecord& r = Apartments.at(k);
    r = ApartmentRecord{};
    r.InUse = -1;
    r.Rent = rent;
    r.TenantUUID = p.UUID;
    r.MarkerItem = room;
    r.MarkerX = marker.Xpos;
    r.MarkerY = marker.Ypos;
    r.MarkerZ = marker.Zpos;
    r.BuildingUUID = building;
    Tell(p, "You rent an apartment for " + std::to_string(rent) + " per V-Month", kTextCream);
  });
}

void modApartment_Process() {
  const int upper = Apartments.Upper();
  for (int k = 1; k <= upper; ++k) {
    // One bad record is logged and skipped; the rest still pay.
    Guard("modApartment_Process", [&] { Charge_Rent(k); });
    if (k % 10 == 0) platform::Yield_Events();
  }
}

void modApartment_Check(std::int16_t slot) {
  Guard("modApartment_Check", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.Apartment == 0) return;
    if (const int k = Apartment_Of(p.UUID); k != 0) {
      if (Apartments.at(k).MonthsOverdue > 0) Tell(p, kLate, kTextPink);
      return;
    }
    // Evicted while away: the link his record kept leads nowhere now.
    modApartment_Warp_Away(slot, false);
    Clear_Link(p);
    Tell(p, "You were evicted from your apartment.", kTextPink);
  });
}

void modApartment_Warp_Away(std::int16_t slot, bool warpNow) {
  Guard("modApartment_Warp_Away", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (modMisc_Dist(p.Xpos, p.Ypos, p.AptXpos, p.AptYpos) >= 10) return;
    const std::int32_t renter =
        First_Building_Item(p.Apartment, [](const ItemDef& d, const ItemRecord&) { return d.ApartmentRenter != 0; });
    if (renter == 0) return;
    const ItemRecord& r = Items.at(renter);
    std::int16_t x = r.Xpos;
    std::int16_t y = r.Ypos;
    const std::int16_t z = r.Zpos;
    if (warpNow) {
      modMagic_Do_Warp(slot, x, y, z, 0, -1, -1, 0);
      return;
    }
    // Not in the world yet: no view to update, no one to tell.
    p.Xpos = x;
    p.Ypos = y;
    p.Zpos = z;
  });
}
