/*
 * Answers two parcel questions for callers outside the guild code, each guarded so that a failed
 * lookup logs and returns false or 0.
 */
#include "guilds/land_tests.h"

#include <string>

#include "base/error_guard.h"
#include "guilds/land_parcels.h"

bool modMisc_Is_Land_CTF(std::int16_t x, std::int16_t y) {
  return Guard<bool>("modMisc_Is_Land_CTF", false, [&] {
    const LandParcel& p = Land_Parcel_At(x, y);
    // Equalized land always plays as capture-the-flag land.
    return p.CTF == 1 || p.PkMode == 2;
  });
}

std::int32_t modMisc_Is_Land_Guild(std::int16_t x, std::int16_t y) {
  return GuardWith(
      [&](const std::string& description) {
        // Unlike the CTF test, the logged error carries the cell's coordinates.
        return "Error_modMisc_Is_Land_Guild : " + description + " xpos = " + std::to_string(x) +
               " ypos = " + std::to_string(y);
      },
      std::int32_t{0}, [&] { return Land_Parcel_At(x, y).GuildID; });
}
