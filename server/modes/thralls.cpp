#include "modes/thralls.h"

#include "core/log/stub_trace.h"

// Stand-ins until the conquest maps and thralls issue: each only leaves its name in the trace.
void modBitch_Init() { Stub_Trace("modBitch_Init"); }
void modBitch_Save() { Stub_Trace("modBitch_Save"); }
void modBitch_Calc_XP() { Stub_Trace("modBitch_Calc_XP"); }
std::int32_t modBitch_Get_Owner(std::int32_t, std::int32_t& bond) {
  Stub_Trace("modBitch_Get_Owner");
  bond = 0;
  return 0;
}
void modBitch_Freedom(std::int16_t, std::int16_t) { Stub_Trace("modBitch_Freedom"); }
