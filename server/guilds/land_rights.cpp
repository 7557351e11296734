// Who may use a cell of land: claims, rights, plots and the search for unclaimed land.
#include "guilds/land_rights.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "core/log/stub_trace.h"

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

// Stand-in until the land issue: the least the world's tools and the item pass ask, the strict test inlined.
std::int16_t modMisc_Is_My_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t,
                                std::int16_t strict) {
  Stub_Trace("modMisc_Is_My_Land");
  return Guard<std::int16_t>("modMisc_Is_My_Land", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = Player.at(slot);
    const LandParcel& parcel = Land_Owner_Map.at(x / kParcelSide, y / kParcelSide);
    if (strict != 0 && !Settings.FACTIONRULES && parcel.OwnerUUID <= 0) return 0;
    if (Strictly_Own(p, parcel)) return -1;
    if (strict != 0) return 0;
    for (const std::int32_t holder : parcel.Rights.items) {
      if (holder == -1) return -1;
    }
    return 0;
  });
}

bool modMisc_Land_Un_Owned(std::int16_t x, std::int16_t y) {
  try {
    if (x >= Settings.MAPSIZE || y >= Settings.MAPSIZE) return false;
    return Land_Owner_Map.at(x / kParcelSide, y / kParcelSide).OwnerUUID == 0;
  } catch (...) {
    LogErrorLine(std::string("Error_modMisc_Land_Un_Owned : ")
                     .append(CurrentErrorDescription())
                     .append(" : (")
                     .append(std::to_string(x))
                     .append(", ")
                     .append(std::to_string(y))
                     .append(")"));
    return false;
  }
}

namespace {

// A draw scaled in single precision and rounded halves to even.
std::int16_t Draw(float scale, float offset) {
  return CInt16(static_cast<float>(scale * static_cast<float>(platform::Rnd()) + offset));
}

}  // namespace

bool modMisc_Find_Unclaimed_Land(std::int16_t& x, std::int16_t& y) {
  return Guard("modMisc_Find_Unclaimed_Land", false, [&] {
    const auto side = static_cast<float>(Settings.MAPSIZE);
    for (int attempt = 0; attempt < 100; ++attempt) {
      x = Draw(side, -1);
      y = Draw(side, -1);
      const int i = x / kParcelSide;
      const int j = y / kParcelSide;
      if (Land_Owner_Map.at(i, j).OwnerUUID < 0) continue;
      x = static_cast<std::int16_t>(kParcelSide * i + 5 + Draw(10, 0));
      y = static_cast<std::int16_t>(kParcelSide * j + 5 + Draw(10, 0));
      return true;
    }
    return false;
  });
}

std::int32_t modMisc_Land_Owner_Get(std::int16_t x, std::int16_t y) {
  return Guard("modMisc_Land_Owner_Get", std::int32_t{0}, [&] {
    const std::int32_t owner = Land_Owner_Map.at(x / kParcelSide, y / kParcelSide).OwnerUUID;
    return owner > 0 ? owner : 0;
  });
}

// Stand-in until the land issue: the test over the parcels as they are held; it leaves its name in the trace.
bool modMisc_ItemUse_On_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t, bool plot,
                             bool unclaimed) {
  Stub_Trace("modMisc_ItemUse_On_Land");
  return Guard<bool>("modMisc_ItemUse_On_Land", false, [&] {
    const PlayerRecord& p = Player.at(slot);
    const LandParcel& parcel = Land_Owner_Map.at(x / kParcelSide, y / kParcelSide);
    if (p.pType != 0) return true;
    if (Settings.FACTIONRULES) return p.FactionID != 0 && parcel.FactionID == p.FactionID;
    if (parcel.OwnerUUID == 0 && (unclaimed || Settings.USABLEUNCLAIMEDLAND != 0)) return true;
    if (plot && parcel.OwnerUUID == -1) return true;
    if (parcel.OwnerUUID != 0 && parcel.OwnerUUID == p.UUID) return true;
    for (const std::int32_t holder : parcel.Rights.items) {
      if (holder == -1 || (holder != 0 && holder == p.UUID)) return true;
    }
    return p.GuildID >= 1 && parcel.GuildID == p.GuildID;
  });
}

// Stand-in until the land issue: it leaves its name in the trace.
bool modMisc_Is_All_Land(std::int16_t x, std::int16_t y) {
  Stub_Trace("modMisc_Is_All_Land");
  return Guard<bool>("modMisc_Is_All_Land", false, [&] {
    for (const std::int32_t holder : Land_Owner_Map.at(x / kParcelSide, y / kParcelSide).Rights.items) {
      if (holder == -1) return true;
    }
    return false;
  });
}
