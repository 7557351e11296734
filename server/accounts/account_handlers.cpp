// The character messages are not built yet: each handler only takes its
// message and trailer. The logon and logout are in logon_handlers.cpp.
#include "accounts/account_handlers.h"

#include "core/transport/stub_handler.h"
#include "protocol/messages/handshake_messages.h"

void Recv_Create(std::int16_t Index, InFrame& in) { Stub_Handler<pktCreate>("Recv_Create", Index, in); }
void Recv_ReqPlayerList(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktReqPlayerList>("Recv_ReqPlayerList", Index, in);
}
void Recv_Delete(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktDelete>("Recv_Delete", Index, in); }
void Recv_Enter(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktEnter>("Recv_Enter", Index, in); }
void Recv_Enter_Final(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktEnterFinal>("Recv_Enter_Final", Index, in);
}
void Recv_Exit_World(std::int16_t Index, InFrame& in) { Stub_Handler<clsPktExitWorld>("Recv_Exit_World", Index, in); }
void Recv_ReqClientList(std::int16_t Index, InFrame& in) {
  Stub_Handler<clsPktReqClientList>("Recv_ReqClientList", Index, in);
}
