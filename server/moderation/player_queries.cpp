#include "moderation/player_queries.h"

#include "core/log/stub_trace.h"

// Stand-ins until the boot, muzzles, jail and player queries issue: nothing is looked up,
// changed or mirrored; each only leaves its name in the trace.
void modMisc_Whois_Player(std::int16_t, const std::string&) { Stub_Trace("modMisc_Whois_Player"); }
void modMisc_Client_Info(std::int16_t, const std::string&) { Stub_Trace("modMisc_Client_Info"); }
void modMisc_Disp_UUID(std::int16_t, const std::string&) { Stub_Trace("modMisc_Disp_UUID"); }
void modMisc_Player_Active(std::int16_t, const std::string&) { Stub_Trace("modMisc_Player_Active"); }
void modMisc_Shadow(std::int16_t, const std::string&) { Stub_Trace("modMisc_Shadow"); }
void modMisc_Player_Count(std::int16_t) { Stub_Trace("modMisc_Player_Count"); }
void modMisc_Monster_Count(std::int16_t) { Stub_Trace("modMisc_Monster_Count"); }
