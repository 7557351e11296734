#include "guilds/land_tests.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "guilds/land_parcels.h"

bool modMisc_Is_Land_CTF(std::int16_t x, std::int16_t y) {
  return Guard<bool>("modMisc_Is_Land_CTF", false, [&] {
    if (x < 0 || y < 0) return false;
    const LandParcel& p = Land_Owner_Map.at(x / 20, y / 20);
    return p.CTF == 1 || p.PkMode == 2;
  });
}

// Stand-in until the land issue: it only leaves its name in the trace.
void modMisc_Land_List(std::int16_t, bool) { Stub_Trace("modMisc_Land_List"); }

// Stand-in until the land issue: no land belongs to a guild; it leaves its name in the trace.
std::int32_t modMisc_Is_Land_Guild(std::int16_t, std::int16_t) {
  Stub_Trace("modMisc_Is_Land_Guild");
  return 0;
}
