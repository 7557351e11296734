/*
 * Tests the calendar passes over guilds, then the rule, transfer, fix and extra-land commands, on
 * a guild of owner Ash plus two members, so each upkeep charges three members at 1000 gold.
 * Expectations read the coloured lines sent to each connection and the error log.
 */
#include "guilds/guild_upkeep.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_admin.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3); Bea (2) is its member of rank 5;
// Cid (UUID 3) is its member of rank 0, stored and offline.
class GuildUpkeepTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Settings.GUILDMAINTAINCOST = 1000;
    Walker(1, "Ash", 45, 130, 10).GuildID = 3;
    Walker(2, "Bea", 65, 130, 10).GuildID = 3;
    Known(3, "Cid", "ACCT3");
    GuildRecord& red = Live(3, "Red Hand", 1);
    Member(red, 2, 5);
    // Bea fills member entry 0 at rank 5 and Cid entry 1 at rank 0, so Cid weighs nothing in the
    // share-out unless a test raises his rank.
    Member(red, 3, 0);
    for (FixedText& rule : red.Rules) rule.Assign("");
    world.Clear();
  }
  static PlayerRecord& Ash() { return PlayerAt(1); }
  static PlayerRecord& Bea() { return PlayerAt(2); }
  static GuildRecord& Red() { return guild.at(3); }
  static std::vector<Text> Pink(const std::string& text) { return {{text, 16}}; }
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildUpkeepTest, TheLockCountsDownOnLiveGuildsOnly) {
  Red().NoWarLock = 2;
  GuildRecord& gone = Live(4, "Gone", 9);
  gone.Disbanded = -1;
  gone.NoWarLock = 5;
  Live(5, "Idle", 9).NoWarLock = 0;
  // Only the live guild's positive lock counts down; the disbanded guild's 5 and the idle guild's
  // 0 stay.
  modGuild_Process_X();
  EXPECT_EQ(Red().NoWarLock, 1);
  EXPECT_EQ(gone.NoWarLock, 5);
  EXPECT_EQ(guild.at(5).NoWarLock, 0);
}

TEST_F(GuildUpkeepTest, TheUpkeepChargesPerMemberAndDisbandsBelowTheDebtLimit) {
  const struct {
    std::int32_t bank, after;
    bool disbanded;
  } rows[] = {
      {5000, 2000, false},
      {-30000, -33000, false},
      {-30001, -30001, true},
  };
  // The rows share one guild and reset it each time. A bank of -30000 is not below the limit, so
  // it is charged 3000, while -30001 is disbanded before any charge and its bank is untouched.
  // Owner UUID 99 is not online, so nothing is sent.
  for (const auto& r : rows) {
    Red().Disbanded = 0;
    Red().InUse = -1;
    Red().OwnerUUID = 99;  // offline: told nothing
    Red().Bank = r.bank;
    Red().MemberCount = 40;
    modGuild_Process();
    EXPECT_EQ(Red().Disbanded != 0, r.disbanded) << r.bank;
    EXPECT_EQ(Red().Bank, r.after) << r.bank;
    // The stale count of 40 is replaced by the owner plus the two listed members.
    if (!r.disbanded) {
      EXPECT_EQ(Red().MemberCount, 3) << "recounted: the owner and two members";
    }
    if (!r.disbanded) {
      EXPECT_TRUE(Coloured(1).empty());
    }
    world.Clear();
  }
}

