// Tames are not built yet: the owner table stays empty and each entry only
// leaves its name in the start-up trace; filled in with its subsystem.
#include "npcs/tames.h"

#include "core/log/stub_trace.h"

CheckedTable<TameOwner> TameOwners(1);

void modTame_Init() { Stub_Trace("modTame_Init"); }
void modTame_Save() { Stub_Trace("modTame_Save"); }
void modTame_Spend_Exp() { Stub_Trace("modTame_Spend_Exp"); }
