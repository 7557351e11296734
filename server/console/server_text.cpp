#include "console/server_text.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/tells.h"
#include "commands/server_broadcast.h"

void cmdSendText_Click(const std::string& text) {
  GuardWith([](const std::string&) { return std::string("Error: cmdSendText_Click"); }, [&] {
    if (text.empty()) return;
    const char first = text[0];
    if (first != '@' && first != '/' && first != '\\') {
      modMisc_Broadcast_Server_Text("SERVER says :" + text);
      return;
    }
    const std::string upper = UCaseAscii(text);
    if (upper.compare(1, 4, "TELL") == 0) {
      modMisc_Send_Server_Tell(text.size() > 6 ? text.substr(6) : std::string(), false);
    } else if (upper.compare(1, 2, "T ") == 0) {
      modMisc_Send_Server_Tell(text.substr(3), false);
    } else if (upper.compare(1, 3, "RT ") == 0) {
      modMisc_Send_Server_Tell(text, true);
    }
  });
}
