// Typed text of the fixed shape: a command, or a line said to the whole world.
#include "base/error_guard.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/text_command.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "handlers/command_rate_limit.h"
#include "handlers/request_frame.h"
#include "handlers/request_handlers.h"
#include "protocol/messages/text_messages.h"

void Recv_Text(std::int16_t Index, InFrame& in) {
  // This one static message first decodes the request and is then rewritten into the broadcast, so
  // the line goes out in the same message type it arrived in.
  static pktText shared;
  GuardWith(FixedLine("Error: Recv_Text"), [&] {
    if (!Recv_Framed_Message(Index, in, shared)) return;
    if (!Request_In_World(Index)) return;
    const std::int16_t slot = Request_Slot(Index);
    std::string text = shared.Text();
    if (Is_Command_Text(text)) {
      // A command ends here whether or not the rate limit lets it run, so it is never said aloud.
      if (Command_Rate_Allows(Index, slot, TextShape::Fixed)) modMisc_Text_Command(Index, text);
      return;
    }
    // A passed-out character's line is dropped without any reply.
    if (PlayerAt(slot).PassedOut > 0) return;
    shared.Text(DisplayName(PlayerAt(slot)) + " says: " + Strip_Control_Marks(text));
    shared.Color(0);
    const std::string line = shared.Text();
    if (modMisc_Muzzled(slot, line, 0)) return;
    Add_Log(line);
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      if (ClientAt(c).ClientState == ClientInWorld) Send_Data(c, shared.Outgoing(), -1, -1);
    }
    // Only a line that was actually broadcast counts as the character's last action.
    PlayerAt(slot).LastActionTime = GetTime();
  });
}
