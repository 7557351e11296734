// Running the text as a command or chat is not built yet: the body is only
// taken and tested. Filled in with the request handlers and commands.
#include "handlers/variable_text.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "core/transport/receive.h"
#include "core/transport/trailer_checks.h"
#include "protocol/messages/text_messages.h"

void Recv_V_Text(std::int16_t Index, InFrame& in) {
  Guard("Recv_V_Text", [&] {
    if (Recv_Framed_Message(Index, in, PendingText(Index))) Stub_Trace("Recv_V_Text");
  });
}

void Recv_V_Text_String(std::int16_t Index, InFrame& in) {
  Guard("Recv_V_Text_String", [&] {
    const auto text = in.Read(PendingText(Index).TextSize());
    std::uint8_t check = 0;
    if (!Recv_Random_Byte(Index, in, check)) return;
    if (!Recv_CheckSum(Index, in, text, check)) return;
    Stub_Trace("Recv_V_Text_String");
  });
}
