/*
 * Exercises the rank commands, the GUILD report, administrators' lookups by name, and the member
 * and guild lists on the shared GuildTest fixture. Each test calls a command as if typed on a
 * connection and compares what Coloured returns for it. Coloured holds only the lines sent since
 * the previous call, so each check sees just the newest replies. Pink and Orange build expected
 * lines with colour codes 16 and 6, the colours of results and refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3) with Bea (2) as a member at
// rank 1 in entry 2; Cid (3) is in no guild; Dan (UUID 4) is a stored member.
class GuildRanksTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Walker(1, "Ash", 45, 130, 10).GuildID = 3;
    Walker(2, "Bea", 65, 130, 10).GuildID = 3;
    Walker(3, "Cid", 85, 130, 10);
    Known(4, "Dan", "ACCT4");
    GuildRecord& g = Live(3, "Red Hand", 1);
    // Bea sits in entry 2 and Dan in entry 0, so a listing in entry order puts Dan before Bea;
    // MemberCount 3 counts the owner too.
    g.Members[2] = 2;
    g.MemberRanks[2] = 1;
    g.Deposits[2] = 75;
    g.Members[0] = 4;
    g.MemberRanks[0] = 3;
    g.MemberCount = 3;
  }
  static GuildRecord& Red() { return guild.at(3); }
  static std::vector<Text> Pink(const std::string& text) { return {{text, 16}}; }
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildRanksTest, PromoteAndDemoteStepWithinZeroToNine) {
  modGuild_Demote(1, "/GUILDDEMOTE bea");
  EXPECT_EQ(Coloured(1), Pink("Player demoted to Enlisted(0)"));
  EXPECT_EQ(Coloured(2), Pink("You have been demoted to Enlisted(0)"));
  modGuild_Demote(1, "/GUILDDEMOTE Bea");
  EXPECT_EQ(Coloured(1), Pink("That member already has the lowest rank"));
  EXPECT_EQ(Red().MemberRanks[2], 0);
  // Nine promotions take rank 0 to 9, with one reply each, and the ninth reply names rank 9's
  // default name.
  for (int step = 1; step <= 9; ++step) modGuild_Promote(1, "/GUILDPROMOTE Bea");
  EXPECT_EQ(Red().MemberRanks[2], 9);
  const std::vector<Text> said = Coloured(1);
  ASSERT_EQ(said.size(), 9u);
  EXPECT_EQ(said[8], Pink("Player promoted to Colonel(9)").front());
  modGuild_Promote(1, "/GUILDPROMOTE Bea");
  EXPECT_EQ(Coloured(1), Pink("That member already has the highest rank"));
  EXPECT_EQ(Coloured(2).back(), Pink("You have been promoted to Colonel(9)").front());
  // An offline member is ranked without a word to him.
  modGuild_Promote(1, "/GUILDPROMOTE Dan");
  // Dan starts at rank 3, so one promotion gives rank 4, whose default name is 2nd Lieutenant.
  EXPECT_EQ(Coloured(1), Pink("Player promoted to 2nd Lieutenant(4)"));

  // The owner stands in no member entry, so demoting himself is refused as not in the guild; an
  // unknown name is echoed in upper case.
  const struct {
    std::int16_t caller;
    const char* text;
    std::vector<Text> said;
  } refusals[] = {
      {2, "/GUILDPROMOTE Dan", Orange("You must be the creator to set ranks.")},
      {3, "/GUILDDEMOTE Dan", Orange("You are not in a guild.")},
      {1, "/GUILDDEMOTE Nobody", Orange("Player not found: NOBODY")},
      {1, "/GUILDPROMOTE Cid", Orange("That player is not in your guild")},
      {1, "/GUILDDEMOTE Ash", Orange("That player is not in your guild")},
  };
  for (const auto& c : refusals) {
    if (std::string(c.text).find("PROMOTE") != std::string::npos) {
      modGuild_Promote(c.caller, c.text);
    } else {
      modGuild_Demote(c.caller, c.text);
    }
    EXPECT_EQ(Coloured(c.caller), c.said) << c.text;
  }
  // None of the refusals moved Dan from the 4 the promotion above gave him.
  EXPECT_EQ(Red().MemberRanks[0], 4);
}

TEST_F(GuildRanksTest, RankNamesAreListedByAnyMemberAndSetByTheOwner) {
  modGuild_Rank(2, "/GUILDRANK");
  std::string all;
  for (const Text& t : Coloured(2)) all += t.text;
  // The listing may come in several pieces, so they are joined before comparing; a plain member
  // may see it.
  EXPECT_EQ(all,
            "Your guild has the following ranks: (0) Enlisted, (1) Private, (2) Corporal, (3) Sergeant, (4) 2nd "
            "Lieutenant, (5) Lieutenant, (6) Captain, (7) Major, (8) Lieutenant Colonel, (9) Colonel, (10) General, ");

  const struct {
    std::int16_t caller;
    const char* text;
    std::vector<Text> said;
    int rank;
    const char* name;
  } cases[] = {
      {1, "/GUILDRANK5 Sea Dog", Pink("Rank 5 set to Sea Dog"), 5, "Sea Dog"},
      {1, "/GUILDRANKa  Boss  ", Pink("Rank 10 set to Boss"), 10, "Boss"},
      {1, "/GUILDRANK0xThe Thirty-Character Rank Name Is Long", Pink("Rank 0 set to The Thirty-Character"), 0,
       "The Thirty-Character"},
      {1, "/GUILDRANK7x", Pink("Rank 7 set to "), 7, ""},
      {1, "/GUILDRANK 5 Pirate", Orange("Rank # must be 0 to 9 or A"), 5, "Sea Dog"},
      {1, "/GUILDRANKB Pirate", Orange("Rank # must be 0 to 9 or A"), 5, "Sea Dog"},
      {2, "/GUILDRANK5 Pirate", Orange("You must be the creator to set ranks."), 5, "Sea Dog"},
      {3, "/GUILDRANK5 Pirate", Orange("You are not in a guild."), 5, "Sea Dog"},
      {1, "/GUILDRANK3", {}, 3, "Sergeant"},
  };
  // Rows run in order and rely on earlier ones, as rank 5 keeps Sea Dog through the refused rows.
  // The selector is the character right after GUILDRANK and the name starts two characters later.
  // So in "0x..." the x is skipped, in " 5 Pirate" the blank is the selector and is refused, and
  // "a" picks rank 10. A name is cut to the field's 20 characters, as "The Thirty-Character"
  // shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    modGuild_Rank(c.caller, c.text);
    EXPECT_EQ(Coloured(c.caller), c.said);
    EXPECT_EQ(Red().RankNames[static_cast<std::size_t>(c.rank)].Trimmed(), c.name);
  }
  // The bare "/GUILDRANK3", with nothing after the selector, gives no reply and keeps Sergeant,
  // but leaves this error in the log.
  EXPECT_TRUE(Logged("Error_modGuild_Rank : "));
}

TEST_F(GuildRanksTest, TheGuildReport) {
  // A tax of 0.125 prints as 12.5%, the bank as -40, and home parcel (2, 6), held by guild 3, as
  // (40, 120); the owner's deposit shows 0.
  Red().Tax = 0.125F;
  Red().Bank = -40;
  Red().XpPool = 9;
  Red().HomeParcelX = 2;
  Red().HomeParcelY = 6;
  Parcel(2, 6).GuildID = 3;
  modGuild_Guild(1, "/GUILD");
  EXPECT_EQ(Coloured(1),
            (std::vector<Text>{{"You are in guild Red Hand. Your rank is General(10). Total members: 3. Bank: -40 gold. "
                                "Total Deposit: 0 gold. XP Pool: 9. Town Charge: 0. Tax: 12.5%. Taxes Earned: 0. NPC "
                                "Gold Earned: 0. Guild land : (40, 120). ",
                                16},
                               {"Guild message: none", 16}}));
  Red().Tax = 0.05F;
  Red().HomeParcelX = 0;
  Red().Message.Assign("Meet at the well");
  modGuild_Guild(2, "/GUILD whatever");  // a player's name is not looked at
  // Bea's rank 1 and deposit 75 show, the land clause is gone with HomeParcelX 0, and the message
  // keeps its padding to 200 characters, 16 + 184.
  EXPECT_EQ(Coloured(2),
            (std::vector<Text>{{"You are in guild Red Hand. Your rank is Private(1). Total members: 3. Bank: -40 gold. "
                                "Total Deposit: 75 gold. XP Pool: 9. Town Charge: 0. Tax: 5%. Taxes Earned: 0. NPC "
                                "Gold Earned: 0. ",
                                16},
                               {"Guild message: Meet at the well" + std::string(184, ' '), 16}}));
  modGuild_Guild(3, "/GUILD");
  EXPECT_EQ(Coloured(3), Orange("You are not in a guild. Type /guildjoin to see who might be inviting you."));
  // Linked but not listed.
  PlayerAt(3).GuildID = 3;
  modGuild_Guild(3, "/GUILD");
  EXPECT_EQ(Coloured(3), Orange("The guild your are in does not have you listed as a member."));
}

TEST_F(GuildRanksTest, AdministratorsLookAtAnyGuildByName) {
  PlayerRecord& cid = PlayerAt(3);
  cid.Admin = -1;
  // An administrator whose text is too short still looks at his own guild, and Cid has none.
  modGuild_Guild(3, "/GUILD");
  EXPECT_EQ(Coloured(3), Orange("You are not in a guild. Type /guildjoin to see who might be inviting you."));
  // The name is found despite case and blanks; there is no rank clause, since Cid is not listed.
  modGuild_Guild(3, "/GUILD  red hand ");
  const std::vector<Text> said = Coloured(3);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].text.find("You are in guild Red Hand. Total members: 3. "), 0u);
  modGuild_Guild(3, "/GUILD nowhere");
  EXPECT_EQ(Coloured(3), Orange("Guild not found : NOWHERE"));

  // A top administrator's look repairs a home the guild no longer holds.
  cid.UltraAdmin = -1;
  Red().LandCount = 2;
  Red().HomeParcelX = 4;
  Red().HomeParcelY = 4;
  // Home (4, 4) is no parcel of guild 3, so this look clears LandCount and the home and sends a
  // third line.
  modGuild_Guild(3, "/GUILD Red Hand");
  EXPECT_EQ(Coloured(3).back(), Pink("Land fixed").front());
  EXPECT_EQ(Red().LandCount, 0);
  EXPECT_EQ(Red().HomeParcelX, 0);
  modGuild_Guild(3, "/GUILD Red Hand");
  EXPECT_EQ(Coloured(3).size(), 2u);
}

TEST_F(GuildRanksTest, TheMemberListAndTheGuildList) {
  modGuild_Member(2, "/GUILDMEMBER");
  EXPECT_EQ(Coloured(2), Pink("The following players are in Red Hand (rank) [deposit]: Ash (10), Dan (3) [0], Bea (1) "
                              "[75], "));
  modGuild_Member(3, "/GUILDMEMBER");
  EXPECT_EQ(Coloured(3), Orange("You are not in a guild. Type /guildjoin to see who might be inviting you."));
  PlayerAt(3).SuperAdmin = -1;
  // A SuperAdmin names the guild, and the whole list comes as one line.
  modGuild_Member(3, "/GUILDMEMBER Red Hand");
  EXPECT_EQ(Coloured(3).size(), 1u);

  Live(5, "Blue Hand", 2).Bank = 300;
  // The disbanded guild 7 is neither listed nor counted.
  Live(7, "Gone", 4).Disbanded = -1;
  guild.at(3).Bank = 20;
  modGuild_List(2);
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Red Hand : Owner : Ash : Total members: 3", 16},
                                            {"Blue Hand : Owner : Bea : Total members: 1", 16},
                                            {"Total guilds: 2", 16}}));
  PlayerAt(2).Admin = -1;
  modGuild_List(2);
  EXPECT_EQ(Coloured(2).front(), Pink("Red Hand : Owner : Ash : Total members: 3 : Bank=20").front());
}

}  // namespace
