// Mail and appeals through the real server: one player mails another, who
// is told at once and reads it; a player files an appeal, an administrator
// lists it and edits it, and the owner is mailed about the change.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages/appeal_messages.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

class MessageStoresE2E : public ServerTest {
 protected:
  // Reads the client's texts until one is the given text; false when the
  // stream ran dry first or the world kept talking of other things.
  static bool Hear(ProtocolClient& c, const std::string& text) {
    for (int n = 0; n < kLookAhead; ++n) {
      const auto in = c.Receive();
      if (!in) return false;
      if (in->id == 41 && in->text == text) return true;
    }
    return false;
  }
  // The next appeal message, what came before it passed over.
  static std::optional<clsPktAppeal> Next_Appeal(ProtocolClient& c) {
    for (int n = 0; n < kLookAhead; ++n) {
      const auto in = c.Receive();
      if (!in) return std::nullopt;
      if (in->id == 56) return in->As<clsPktAppeal>();
    }
    return std::nullopt;
  }
  static constexpr int kLookAhead = 200;
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(MessageStoresE2E, APlayerMailsAnotherWhoIsToldAndReadsIt) {
  StartServer();
  const std::vector<std::string> accounts = {"Alice", "Bobby"};
  const std::vector<std::string> names = {"Hero", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  ProtocolClient &hero = *c[0], &bob = *c[1];

  hero.SendText("/MAILSEND Bob, hello");
  EXPECT_TRUE(Hear(bob, "You got mail from Hero"));
  EXPECT_TRUE(Hear(hero, "Mail sent to BOB"));
  EXPECT_TRUE(WaitForOutput("MAILSENT: From:Hero  To:Bob   Msg:hello"));

  bob.SendText("/MAIL");
  std::vector<std::string> listing;
  while (auto in = bob.Receive()) {
    if (in->id != 41) continue;
    listing.push_back(in->text);
    if (in->text.rfind("You have ", 0) == 0) break;
  }
  ASSERT_EQ(listing.size(), 3u) << Output();
  EXPECT_EQ(listing[0].rfind(" NEW :: Mail 1 :: ", 0), 0u) << listing[0];
  EXPECT_NE(listing[0].find(" :: From: Hero"), std::string::npos) << listing[0];
  EXPECT_EQ(listing[1], "  Message: hello");
  EXPECT_EQ(listing[2], "You have 1 total mail");

  Next_Command_Allowed();
  bob.SendText("/MAILDEL 1");
  EXPECT_TRUE(Hear(bob, "Mail 1 deleted"));
}

TEST_F(MessageStoresE2E, AnAppealReachesAnAdministratorWhoseEditIsMailedToTheOwner) {
  const std::string settings = "ADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
  StartServer(settings);

  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  auto player = Enter_Characters(Port(), {"Alice"}, {"Hero"});
  ASSERT_EQ(player.size(), 1u) << Output();
  ProtocolClient& hero = *player[0];
  auto admin = Logged_On(Port(), "127.0.0.9", "Root", false);
  ASSERT_TRUE(admin);
  // An administrator's character carries the word in its name.
  ASSERT_TRUE(Create_Character(*admin, "Adminwarden")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Adminwarden")) << Output();

  clsPktAppeal appeal;
  appeal.Topic("Stolen sword");
  appeal.Text("Someone took my sword");
  appeal.Priority(2);
  appeal.Status(1);
  appeal.aIndex(0);
  hero.Send(appeal);
  const auto stored = Next_Appeal(hero);
  ASSERT_TRUE(stored) << Output();
  EXPECT_EQ(stored->aIndex(), 1);
  EXPECT_EQ(stored->Admin(), 1);
  EXPECT_EQ(stored->Owner(), "Hero" + std::string(16, ' '));

  clsPktRequestAppeal list;
  admin->Send(list);
  const auto listed = Next_Appeal(*admin);
  ASSERT_TRUE(listed) << Output();
  EXPECT_EQ(listed->aIndex(), 1);
  EXPECT_EQ(listed->Admin(), 1) << "an administrator may edit it";
  EXPECT_EQ(listed->Status(), 0) << "a new appeal starts open";
  EXPECT_EQ(listed->Topic(), "Stolen sword" + std::string(18, ' '));
  EXPECT_TRUE(Hear(*admin, "Total appeals:1  Open:1  Pending:0  Closed:0"));

  clsPktAppeal edit = *listed;
  edit.Status(2);
  admin->Send(edit);
  const auto edited = Next_Appeal(*admin);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->Status(), 2);
  EXPECT_TRUE(Hear(hero, "You got mail from <Appeal System>"));

  hero.SendText("/MAIL");
  EXPECT_TRUE(Hear(hero, "  Message: Your appeal titled 'Stolen sword' has changed and should be reviewed."));
}

}  // namespace
