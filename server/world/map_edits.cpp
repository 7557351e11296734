#include "world/map_edits.h"

#include "core/log/stub_trace.h"

void modWorld_Add_Stream(std::int16_t, std::int16_t, bool) { Stub_Trace("modWorld_Add_Stream"); }
void modWorld_Adjust_Elevation(std::int16_t, std::int16_t, std::int16_t) { Stub_Trace("modWorld_Adjust_Elevation"); }
void modWorld_Change_Surface(std::int16_t, const std::string&) { Stub_Trace("modWorld_Change_Surface"); }
