// The view window is not built yet: nothing is sent. Filled in with presence and view.
#include "world/view_window.h"

void modWorld_Send_Update(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
