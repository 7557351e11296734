#include "guilds/apartments.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild towns, guild NPCs and apartments issue: each only leaves its name in the trace.
void modApartment_Init() { Stub_Trace("modApartment_Init"); }
void modApartment_Save() { Stub_Trace("modApartment_Save"); }
void modApartment_Process() { Stub_Trace("modApartment_Process"); }
void modApartment_Check(std::int16_t) { Stub_Trace("modApartment_Check"); }
// Stand-in until the guild towns, guild NPCs and apartments issue: it only leaves its name in the trace.
void modApartment_Add(std::int16_t, std::int32_t) { Stub_Trace("modApartment_Add"); }
