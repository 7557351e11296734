// The view is not built yet: no location is sent. Filled in with presence and view.
#include "world/player_location_updates.h"

void modWorld_Send_Player_Update(std::int16_t, std::int16_t) {}
