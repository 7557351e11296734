// Spell definitions are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "magic/magic_defs.h"

#include "core/log/stub_trace.h"

void modMagic_Init() { Stub_Trace("modMagic_Init"); }

CheckedTable<SpellDef> SpellDefs(0, 300);

void modMagic_Send_All_SpellDef(std::int16_t) { Stub_Trace("modMagic_Send_All_SpellDef"); }
