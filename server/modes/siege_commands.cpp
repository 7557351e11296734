#include "modes/siege_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the sieges issue: each only leaves its name in the trace.
void modWar_Chat(std::int16_t, const std::string&) { Stub_Trace("modWar_Chat"); }
void modWar_Quit(std::int16_t) { Stub_Trace("modWar_Quit"); }
void modWar_Join(std::int16_t) { Stub_Trace("modWar_Join"); }
void modWar_War_Stats(std::int16_t) { Stub_Trace("modWar_War_Stats"); }
