// The three requests of the way into and out of the world. The answers to
// entering are bare bytes: 255 yes, 0 no.
#include <string>

#include "accounts/account_handlers.h"
#include "accounts/entering/enter_world.h"
#include "accounts/leave_world.h"
#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/connections/logon_guard.h"
#include "accounts/name_list.h"
#include "core/transport/handshake.h"
#include "core/transport/send.h"
#include "core/transport/trailer_checks.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skills_send.h"
#include "protocol/messages/handshake_messages.h"
#include "world/view/view_window.h"
#include "world/world_log.h"
#include "world/world_state.h"
#include "world/world_state_send.h"

namespace {

// Sends one byte with no framing: kReplyAccepted or kReplyRefused.
void Reply(std::int16_t index, std::uint8_t reply) {
  const std::uint8_t bytes[] = {reply};
  Send_Data(index, bytes, 0, 0);
}

}  // namespace

// Handles the first step of entering. The connection must be logged on and the world running; the
// named character is then bound to a slot. After the accepted byte, the client gets the world
// state, both stat sets, the attributes and the skills of that slot.
void Recv_Enter(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_Enter"); }, [&] {
    // The message object is static and reused on every call. A false return from
    // Recv_Framed_Message ends the request with no answer at all.
    static clsPktEnter enter;
    if (!Recv_Framed_Message(Index, in, enter)) return;
    const std::string name = enter.Name();
    modWorld_Log("Enter : " + name);
    ClientRecord& c = ClientAt(Index);
    // A wrong state and a stopped world both get the same refusal byte.
    if (c.ClientState != ClientLoggedOn || World_Running == 0) return Reply(Index, kReplyRefused);
    const std::int16_t slot = modPlayer_Enter(Index, name);
    if (slot < 0) return Reply(Index, kReplyRefused);
    // The state and slot are stored before the answer, so the Enter_Final request that follows
    // finds the bound slot.
    c.ClientState = ClientEnteringWorld;
    c.PlayerIndex = slot;
    Logon_Guard_Entered_World(Index);
    Reply(Index, kReplyAccepted);
    modWorld_Send_World_State(slot);
    modPlayer_Send_Stats(slot);
    modPlayer_Send_Stats2(slot);
    modPlayer_Send_Attrib(slot);
    modPlayer_Send_Skills(slot);
  });
}

// Any state other than ClientEnteringWorld is ignored silently, with no reply.
void Recv_Enter_Final(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_Enter_Final"); }, [&] {
    static clsPktEnterFinal final;
    if (!Recv_Framed_Message(Index, in, final)) return;
    ClientRecord& c = ClientAt(Index);
    if (c.ClientState != ClientEnteringWorld) return;
    const std::int16_t slot = c.PlayerIndex;
    // The result of modPlayer_Enter_Final is not checked: the connection becomes ClientInWorld
    // either way.
    modPlayer_Enter_Final(slot);
    c.ClientState = ClientInWorld;
    Reply(Index, kReplyAccepted);
    Send_Welcome(Index, slot);
  });
}

void Recv_Exit_World(std::int16_t Index, InFrame& in) {
  GuardWith([](const std::string&) { return std::string("Error: Recv_Exit_World"); }, [&] {
    static clsPktExitWorld exitWorld;
    if (!Recv_Framed_Message(Index, in, exitWorld)) return;
    ClientRecord& c = ClientAt(Index);
    // Exit is accepted halfway through entering as well as from in the world.
    if (c.ClientState != ClientEnteringWorld && c.ClientState != ClientInWorld) return;
    const std::int16_t slot = c.PlayerIndex;
    std::int16_t x = 0, y = 0, z = 0;
    // The position is read before the player is removed, so the update goes to the spot the
    // character left. With no slot, the update goes to 0,0,0.
    if (slot >= 0) {
      const PlayerRecord& p = PlayerAt(slot);
      modWorld_Log("Exit world : " + DisplayName(p));
      x = p.Xpos;
      y = p.Ypos;
      z = p.Zpos;
      modPlayer_Remove_Player(slot);
    }
    // The connection stays logged on with no character, back at character selection.
    c.ClientState = ClientLoggedOn;
    c.PlayerIndex = -1;
    Logon_Guard_Left_World(Index);
    modWorld_Send_Update(x, y, z, 0);
    Update_Name_List();
  });
}
