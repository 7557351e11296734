// Chat channels, tells and the connection slots are not built yet: the
// broadcast is only logged and a tell goes nowhere. Filled in with chat.
#include "commands/server_broadcast.h"

#include "core/log.h"

void modMisc_Broadcast_Server_Text(const std::string& text) { Add_Log(text); }

void modMisc_Send_Server_Tell(const std::string&, bool) {}
