// Temporary: the sound broadcast, the settings record and the connection slots
// are arriving in their own files; until they are wired in here these do the
// least (no sound, unlimited lives, no socket to close).
#include "core/effects_bridge.h"

void Event_Send_Sound(const std::string&, std::int16_t, std::int16_t, std::int16_t) {}
int Event_Player_Lives() { return 0; }
void Event_Close_Connection(std::int16_t) {}
