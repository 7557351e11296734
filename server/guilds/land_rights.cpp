// Who may use a cell of land: claims, rights, plots and the search for unclaimed land.
#include "guilds/land_rights.h"

#include <optional>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "platform/random.h"
#include "players/player_record.h"

namespace {

// A rights slot that names the character. UUID 0 is nobody: an empty slot
// never names a monster's slot, which carries no UUID.
bool Holds_Rights(const LandParcel& parcel, std::int32_t uuid) {
  if (uuid == 0) return false;
  for (const std::int32_t holder : parcel.Rights.items) {
    if (holder == uuid) return true;
  }
  return false;
}

bool Everyone_Has_Rights(const LandParcel& parcel) {
  for (const std::int32_t holder : parcel.Rights.items) {
    if (holder == kLandEveryone) return true;
  }
  return false;
}

// Without the UUID check, a character with UUID 0 would own every unowned parcel, whose OwnerUUID
// is also 0.
bool Owns(const PlayerRecord& p, const LandParcel& parcel) { return p.UUID != 0 && parcel.OwnerUUID == p.UUID; }

bool Guild_Holds(const PlayerRecord& p, const LandParcel& parcel) {
  // GuildID 0 means no guild, so a guildless character never matches a parcel that no guild holds.
  return p.GuildID >= 1 && parcel.GuildID == p.GuildID;
}

// The two steps every land test of a character takes first: a non-player
// character may act anywhere, and under faction rules only the faction counts.
// Empty when neither settles the answer.
std::optional<bool> Settled_Before_Ownership(const PlayerRecord& p, const LandParcel& parcel) {
  if (p.pType != 0) return true;
  // Faction 0 counts as none: a character of faction 0 is refused even on land of faction 0, and
  // owner and rights are never looked at.
  if (Settings.FACTIONRULES != 0) return p.FactionID != 0 && parcel.FactionID == p.FactionID;
  return std::nullopt;
}

std::string Cell_Error(const char* name, const std::string& description, std::int16_t x, std::int16_t y) {
  return std::string("Error_") + name + " : " + description + " xpos = " + std::to_string(x) +
         " ypos = " + std::to_string(y);
}

}  // namespace

std::int16_t modMisc_Is_Land_Unclaimed(std::int16_t x, std::int16_t y) {
  return GuardWith([&](const std::string& d) { return Cell_Error("modMisc_Is_Land_Unclaimed", d, x, y); },
                   std::int16_t{0},
                   [&]() -> std::int16_t {
                     const LandParcel& parcel = Land_Parcel_At(x, y);
                     // Under faction rules only the faction decides: a parcel a player owns but no
                     // faction holds still counts as unclaimed.
                     if (Settings.FACTIONRULES != 0) return parcel.FactionID == 0 ? -1 : 0;
                     return parcel.OwnerUUID == 0 ? -1 : 0;
                   });
}

std::int16_t modMisc_Super_Admin_Land(std::int16_t slot, std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modMisc_Super_Admin_Land", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = Player.at(slot);
    // These two grant powers on any cell without looking at the parcel.
    if (p.UltraAdmin != 0 || Settings.ALLOWSUPERALLRIGHTS != 0) return -1;
    // Otherwise both must hold: the strict test, which ignores PLOT ownership and everyone's
    // rights, and the PLOT test. On PLOT land this takes a rights slot naming him, his guild, his
    // faction under FACTIONRULES, or being a non-player character.
    return modMisc_Is_My_Land(slot, x, y, p.Zpos, -1) != 0 && modMisc_Is_Land_Plot(x, y, 0) != 0 ? -1 : 0;
  });
}

