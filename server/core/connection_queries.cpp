// The connection slots are not built yet: nobody is in the world. Filled in
// with the transport.
#include "core/connection_queries.h"

std::vector<std::int16_t> In_World_Player_Slots() { return {}; }
