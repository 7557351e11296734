// The core services timed events use, gathered so the event actions read plainly.
#include "core/effects_bridge.h"

#include "core/effect_broadcasts.h"
#include "core/settings.h"

void Event_Send_Sound(const std::string& sound, std::int16_t x, std::int16_t y, std::int16_t z) {
  modMisc_Send_Sound(sound, x, y, z);
}

int Event_Player_Lives() { return Settings.PLAYERLIVES; }

// The connection slots are not built yet: there is no socket to close.
void Event_Close_Connection(std::int16_t) {}
