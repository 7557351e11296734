#include "modes/conquest_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the conquest issue: each only leaves its name in the trace.
void modConquest_Send_Chat(std::int16_t, const std::string&) { Stub_Trace("modConquest_Send_Chat"); }
void modConquest_Buy(std::int16_t, const std::string&) { Stub_Trace("modConquest_Buy"); }
void modConquest_Goto_Command(std::int16_t, const std::string&) { Stub_Trace("modConquest_Goto_Command"); }
void modConquest_Team_Command(std::int16_t) { Stub_Trace("modConquest_Team_Command"); }
