// Stand-in until the land tests are built: the least the world's tools and the item pass ask, with the strict own-land test inlined.
#include "guilds/land_rights.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "platform/random.h"
#include "players/player_record.h"

namespace {

constexpr int kParcelSide = 20;

bool Strictly_Own(const PlayerRecord& p, const LandParcel& parcel) {
  if (p.pType != 0) return true;
  if (Settings.FACTIONRULES) return p.FactionID != 0 && parcel.FactionID == p.FactionID;
  if (parcel.OwnerUUID == p.UUID) return true;
  for (const std::int32_t holder : parcel.Rights.items) {
    if (holder == p.UUID) return true;
  }
  return p.GuildID >= 1 && parcel.GuildID == p.GuildID;
}

}  // namespace

std::int16_t modMisc_Is_Land_Unclaimed(std::int16_t x, std::int16_t y) {
  try {
    const LandParcel& parcel = Land_Owner_Map.at(x / kParcelSide, y / kParcelSide);
    if (Settings.FACTIONRULES) return parcel.FactionID == 0 ? -1 : 0;
    return parcel.OwnerUUID == 0 ? -1 : 0;
  } catch (...) {
    LogErrorLine("Error_modMisc_Is_Land_Unclaimed : " + CurrentErrorDescription() + " xpos = " + std::to_string(x) +
                 " ypos = " + std::to_string(y));
    return 0;
  }
}

std::int16_t modMisc_Super_Admin_Land(std::int16_t slot, std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modMisc_Super_Admin_Land", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = Player.at(slot);
    if (p.UltraAdmin != 0 || Settings.ALLOWSUPERALLRIGHTS != 0) return -1;
    if (!modMisc_Is_Land_Plot(x, y, 0)) return 0;
    return Strictly_Own(p, Land_Owner_Map.at(x / kParcelSide, y / kParcelSide)) ? -1 : 0;
  });
}

bool modMisc_Land_Un_Owned(std::int16_t x, std::int16_t y) {
  return Guard("modMisc_Land_Un_Owned", false, [&] {
    if (x >= Settings.MAPSIZE || y >= Settings.MAPSIZE) return false;
    return Land_Owner_Map.at(x / kParcelSide, y / kParcelSide).OwnerUUID == 0;
  });
}

bool modMisc_Find_Unclaimed_Land(std::int16_t& x, std::int16_t& y) {
  return Guard("modMisc_Find_Unclaimed_Land", false, [&] {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int px = static_cast<int>(platform::Rnd() * Settings.MAPSIZE) / kParcelSide;
      const int py = static_cast<int>(platform::Rnd() * Settings.MAPSIZE) / kParcelSide;
      if (Land_Owner_Map.at(px, py).OwnerUUID < 0) continue;
      x = static_cast<std::int16_t>(px * kParcelSide + 5 + static_cast<int>(platform::Rnd() * 11));
      y = static_cast<std::int16_t>(py * kParcelSide + 5 + static_cast<int>(platform::Rnd() * 11));
      return true;
    }
    return false;
  });
}