TEST_F(GuildUpkeepTest, TheOnlineOwnerIsToldTheFeeTheTownChargeAndTheWarning) {
  // In town mode the charge becomes LandCount times 100, here 200, and the home parcel is handed
  // back to the owner UUID 1.
  Settings.GUILDTOWN = -1;
  Red().Bank = 4000;
  Red().LandCount = 2;
  Red().TownCharge = 77;  // replaced by the parcel count before it is charged
  Red().HomeParcelX = 4;
  Red().HomeParcelY = 6;
  Parcel(4, 6).OwnerUUID = 55;
  modGuild_Process();
  EXPECT_EQ(Red().TownCharge, 200);
  // 4000 less the 3000 fee and the 200 charge leaves 800, which is not below 0, so no warning is
  // sent. Bea, a member only, is told nothing.
  EXPECT_EQ(Red().Bank, 4000 - 3000 - 200);
  EXPECT_EQ(Parcel(4, 6).OwnerUUID, 1);
  EXPECT_EQ(Coloured(1),
            (std::vector<Text>{
                {"A guild maintain fee of 3000 has been deducted from your guilds bank. 1000 gold per member", 16},
                {"A guild town charge of 200 has been deducted from your guilds bank. ", 16}}));
  EXPECT_TRUE(Coloured(2).empty());

  // Out of town mode the charge is not recomputed and stays 0, so only the fee is taken: 800 -
  // 3000 = -2200, which brings the warning.
  Settings.GUILDTOWN = 0;
  Red().TownCharge = 0;
  modGuild_Process();
  EXPECT_EQ(Red().Bank, 800 - 3000);
  EXPECT_EQ(Coloured(1),
            (std::vector<Text>{
                {"A guild maintain fee of 3000 has been deducted from your guilds bank. 1000 gold per member", 16},
                {"WARNING! Your guild bank is less than 0. If it reaches -30,000, then your guild becomes disbanded.",
                 16}}));
}

TEST_F(GuildUpkeepTest, AnOverflowingGuildIsLoggedAndThePassGoesOn) {
  Red().Bank = std::numeric_limits<std::int32_t>::min() + 10;  // below the limit: disbanded, not charged
  GuildRecord& rich = Live(4, "Rich", 99);
  rich.Bank = -29000;
  Settings.GUILDMAINTAINCOST = std::numeric_limits<std::int32_t>::max();
  Live(5, "Next", 98).Bank = 100;
  // Red Hand is disbanded before its fee is reckoned, so its near-minimum bank never overflows.
  // The maximum cost per member makes Rich's charge overflow and raise. The guard logs it, Rich's
  // bank is left as it was, and slot 5 is still charged.
  modGuild_Process();
  EXPECT_NE(Red().Disbanded, 0);
  EXPECT_EQ(rich.Bank, -29000);
  EXPECT_TRUE(Logged("Error_modGuild_Process : "));
  EXPECT_EQ(guild.at(5).Bank, 100 - std::numeric_limits<std::int32_t>::max()) << "the pass goes on after it";
}

TEST_F(GuildUpkeepTest, TheShareOutWeighsTheOwnerTenAndMembersByRank) {
  Red().Bank = 1;
  Red().XpPool = 300;
  Red().MemberXpShare[1] = 4;  // Cid, rank 0, offline: keeps what he was owed
  Ash().ConnectionIndex = NoConnection;
  // A weight of 10 + 5 + 0 = 15 over a pool of 300 gives the owner 200 and Bea 100. Ash is
  // offline, so his 200 stays owed. Bea is paid and her share reset, and Cid, offline, keeps 4
  // plus his zero share.
  modGuild_Process_XP();
  EXPECT_EQ(Red().XpPool, 0);
  EXPECT_EQ(Red().OwnerXpShare, 200) << "offline: kept";
  EXPECT_EQ(Red().MemberXpShare[0], 0) << "paid";
  EXPECT_EQ(Red().MemberXpShare[1], 4);
  EXPECT_EQ(Coloured(2), Pink("You have received 100 XP from your guild"));

  // A guild whose bank is not positive shares nothing and its pool waits.
  Red().Bank = 0;
  Red().XpPool = 50;
  // A bank of 0 fails the Bank < 1 test before the pool is touched.
  modGuild_Process_XP();
  EXPECT_EQ(Red().XpPool, 50);
  EXPECT_EQ(Red().OwnerXpShare, 200);

  // Town mode shares nothing.
  Red().Bank = 10;
  Settings.GUILDTOWN = -1;
  modGuild_Process_XP();
  EXPECT_EQ(Red().XpPool, 50);
}

