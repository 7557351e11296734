// The requests of character selection: the list of the account's characters,
// the list of connected clients, creation and deletion. Only a logged-on
// connection without a character (state 4) is served.
#include <string>

#include "accounts/account_handlers.h"
#include "accounts/characters/character_create.h"
#include "accounts/characters/character_delete.h"
#include "accounts/characters/character_list.h"
#include "accounts/client_list.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/transport/handshake.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "protocol/messages/handshake_messages.h"
#include "world/world_log.h"

namespace {

// Answers with one byte, the accepted or the refused code.
void Reply(std::int16_t index, bool yes) {
  const std::uint8_t bytes[] = {yes ? kReplyAccepted : kReplyRefused};
  Send_Data(index, bytes, 0, 0);
}

// These handlers serve only a connection in the logged-on state.
bool Selecting(std::int16_t index) { return ClientAt(index).ClientState == ClientLoggedOn; }

}  // namespace

void Recv_ReqPlayerList(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_ReqPlayerList"); }, [&] {
    // The request object is static and reused across calls. The frame is read before the state is
    // checked, so a request from the wrong state is consumed and ignored without a reply.
    static clsPktReqPlayerList request;
    if (!Recv_Framed_Message(Index, in, request) || !Selecting(Index)) return;
    clsPktPlayerList list;
    // Lists the characters of the connection's own account name.
    modPlayer_Fill_Player_List(Index, ClientAt(Index).ClientName.Raw(), list);
    Send_Data(Index, list.Outgoing(), -1, -1);
  });
}

void Recv_ReqClientList(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_ReqClientList"); }, [&] {
    static clsPktReqClientList request;
    if (!Recv_Framed_Message(Index, in, request) || !Selecting(Index)) return;
    modMisc_Send_Client_List(Index);
  });
}

void Recv_Create(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_Create"); }, [&] {
    static pktCreate create;
    if (!Recv_Framed_Message(Index, in, create)) return;
    // Creation outside selection gets a refusal reply, unlike the two list requests, which stay
    // silent.
    if (!Selecting(Index)) return Reply(Index, false);
    const std::string account = ClientAt(Index).ClientName.Raw();
    // The attempt goes to the world log before creation runs, whether or not it succeeds.
    modWorld_Log("Create : " + TrimBlanks(create.Name()) + " by client " + TrimBlanks(account));
    Reply(Index, modPlayer_Create_Player(account, create));
  });
}

void Recv_Delete(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_Delete"); }, [&] {
    static clsPktDelete request;
    if (!Recv_Framed_Message(Index, in, request)) return;
    if (!Selecting(Index)) return Reply(Index, false);
    const std::string account = ClientAt(Index).ClientName.Raw();
    const std::string name = request.Name();
    modWorld_Log("Delete : " + TrimBlanks(name) + " by client " + TrimBlanks(account));
    // UUID 0 selects deletion by account and name, so only the connection's own characters can be
    // deleted, and the admin guard of the UUID path does not apply.
    Reply(Index, modPlayer_Delete_Player(account, name, 0));
  });
}
