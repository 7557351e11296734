#include "players/player_init.h"

#include "core/stub_trace.h"

void modPlayer_Init() { Stub_Trace("modPlayer_Init"); }
