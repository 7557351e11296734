/*
 * Keeps a ReturnedGold in the first 21 bytes of a record's DayLog. A 4-byte marker comes first,
 * then SiegeFee, Owed, ApartmentBox and SiegeRefund as little-endian 32-bit values at bytes 4, 8,
 * 12 and 16, then a flags byte at 20. Returned_Gold_Of and Set_Returned_Gold read and write that
 * block. The fee and box helpers read it, change it and write it back. Pay_Returned_Gold tells the
 * character, clears what he was told and what is owed, and only then pays. Whatever could not be
 * paid is added back as owed.
 */
#include "players/returned_gold.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/carried/economy.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// kBlockEnd is one past the flags byte, so the block covers DayLog[0] to DayLog[20].
constexpr std::array<std::uint8_t, 4> kMarker{'R', 'G', 'L', 'D'};
constexpr int kSiegeFeeAt = 4;
constexpr int kOwedAt = 8;
constexpr int kApartmentBoxAt = 12;
constexpr int kSiegeRefundAt = 16;
constexpr int kFlagsAt = 20;
constexpr int kBlockEnd = 21;
constexpr std::uint8_t kApartmentFlag = 1;
constexpr std::uint8_t kSiegeFlag = 2;

std::int32_t Read32(const PlayerRecord& p, int at) {
  std::uint32_t v = 0;
  // Reads from the highest byte down, so DayLog[at] is the least significant byte. For example,
  // bytes F4 01 00 00 give 500.
  for (int i = 3; i >= 0; --i) v = (v << 8) | p.DayLog[at + i];
  // A value with the top bit set comes back negative, mirroring Write32's cast.
  return static_cast<std::int32_t>(v);
}

