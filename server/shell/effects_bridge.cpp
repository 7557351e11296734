// The core services timed events use, gathered so the event actions read plainly.
#include "shell/effects_bridge.h"

#include "core/connections/connection_slots.h"
#include "core/settings/settings.h"
#include "world/view/effect_broadcasts.h"

void Event_Send_Sound(const std::string& sound, std::int16_t x, std::int16_t y, std::int16_t z) {
  modMisc_Send_Sound(sound, x, y, z);
}

int Event_Player_Lives() { return Settings.PLAYERLIVES; }

// The connection ends like any other, so a logged-on account is written back
// and the slot is free again, instead of a bare socket close that would leave
// the record behind as a ghost in the online count.
void Event_Close_Connection(std::int16_t index) { Winsock1_Close(index); }
