/*
 * Defines the global slot table and the blank record, maps equipment spot numbers onto the named
 * item fields, and builds the name others see.
 */
#include "players/player_record.h"

#include "base/errors.h"
#include "base/text.h"

const PlayerRecord BlankPlayer{};

CheckedTable<PlayerRecord> Player(0, 0);

namespace {

// One template serves both the mutable and the const overload. Numbers follow field order, from
// HeadArmor (0) to Jewelry5 (13). Any other number raises instead of returning.
template <class P>
auto& Spot(P& p, int spot) {
  switch (spot) {
    case 0: return p.HeadArmor;
    case 1: return p.ChestArmor;
    case 2: return p.Ammo;
    case 3: return p.LegArmor;
    case 4: return p.Spare1;
    case 5: return p.Clothes;
    case 6: return p.Spare2;
    case 7: return p.Weapon;
    case 8: return p.Shield;
    case 9: return p.Jewelry1;
    case 10: return p.Jewelry2;
    case 11: return p.Jewelry3;
    case 12: return p.Jewelry4;
    case 13: return p.Jewelry5;
    default: RaiseError(ErrorKind::SubscriptOutOfRange);
  }
}

}  // namespace

ItemRecord& EquipmentSpot(PlayerRecord& p, int spot) { return Spot(p, spot); }
const ItemRecord& EquipmentSpot(const PlayerRecord& p, int spot) { return Spot(p, spot); }

std::string DisplayName(const PlayerRecord& p) {
  // A negative mark count counts as none. For example, AdminMarks 2 and the name "Bob  " give
  // "@@Bob".
  const int marks = p.AdminMarks < 0 ? 0 : p.AdminMarks;
  return std::string(static_cast<std::size_t>(marks), '@') + RTrimBlanks(p.Name.Raw());
}

// A negative bound becomes 0, which leaves only slot 0.
void modPlayer_Init_Slots(int upper) { Player.Redim(upper < 0 ? 0 : upper, false); }

PlayerRecord& PlayerAt(int slot) { return Player.at(slot); }
