#include "magic/spell_requests.h"

#include "core/log/stub_trace.h"

// Stand-ins until the spells on items, discovery and monster spells issue: each only leaves its name in the trace.
void modMagic_Spell_Test(std::int16_t, const clsPktSpellTest&) { Stub_Trace("modMagic_Spell_Test"); }
void modMagic_Spell_Delete(std::int16_t, const clsPktSpellDelete&) { Stub_Trace("modMagic_Spell_Delete"); }
