// Whole-server tests that take a character into the world on the demo world:
// logging on, creating a character, and the two steps of entering.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages/handshake_messages.h"
#include "protocol/messages/map_messages.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

class CharacterServerTest : public ServerTest {
 protected:
  // A client logged on from that loopback address, the online count taken.
  std::unique_ptr<ProtocolClient> LoggedOn(const std::string& from, const std::string& name, bool create);

  // A character the demo world's skills allow: 40 life, 270 points, two skills.
  static pktCreate NewCharacter(const std::string& name);

  static std::optional<std::uint8_t> Send_For_Reply(ProtocolClient& c, WireMessage& m);

  // Trained skills of a new character: the two chosen and the demo world's four free skills.
  static constexpr int kTrainedSkills = 6;

  // Enters the character; the IDs of the messages after the answer, in order
  // (the night's cricket sound left out).
  static std::vector<std::uint8_t> Enter(ProtocolClient& c, const std::string& name, clsPktWorldState* state = nullptr);
  // What Enter gives on success.
  static std::vector<std::uint8_t> Entered();

  // The final step; what came before and after the answer, up to the POST date line.
  static std::vector<ProtocolClient::Incoming> Enter_Final(ProtocolClient& c);
};
