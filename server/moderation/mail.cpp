// Mail is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "moderation/mail.h"

#include "core/log/stub_trace.h"

void modMail_Init() { Stub_Trace("modMail_Init"); }
void modMail_Save() { Stub_Trace("modMail_Save"); }
void modMail_Check(std::int16_t) { Stub_Trace("modMail_Check"); }
void modMail_Add_2(const std::string&, const std::string&, const std::string&) { Stub_Trace("modMail_Add_2"); }
