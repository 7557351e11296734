/*
 * Tests the guild message, bank, chat and request commands on two live guilds and five characters
 * in the world. Each test calls a command with the whole typed text for one connection, then reads
 * what that connection was sent (Coloured, Said), the guild record, gold totals and the error log.
 * Row tables run in order, so each row sees the state the rows before it left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"
#include "items/gold.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3); Bea (2) is its member of rank 1
// and Cid (3) its member who ignores guild chat; Dov (4) belongs to Blue Moon
// (guild 5); Eve (5) has no guild. Everyone carries 5000 gold.
class GuildBankTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Carry_Gold(Walker(1, "Ash", 45, 130, 10), 5000);
    Carry_Gold(Walker(2, "Bea", 65, 130, 10), 5000);
    Carry_Gold(Walker(3, "Cid", 85, 130, 10), 5000);
    Carry_Gold(Walker(4, "Dov", 105, 130, 10), 5000);
    Carry_Gold(Walker(5, "Eve", 125, 130, 10), 5000);
    // Ash and Bea hold Red Hand's number, and so does Cid in slot 3; Dov is placed in Blue Moon
    // below and Eve keeps no guild.
    Ash().GuildID = Bea().GuildID = PlayerAt(3).GuildID = 3;
    // -1 is the set value for these flags, as with Muzzled and UltraAdmin further on.
    PlayerAt(3).IgnoreGuildChat = -1;
    PlayerAt(4).GuildID = 5;
    // Live takes the guild number, its name and the owner's UUID; Member adds entries in order, so
    // Bea takes Deposits[0] and Cid takes Deposits[1].
    GuildRecord& red = Live(3, "Red Hand", 1);
    Member(red, 2);
    Member(red, 3);
    Member(Live(5, "Blue Moon", 99), 4);
    world.Clear();
  }
  static PlayerRecord& Ash() { return PlayerAt(1); }
  static PlayerRecord& Bea() { return PlayerAt(2); }
  static GuildRecord& Red() { return guild.at(3); }
  // Coloured returns each line with its colour, so one expected line in colour 16 (pink) or 6
  // (orange) is enough for a single reply.
  static std::vector<Text> Pink(const std::string& text) { return {{text, 16}}; }
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

// Only the owner sets the message: it is trimmed, the steering marks are dropped and it is cut to
// the 200-character field, while refusals leave it as it was.
TEST_F(GuildBankTest, TheOwnerSetsTheMessageCutToItsWidth) {
  modGuild_Message(1, "/GUILDMESSAGE   Meet at dawn  ");
  EXPECT_EQ(Coloured(1), Pink("Guild message set."));
  EXPECT_EQ(Red().Message.Trimmed(), "Meet at dawn");

  // The in-band marks never reach the store, so no member's client is steered.
  modGuild_Message(1, "/GUILDMESSAGE hi \\\\@@//CHANNELCLEAR @@\\\\//x");
  EXPECT_EQ(Coloured(1), Pink("Guild message set."));
  EXPECT_EQ(Red().Message.Trimmed(), "hi CHANNELCLEAR x");

  // 230 characters are stored as the first 200, the width of the message field.
  modGuild_Message(1, "/GUILDMESSAGE " + std::string(230, 'x'));
  EXPECT_EQ(Coloured(1), Pink("Guild message set."));
  EXPECT_EQ(Red().Message.Trimmed(), std::string(200, 'x'));

  modGuild_Message(2, "/GUILDMESSAGE mine now");
  EXPECT_EQ(Coloured(2), Orange("You must be the creator to set the message."));
  modGuild_Message(5, "/GUILDMESSAGE mine now");
  EXPECT_EQ(Coloured(5), Orange("You are not in a guild."));
  EXPECT_EQ(Red().Message.Trimmed(), std::string(200, 'x'));

  // The keyword alone does not reach the argument: an error line, no reply.
  modGuild_Message(1, "/GUILDMESSAGE");
  EXPECT_TRUE(Coloured(1).empty());
  EXPECT_TRUE(Logged("Error_modGuild_Message : "));
  EXPECT_EQ(Red().Message.Trimmed(), std::string(200, 'x'));
}

// Each row adds to the totals left by the rows before it: Bea's 300 then 4700 fill both the bank
// and her entry to 5000 and empty her purse, while 0, negative, unreadable and too-large amounts
// change nothing.
TEST_F(GuildBankTest, DepositsFillTheBankAndTheMembersEntry) {
  const struct {
    int connection;
    const char* text;
    std::vector<Text> reply;
    std::int32_t bank, beaDeposit, gold;
  } rows[] = {
      {2, "/GUILDDEPOSIT 300", Pink("You deposit 300 gold into your guild's bank."), 300, 300, 4700},
      {2, "/GUILDDEPOSIT 0", Orange("Amount must be > 0"), 300, 300, 4700},
      {2, "/GUILDDEPOSIT -5", Orange("Amount must be > 0"), 300, 300, 4700},
      {2, "/GUILDDEPOSIT 4701", Orange("You do not have that much gold"), 300, 300, 4700},
      {2, "/GUILDDEPOSIT 4700", Pink("You deposit 4700 gold into your guild's bank."), 5000, 5000, 0},
      {2, "/GUILDDEPOSIT abc", {}, 5000, 5000, 0},
      {2, "/GUILDDEPOSIT", {}, 5000, 5000, 0},
      // The owner holds no member entry: the bank grows, no entry does.
      {1, "/GUILDDEPOSIT 1000", Pink("You deposit 1000 gold into your guild's bank."), 6000, 5000, 4000},
      {5, "/GUILDDEPOSIT 10", Orange("You are not in a guild."), 6000, 5000, 5000},
  };
  for (const auto& r : rows) {
    modGuild_Deposit(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
    EXPECT_EQ(Red().Bank, r.bank) << r.text;
    EXPECT_EQ(Red().Deposits[0], r.beaDeposit) << r.text;
    EXPECT_EQ(modPlayer_Total_Gold(static_cast<std::int16_t>(r.connection)), r.gold) << r.text;
  }
  // Entries 1 to 500, Cid's among them, stay zero: a deposit credits only the depositor's own
  // entry.
  for (int j = 1; j <= 500; ++j) EXPECT_EQ(Red().Deposits[j], 0) << j;
  // The "abc" row and the bare keyword row send no reply; they only leave this error line.
  EXPECT_TRUE(Logged("Error_modGuild_Deposit : "));
}

// 2147483637 + 11 would be 2147483648, one past the 32-bit maximum, so the deposit is refused
// whole with only a logged error. The 10 that follows lands exactly on the maximum and is
// accepted.
TEST_F(GuildBankTest, ADepositPastThirtyTwoBitsMovesNothing) {
  Red().Bank = std::numeric_limits<std::int32_t>::max() - 10;
  modGuild_Deposit(2, "/GUILDDEPOSIT 11");
  EXPECT_TRUE(Coloured(2).empty());
  EXPECT_TRUE(Logged("Error_modGuild_Deposit : "));
  EXPECT_EQ(Red().Bank, std::numeric_limits<std::int32_t>::max() - 10);
  EXPECT_EQ(Red().Deposits[0], 0);
  EXPECT_EQ(modPlayer_Total_Gold(2), 5000);

  modGuild_Deposit(2, "/GUILDDEPOSIT 10");
  EXPECT_EQ(Red().Bank, std::numeric_limits<std::int32_t>::max());
}

// Withdrawals are bounded by ITEMSTACKLIMIT (100000) and by the bank: 100000 and then 99999 leave
// 1 gold, so asking for 2 is refused and quotes that balance.
TEST_F(GuildBankTest, TheOwnerWithdrawsWithinTheStackLimitAndTheBank) {
  Settings.ITEMSTACKLIMIT = 100000;
  Red().Bank = 200000;
  Red().Deposits[0] = 777;
  const struct {
    int connection;
    const char* text;
    std::vector<Text> reply;
    std::int32_t bank;
  } rows[] = {
      {1, "/GUILDWITHDRAW 100001", Orange("Amount must be > 0 and <= 100000"), 200000},
      {1, "/GUILDWITHDRAW 0", Orange("Amount must be > 0 and <= 100000"), 200000},
      {1, "/GUILDWITHDRAW 100000", Pink("You withdraw 100000 gold from the guild's bank"), 100000},
      {1, "/GUILDWITHDRAW 99999", Pink("You withdraw 99999 gold from the guild's bank"), 1},
      {1, "/GUILDWITHDRAW 2", Orange("The guild bank only has 1 gold"), 1},
      {1, "/GUILDWITHDRAW x", {}, 1},
      {2, "/GUILDWITHDRAW 1", Orange("You must be the creator to withdraw."), 1},
      {5, "/GUILDWITHDRAW 1", Orange("You are not in a guild."), 1},
  };
  for (const auto& r : rows) {
    modGuild_Withdraw(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
    EXPECT_EQ(Red().Bank, r.bank) << r.text;
  }
  EXPECT_EQ(Red().Deposits[0], 777) << "a withdrawal lowers no deposit entry";
  // The two withdrawals that succeed, 100000 + 99999 = 199999, are all that reach Ash's purse.
  EXPECT_EQ(modPlayer_Total_Gold(1), 5000 + 199999);
}

// Stones in inventory slots 1 to 50 leave no room for gold, so the withdrawal reports 0 gold and
// the bank keeps its 500.
TEST_F(GuildBankTest, AFullPackTakesNothingAndTheBankKeepsIt) {
  Red().Bank = 500;
  world.Definition(2).Name.Assign("Stone");
  for (int k = 1; k <= 50; ++k) {
    Ash().Inventory[k].ItemID = 2;
    Ash().Inventory[k].Quantity = 1;
  }
  modGuild_Withdraw(1, "/GUILDWITHDRAW 100");
  EXPECT_EQ(Said(1).back(), "You withdraw 0 gold from the guild's bank");
  EXPECT_EQ(Red().Bank, 500);
}

// The line is the name, " guildsays: " and the text with its marks stripped; the text's own
// leading blank makes the double blank. Cid (ignoring), Dov (other guild) and Eve (no guild) hear
// nothing, and the line is also logged.
TEST_F(GuildBankTest, ChatReachesTheGuildsListenersOnly) {
  modGuild_Send_Chat(2, " hello @@\\\\//there");
  const std::vector<Text> line = Pink("Bea guildsays:  hello there");
  EXPECT_EQ(Coloured(1), line);
  EXPECT_EQ(Coloured(2), line);
  EXPECT_TRUE(Coloured(3).empty()) << "ignores guild chat";
  EXPECT_TRUE(Coloured(4).empty()) << "another guild";
  EXPECT_TRUE(Coloured(5).empty());
  EXPECT_TRUE(Logged("Bea guildsays:  hello there"));

  // What follows GUILDCHAT is handed without the blank.
  modGuild_Send_Chat(1, "hi");
  EXPECT_EQ(Coloured(2), Pink("Ash guildsays: hi"));
  EXPECT_EQ(Coloured(1), Pink("Ash guildsays: hi"));

  modGuild_Send_Chat(5, " hi");
  EXPECT_EQ(Coloured(5), Orange("You are not in a guild"));

  // A muzzled member is refused, and the refusal goes to nobody else.
  Bea().Muzzled = -1;
  modGuild_Send_Chat(2, " let me speak");
  EXPECT_EQ(Coloured(2), Orange("You are muzzled."));
  EXPECT_TRUE(Coloured(1).empty());

  // A guild number outside the table names no guild.
  PlayerAt(5).GuildID = 4000;
  modGuild_Send_Chat(5, " hi");
  EXPECT_EQ(Coloured(5), Orange("You are not in a guild"));
}

// The request list is scanned for the first slot that is either free or holds the caller: a free
// slot takes him, his own slot is cleared. The name is matched trimmed and without regard to case.
TEST_F(GuildBankTest, RequestsToggleInTheFirstSlotThatDecides) {
  const struct {
    int connection;
    const char* text;
    std::vector<Text> reply;
  } rows[] = {
      {5, "/GUILDREQUEST  red hand ", Pink("You have requested that guild")},
      {5, "/GUILDREQUEST Red Hand", Pink("You have un-requested that guild")},
      {5, "/GUILDREQUEST Red Hand", Pink("You have requested that guild")},
      // A member who does not own his guild may ask it like anyone else.
      {2, "/GUILDREQUEST Red Hand", Pink("You have requested that guild")},
      {4, "/GUILDREQUEST Nobody", Orange("Guild not found.")},
  };
  for (const auto& r : rows) {
    modGuild_Request(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
  }
  EXPECT_EQ(Red().Requests[0], 5);
  EXPECT_EQ(Red().Requests[1], 2);

  // A free slot in front of his entry takes him again: he is listed twice.
  Red().Requests[0] = 0;
  Red().Requests[1] = 5;
  modGuild_Request(5, "/GUILDREQUEST Red Hand");
  EXPECT_EQ(Coloured(5), Pink("You have requested that guild"));
  EXPECT_EQ(Red().Requests[0], 5);
  EXPECT_EQ(Red().Requests[1], 5);

  // The owner gets his list whatever he names.
  modGuild_Request(1, "/GUILDREQUEST Blue Moon");
  EXPECT_EQ(Coloured(1), Pink("The following are requesting an invite to your guild: Eve, Eve, "));
  EXPECT_EQ(guild.at(5).Requests[0], 0);
}

// Slots 0 to 50 all hold requests, so a new one is refused. The owner's list is then sent in
// pieces of GuildListSender's default 200-character limit, and every piece but the last ends just
// past that limit.
TEST_F(GuildBankTest, AFullRequestListRefusesAndTheOwnersListComesInPieces) {
  for (int k = 0; k <= 50; ++k) {
    Red().Requests[k] = 100 + k;
    Known(100 + k, "Requester" + std::to_string(k), "ACCTR");
  }
  modGuild_Request(5, "/GUILDREQUEST Red Hand");
  EXPECT_EQ(Coloured(5), Orange("Sorry, there is no room to request that guild. Please tell Halvek"));

  modGuild_Request(1, "/GUILDREQUEST");
  const std::vector<std::string> pieces = Said(1);
  ASSERT_GT(pieces.size(), 1u);
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  EXPECT_EQ(all.rfind("The following are requesting an invite to your guild: Requester0, ", 0), 0u);
  EXPECT_NE(all.find("Requester50, "), std::string::npos);
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k) EXPECT_GT(pieces[k].size(), 200u);
}

}  // namespace
