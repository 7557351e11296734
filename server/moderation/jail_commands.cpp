#include "moderation/jail_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the boot, muzzles, jail and player queries issue: nobody is jailed; each only
// leaves its name in the trace.
void modMisc_Jail(std::int16_t, const std::string&) { Stub_Trace("modMisc_Jail"); }
void modMisc_Jail_NPC(std::int16_t) { Stub_Trace("modMisc_Jail_NPC"); }
