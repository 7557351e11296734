/*
 * Takes text of any length in two steps: Recv_V_Text keeps the header in the connection's
 * PendingText, then Recv_V_Text_String reads the number of bytes that header announced, checks its
 * trailer and sends the text on as a command, to a channel or as local chat.
 */
#include "handlers/variable_text.h"

#include <string>

#include "base/error_guard.h"
#include "commands/chat/chat_channels.h"
#include "commands/chat/local_chat.h"
#include "commands/chat/swear_filter.h"
#include "commands/dispatcher/text_command.h"
#include "core/transport/receive.h"
#include "core/transport/trailer_checks.h"
#include "handlers/command_rate_limit.h"
#include "handlers/request_frame.h"
#include "protocol/messages/text_messages.h"

void Recv_V_Text(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error: Recv_V_Text"), [&] {
    if (!Recv_Framed_Message(Index, in, PendingText(Index))) return;
    // The header is kept whatever the state; only the action time depends on the character being
    // in the world.
    if (Request_In_World(Index)) Record_Action_Time(Index);
  });
}

void Recv_V_Text_String(std::int16_t Index, InFrame& in) {
  GuardWith(FixedLine("Error_Recv_V_Text_String"), [&] {
    const auto bytes = in.Read(PendingText(Index).TextSize());
    std::uint8_t check = 0;
    if (!Recv_Random_Byte(Index, in, check)) return;
    if (!Recv_CheckSum(Index, in, bytes, check)) return;
    std::string text(bytes.begin(), bytes.end());
    const std::uint8_t channel = PendingText(Index).Channel();
    const std::int16_t slot = Request_Slot(Index);
    // Only channel 0 text can be a command; the same text on any other channel is sent as chat.
    if (channel == 0 && Is_Command_Text(text)) {
      if (Command_Rate_Allows(Index, slot, TextShape::Variable)) modMisc_Text_Command(Index, text);
      return;
    }
    // Commands get the raw text, while both chat paths get the filtered text.
    const std::string filtered = modMisc_Chat_Filter(text);
    if (channel != 0) {
      modMisc_Channel_Send_Chat(Index, channel, filtered, 0);
    } else {
      modMisc_Send_Player_Chat(Index, slot, filtered, 0, 0);
    }
  });
}
