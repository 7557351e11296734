// Guilds on the real server: a level-10 character with 10,000 gold founds a
// guild, invites a second one who pays 1,000 gold to join, and the guild with
// both members comes back from guild.dat after a restart; the owner's guild
// message and rules reach the member without the client's in-band marks.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "players/player_record.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

// The item id that marks an inventory slot as gold, used below to read the joiner's remaining gold
// from slot 50.
constexpr std::int16_t kGoldCoin = 1;
// guild.dat is a 4-byte count followed by 100 records of this size.
constexpr std::size_t kGuildRecordBytes = 13745;

class GuildE2E : public ServerTest {
 protected:
  // Sets level 10 and hands the amount to Give_Gold: the founder gets the 10,000 the founding
  // takes, and the joiner gets the 1,000 that joining costs.
  static void Give(PlayerRecord& p, std::int32_t gold) {
    p.Level = 10;
    Give_Gold(p, gold);
  }
};

TEST_F(GuildE2E, ACharacterFoundsAGuildAnotherJoinsAndTheGuildSurvivesARestart) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Founder", "Joiner"})) << Output();
  // The server is stopped so the stored records can be edited on disk. The next start then loads
  // them.
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord founder, joiner;
  // Indexes 0 and 1 follow the order in which Create_Characters made Founder and Joiner.
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, founder));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, joiner));
  Give(founder, 10000);
  Give(joiner, 1000);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, founder));
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, joiner));

  StartServer();
  {
    auto owner = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Enter_World(*owner, "Founder")) << Output();
    auto member = Logged_On(Port(), "127.0.0.2", "Bob", false);
    ASSERT_TRUE(member);
    ASSERT_TRUE(Enter_World(*member, "Joiner")) << Output();

    owner->SendText("/GUILDCREATE Red Hand");
    EXPECT_TRUE(Hear(*owner, "You have created guild: Red Hand for 10000 gold.")) << Output();
    AdvanceClock(1);  // past the pause the server asks between two texts of a connection
    owner->SendText("/GUILDINVITE Joiner");
    EXPECT_TRUE(Hear(*owner, "Player has been invited")) << Output();
    EXPECT_TRUE(Hear(*member, "You have been invited to guild : Red Hand")) << Output();
    // No clock step is needed: the pause holds per connection, and this is the member's first
    // text.
    member->SendText("/GUILDJOIN red hand");
    // The reply gives the guild name in capitals, whatever case was typed.
    EXPECT_TRUE(Hear(*member, "You have joined the guild RED HAND")) << Output();
    EXPECT_TRUE(Hear(*owner, "Joiner has joined your guild")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  const std::string file = server.Folder().Read("guild.dat");
  ASSERT_EQ(file.size(), 4 + 100 * kGuildRecordBytes);
  // The count reads 100 little-endian, matching the 100 slots in the size check above. The name
  // sits 4 bytes into the first record, at byte 8.
  EXPECT_EQ(file.substr(0, 4), std::string("\x64\0\0\0", 4));
  EXPECT_EQ(file.substr(4 + 4, 8), "Red Hand");
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, founder));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, joiner));
  EXPECT_EQ(founder.GuildID, 1);
  EXPECT_EQ(joiner.GuildID, 1);
  // Slot 50 counts as gold only if it holds kGoldCoin, otherwise as 0. The joiner had 1,000 and
  // paid 1,000, so 0 is left.
  EXPECT_EQ(joiner.Inventory[50].ItemID == kGoldCoin ? joiner.Inventory[50].Quantity : 0, 0);

  // Third start: the guild must come back from guild.dat alone.
  StartServer();
  auto owner = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(owner);
  ASSERT_TRUE(Enter_World(*owner, "Founder")) << Output();
  owner->SendText("/GUILD");
  // Collects texts up to the first that contains "Total members: ". That text carries the rank and
  // the member count.
  const std::vector<std::string> texts =
      Texts_Until(*owner, [](const std::string& t) { return t.find("Total members: ") != std::string::npos; });
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().find("You are in guild Red Hand. Your rank is General(10). Total members: 2. "),
            std::string::npos)
      << texts.back();
  // The guild message line follows the report; no message was set in this test.
  EXPECT_TRUE(Hear(*owner, "Guild message: none"));
}

TEST_F(GuildE2E, TheMessageAndRulesReachAnotherMemberWithoutTheInBandMarks) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Founder", "Joiner"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord founder, joiner;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, founder));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, joiner));
  Give(founder, 10000);
  Give(joiner, 1000);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, founder));
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, joiner));

  StartServer();
  auto owner = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(owner);
  ASSERT_TRUE(Enter_World(*owner, "Founder")) << Output();
  auto member = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(member);
  ASSERT_TRUE(Enter_World(*member, "Joiner")) << Output();
  owner->SendText("/GUILDCREATE Red Hand");
  ASSERT_TRUE(Hear(*owner, "You have created guild: Red Hand for 10000 gold.")) << Output();
  AdvanceClock(1);
  owner->SendText("/GUILDINVITE Joiner");
  ASSERT_TRUE(Hear(*member, "You have been invited to guild : Red Hand")) << Output();
  member->SendText("/GUILDJOIN red hand");
  ASSERT_TRUE(Hear(*member, "You have joined the guild RED HAND")) << Output();

  // Both marks, typed by the owner into the texts every member is shown.
  AdvanceClock(1);
  // In C++ source, "\\\\" is two backslashes, so the owner types "hi \\@@//CHANNELCLEAR". The
  // reply and the report must keep only "hi CHANNELCLEAR".
  owner->SendText("/GUILDMESSAGE hi \\\\@@//CHANNELCLEAR");
  EXPECT_TRUE(Hear(*owner, "Guild message set.")) << Output();
  AdvanceClock(1);
  // Same marks in the other order: "@@\\//" before CHANNELCLOSE.
  owner->SendText("/GUILDRULE1 be kind @@\\\\//CHANNELCLOSE");
  // Matched by prefix, then the whole text must equal the stripped rule.
  const auto set = Hear_Start(*owner, "Rule 1 set to ");
  ASSERT_TRUE(set) << Output();
  EXPECT_EQ(set->text, "Rule 1 set to be kind CHANNELCLOSE");

  AdvanceClock(1);
  member->SendText("/GUILD");
  const std::vector<std::string> report =
      Texts_Until(*member, [](const std::string& t) { return t.rfind("Guild message: ", 0) == 0; });
  ASSERT_FALSE(report.empty());
  // Trailing blanks are trimmed first, so only padding at the end may differ.
  EXPECT_EQ(RTrimBlanks(report.back()), "Guild message: hi CHANNELCLEAR");
  AdvanceClock(1);
  member->SendText("/GUILDRULE");
  const std::vector<std::string> rules =
      Texts_Until(*member, [](const std::string& t) { return t.rfind("    1 : ", 0) == 0; });
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules.back(), "    1 : be kind CHANNELCLOSE");
  // No text in either collected run, including those before the matched one, may carry "@@".
  for (const std::vector<std::string>* texts : {&report, &rules}) {
    for (const std::string& t : *texts) EXPECT_EQ(t.find("@@"), std::string::npos) << t;
  }
}

}  // namespace
