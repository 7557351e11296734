#include "commands/server_broadcast.h"

#include "base/error_guard.h"
#include "commands/chat/chat_channels.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "protocol/text_colors.h"
#include "world/world_log.h"

void modMisc_Broadcast_Server_Text(const std::string& text) {
  Guard("modMisc_Broadcast_Server_Text", [&] {
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      if (ClientAt(i).ClientState != ClientFree) Send_V_Text(i, text, kTextPaleBlue, 0);
    }
    // The channel's members read it in their channel window too; the channel logs it.
    for (std::int16_t n = 1; n <= kChatChannels; ++n) {
      if (ChatChannels[n].InUse != 0) modMisc_Channel_Send_Chat(0, n, text, kTextGrey);
    }
    modWorld_Log(text);
  });
}
