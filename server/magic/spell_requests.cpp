#include "magic/spell_requests.h"

#include "core/log/stub_trace.h"

void modMagic_Cast(std::int16_t, const clsPktCast&) { Stub_Trace("modMagic_Cast"); }
void modMagic_Spell_Test(std::int16_t, const clsPktSpellTest&) { Stub_Trace("modMagic_Spell_Test"); }
void modMagic_Spell_Delete(std::int16_t, const clsPktSpellDelete&) { Stub_Trace("modMagic_Spell_Delete"); }
