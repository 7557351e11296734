/*
 * Tests the town commands, the tax helpers, the nearest-jail search and the guild-trader check on
 * one fixed guild. Run calls a command for a connection and returns every coloured line sent to
 * it, so each expectation compares the whole reply, and an empty result means nothing was said.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_admin.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_taxes.h"
#include "guilds/guild_test_fixture.h"
#include "guilds/jails_factions.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3) and stands on its parcel (2, 6);
// Bo (connection 2) is a member of rank 1; Cy (connection 4) is in no guild.
class GuildTownTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Walker(1, "Ash", 45, 130, 10).GuildID = 3;
    Walker(2, "Bo", 47, 131).GuildID = 3;
    Walker(4, "Cy", 12, 12);
    GuildRecord& g = Live(3, "Red Hand", 1);
    Member(g, 2);
    // This is the parcel under Ash's cell (45, 130). Bo at (47, 131) is on it too, while Cy at
    // (12, 12) is on no guild's land.
    Parcel(2, 6).GuildID = 3;
  }
  static GuildRecord& Red() { return guild.at(3); }
  template <class F>
  std::vector<Text> Run(int c, F command) {
    command(static_cast<std::int16_t>(c));
    return Coloured(c);
  }
  // One expected line in colour 6, the code these tests give to orange replies.
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildTownTest, TownChargeShowsStoresOrKeepsByTheValueBehindTheComma) {
  Red().TownCharge = 300;
  const struct {
    const char* text;
    std::int32_t stored;
    const char* said;
  } cases[] = {
      {"/GUILDTOWNCHARGE red hand", 300, "RED HAND : Town Charge = 300"},
      {"/GUILDTOWNCHARGE  Red Hand ,-5", 300, "RED HAND : Town Charge = 300"},
      {"/GUILDTOWNCHARGE Red Hand,0", 0, "RED HAND : Town Charge = 0"},
      {"/GUILDTOWNCHARGE Red Hand, 750", 750, "RED HAND : Town Charge = 750"},
      {"/GUILDTOWNCHARGE Blue,5", 750, "Guild not found : BLUE"},
  };
  // The rows run in order on one guild, so a row that stores nothing expects the value left by the
  // row above, and the unknown Blue keeps 750. A negative value is read but not stored, and the
  // spaces around the name and the comma are trimmed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(1, [&](std::int16_t i) { modGuild_TownCharge(i, c.text); }), Orange(c.said));
    EXPECT_EQ(Red().TownCharge, c.stored);
  }
  // A value that is no number: the error line alone, nothing stored.
  EXPECT_TRUE(Run(1, [](std::int16_t i) { modGuild_TownCharge(i, "/GUILDTOWNCHARGE Red Hand,lots"); }).empty());
  // The value is parsed before the guild is looked up, so the raise leaves no line at all, only
  // the guarded error in the log, and 750 stays.
  EXPECT_TRUE(Logged("Error_modGuild_TownCharge : "));
  EXPECT_EQ(Red().TownCharge, 750);
}

TEST_F(GuildTownTest, TownClaimSwitchesEachTimeAndFindsDisbandedGuildsInSlotOrder) {
  Red().Disbanded = -1;
  Live(5, "RED HAND");  // a later slot of the same name is never reached
  // Only the first comma field names the guild, so ",9" is ignored. Slot 3 matches first even
  // though it is disbanded, because the lookup tests InUse alone.
  EXPECT_EQ(Run(1, [](std::int16_t i) { modGuild_TownClaim(i, "/GUILDTOWNCLAIM Red Hand,9"); }),
            Orange("RED HAND : Town Claim = True"));
  EXPECT_EQ(Red().TownClaim, -1);
  EXPECT_EQ(Run(1, [](std::int16_t i) { modGuild_TownClaim(i, "/GUILDTOWNCLAIM red hand"); }),
            Orange("RED HAND : Town Claim = False"));
  EXPECT_EQ(Red().TownClaim, 0);
  EXPECT_EQ(guild.at(5).TownClaim, 0);
  EXPECT_EQ(Run(1, [](std::int16_t i) { modGuild_TownClaim(i, "/GUILDTOWNCLAIM Nobody"); }),
            Orange("Guild not found : NOBODY"));
}

TEST_F(GuildTownTest, JailAndStorageTakeTheOwnersCellAnywhere) {
  PlayerAt(1).Xpos = 150;  // off the guild's land
  PlayerAt(1).Ypos = 20;
  PlayerAt(1).Zpos = 2;
  EXPECT_EQ(Run(1, modGuild_Jail), Orange("Guild jail set."));
  EXPECT_EQ(Run(1, modGuild_Storage), Orange("Guild Storage set."));
  EXPECT_EQ(std::vector<int>({Red().JailX, Red().JailY, Red().JailZ}), std::vector<int>({150, 20, 2}));
  EXPECT_EQ(std::vector<int>({Red().StorageX, Red().StorageY, Red().StorageZ}), std::vector<int>({150, 20, 2}));

  // Bo, a member but not the owner, and Cy, in no guild, are refused with different texts, and the
  // marks stay where Ash put them.
  EXPECT_EQ(Run(2, modGuild_Jail), Orange("You must be the creator to set jail."));
  EXPECT_EQ(Run(2, modGuild_Storage), Orange("You must be the creator to set storage."));
  EXPECT_EQ(Run(4, modGuild_Jail), Orange("You are not in a guild."));
  EXPECT_EQ(Run(4, modGuild_Storage), Orange("You are not in a guild."));
  EXPECT_EQ(Red().JailX, 150);
}

TEST_F(GuildTownTest, TaxTakesZeroToAHundredPercent) {
  const struct {
    const char* text;
    float stored;
    std::vector<Text> said;
  } cases[] = {
      {"/GUILDTAX", 0.0f, Orange("Guild tax = %")},
      {"/GUILDTAX 5", 0.05f, Orange("Guild tax = 5%")},
      {"/GUILDTAX 101", 0.05f, {{"Please use a number from 0 to 100", 6}, {"Guild tax = 5%", 6}}},
      {"/GUILDTAX -1", 0.05f, {{"Please use a number from 0 to 100", 6}, {"Guild tax = 5%", 6}}},
      {"/GUILDTAX 100", 1.0f, Orange("Guild tax = 100%")},
      {"/GUILDTAX 12.5", 0.125f, Orange("Guild tax = 13%")},
      {"/GUILDTAX 0", 0.0f, Orange("Guild tax = %")},
  };
  // The rows run in order on one guild. The rate is parsed from character 10 on, after "/GUILDTAX
  // ", so the bare command only shows the rate, and a rejected value warns and then shows the rate
  // kept. 12.5 stores 0.125 and lround shows 13, while a rate of 0 shows no digit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(1, [&](std::int16_t i) { modGuild_Tax(i, c.text); }), c.said);
    EXPECT_FLOAT_EQ(Red().Tax, c.stored);
  }
  Red().Tax = 0.2f;
  // An unparsable rate raises, leaving no line, a logged error and 0.2 kept. The refusals for Bo
  // and Cy leave it unchanged as well.
  EXPECT_TRUE(Run(1, [](std::int16_t i) { modGuild_Tax(i, "/GUILDTAX much"); }).empty());
  EXPECT_TRUE(Logged("Error_modGuild_Tax : "));
  EXPECT_EQ(Run(2, [](std::int16_t i) { modGuild_Tax(i, "/GUILDTAX 9"); }),
            Orange("You must be the creator to set tax."));
  EXPECT_EQ(Run(4, [](std::int16_t i) { modGuild_Tax(i, "/GUILDTAX 9"); }), Orange("You are not in a guild."));
  EXPECT_FLOAT_EQ(Red().Tax, 0.2f);
}

TEST_F(GuildTownTest, TheNearestOtherGuildsJailBecomesTheResurrectionSpot) {
  // Bo stands at (47, 131); his own guild's jail is closest and skipped.
  Red().JailX = 48;
  Red().JailY = 131;
  std::int16_t x = 1, y = 2, z = 3;
  // Only Red Hand has a jail, and it is Bo's own guild's, so the search fails and leaves x, y and
  // z as they were.
  EXPECT_FALSE(modGuild_Find_Nearest_Jail(2, x, y, z));
  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({1, 2, 3}));

  GuildRecord& far = Live(4, "Far");
  far.JailX = 47;
  far.JailY = 160;  // 29 away
  GuildRecord& gone = Live(6, "Gone");
  gone.Disbanded = -1;
  gone.JailX = 20;  // 27 away, the level ignored
  gone.JailY = 150;
  gone.JailZ = 9;
  GuildRecord& tie = Live(7, "Tie");
  tie.JailX = 74;  // also 27 away, a higher number
  tie.JailY = 131;
  Live(8, "Noplace").JailY = 131;  // JailX 0: no jail
  // By the comments' figures the distance is the larger of the x and y gaps, so Gone is max(27,
  // 19) = 27 away. Gone and Tie tie at 27 and the lower slot wins, and Gone's disbandment does not
  // exclude it.
  EXPECT_TRUE(modGuild_Find_Nearest_Jail(2, x, y, z));
  EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({20, 150, 9}));
  // The found jail is also written to Bo's Res and Mem positions.
  const PlayerRecord& bo = PlayerAt(2);
  EXPECT_EQ(std::vector<int>({bo.ResXpos, bo.ResYpos, bo.ResZpos, bo.MemXpos, bo.MemYpos, bo.MemZpos}),
            std::vector<int>({20, 150, 9, 20, 150, 9}));
  EXPECT_FALSE(Logged("Error_modGuild_Find_Nearest_Jail"));
}

TEST_F(GuildTownTest, TheRateIsSetWhereTheTradeOpensAndPaidWhereItEnds) {
  Red().Tax = 0.07f;
  GuildRecord& blue = Live(5, "Blue");
  blue.Bank = 10;
  Parcel(2, 7).GuildID = 5;
  PlayerRecord& cy = PlayerAt(4);
  // No guild's land: no text, rate 0.
  cy.LastTaxTime = 0.5f;
  modGuild_Send_Tax(4);
  EXPECT_EQ(cy.LastTaxTime, 0.0f);
  EXPECT_TRUE(Coloured(4).empty());
  // Opened on Red Hand's land, completed on Blue's: Red Hand's rate, Blue's gold.
  cy.Xpos = 45;
  cy.Ypos = 130;
  modGuild_Send_Tax(4);
  EXPECT_FLOAT_EQ(cy.LastTaxTime, 0.07f);
  EXPECT_EQ(Coloured(4), (std::vector<Text>{{"Town tax = 7%", 18}}));
  // Ypos 145 lies on parcel (2, 7), Blue's land, so the payments go to Blue as 2.5 to 2 and 3.5 to
  // 4. The zero adds nothing, and Cy's stored rate is left alone.
  cy.Ypos = 145;
  for (float amount : {2.5f, 3.5f, 0.0f}) modGuild_Give_Tax(4, amount);
  EXPECT_EQ(blue.Bank, 10 + 2 + 4);
  EXPECT_EQ(blue.TaxesEarned, 6);
  EXPECT_EQ(Red().Bank, 0);
  EXPECT_FLOAT_EQ(cy.LastTaxTime, 0.07f);
  // Off guild land nothing is paid.
  cy.Xpos = 150;
  modGuild_Give_Tax(4, 9.0f);
  EXPECT_EQ(blue.Bank, 16);
  // The land's own members pay nothing and are told 0.
  modGuild_Send_Tax(2);
  EXPECT_EQ(PlayerAt(2).LastTaxTime, 0.0f);
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Town tax = 0%", 18}}));
}

TEST_F(GuildTownTest, GuildTradersAreSeniorMembersOfTheTradersGuildInTownMode) {
  PlayerRecord& trader = PlayerAt(9);
  trader.InUse = -1;
  trader.MonsterNo = 4;
  trader.GuildID = 3;
  Settings.GUILDTOWN = 0;
  EXPECT_FALSE(modGuild_Is_Guild_Trader(1, 9)) << "outside town mode nobody is";
  Settings.GUILDTOWN = -1;
  // Trader slot 9 is a monster of Red Hand, and the owner passes because his rank counts as 10.
  EXPECT_TRUE(modGuild_Is_Guild_Trader(1, 9)) << "the owner";
  const struct {
    std::int16_t rank;
    bool trader;
  } ranks[] = {{1, false}, {6, false}, {7, true}, {9, true}};
  // Bo's rank is rewritten in place, against a threshold of 7.
  for (const auto& r : ranks) {
    Red().MemberRanks[0] = r.rank;  // Bo's entry
    EXPECT_EQ(modGuild_Is_Guild_Trader(2, 9), r.trader) << r.rank;
  }
  EXPECT_FALSE(modGuild_Is_Guild_Trader(4, 9)) << "no guild";
  trader.GuildID = 5;
  EXPECT_FALSE(modGuild_Is_Guild_Trader(1, 9)) << "another guild's trader";
  trader.GuildID = 3;
  trader.MonsterNo = 0;
  EXPECT_FALSE(modGuild_Is_Guild_Trader(1, 9)) << "not a monster slot";
}

}  // namespace
