#include "scripts/world_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the script item, world and chat commands issue: each only leaves its name in the trace,
// and a test never holds.

void modPlotEvent_Animation(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Animation"); }
void modPlotEvent_Damage(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Damage"); }
void modPlotEvent_AreaEffect(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_AreaEffect"); }
void modPlotEvent_LandOwner(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_LandOwner"); }
void modPlotEvent_MiningReveal(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MiningReveal"); }
void modPlotEvent_SetLandPK(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_SetLandPK"); }
void modPlotEvent_SetSurface(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_SetSurface"); }
