#include "commands/world_notices.h"

#include "core/log/stub_trace.h"

// Stand-in until the player information issue: it only leaves its name in the trace.
void modMisc_Send_Players_Online(std::int16_t, bool) { Stub_Trace("modMisc_Send_Players_Online"); }
// Stand-ins until the tells, global chat and chat channels issue: each only leaves its name in the trace.
void modMisc_Send_Player_Exit_Msg(std::int16_t) { Stub_Trace("modMisc_Send_Player_Exit_Msg"); }
void modMisc_Channel_Clean(std::int16_t) { Stub_Trace("modMisc_Channel_Clean"); }
// Stand-in until the player information issue: it only leaves its name in the trace.
void modMisc_MOTD(std::int16_t, const std::string&) { Stub_Trace("modMisc_MOTD"); }
