// Guild bank, chat and wars on the real server: two guilds are founded, each
// owner pays into his bank and switches wars on, the owner withdraws while a
// member may not, a member talks on "Z " to his own guild only, and one owner
// declares war on the other guild, whose members are told.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

class GuildBankWarsE2E : public ServerTest {
 protected:
  static void Give(PlayerRecord& p, std::int32_t gold) {
    p.Level = 10;
    Give_Gold(p, gold);
  }
  // Sends one text, then steps past the pause the server keeps between two
  // texts of a connection.
  void Type(ProtocolClient& c, const std::string& text) {
    c.SendText(text);
    AdvanceClock(1);
  }
};

TEST_F(GuildBankWarsE2E, OwnersBankAndDeclareWarMembersTalkOnTheirGuildChat) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob", "Carl", "Dana"}, {"Ash", "Bea", "Cal", "Dee"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const std::int32_t gold[] = {30000, 1000, 30000, 1000};
  for (int k = 0; k < 4; ++k) {
    PlayerRecord p;
    ASSERT_TRUE(Read_Stored_Player(server.Folder(), k, p));
    Give(p, gold[k]);
    ASSERT_TRUE(Write_Stored_Player(server.Folder(), k, p));
  }

  StartServer();
  auto ash = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(ash);
  ASSERT_TRUE(Enter_World(*ash, "Ash")) << Output();
  auto bea = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(bea);
  ASSERT_TRUE(Enter_World(*bea, "Bea")) << Output();
  auto cal = Logged_On(Port(), "127.0.0.3", "Carl", false);
  ASSERT_TRUE(cal);
  ASSERT_TRUE(Enter_World(*cal, "Cal")) << Output();
  auto dee = Logged_On(Port(), "127.0.0.4", "Dana", false);
  ASSERT_TRUE(dee);
  ASSERT_TRUE(Enter_World(*dee, "Dee")) << Output();

  struct Guild {
    ProtocolClient& owner;
    ProtocolClient& member;
    const char* name;
    const char* memberName;
  } guilds[] = {{*ash, *bea, "Red Hand", "Bea"}, {*cal, *dee, "Blue Moon", "Dee"}};
  for (const Guild& g : guilds) {
    Type(g.owner, std::string("/GUILDCREATE ") + g.name);
    EXPECT_TRUE(Hear(g.owner, std::string("You have created guild: ") + g.name + " for 10000 gold.")) << Output();
    Type(g.owner, std::string("/GUILDINVITE ") + g.memberName);
    EXPECT_TRUE(Hear(g.member, std::string("You have been invited to guild : ") + g.name)) << Output();
    Type(g.member, std::string("/GUILDJOIN ") + g.name);
    EXPECT_TRUE(Hear(g.owner, std::string(g.memberName) + " has joined your guild")) << Output();
    Type(g.owner, "/GUILDDEPOSIT 15000");
    EXPECT_TRUE(Hear(g.owner, "You deposit 15000 gold into your guild's bank.")) << Output();
    Type(g.owner, "/GUILDNOWAR");
    EXPECT_TRUE(Hear(g.owner, "You can now start wars at a cost of 10000")) << Output();
  }

  // The bank now holds 5000: the owner takes some out, his member may not.
  Type(*ash, "/GUILDWITHDRAW 2000");
  EXPECT_TRUE(Hear(*ash, "You withdraw 2000 gold from the guild's bank")) << Output();
  Type(*bea, "/GUILDWITHDRAW 1");
  EXPECT_TRUE(Hear(*bea, "You must be the creator to withdraw.")) << Output();

  Type(*bea, "/Z hello");
  EXPECT_TRUE(Hear(*ash, "Bea guildsays:  hello")) << Output();

  Type(*ash, "/GUILDWAR Blue Moon");
  EXPECT_TRUE(Hear(*ash, "You have declared war!")) << Output();
  // Dee sees the declaration and, before it, no line of the other guild's chat.
  const std::string declared = "Your guild has been declared war on by Red Hand !!!";
  const std::vector<std::string> deeSaw =
      Texts_Until(*dee, [&](const std::string& t) { return t.find(declared) != std::string::npos; });
  ASSERT_FALSE(deeSaw.empty());
  EXPECT_EQ(deeSaw.back(), declared);
  for (const std::string& t : deeSaw) EXPECT_EQ(t.find("guildsays"), std::string::npos) << t;
}

}  // namespace
