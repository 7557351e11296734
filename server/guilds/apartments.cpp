// Apartments are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "guilds/apartments.h"

#include "core/log/stub_trace.h"

void modApartment_Init() { Stub_Trace("modApartment_Init"); }
void modApartment_Save() { Stub_Trace("modApartment_Save"); }
void modApartment_Process() { Stub_Trace("modApartment_Process"); }
void modApartment_Check(std::int16_t) { Stub_Trace("modApartment_Check"); }
