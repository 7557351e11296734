#include "moderation/mail.h"

#include "core/log/stub_trace.h"

// Stand-ins until the mail, posts, rules, appeals and history issue: each only leaves its name in the trace.
void modMail_Init() { Stub_Trace("modMail_Init"); }
void modMail_Save() { Stub_Trace("modMail_Save"); }
void modMail_Check(std::int16_t) { Stub_Trace("modMail_Check"); }
void modMail_Add_2(const std::string&, const std::string&, const std::string&) { Stub_Trace("modMail_Add_2"); }
