#include "guilds/apartment_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the guild towns, guild NPCs and apartments issue: each only leaves its name in the trace.
void modApartment_Deposit(std::int16_t, const std::string&) { Stub_Trace("modApartment_Deposit"); }
void modApartment_Withdraw(std::int16_t, const std::string&) { Stub_Trace("modApartment_Withdraw"); }
void modApartment_Vacate(std::int16_t) { Stub_Trace("modApartment_Vacate"); }
void modApartment_Query(std::int16_t) { Stub_Trace("modApartment_Query"); }
