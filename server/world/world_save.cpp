// The world stores are not built yet: load and save only leave their names in
// the start-up trace. Filled in with the world stores.
#include "world/world_save.h"

#include "core/stub_trace.h"

void modWorld_Save_World() { Stub_Trace("modWorld_Save_World"); }
void modWorld_Load_World() { Stub_Trace("modWorld_Load_World"); }
