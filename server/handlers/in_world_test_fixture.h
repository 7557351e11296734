// Connections standing where in-world requests come from: logged on without
// a character (state 4), entering (5) or in the world (6), on the in-memory
// transport with the real message-ID table.
#pragma once

#include <cstdint>
#include <string>

#include "core/connections/client_record.h"
#include "players/player_record.h"
#include "testkit/transport_fixture.h"
#include "world/world_state.h"

class InWorldTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    WorldState.WorldRunning = -1;
  }

  // A connection in the state; from state 5 on its character stands in player slot `slot`.
  int Connection(std::int16_t state, std::int16_t slot = 1, const std::string& name = "Hero") {
    const int c = ConnectAwaitingLogon("10.0.0." + std::to_string(slot));
    ClientRecord& r = ClientAt(c);
    r.ClientState = state;
    r.ClientName.Assign("Acct" + std::to_string(slot));
    r.PlayerIndex = state >= ClientEnteringWorld ? slot : -1;
    if (state >= ClientEnteringWorld) {
      PlayerRecord& p = PlayerAt(slot);
      p.Name.Assign(name);
      p.ConnectionIndex = static_cast<std::int16_t>(c);
      p.Xpos = 50;
      p.Ypos = 50;
      p.Stamina = 5;
      p.MaxStamina = 5;
    }
    return c;
  }

  // The texts queued for the connection since the last look.
  std::vector<std::string> Texts(int c) {
    std::vector<std::string> out;
    for (const Out& o : Received(c)) {
      if (o.id == 41) out.push_back(o.text);
    }
    return out;
  }
};
