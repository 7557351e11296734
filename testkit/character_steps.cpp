/*
 * Drives a running server through a ProtocolClient. LoggedOn connects, does the handshake and the
 * logon, then reads the online count that follows. Enter sends the enter message and collects the
 * message IDs that come after the answer. Enter_Final sends the last step and gathers messages up
 * to the POST line. Reply 255 counts as success throughout.
 */
#include "testkit/character_steps.h"

#include "testkit/world_entry.h"

std::unique_ptr<ProtocolClient> CharacterServerTest::LoggedOn(const std::string& from, const std::string& name,
                                                              bool create) {
  auto client = std::make_unique<ProtocolClient>();
  const Answer_Patience patience(*client);
  EXPECT_TRUE(client->Connect(Port(), from));
  EXPECT_TRUE(client->HandshakeAndInfo2()) << client->LastError();
  const auto answer = client->Logon(name, "pw", create);
  // On a refused logon the server's output is printed with the failure.
  EXPECT_EQ(answer.reply, 255) << Output();
  // The count arrives right after a successful logon; it is read here so that the test's next
  // Receive starts at the following message.
  EXPECT_TRUE(client->Receive()) << "the online count";
  return client;
}

pktCreate CharacterServerTest::NewCharacter(const std::string& name) { return Demo_Character(name); }

std::optional<std::uint8_t> CharacterServerTest::Send_For_Reply(ProtocolClient& c, WireMessage& m) {
  const Answer_Patience patience(c);
  c.Send(m);
  return c.ReceiveAnswer().reply;
}

std::vector<std::uint8_t> CharacterServerTest::Enter(ProtocolClient& c, const std::string& name,
                                                     clsPktWorldState* state) {
  clsPktEnter enter;
  enter.Name(name);
  // Any other reply, or none, gives an empty list, which can never equal Entered().
  if (Send_For_Reply(c, enter) != 255) return {};
  std::vector<std::uint8_t> ids;
  // Stops after 4 + kTrainedSkills = 10 IDs or when a receive fails. ID 34 is skipped without
  // being counted, and the ID-22 message is decoded into state when a target is given.
  while (ids.size() < 4 + kTrainedSkills) {
    const auto in = c.Receive();
    if (!in) break;
    if (in->id == 34) continue;
    ids.push_back(in->id);
    if (in->id == 22 && state != nullptr) *state = in->As<clsPktWorldState>();
  }
  return ids;
}

std::vector<std::uint8_t> CharacterServerTest::Entered() {
  // Built at its full size at once: growing a four-byte vector trips a false
  // array-bounds warning of GCC 12 at -O3.
  std::vector<std::uint8_t> ids(4 + static_cast<std::size_t>(kTrainedSkills), 36);
  // The expected order is 22, 27, 43, 37, then 36 once for each of the six trained skills.
  ids[0] = 22;
  ids[1] = 27;
  ids[2] = 43;
  ids[3] = 37;
  return ids;
}

std::vector<ProtocolClient::Incoming> CharacterServerTest::Enter_Final(ProtocolClient& c) {
  clsPktEnterFinal final;
  c.Send(final);
  ProtocolClient::Answer answer = c.ReceiveAnswer();
  // Messages that arrived before the answer come first in the result.
  std::vector<ProtocolClient::Incoming> got = answer.before;
  if (answer.reply != 255) return {};
  while (auto in = c.Receive()) {
    got.push_back(*in);
    // rfind at position 0 is a prefix test; the POST line itself is kept, and reading stops after
    // it.
    if (in->text.rfind("Last /POST change : ", 0) == 0) break;
  }
  return got;
}
