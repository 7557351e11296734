// Blasts are not built yet: nothing happens. Filled in with the world tools.
#include "world/explosions.h"

void modMisc_Explode(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                     std::int32_t) {}

void modMisc_Meteorite(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}  // stand-in: nothing falls yet
