// Sieges on the real server: an ultra administrator starts an owned siege,
// makes it free and adds a player, the two talk on the siege channel, and a
// forced automatic siege is announced to everybody.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "protocol/messages/text_messages.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

// Sets the colour code on a text header and reads it back, so expected colours are compared in the
// form the header holds them, not as the raw code.
std::uint32_t Colour(int code) {
  clsPktText header;
  header.Color(code);
  return header.Color();
}

class SiegesE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(SiegesE2E, AnOwnedSiegeTakesAMemberWhoTalksOnItsChannelAndAForcedOneIsAnnounced) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  // The first start only prepares the data folder and must stop cleanly (status 0) before
  // client.dat gets the Root account; the second start, with the same ULTRAADMIN setting, reads
  // that account.
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  StartServer(settings);
  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Warlord")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Warlord")) << Output();
  auto bob = Logged_On(Port(), "127.0.0.3", "Bobby", true);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Create_Character(*bob, "Bob")) << Output();
  ASSERT_TRUE(Enter_World(*bob, "Bob")) << Output();

  admin->SendText("/WARSTART");
  const auto started = Hear_If(*bob, [](const std::string& t) {
    // rfind at position 0 tests for a prefix; the rest of the line must name Warlord and the
    // default fee of 1000 gold.
    return t.rfind("A seige has been started by ", 0) == 0 &&
           t.find("Warlord with a join fee of 1000 gold") != std::string::npos;
  });
  ASSERT_TRUE(started) << Output();
  EXPECT_EQ(started->color, Colour(14));

  Next_Command_Allowed();
  admin->SendText("/WARCOST 0");
  ASSERT_TRUE(Hear(*admin, "The cost to join this seige is now 0")) << Output();
  Next_Command_Allowed();
  admin->SendText("/WARADD Bob");
  const auto added = Hear(*admin, "Player added.");
  ASSERT_TRUE(added) << Output();
  EXPECT_EQ(added->color, Colour(6));
  const auto told = Hear_If(*bob, [](const std::string& t) {
    // The size check rejects short lines before substr runs, since "Warlord's seige" is 15
    // characters and a shorter line would give substr a start past its end.
    return t.rfind("You have been added to ", 0) == 0 && t.size() > 15 && t.substr(t.size() - 15) == "Warlord's seige";
  });
  ASSERT_TRUE(told) << Output();
  EXPECT_EQ(told->color, Colour(14));

  Next_Command_Allowed();
  // /S speaks on the siege channel; the line, with two spaces after the colon, reaches both
  // members in colour 14.
  bob->SendText("/S hello");
  const auto heard = Hear(*admin, "Bob says:  hello");
  ASSERT_TRUE(heard) << Output();
  EXPECT_EQ(heard->color, Colour(14));
  EXPECT_TRUE(Hear(*bob, "Bob says:  hello")) << "the speaker hears himself";

  Next_Command_Allowed();
  admin->SendText("/AUTOWAR");
  const std::string announcement =
      "An automatic seige has been started by the system with a join fee of 500 gold. Type /warjoin to join. The "
      "gold will be deducted and you will be automatically warped. The player level range allowed in is 0 to 0";
  // The automatic siege is announced to both players, with a 500 gold fee and a level range of 0
  // to 0.
  for (ProtocolClient* c : {admin.get(), bob.get()}) {
    const auto in = Hear(*c, announcement);
    ASSERT_TRUE(in) << Output();
    EXPECT_EQ(in->color, Colour(14));
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
}

}  // namespace
