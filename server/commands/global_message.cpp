/*
 * Sends one line to every connection whose client is in the world, slots 1 to kMaxConnections,
 * then logs it once; Guard reports any failure under the function's name.
 */
#include "commands/global_message.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"

void modMisc_Send_Global_Message(const std::string& text, std::int32_t color) {
  Guard("modMisc_Send_Global_Message", [&] {
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      if (ClientAt(i).ClientState == ClientInWorld) Send_Text(i, text, color);
    }
    Add_Log("Global: " + text);
  });
}
