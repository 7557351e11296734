// Chat and its notices are not built yet: each call only leaves its name in
// the start-up trace; filled in with the commands and chat.
#include "commands/world_notices.h"

#include "core/log/stub_trace.h"

void modMisc_Send_Players_Online(std::int16_t, bool) { Stub_Trace("modMisc_Send_Players_Online"); }
void modMisc_Send_Player_Exit_Msg(std::int16_t) { Stub_Trace("modMisc_Send_Player_Exit_Msg"); }
void modMisc_Channel_Clean(std::int16_t) { Stub_Trace("modMisc_Channel_Clean"); }
void modMisc_MOTD(std::int16_t, const std::string&) { Stub_Trace("modMisc_MOTD"); }
