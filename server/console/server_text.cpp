/*
 * Handles the operator's console text line. A line that does not start with "@", "/" or "\" is
 * broadcast with the "SERVER says :" prefix. Otherwise the word after the first character picks a
 * tell ("TELL" or "T") or a repeat tell ("RT"), and Tell_Answer prints the result on the console.
 */
#include "console/server_text.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/tells.h"
#include "commands/server_broadcast.h"
#include "platform/console_input.h"

namespace {

// The operator hears whom the tell reached, or why it reached nobody.
void Tell_Answer(const ServerTellResult& tell, bool retell) {
  // The branches run in a fixed order: a delivered tell, then a failed repeat, then a missing
  // name, then an unknown name.
  if (tell.Told) {
    platform::ConsolePrint("say: told " + tell.Name);
  } else if (retell) {
    platform::ConsolePrint("say: nobody to tell again: nobody was told yet, or he has left the world");
  } else if (tell.Name.empty()) {
    platform::ConsolePrint("say: a tell names the character and a comma: say @TELL Name, message");
  } else {
    platform::ConsolePrint("say: nobody named " + tell.Name + " is in the world: the tell is not sent");
  }
}

}  // namespace

void cmdSendText_Click(const std::string& text) {
  GuardWith([](const std::string&) { return std::string("Error: cmdSendText_Click"); }, [&] {
    // This return keeps compare(1, ...) from running past the end of an empty line.
    if (text.empty()) return;
    const char first = text[0];
    if (first != '@' && first != '/' && first != '\\') {
      modMisc_Broadcast_Server_Text("SERVER says :" + text);
      return;
    }
    const std::string upper = UCaseAscii(text);
    // The prefix match ignores case through UCaseAscii, and TELL is tried before T. For example,
    // "@tell Bob, hi" passes "Bob, hi" on, and a line of six characters or fewer passes an empty
    // text.
    if (upper.compare(1, 4, "TELL") == 0) {
      Tell_Answer(modMisc_Send_Server_Tell(text.size() > 6 ? text.substr(6) : std::string(), false), false);
    } else if (upper.compare(1, 2, "T ") == 0) {
      Tell_Answer(modMisc_Send_Server_Tell(text.substr(3), false), false);
    } else if (upper.compare(1, 3, "RT ") == 0) {
      // A repeat tell passes the whole line, prefix included, with retell set.
      Tell_Answer(modMisc_Send_Server_Tell(text, true), true);
    } else {
      platform::ConsolePrint("say: " + text.substr(0, text.find(' ')) +
                             " is no tell: say @TELL Name, message, @T Name, message or @RT message");
    }
  });
}
