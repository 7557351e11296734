/*
 * Looking only traces its own name; index and target are ignored.
 */
#include "players/player_requests.h"

#include "core/log/stub_trace.h"

void modPlayer_Look(std::int16_t, std::int16_t) { Stub_Trace("modPlayer_Look"); }
