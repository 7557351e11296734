#include "world/map_edits.h"

#include "core/log/stub_trace.h"

void modWorld_Add_Stream(std::int16_t, std::int16_t, bool) { Stub_Trace("modWorld_Add_Stream"); }
