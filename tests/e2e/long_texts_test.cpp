// Replies longer than one text message on the real server: the operator's
// line, an e-mail address echoed back and a long rule reach their readers
// whole, in pieces cut at a blank that leaves a piece at least half full (else
// at the full 255); a client command that could not be sent whole is refused
// with its reason instead.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"

namespace {

class LongTextsE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
  // The text that begins with start and the count - 1 texts after it.
  static std::vector<std::string> Pieces(ProtocolClient& c, const std::string& start, std::size_t count) {
    std::vector<std::string> pieces;
    const auto first = Hear_Start(c, start);
    if (!first) return pieces;
    pieces.push_back(first->text);
    while (pieces.size() < count) {
      const auto next = Hear_If(c, [](const std::string&) { return true; });
      if (!next) break;
      pieces.push_back(next->text);
    }
    return pieces;
  }
};

TEST_F(LongTextsE2E, LongRepliesArriveWholeInPiecesCutAtABlank) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("SUPERADMIN=ROOT", admin, bob));

  // The operator's 300 characters reach everyone: 313 bytes with the head.
  const std::string a200(200, 'a'), b99(99, 'b');
  server.Command("say " + a200 + " " + b99);
  for (ProtocolClient* c : {admin.get(), bob.get()}) {
    EXPECT_EQ(Pieces(*c, "SERVER says :", 2), (std::vector<std::string>{"SERVER says :" + a200, b99})) << Output();
  }

  // A 240-character address is stored and its echo comes whole: the only
  // blank would leave the first piece nearly empty, so it is cut full.
  const std::string address = std::string(228, 'x') + "@example.org";
  bob->SendText("/EMAIL " + address);
  EXPECT_EQ(Pieces(*bob, "Email changed to", 2),
            (std::vector<std::string>{"Email changed to : " + address.substr(0, 236), address.substr(236)}))
      << Output();

  // A 240-character rule is added and echoed whole.
  const std::string r120(120, 'r'), s119(119, 's');
  admin->SendText("/RULEADD " + r120 + " " + s119);
  const std::vector<std::string> rule = Pieces(*admin, "Rule #", 2);
  ASSERT_EQ(rule.size(), 2u) << Output();
  EXPECT_TRUE(rule[0].ends_with(" added : " + r120)) << rule[0];
  EXPECT_EQ(rule[1], s119);

  // The window of a channel opens by a command that carries its name and is
  // never cut: a name it could not carry is refused.
  Next_Command_Allowed();
  admin->SendText("/CHANNELCREATE " + std::string(239, 'n'));
  EXPECT_TRUE(Hear(*admin, "Sorry, that channel name is too long.")) << Output();
  EXPECT_EQ(Output().find("Error: Send_V_text"), std::string::npos) << Output();
}

}  // namespace
