// Control bytes in what a player types on the real server: a CR LF or a NUL in
// a chat line, an emote, a whisper, a tell or a channel line reaches the other
// players as "?", so nobody can forge a line in another player's window; a
// channel name or an e-mail address holding one is refused, and an address
// stored before that cannot break the activation mail an administrator sends.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

using namespace std::string_literals;

class RelayedTextE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
  // The texts the client reads up to and with the first that begins with
  // start: whatever came in on the way, forged lines among them, is kept.
  static std::vector<std::string> Until_Start(ProtocolClient& c, const std::string& start) {
    return Texts_Until(c, [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  }
};

TEST_F(RelayedTextE2E, ControlBytesAPlayerTypesReachTheOthersAsQuestionMarks) {
  StartServer();
  const std::vector<std::string> accounts = {"Alice", "Bobby"};
  const std::vector<std::string> names = {"Hero", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // Side by side, so every kind of chat reaches Bob.
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {101, 100}}));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  ProtocolClient &hero = *c[0], &bob = *c[1];

  Next_Command_Allowed();
  hero.SendText("/CHANNELCREATE Traders");
  ASSERT_TRUE(Hear(hero, "\\\\@@//CHANNELOPEN Traders")) << Output();
  Next_Command_Allowed();
  bob.SendText("/CHANNELJOIN Traders");
  ASSERT_TRUE(Hear(bob, "\\\\@@//CHANNELOPEN Traders")) << Output();

  const struct {
    std::string typed;
    int channel;
    std::string heard;
  } cases[] = {
      {"hi\r\nFAKE LOG", 0, "Hero says: hi??FAKE LOG"},
      {"/G all\r\nFAKE LOG", 0, "Hero globals:  all??FAKE LOG"},
      {"/E waves\r\nFAKE LOG", 0, "Hero waves??FAKE LOG"},
      {"/EMOTE bows\nFAKE LOG", 0, "Hero bows?FAKE LOG"},
      {"/W psst\rFAKE LOG", 0, "Hero whispers:  psst?FAKE LOG"},
      {"/T Bob, secret\r\nFAKE LOG", 0, "Hero tells you: secret??FAKE LOG"},
      {"cut\0here\x7f"s, 0, "Hero says: cut?here?"},
      {"on the channel\r\nFAKE LOG", 1, "Hero says: on the channel??FAKE LOG"},
  };
  for (const auto& t : cases) {
    Next_Command_Allowed();
    hero.SendText(t.typed, 0, static_cast<std::uint8_t>(t.channel));
    const std::string head = t.heard.substr(0, t.heard.find_first_of(":?"));
    const std::vector<std::string> heard = Until_Start(bob, head);
    ASSERT_FALSE(heard.empty()) << t.heard << Output();
    EXPECT_EQ(heard.back(), t.heard);
    for (const std::string& line : heard) EXPECT_EQ(line.rfind("FAKE", 0), std::string::npos) << line;
  }
  // The log masks them as it always did.
  EXPECT_TRUE(WaitForOutput("Hero says: hi??FAKE LOG")) << Output();
}

TEST_F(RelayedTextE2E, AChannelNameOrAnEmailAddressHoldingAControlByteIsRefused) {
  const std::string settings = "ULTRAADMIN=ROOT";
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // Mallory's address came in before such addresses were refused.
  Write_Client_File(server.Folder().File("client.dat"),
                    {{"Root", "pw", nullptr},
                     {"Mallory", "pw", [](ClientRecord& r) {
                        r.Email.Assign("m@example.org\r\nBCC: all@example.org");
                        r.Enabled = 0;
                      }}});
  StartServer(settings);
  auto admin = Logged_On(Port(), "127.0.0.2", "Root", false);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(Create_Character(*admin, "Warden")) << Output();
  ASSERT_TRUE(Enter_World(*admin, "Warden")) << Output();
  ProtocolClient& root = *admin;

  const std::string noControl = "Sorry, a channel name may not hold control characters.";
  for (const std::string& typed : {"Bad\r\nName"s, "Bad\0Name,pw"s, "Tab\tName"s}) {
    Next_Command_Allowed();
    root.SendText("/CHANNELCREATE " + typed);
    const auto answer = Hear_If(root, [](const std::string& t) {
      return t.rfind("Sorry", 0) == 0 || t.rfind("\\\\@@//CHANNELOPEN", 0) == 0;
    });
    ASSERT_TRUE(answer) << Output();
    EXPECT_EQ(answer->text, noControl);
  }
  Next_Command_Allowed();
  root.SendText("/CHANNELJOIN Bad\r\nName");
  EXPECT_TRUE(Hear(root, noControl)) << Output();

  const struct {
    std::string address;
    std::string answer;
  } addresses[] = {
      {"r@example.org\r\nFAKE LOG", "Sorry, an email address may not hold control characters."},
      {"r@example.org\0x"s, "Sorry, an email address may not hold control characters."},
      {"r@example.org, Forged subject", "Sorry, an email address may not hold commas."},
      {"root@example.org", "Email changed to : root@example.org"},
  };
  for (const auto& a : addresses) {
    Next_Command_Allowed();
    root.SendText("/EMAIL " + a.address);
    const auto answer = Hear_If(root, [](const std::string& t) { return t.rfind("Sorry", 0) == 0 || t.rfind("Email", 0) == 0; });
    ASSERT_TRUE(answer) << Output();
    EXPECT_EQ(answer->text, a.answer);
  }

  // The stored address that would end the mail command's line is not sent.
  Next_Command_Allowed();
  root.SendText("/CLIENTENABLEMAIL Mallory");
  const std::vector<std::string> answer =
      Texts_Until(root, [](const std::string& t) { return t.rfind("The activation mail", 0) == 0; });
  ASSERT_FALSE(answer.empty()) << Output();
  EXPECT_EQ(answer.back(),
            "The activation mail for MALLORY is not prepared: an email address may not hold control characters.");
  for (const std::string& line : answer) EXPECT_EQ(line.find("//MAIL"), std::string::npos) << line;

  // A new account's address is held to the same rule.
  ProtocolClient fresh;
  ASSERT_TRUE(fresh.Connect(Port(), "127.0.0.3"));
  ASSERT_TRUE(fresh.HandshakeAndInfo2()) << fresh.LastError();
  const auto created = fresh.Logon("Newbie", "sesame", true, "n@example.org\r\nFAKE");
  EXPECT_EQ(created.reply, 0);
  EXPECT_EQ(created.Texts(), std::vector<std::string>{"Sorry, an email address may not hold control characters."});
  EXPECT_EQ(Output().find("New client 'Newbie'"), std::string::npos) << Output();
}

}  // namespace