TEST_F(GuildUpkeepTest, TheOwnersShareRoundsTheSumOfWhatHeWasOwedAndHisNewShare) {
  // Cid's rank 5 makes the weight 20: a pool of 5 gives the owner 2.5.
  Red().MemberRanks[1] = 5;
  Ash().ConnectionIndex = NoConnection;
  const struct {
    std::int32_t owed, after;
  } rows[] = {
      {0, 2},  // 2.5: a half to the even neighbour
      {1, 4},  // 3.5 rounds up; rounding 2.5 first would give 3
  };
  for (const auto& r : rows) {
    Red().Bank = 1;
    Red().XpPool = 5;
    Red().OwnerXpShare = r.owed;
    modGuild_Process_XP();
    EXPECT_EQ(Red().OwnerXpShare, r.after) << r.owed;
  }
}

TEST_F(GuildUpkeepTest, AnOwnerAloneTakesTheWholePool) {
  GuildRecord& solo = Live(4, "Solo", 2);
  Bea().GuildID = 4;
  solo.Bank = 5;
  solo.XpPool = 77;
  // With no members the weight is the owner's 10 alone, so Bea as owner gets all 77 and, being
  // online, is paid at once.
  modGuild_Process_XP();
  EXPECT_EQ(Coloured(2), Pink("You have received 77 XP from your guild"));
  EXPECT_EQ(solo.OwnerXpShare, 0);
  EXPECT_EQ(solo.XpPool, 0);
}

TEST_F(GuildUpkeepTest, RulesAreListedAndSetByTheOwnerWithASelector) {
  const struct {
    int connection;
    std::string text;
    std::vector<Text> reply;
  } rows[] = {
      {1, "/GUILDRULE3 No looting", Pink("Rule 3 set to No looting")},
      {1, "/GUILDRULEK be kind", Pink("Rule 20 set to be kind")},
      {1, "/GUILDRULE5 hi \\\\@@//CHANNELCLEAR@@\\\\//", Pink("Rule 5 set to hi CHANNELCLEAR")},
      {1, "/GUILDRULEa " + std::string(60, 'y'), Pink("Rule 10 set to " + std::string(50, 'y'))},
      {1, "/GUILDRULE A text", Orange("Rank # must be 0 to 9 or A to K")},
      {1, "/GUILDRULE ", Orange("Rank # must be 0 to 9 or A to K")},
      {1, "/GUILDRULEL text", Orange("Rank # must be 0 to 9 or A to K")},
      {2, "/GUILDRULE ", Orange("You must be the creator to set rules.")},
      {2, "/GUILDRULE3 mine", Orange("You must be the creator to set rules.")},
      {1, "/GUILDRULE3", {}},
  };
  // Selectors 0 to 9 and A to K, in either case, pick rules 0 to 20. The text is cut to 50
  // characters and the marks around CHANNELCLEAR are dropped. A blank or out-of-range selector is
  // refused, and Bea is refused as not the owner. A selector with no text sends nothing and logs
  // the guarded error.
  for (const auto& r : rows) {
    modGuild_Rule(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
  }
  EXPECT_TRUE(Logged("Error_modGuild_Rule : "));
  modGuild_Rule(2, "/GUILDRULE");
  // Any member may list the rules: only set rules appear, in rule order, each indented four
  // spaces.
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Your guild has the following rules: ", 16},
                                            {"    3 : No looting", 16},
                                            {"    5 : hi CHANNELCLEAR", 16},
                                            {"    10 : " + std::string(50, 'y'), 16},
                                            {"    20 : be kind", 16}}));
  PlayerAt(2).GuildID = 0;
  modGuild_Rule(2, "/GUILDRULE");
  EXPECT_EQ(Coloured(2), Orange("You are not in a guild."));
}

