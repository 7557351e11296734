#include "commands/chat/staff_copies.h"

#include "core/log/stub_trace.h"

// Stand-ins until the tells, global chat and chat channels issue: each only leaves its name in the trace.
void modMisc_Send_Silent_Chat(std::int16_t, const std::string&, const std::string&, std::int32_t) {
  Stub_Trace("modMisc_Send_Silent_Chat");
}
void modMisc_Channel_Send_Chat(std::int16_t, std::int16_t, const std::string&, std::int32_t) {
  Stub_Trace("modMisc_Channel_Send_Chat");
}
