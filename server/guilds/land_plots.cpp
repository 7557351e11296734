#include "guilds/land_plots.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "world/world_maps.h"

namespace {
constexpr std::int32_t kPlotOwner = -1;  // the administrators' land
constexpr int kParcelSide = 20;
}  // namespace

std::int16_t modMisc_Is_Land_Plot(std::int16_t x, std::int16_t y, std::int16_t decayTest) {
  return Guard<std::int16_t>("modMisc_Is_Land_Plot", 0, [&]() -> std::int16_t {
    if (x == Settings.MAPSIZE || y == Settings.MAPSIZE) return 0;
    const LandParcel& parcel = Land_Owner_Map.at(x / kParcelSide, y / kParcelSide);
    if (parcel.OwnerUUID != kPlotOwner) return 0;
    if (decayTest != 0 && parcel.NoItemDecay != 0) return 0;
    return -1;
  });
}
