#include "moderation/muzzles.h"

#include "core/log/stub_trace.h"

// Stand-ins until the boot, muzzles, jail and player queries issue: nobody is muzzled and the
// interval stays; each only leaves its name in the trace.
void modMisc_Muzzle_Player(std::int16_t, const std::string&) { Stub_Trace("modMisc_Muzzle_Player"); }
void modMisc_Global_Muzzle_Player(std::int16_t, const std::string&) { Stub_Trace("modMisc_Global_Muzzle_Player"); }
void modMisc_Muzzle_Silent(std::int16_t, const std::string&) { Stub_Trace("modMisc_Muzzle_Silent"); }
void modMisc_Muzzle_Post(std::int16_t, const std::string&) { Stub_Trace("modMisc_Muzzle_Post"); }
void modMisc_Muzzle_Mail(std::int16_t, const std::string&) { Stub_Trace("modMisc_Muzzle_Mail"); }
void modMisc_Set_Global_Delay(std::int16_t, const std::string&) { Stub_Trace("modMisc_Set_Global_Delay"); }