TEST_F(GuildUpkeepTest, TransferHandsTheGuildAndItsParcelsToAMember) {
  Red().OwnerXpShare = 40;
  Red().MemberXpShare[0] = 30;
  Red().Deposits[0] = 500;
  Parcel(2, 2).GuildID = 3;
  Parcel(2, 2).OwnerUUID = 1;
  Parcel(9, 9).GuildID = 3;
  Parcel(5, 5).OwnerUUID = 1;
  Known(7, "Old", "ACCT7", true);
  Member(Red(), 7);
  Known(8, "Out", "ACCT8");

  const struct {
    int connection;
    const char* text;
    std::vector<Text> reply;
  } refusals[] = {
      {1, "/GUILDTRANSFER old", Orange("Player not found")},
      {1, "/GUILDTRANSFER Out", Orange("That player is not in your guild")},
      {2, "/GUILDTRANSFER Ash", Orange("You must be the creator to transfer it.")},
  };
  // Old is listed as a member yet answered "Player not found", Out is known but outside the guild,
  // and Bea cannot transfer what she does not own.
  for (const auto& r : refusals) {
    modGuild_Transfer(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
  }
  EXPECT_EQ(Red().OwnerUUID, 1);

  modGuild_Transfer(1, "/GUILDTRANSFER  bea ");
  EXPECT_EQ(Coloured(1), Pink("Ownership transfered"));
  EXPECT_EQ(Coloured(2), Pink("You have gained ownership of guild Red Hand"));
  // The name is trimmed and matched without case. Bea becomes owner, and Ash takes her member
  // entry 0 at rank 1 with that entry's share and deposits cleared, and the owner's owed share
  // dropped. Parcels held by the guild pass to UUID 2, while (5, 5), Ash's but not the guild's,
  // stays his.
  EXPECT_EQ(Red().OwnerUUID, 2);
  EXPECT_EQ(Red().OwnerXpShare, 0);
  EXPECT_EQ(Red().Members[0], 1);
  EXPECT_EQ(Red().MemberRanks[0], 1);
  EXPECT_EQ(Red().MemberXpShare[0], 0);
  EXPECT_EQ(Red().Deposits[0], 0);
  EXPECT_EQ(Parcel(2, 2).OwnerUUID, 2);
  EXPECT_EQ(Parcel(9, 9).OwnerUUID, 2);
  EXPECT_EQ(Parcel(5, 5).OwnerUUID, 1);
}

TEST_F(GuildUpkeepTest, AdministratorsFixLandAndStepTheExtraLand) {
  PlayerRecord& ash = PlayerAt(1);
  ash.UltraAdmin = -1;
  Red().LandCount = 0;
  Red().HomeParcelX = 4;
  Red().HomeParcelY = 4;
  Red().Disbanded = -1;
  modGuild_Fix(1, "/GUILDFIX Red Hand");
  EXPECT_EQ(Red().HomeParcelX, 4) << "needs Admin as well";
  ash.Admin = -1;
  modGuild_Fix(1, "/GUILDFIX nobody");
  EXPECT_EQ(Coloured(1), Orange("Guild not found: NOBODY"));
  // The fix finds a disbanded guild; with LandCount 0 it clears the home parcel to (0, 0) and says
  // nothing.
  modGuild_Fix(1, "/GUILDFIX red hand");
  EXPECT_TRUE(Coloured(1).empty());
  EXPECT_EQ(Red().LandCount, 0);
  EXPECT_EQ(Red().HomeParcelX, 0);
  EXPECT_EQ(Red().HomeParcelY, 0);

  Red().Disbanded = 0;
  // Each call steps the extra land by one, wrapping from 3 back to 0.
  for (int expected : {1, 2, 3, 0, 1}) {
    modGuild_Extra_Land(1, "/GUILDEXTRALAND red hand");
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Guild extra land : " + std::to_string(expected), 14}}));
  }
  // The whole argument, comma included, is taken as the name.
  modGuild_Extra_Land(1, "/GUILDEXTRALAND Red Hand,2");
  EXPECT_EQ(Coloured(1), Orange("Guild not found : RED HAND,2"));

  modGuild_Admin_Guild_NoWar(1, "/ADMINGUILDNOWAR Red Hand");
  EXPECT_TRUE(Coloured(1).empty());
}

}  // namespace
