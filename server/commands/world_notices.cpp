// The players' list and the message of the day are not built yet: each call
// only leaves its name in the start-up trace; filled in with the player
// information commands and the messages of the day.
#include "commands/world_notices.h"

#include "core/log/stub_trace.h"

// Stand-ins until the player information, messages of the day and picture changes issue.
void modMisc_Send_Players_Online(std::int16_t, bool) { Stub_Trace("modMisc_Send_Players_Online"); }
void modMisc_MOTD(std::int16_t, const std::string&) { Stub_Trace("modMisc_MOTD"); }
