// Presence on the map is not built yet. Filled in with presence and view.
#include "world/presence.h"

void modWorld_Add_Player(std::int16_t) {}
void modWorld_Remove_Player(std::int16_t) {}
