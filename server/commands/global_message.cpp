// Until the connection slots exist there is nobody to send to: the notice is
// only logged. Filled in with chat and commands.
#include "commands/global_message.h"

#include "core/log.h"

void modMisc_Send_Global_Message(const std::string& text, std::int32_t) { Add_Log("Global: " + text); }
