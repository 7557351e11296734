// The skill list messages are not built yet: the call only leaves its name in the trace.
#include "players/skills/skills_send.h"

#include "core/log/stub_trace.h"

void modPlayer_Send_Skills(std::int16_t) { Stub_Trace("modPlayer_Send_Skills"); }
