#include "moderation/wipes.h"

#include "core/log/stub_trace.h"

// Stand-ins until the character grants, deity and wipes issue: nothing is wiped; each only
// leaves its name in the trace.
void modMisc_Wipe() { Stub_Trace("modMisc_Wipe"); }
void modMisc_Wipe_Players(std::int16_t) { Stub_Trace("modMisc_Wipe_Players"); }
void modMisc_Wipe_Spells(std::int16_t) { Stub_Trace("modMisc_Wipe_Spells"); }
