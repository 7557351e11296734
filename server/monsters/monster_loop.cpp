// The monster loop is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "monsters/monster_loop.h"

#include "core/log/stub_trace.h"

void modMonster_Process() { Stub_Trace("modMonster_Process"); }

MonsterTickStateRecord MonsterTickState;
bool MonsterProcessBusy = false;
