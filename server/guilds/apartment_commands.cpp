#include "guilds/apartment_commands.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "guilds/apartments.h"
#include "items/carried/economy.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr const char* kNoApartment = "You do not have an apartment";
constexpr const char* kNoRecord = "Error with Apartment. You may have been evicted.";

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t color) {
  Send_V_Text(p.ConnectionIndex, text, color, 0);
}

std::string Number(std::int64_t n) { return std::to_string(n); }

// The amount typed after the keyword and its separator; a text too short to
// hold the separator, or no number after it, raises into the caller's error line.
std::int32_t Amount(const std::string& text, std::size_t keywordEnd) {
  return CInt32(ParseNumber(Text_Rest(text, keywordEnd)));
}

}  // namespace

void modApartment_Query(std::int16_t slot) {
  Guard("modApartment_Query", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Apartment == 0) {
      Tell(p, kNoApartment, kTextOrange);
      return;
    }
    const int k = Apartment_Of(p.UUID);
    if (k == 0) return;
    const ApartmentRecord& r = Apartments.at(k);
    Tell(p,
         "Apartment: Gold=" + Number(r.GoldBox) + "   Rent/Price=" + Number(r.Rent) +
             "   Over due=" + (r.MonthsOverdue != 0 ? "True" : "False"),
         kTextCream);
  });
}

void modApartment_Deposit(std::int16_t slot, const std::string& text) {
  Guard("modApartment_Deposit", [&] {
    // The mark, APARTMENTDEPOSIT and one separator come before the amount.
    const std::int32_t amount = Amount(text, 18);
    if (amount < 1) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Apartment == 0) {
      Tell(p, kNoApartment, kTextOrange);
      return;
    }
    if (modPlayer_Total_Gold(slot) < amount) {
      Tell(p, "You do not have that much gold!", kTextOrange);
      return;
    }
    const int k = Apartment_Of(p.UUID);
    if (k == 0) {
      Tell(p, kNoRecord, kTextOrange);
      return;
    }
    ApartmentRecord& r = Apartments.at(k);
    // A box that cannot hold the sum refuses before any gold leaves the pack.
    const std::int32_t box = Add32(r.GoldBox, amount);
    modPlayer_Reduce_Gold(slot, amount);
    r.GoldBox = box;
    // One month of back rent is settled per deposit.
    if (r.MonthsOverdue >= 1) {
      if (r.GoldBox < r.Rent) {
        Tell(p, "You still owe past due rent of " + Number(r.Rent), kTextCream);
      } else {
        r.GoldBox = Sub32(r.GoldBox, r.Rent);
        r.MonthsOverdue = Sub16(r.MonthsOverdue, 1);
        Tell(p, "You paid up your due rent.", kTextCream);
      }
    }
    Tell(p, "You now have " + Number(r.GoldBox) + " in your apartment deposit box.", kTextCream);
  });
}

void modApartment_Withdraw(std::int16_t slot, const std::string& text) {
  Guard("modApartment_Withdraw", [&] {
    // The mark, APARTMENTWITHDRAW and one separator come before the amount.
    std::int32_t amount = Amount(text, 19);
    if (amount < 1) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Apartment == 0) {
      Tell(p, kNoApartment, kTextOrange);
      return;
    }
    const int k = Apartment_Of(p.UUID);
    if (k == 0) {
      Tell(p, kNoRecord, kTextOrange);
      return;
    }
    if (Apartments.at(k).GoldBox < amount) {
      Tell(p, "Your apartment does not have that much gold!", kTextOrange);
      return;
    }
    // Gold that finds no room in the pack (or is more than one stack) stays in the box.
    if (modItem_Give_Gold(slot, amount)) {
      Apartments.at(k).GoldBox -= amount;
    } else {
      amount = 0;
    }
    Tell(PlayerAt(slot),
         "You withdraw " + Number(amount) + " from your apartment box leaving " + Number(Apartments.at(k).GoldBox) +
             " gold.",
         kTextCream);
  });
}

void modApartment_Vacate(std::int16_t slot) {
  Guard("modApartment_Vacate", [&] {
    const int k = Apartment_Of(PlayerAt(slot).UUID);
    if (k == 0) return;
    const std::int32_t box = Apartments.at(k).GoldBox;
    if (box > 0 && !modItem_Give_Gold(slot, box)) {
      Tell(PlayerAt(slot), "Vacate Failed. No room on player to get gold back.", kTextOrange);
      return;
    }
    Tell(PlayerAt(slot), "You vacate from your apartment getting " + Number(box) + " gold back.", kTextCream);
    modApartment_Warp_Away(slot, true);
    Apartment_Free_Room(k);
    PlayerRecord& p = PlayerAt(slot);
    p.Apartment = 0;
    p.AptXpos = 0;
    p.AptYpos = 0;
    p.AptZpos = 0;
  });
}
