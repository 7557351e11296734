// Monster definitions are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "monsters/monster_defs.h"

#include "core/stub_trace.h"

void modMonster_Init(std::int16_t) { Stub_Trace("modMonster_Init"); }
