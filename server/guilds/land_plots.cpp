#include "guilds/land_plots.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"

std::int16_t modMisc_Is_Land_Plot(std::int16_t x, std::int16_t y, std::int16_t decayTest) {
  return GuardWith(
      [&](const std::string& description) {
        return "Error_modMisc_Is_Land_Plot : " + description + " xpos = " + std::to_string(x) +
               " ypos = " + std::to_string(y);
      },
      std::int16_t{0},
      [&]() -> std::int16_t {
        // The map's last row and column belong to no parcel; the item code asks
        // about them often enough that they answer quietly.
        if (x == Settings.MAPSIZE || y == Settings.MAPSIZE) return 0;
        const LandParcel& parcel = Land_Parcel_At(x, y);
        if (parcel.OwnerUUID != kLandPlotOwner) return 0;
        if (decayTest != 0 && parcel.NoItemDecay != 0) return 0;
        return -1;
      });
}