void Write32(PlayerRecord& p, int at, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    p.DayLog[at + i] = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

// A record holds returned gold only when all four marker bytes match.
bool Marked(const PlayerRecord& p) {
  for (int i = 0; i < 4; ++i) {
    if (p.DayLog[i] != kMarker[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

// Sums of gold owed stop at the 32-bit limit rather than raise in the middle
// of an entry; no character is ever owed that much.
std::int32_t Sum(std::int32_t a, std::int32_t b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  // For example, Owed 700 plus a box of 0x7FFFFFF0 stops at 0x7FFFFFFF.
  return s > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(s);
}

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t color) {
  Send_V_Text(p.ConnectionIndex, text, color, 0);
}

}  // namespace

ReturnedGold Returned_Gold_Of(const PlayerRecord& p) {
  ReturnedGold r;
  // An unmarked record reads as the all-default value, whatever its DayLog bytes hold.
  if (!Marked(p)) return r;
  r.SiegeFee = Read32(p, kSiegeFeeAt);
  r.Owed = Read32(p, kOwedAt);
  r.ApartmentBox = Read32(p, kApartmentBoxAt);
  r.SiegeRefund = Read32(p, kSiegeRefundAt);
  const std::uint8_t flags = p.DayLog[kFlagsAt];
  r.ApartmentEnded = (flags & kApartmentFlag) != 0;
  r.SiegeEnded = (flags & kSiegeFlag) != 0;
  return r;
}

void Set_Returned_Gold(PlayerRecord& p, const ReturnedGold& r) {
  // All fields equal to the default value means nothing is held.
  if (r == ReturnedGold{}) {
    // Nothing held: a record that never held anything keeps its bytes.
    if (Marked(p)) {
      // Zeroes the marker and the fields, so the record reads as empty again. The rest of DayLog
      // is not touched.
      for (int i = 0; i < kBlockEnd; ++i) p.DayLog[i] = 0;
    }
    return;
  }
  // Any held value writes the marker and every field, overwriting whatever those 21 bytes held
  // before.
  for (int i = 0; i < 4; ++i) p.DayLog[i] = kMarker[static_cast<std::size_t>(i)];
  Write32(p, kSiegeFeeAt, r.SiegeFee);
  Write32(p, kOwedAt, r.Owed);
  Write32(p, kApartmentBoxAt, r.ApartmentBox);
  Write32(p, kSiegeRefundAt, r.SiegeRefund);
  p.DayLog[kFlagsAt] =
      static_cast<std::uint8_t>((r.ApartmentEnded ? kApartmentFlag : 0) | (r.SiegeEnded ? kSiegeFlag : 0));
}

void Set_Siege_Fee(PlayerRecord& p, std::int32_t fee) {
  ReturnedGold r = Returned_Gold_Of(p);
  // A negative fee is stored as 0. A fee of 0 with nothing else held clears the block.
  r.SiegeFee = fee > 0 ? fee : 0;
  Set_Returned_Gold(p, r);
}

void Drop_Siege_Fee(PlayerRecord& p) { Set_Siege_Fee(p, 0); }

void Siege_Fee_Back(PlayerRecord& p) {
  ReturnedGold r = Returned_Gold_Of(p);
  // Since the fee is zeroed below, a second call finds nothing and changes nothing.
  if (r.SiegeFee <= 0) return;
  r.Owed = Sum(r.Owed, r.SiegeFee);
  // The refund starts afresh unless an earlier ended siege has not been told yet, in which case
  // they add up: 200, then 500, gives 700.
  r.SiegeRefund = Sum(r.SiegeEnded ? r.SiegeRefund : 0, r.SiegeFee);
  r.SiegeEnded = true;
  r.SiegeFee = 0;
  Set_Returned_Gold(p, r);
}

void Apartment_Box_Back(PlayerRecord& p, std::int32_t box) {
  ReturnedGold r = Returned_Gold_Of(p);
  const std::int32_t gold = box > 0 ? box : 0;
  r.Owed = Sum(r.Owed, gold);
  // Same rule as the siege refund. A box of 0 still sets ApartmentEnded, so the end of the rent is
  // told.
  r.ApartmentBox = Sum(r.ApartmentEnded ? r.ApartmentBox : 0, gold);
  r.ApartmentEnded = true;
  Set_Returned_Gold(p, r);
}

void Pay_Returned_Gold(std::int16_t slot) {
  Guard("Pay_Returned_Gold", [&] {
    ReturnedGold r = Returned_Gold_Of(PlayerAt(slot));
    // Nothing to tell and nothing owed, so the record is left as it is.
    if (!r.ApartmentEnded && !r.SiegeEnded && r.Owed <= 0) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (r.ApartmentEnded) {
      Tell(p,
           "The building of your apartment is gone with the old world, so your rent has ended. The " +
               std::to_string(r.ApartmentBox) + " gold of your apartment box is given back to you.",
           kTextPink);
    }
    if (r.SiegeEnded) {
      Tell(p,
           "The seige you were in ended when the server stopped. Your join fee of " + std::to_string(r.SiegeRefund) +
               " gold is given back to you.",
           kTextPaleGreen);
    }
    // The notices have been sent, so their flags and amounts go. Otherwise they would be told
    // again at the next entry.
    r.ApartmentEnded = false;
    r.ApartmentBox = 0;
    r.SiegeEnded = false;
    r.SiegeRefund = 0;
    // A negative Owed is treated as nothing to pay.
    const std::int32_t owed = r.Owed > 0 ? r.Owed : 0;
    // Written before the coins are made: the pay-out below may fail half way,
    // and what it paid must never be owed a second time.
    r.Owed = 0;
    Set_Returned_Gold(PlayerAt(slot), r);
    if (owed == 0) return;
    // The return value is the part that could not be paid. The warning text is passed along for
    // the case where no coin can be made.
    const std::int32_t unpaid = modItem_Pay_Gold(
        slot, owed, "WARNING Pay_Returned_Gold : no gold coin could be made for " + PlayerAt(slot).Name.Trimmed());
    Add_Log("RETURNED_GOLD_NOTE : " + PlayerAt(slot).Name.Trimmed() + " : " + std::to_string(owed - unpaid) +
            " gold paid" + (unpaid > 0 ? ", " + std::to_string(unpaid) + " still owed" : std::string()));
    if (unpaid <= 0) return;
    // The stored state is read again and the unpaid part is added to whatever Owed it now holds,
    // so that part waits for the next entry.
    ReturnedGold left = Returned_Gold_Of(PlayerAt(slot));
    left.Owed = Sum(left.Owed, unpaid);
    Set_Returned_Gold(PlayerAt(slot), left);
    Tell(PlayerAt(slot),
         std::to_string(unpaid) + " gold given back to you could not be paid now; it waits for your next entry.",
         kTextOrange);
  });
}