std::int16_t modMisc_Is_My_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t, std::int16_t strict) {
  return Guard<std::int16_t>("modMisc_Is_My_Land", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = Player.at(slot);
    const LandParcel& parcel = Land_Parcel_At(x, y);
    if (const auto settled = Settled_Before_Ownership(p, parcel)) return *settled ? -1 : 0;
    // Any nonzero strict drops the three loose clauses: unclaimed land, PLOT land and everyone's
    // rights.
    const bool loose = strict == 0;
    const bool mine = (loose && parcel.OwnerUUID == 0) || Owns(p, parcel) ||
                      (loose && parcel.OwnerUUID == kLandPlotOwner) || Holds_Rights(parcel, p.UUID) ||
                      (loose && Everyone_Has_Rights(parcel)) || Guild_Holds(p, parcel);
    return mine ? -1 : 0;
  });
}

bool modMisc_Land_Un_Owned(std::int16_t x, std::int16_t y) {
  return GuardWith(
      [&](const std::string& d) {
        return "Error_modMisc_Land_Un_Owned : " + d + " : (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      },
      false,
      [&] {
        // Cells at or past MAPSIZE answer false before the lookup, so no error is logged for them.
        if (x >= Settings.MAPSIZE || y >= Settings.MAPSIZE) return false;
        return Land_Parcel_At(x, y).OwnerUUID == 0;
      });
}

namespace {

// A draw scaled and offset in single precision, rounded halves to even.
std::int16_t Draw(float scale, float offset) {
  return CInt16(static_cast<float>(scale * static_cast<float>(platform::Rnd()) + offset));
}

}  // namespace

bool modMisc_Find_Unclaimed_Land(std::int16_t& x, std::int16_t& y) {
  return Guard("modMisc_Find_Unclaimed_Land", false, [&] {
    const auto side = static_cast<float>(Settings.MAPSIZE);
    for (int attempt = 0; attempt < 100; ++attempt) {
      // On a 200-cell map a draw of 0.25 gives 200 x 0.25 - 1 = 49, which lies in parcel 49 / 20 =
      // 2 with 20-cell parcels.
      x = Draw(side, -1);
      y = Draw(side, -1);
      const int i = x / kLandParcelSide;
      const int j = y / kLandParcelSide;
      // Only parcels with a negative owner, such as PLOT land, are skipped; parcels owned by
      // players are accepted.
      if (Land_Owner_Map.at(i, j).OwnerUUID < 0) continue;
      // The spot is redrawn 5 to 15 cells into the chosen parcel: parcel 2 with a draw of 0 gives
      // 40 + 5 = 45.
      x = Draw(10, static_cast<float>(kLandParcelSide * i + 5));
      y = Draw(10, static_cast<float>(kLandParcelSide * j + 5));
      return true;
    }
    // After 100 failed tries, x and y keep the last draw.
    return false;
  });
}

std::int32_t modMisc_Land_Owner_Get(std::int16_t x, std::int16_t y) {
  return Guard("modMisc_Land_Owner_Get", std::int32_t{0}, [&] {
    const std::int32_t owner = Land_Parcel_At(x, y).OwnerUUID;
    // Negative owners such as PLOT report 0, so only a real character's UUID is returned.
    return owner > 0 ? owner : 0;
  });
}

bool modMisc_ItemUse_On_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t, bool plot,
                             bool unclaimed) {
  return Guard<bool>("modMisc_ItemUse_On_Land", false, [&] {
    const PlayerRecord& p = Player.at(slot);
    const LandParcel& parcel = Land_Parcel_At(x, y);
    if (const auto settled = Settled_Before_Ownership(p, parcel)) return *settled;
    // Unlike modMisc_Is_My_Land, everyone's rights always count here, while unowned and PLOT land
    // need the caller's flags or USABLEUNCLAIMEDLAND.
    return ((unclaimed || Settings.USABLEUNCLAIMEDLAND != 0) && parcel.OwnerUUID == 0) ||
           (plot && parcel.OwnerUUID == kLandPlotOwner) || Owns(p, parcel) || Holds_Rights(parcel, p.UUID) ||
           Everyone_Has_Rights(parcel) || Guild_Holds(p, parcel);
  });
}

bool modMisc_Is_All_Land(std::int16_t x, std::int16_t y) {
  return Guard<bool>("modMisc_Is_All_Land", false, [&] { return Everyone_Has_Rights(Land_Parcel_At(x, y)); });
}
