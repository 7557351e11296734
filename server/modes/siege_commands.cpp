#include "modes/siege_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the sieges issue: each only leaves its name in the trace.
void modWar_Chat(std::int16_t, const std::string&) { Stub_Trace("modWar_Chat"); }
void modWar_Quit(std::int16_t) { Stub_Trace("modWar_Quit"); }
void modWar_Join(std::int16_t) { Stub_Trace("modWar_Join"); }
void modWar_War_Stats(std::int16_t) { Stub_Trace("modWar_War_Stats"); }
// Stand-ins until the sieges issue: no siege changes; each only leaves its name in the trace.
void modWar_Set_Time(std::int16_t, const std::string&) { Stub_Trace("modWar_Set_Time"); }
void modWar_Set_Level(std::int16_t, const std::string&) { Stub_Trace("modWar_Set_Level"); }
void modWar_Force_Auto_War(std::int16_t, const std::string&) { Stub_Trace("modWar_Force_Auto_War"); }
void modWar_Start(std::int16_t) { Stub_Trace("modWar_Start"); }
void modWar_Add(std::int16_t, const std::string&) { Stub_Trace("modWar_Add"); }
void modWar_Cost(std::int16_t, const std::string&) { Stub_Trace("modWar_Cost"); }
void modWar_Remove(std::int16_t, const std::string&) { Stub_Trace("modWar_Remove"); }
void modWar_LS(std::int16_t) { Stub_Trace("modWar_LS"); }
