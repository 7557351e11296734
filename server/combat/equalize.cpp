// Combat is not built yet: the weapon swap only leaves its name in the trace.
#include "combat/equalize.h"

#include "core/log/stub_trace.h"

void modPlayer_Equalize(std::int16_t) { Stub_Trace("modPlayer_Equalize"); }
