#include "magic/magic_defs.h"

#include "core/log/stub_trace.h"

// Stand-in until the magic issue: magic.ini is not read; it only leaves its name in the trace.
void modMagic_Init() { Stub_Trace("modMagic_Init"); }

CheckedTable<SpellDef> SpellDefs(0, 300);

// Stand-in until the spells on items, discovery and monster spells issue: it only leaves its name in the trace.
void modMagic_Send_All_SpellDef(std::int16_t) { Stub_Trace("modMagic_Send_All_SpellDef"); }
