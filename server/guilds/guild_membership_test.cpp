/*
 * Drives inviting, joining, quitting and kicking through their command entry points. After each
 * call it checks what each connection was told, through Coloured, which returns the lines sent
 * since the previous read, together with the guild's arrays and the players' records. The fixture
 * sets up owner Ash, two outsiders carrying gold, and an offline stored character around Red Hand,
 * whose join cost is 1000. Pink and Orange build single-line expectations with colours 16 and 6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"
#include "items/gold.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3); Bea (2) and Cid (3) are online
// outsiders of level 10 carrying 5000 gold; Dan (UUID 4) is stored, offline.
class GuildMembershipTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Walker(1, "Ash", 45, 130, 10).GuildID = 3;
    Carry_Gold(Walker(2, "Bea", 65, 130, 10), 5000);
    Carry_Gold(Walker(3, "Cid", 85, 130, 10), 5000);
    Known(4, "Dan", "ACCT4");
    GuildRecord& g = Live(3, "Red Hand", 1);
    g.JoinCost = 1000;
  }
  static PlayerRecord& Ash() { return PlayerAt(1); }
  static PlayerRecord& Bea() { return PlayerAt(2); }
  static GuildRecord& Red() { return guild.at(3); }
  static std::vector<Text> Pink(const std::string& text) { return {{text, 16}}; }
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildMembershipTest, InvitationsToggleInTheFirstEntryThatDecides) {
  // No one is invited yet, so the bare command sends only the heading.
  modGuild_Invite(1, "/GUILDINVITE");
  EXPECT_EQ(Coloured(1), Pink("The following players have an invite to Red Hand : "));

  // Entry 5 already holds Bea, and entry 0 is empty, so entry 0 decides the toggle.
  Red().Invites[5] = 2;
  Red().Requests[0] = 2;
  Red().Requests[7] = 2;
  Red().Requests[8] = 3;
  modGuild_Invite(1, "/GUILDINVITE  bea ");
  EXPECT_EQ(Coloured(1), Pink("Player has been invited"));
  EXPECT_EQ(Coloured(2), Pink("You have been invited to guild : Red Hand"));
  // Entry 0, the first empty one, takes the invitation, while entry 5 still holds Bea, so she is
  // listed twice.
  EXPECT_EQ(Red().Invites[0], 2);
  EXPECT_EQ(Red().Invites[5], 2);
  EXPECT_EQ(Red().Requests[0], 0);
  EXPECT_EQ(Red().Requests[7], 0);
  // Cid's request is left alone.
  EXPECT_EQ(Red().Requests[8], 3);

  // Dan is offline: he is invited into entry 1 and told nothing.
  modGuild_Invite(1, "/GUILDINVITE Dan");
  EXPECT_EQ(Red().Invites[1], 4);
  modGuild_Invite(1, "/GUILDINVITE");
  // The reply to Dan's invitation was not read yet, so it comes first; the list follows the order
  // of entries 0, 1 and 5.
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Player has been invited", 16},
                                            {"The following players have an invite to Red Hand : Bea, Dan, Bea, ",
                                             16}}));

  // Entry 0 now matches Bea before any empty entry, so this withdraws her there while entry 5
  // stays.
  modGuild_Invite(1, "/GUILDINVITE BEA");
  EXPECT_EQ(Coloured(1), Pink("Player has been un-invited"));
  EXPECT_EQ(Red().Invites[0], 0);
  EXPECT_EQ(Red().Invites[5], 2);
  EXPECT_EQ(Red().Requests[0], 0) << "withdrawing does not bring requests back";
  // Withdrawing tells the invitee nothing.
  EXPECT_EQ(Coloured(2), std::vector<Text>{});
}

TEST_F(GuildMembershipTest, DeletedInviteesAreSweptAndAFullListRefuses) {
  Known(5, "Eve", "ACCT5", true);
  // Every entry holds Dan except entries 2 and 3, which hold the deleted Eve.
  for (int k = 0; k <= 100; ++k) Red().Invites[k] = 4;
  Red().Invites[2] = 5;
  Red().Invites[3] = 5;
  // No entry is empty or Bea's, so the pass ends full, and both of Eve's entries are swept on the
  // way.
  modGuild_Invite(1, "/GUILDINVITE Bea");
  EXPECT_EQ(Coloured(1), Orange("Sorry, no room in invite list"));
  EXPECT_EQ(Red().Invites[2], 0) << "a deleted character's entry is cleared on the way";
  EXPECT_EQ(Red().Invites[3], 0);
  // Entry 2 is now empty and is taken.
  modGuild_Invite(1, "/GUILDINVITE Bea");
  EXPECT_EQ(Coloured(1), Pink("Player has been invited"));
  EXPECT_EQ(Red().Invites[2], 2);
}

TEST_F(GuildMembershipTest, InviteRefusals) {
  const struct {
    const char* what;
    std::int16_t caller;
    const char* text;
    std::vector<Text> said;
  } cases[] = {
      {"no guild", 2, "/GUILDINVITE Cid", Orange("You are not in a guild.")},
      {"not the owner", 3, "/GUILDINVITE Bea", Orange("You do not have rights to invite players.")},
      {"nobody of that name", 1, "/GUILDINVITE nobody", Orange("Player not found: NOBODY")},
      {"himself", 1, "/GUILDINVITE ash", Pink("You cannot invite yourself.")},
  };
  // Cid joins the guild without being its owner, for the second case.
  PlayerAt(3).GuildID = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modGuild_Invite(c.caller, c.text);
    EXPECT_EQ(Coloured(c.caller), c.said);
    // No refusal writes to the invitation list.
    EXPECT_EQ(Red().Invites[0], 0);
  }
}

TEST_F(GuildMembershipTest, JoiningPaysTheJoinCostIntoNothingAndTakesTheLowestFreeEntry) {
  // Bea holds exactly the join cost.
  Carry_Gold(Bea(), 1000);
  Red().Invites[9] = 2;
  // Entry 0 is taken, so entry 1 is the lowest free one.
  Red().Members[0] = 7;
  Red().MemberXpShare[1] = 500;  // owed to the entry's former holder
  Red().Deposits[1] = 40;
  Red().Bank = 12;
  modGuild_Join(2, "/GUILDJOIN red hand");
  EXPECT_EQ(Coloured(2), Pink("You have joined the guild RED HAND"));
  EXPECT_EQ(Coloured(1), Pink("Bea has joined your guild"));
  EXPECT_EQ(modPlayer_Total_Gold(2), 0);
  // The bank is unchanged although 1000 gold was paid.
  EXPECT_EQ(Red().Bank, 12);
  EXPECT_EQ(Bea().GuildID, 3);
  EXPECT_EQ(Bea().GuildLeader, 0);
  EXPECT_EQ(Red().MemberCount, 2);
  EXPECT_EQ(Red().Members[1], 2);
  EXPECT_EQ(Red().MemberRanks[1], 1);
  EXPECT_EQ(Red().Deposits[1], 0);
  EXPECT_EQ(Red().MemberXpShare[1], 0);
  EXPECT_EQ(Red().Invites[9], 0) << "the invitation is used up";
}

TEST_F(GuildMembershipTest, JoinRefusalsAndOpenJoin) {
  // Blue Hand costs more than Bea's 5000.
  Live(5, "Blue Hand", 9).JoinCost = 6000;
  // A disbanded guild is unknown to the name lookup.
  Live(6, "Gone", 9).Disbanded = -1;
  const struct {
    const char* what;
    const char* text;
    std::int16_t level;
    std::vector<Text> said;
  } cases[] = {
      {"level", "/GUILDJOIN Red Hand", 9, Orange("You must be at least level 10 to join a guild")},
      {"no such guild", "/GUILDJOIN  gone ", 10, Orange("Guild not found: GONE")},
      {"gold", "/GUILDJOIN Blue Hand", 10, Orange("The cost to join is 6000 gold")},
      {"not invited", "/GUILDJOIN Red Hand", 10, Orange("You are not invited to join this guild")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The level case is refused at level 9 against the required 10; the other cases pass the level
    // check.
    Bea().Level = c.level;
    modGuild_Join(2, c.text);
    EXPECT_EQ(Coloured(2), c.said);
    EXPECT_EQ(Bea().GuildID, 0);
    // No refusal takes any gold.
    EXPECT_EQ(modPlayer_Total_Gold(2), 5000);
  }
  // A GuildID naming the live guild 5 counts as being in a guild.
  Bea().GuildID = 5;
  modGuild_Join(2, "/GUILDJOIN Red Hand");
  EXPECT_EQ(Coloured(2), Orange("You are already in a guild."));

  // An open guild needs no invitation, and one held stays.
  Bea().GuildID = 0;
  Red().OpenJoin = -1;
  Red().Invites[4] = 2;
  modGuild_Join(2, "/GUILDJOIN Red Hand");
  EXPECT_EQ(Bea().GuildID, 3);
  EXPECT_EQ(Red().Invites[4], 2);
}

TEST_F(GuildMembershipTest, TheJoinListShowsLiveInvitingGuildsInPiecesOf180) {
  const std::string long1 = "The Company of the Silver Lantern";
  for (int id = 10; id <= 16; ++id) {
    // Seven long-named guilds invite Bea, each from entry id % 3.
    Live(id, long1.substr(0, 25) + " " + std::to_string(id), 9).Invites[id % 3] = 2;
  }
  // Guild 12 is disbanded and is left out of the list.
  guild.at(12).Disbanded = -1;
  // This guild invites Cid, not Bea.
  Live(17, "Not Her", 9).Invites[0] = 3;
  Bea().Level = 1;  // the list needs no level
  modGuild_Join(2, "/GUILDJOIN");
  const std::vector<Text> said = Coloured(2);
  std::string all;
  for (const Text& t : said) {
    EXPECT_EQ(t.color, 16);
    all += t.text;
  }
  ASSERT_EQ(said.size(), 2u);
  // The first piece passes 180 characters by at most one entry, and each entry here is 34
  // characters long.
  EXPECT_GT(said[0].text.size(), 180u);
  EXPECT_LE(said[0].text.size(), 180u + 36u);
  std::string expected = "The following guilds are inviting you (cost): ";
  // These guilds keep a join cost of 0.
  for (int id : {10, 11, 13, 14, 15, 16}) expected += long1.substr(0, 25) + " " + std::to_string(id) + " (0), ";
  EXPECT_EQ(all, expected);
}

TEST_F(GuildMembershipTest, TheMemberPastTheLastEntryIsLinkedAndCountedWithoutOne) {
  // Every entry from 0 to 500 is taken.
  for (int j = 0; j <= 500; ++j) Red().Members[j] = 1000 + j;
  Red().MemberCount = 502;
  Red().OpenJoin = -1;
  modGuild_Join(2, "/GUILDJOIN Red Hand");
  EXPECT_EQ(Coloured(2), Pink("You have joined the guild RED HAND"));
  EXPECT_EQ(Bea().GuildID, 3);
  EXPECT_EQ(Red().MemberCount, 503);
  // The last entry keeps its holder, and Bea has none.
  EXPECT_EQ(Red().Members[500], 1500);
}

TEST_F(GuildMembershipTest, QuittingNamesTheGuild) {
  Member(Red(), 2, 6);
  Bea().GuildID = 3;
  const struct {
    const char* what;
    std::int16_t caller;
    const char* text;
    std::vector<Text> said;
  } refusals[] = {
      {"the owner", 1, "/GUILDQUIT Red Hand", Orange("You cannot quit the guild you created")},
      {"no name", 2, "/GUILDQUIT", Orange("You must specify the guild name: /guildquit <guild name>")},
      {"another name", 2, "/GUILDQUIT Red Hands",
       Orange("The name you entered doe snot match your guild name.")},
      {"no guild", 3, "/GUILDQUIT Red Hand", Orange("You are not in a guild.")},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    modGuild_Quit(c.caller, c.text);
    EXPECT_EQ(Coloured(c.caller), c.said);
    // No refusal changes the member count.
    EXPECT_EQ(Red().MemberCount, 2);
  }
  // The setting wins even over a quit that would succeed.
  Settings.DISABLEGUILDQUIT = -1;
  modGuild_Quit(2, "/GUILDQUIT Red Hand");
  EXPECT_EQ(Coloured(2), Orange("Quiting a guild is not allowed. You must be kicked by owner."));
  Settings.DISABLEGUILDQUIT = 0;

  // Extra blanks and mixed case still match the guild name.
  modGuild_Quit(2, "/GUILDQUIT   rED hAND  ");
  EXPECT_EQ(Coloured(2), Pink("You have quit your guild."));
  EXPECT_EQ(Coloured(1), Pink("Bea has quit your guild"));
  EXPECT_EQ(Bea().GuildID, 0);
  EXPECT_EQ(Red().MemberCount, 1);
  // Bea held entry 0.
  EXPECT_EQ(Red().Members[0], 0);
  EXPECT_EQ(Red().MemberRanks[0], 0);
}

TEST_F(GuildMembershipTest, KickingUnlinksAnOnlineMemberAndTellsHim) {
  // Dan is offline, so kicking him changes only the guild.
  Member(Red(), 4);  // Dan, offline
  Member(Red(), 2, 5);
  Bea().GuildID = 3;
  modGuild_Kick(1, "/GUILDKICK bea");
  EXPECT_EQ(Coloured(2), Pink("You have been booted from your guild"));
  EXPECT_EQ(Coloured(1), Pink("Player kicked"));
  EXPECT_EQ(Bea().GuildID, 0);
  EXPECT_EQ(Red().Members[1], 0);
  EXPECT_EQ(Red().MemberRanks[1], 0);
  // Three members before the kick, two after.
  EXPECT_EQ(Red().MemberCount, 2);

  modGuild_Kick(1, "/GUILDKICK Dan");
  EXPECT_EQ(Coloured(1), Pink("Player kicked"));
  EXPECT_EQ(Red().Members[0], 0);

  const struct {
    std::int16_t caller;
    const char* text;
    std::vector<Text> said;
  } refusals[] = {
      {1, "/GUILDKICK Dan", Orange("That player is not in your guild")},
      {1, "/GUILDKICK Ash", Orange("That player is not in your guild")},
      {1, "/GUILDKICK Nobody", Orange("Player not found: NOBODY")},
      {3, "/GUILDKICK Dan", Orange("You are not in a guild.")},
  };
  for (const auto& c : refusals) {
    modGuild_Kick(c.caller, c.text);
    EXPECT_EQ(Coloured(c.caller), c.said) << c.text;
  }
  // Cid is in the guild but not its owner.
  PlayerAt(3).GuildID = 3;
  modGuild_Kick(3, "/GUILDKICK Ash");
  EXPECT_EQ(Coloured(3), Orange("You must be the creator to set ranks."));
}

TEST_F(GuildMembershipTest, ATownKickGivesUpExactlyTheLastListedParcel) {
  Settings.GUILDTOWN = -1;
  Member(Red(), 2);
  Member(Red(), 4);  // three members
  // Five parcels for three members.
  Red().LandCount = 5;
  const int listed[][2] = {{1, 1}, {1, 2}, {2, 2}, {3, 2}};
  for (int k = 0; k < 4; ++k) {
    Red().ParcelX[k + 1] = static_cast<std::int16_t>(listed[k][0]);
    Red().ParcelY[k + 1] = static_cast<std::int16_t>(listed[k][1]);
    Parcel(listed[k][0], listed[k][1]).GuildID = 3;
    Parcel(listed[k][0], listed[k][1]).OwnerUUID = 1;
  }
  Red().ParcelX[4] = 0;  // a gap: entry 3 is the last filled one
  // A right on the parcel about to be given up shows that its rights are cleared.
  Parcel(2, 2).Rights[0] = 9;
  modGuild_Kick(1, "/GUILDKICK Bea");
  // Parcel (2, 2) times 20 gives 40,40.
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Land has been unclaimed at 40,40", 16}, {"Player kicked", 16}}));
  EXPECT_EQ(Parcel(2, 2), LandParcel{});
  EXPECT_EQ(Red().ParcelX[3], 0);
  EXPECT_EQ(Red().ParcelY[3], 0);
  EXPECT_EQ(Red().LandCount, 4);
  // Listed entries before the last one stay held.
  EXPECT_EQ(Parcel(1, 2).GuildID, 3);

  // Four parcels for two members: one more goes; one another owner holds now stays his.
  Parcel(1, 2).GuildID = 5;
  modGuild_Kick(1, "/GUILDKICK Dan");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Land has been unclaimed at 20,40", 16}, {"Player kicked", 16}}));
  // The parcel another guild holds is only removed from the list; it stays that guild's.
  EXPECT_EQ(Parcel(1, 2).GuildID, 5);
  EXPECT_EQ(Red().ParcelX[2], 0);
  EXPECT_EQ(Red().LandCount, 3);
}

}  // namespace
