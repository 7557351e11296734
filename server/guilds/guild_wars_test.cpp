/*
 * Drives the guild war commands and the kill log through the shared guild fixture, checking the
 * text each connection receives and the guild records and war table afterwards. SetUp builds three
 * live guilds with owners and members, clears NoWar, rebuilds the table and clears the captured
 * output, so each test starts with no wars and no messages. Tests set record fields directly and
 * call modGuild_Calc_Guild_PK themselves whenever the table has to match the lists, because the
 * commands rebuild only on some paths.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"
#include "guilds/guild_wars.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3) and Bea (2) is its member; Cal
// (3) owns Blue Moon (guild 5) and Dee (4) is its member; Eve (5) owns Gray
// Oak (guild 6). Every guild takes part in wars.
class GuildWarsTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Walker(1, "Ash", 45, 130, 10).GuildID = 3;
    Walker(2, "Bea", 65, 130, 10).GuildID = 3;
    Walker(3, "Cal", 85, 130, 10).GuildID = 5;
    Walker(4, "Dee", 105, 130, 10).GuildID = 5;
    Walker(5, "Eve", 125, 130, 10).GuildID = 6;
    Member(Live(3, "Red Hand", 1), 2);
    Member(Live(5, "Blue Moon", 3), 4);
    Live(6, "Gray Oak", 5);
    // Every guild takes part in wars, so a test that needs a guild standing aside sets NoWar
    // itself.
    for (int id : {3, 5, 6}) guild.at(id).NoWar = 0;
    // The rebuild after the NoWar change leaves an all-zero table that still has two dimensions.
    modGuild_Calc_Guild_PK();
    // Drops the replies caused by setup, so Coloured reads only what the test itself caused.
    world.Clear();
  }
  static GuildRecord& Red() { return guild.at(3); }
  static GuildRecord& Blue() { return guild.at(5); }
  // 16 and 6 are the colour numbers the pink and orange sends carry.
  static std::vector<Text> Pink(const std::string& text) { return {{text, 16}}; }
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildWarsTest, DeclaringWarListsBothSidesTellsThemAndRebuilds) {
  modGuild_War(1, "/GUILDWAR");
  EXPECT_EQ(Coloured(1), Pink("Your guild is at war with (kills,deaths): "));

  // Set before declaring, to show that the chosen slot's counts are reset to 0.
  Red().WarKills[0] = 9;
  modGuild_War(1, "/GUILDWAR  blue moon ");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You have declared war!", 16},
                                            {"Your guild has declared war on Blue Moon !!!", 16}}));
  EXPECT_EQ(Coloured(2), Pink("Your guild has declared war on Blue Moon !!!"));
  EXPECT_EQ(Coloured(4), Pink("Your guild has been declared war on by Red Hand !!!"));
  // Gray Oak is not a party, so it hears nothing.
  EXPECT_TRUE(Coloured(5).empty());
  EXPECT_EQ(Red().Wars[0], 5);
  EXPECT_EQ(Red().WarKills[0], 0);
  EXPECT_EQ(Blue().Wars[0], 3);
  EXPECT_TRUE(Guild_At_War(3, 5));
  EXPECT_TRUE(Guild_At_War(5, 3));

  // Counts set by hand show the list format: name, then kills, then deaths.
  Red().WarKills[0] = 2;
  Red().WarDeaths[0] = 1;
  // A plain member may list; only declaring needs the owner.
  modGuild_War(2, "/GUILDWAR");
  EXPECT_EQ(Coloured(2), Pink("Your guild is at war with (kills,deaths): Blue Moon (2, 1), "));
}

TEST_F(GuildWarsTest, DeclarationRefusals) {
  // Gray Oak stands aside, so it is refused as a target and its owner cannot declare.
  guild.at(6).NoWar = -1;
  const struct {
    int connection;
    const char* text;
    std::vector<Text> reply;
  } rows[] = {
      {2, "/GUILDWAR Blue Moon", Orange("You must be the creator to declare war.")},
      {1, "/GUILDWAR Nobody", Orange("Guild not found")},
      {1, "/GUILDWAR ", Orange("Guild not found")},
      {1, "/GUILDWAR Gray Oak", Orange("This guild does not participate in wars")},
      {1, "/GUILDWAR Red Hand", Orange("Guild cannot war with itself")},
      {5, "/GUILDWAR Red Hand", Orange("Sorry, No War is set, use /guildnowar to unset.")},
  };
  // Each row trips exactly one check, so no row reaches a list slot.
  for (const auto& r : rows) {
    modGuild_War(static_cast<std::int16_t>(r.connection), r.text);
    EXPECT_EQ(Coloured(r.connection), r.reply) << r.text;
  }
  // With no guild, the command stops before either listing or owner handling.
  PlayerAt(5).GuildID = 0;
  modGuild_War(5, "/GUILDWAR");
  EXPECT_EQ(Coloured(5), Orange("You are not in a guild."));
  // None of the refusals wrote a slot.
  for (int k = 0; k <= 100; ++k) EXPECT_EQ(Red().Wars[k], 0);

  Red().Wars[0] = 5;
  modGuild_War(1, "/GUILDWAR Blue Moon");
  EXPECT_EQ(Coloured(1), Pink("You are already at war with them"));
  // Every slot holds some other id, so there is no free slot and no entry for 5.
  for (int k = 0; k <= 100; ++k) Red().Wars[k] = 100 + k;
  modGuild_War(1, "/GUILDWAR Blue Moon");
  EXPECT_EQ(Coloured(1), Orange("You have no more room in array to declare a war. Tell Halvek"));
}

TEST_F(GuildWarsTest, AnEarlierFreeSlotListsTheTargetTwiceAndAFullTargetListMakesItOneSided) {
  // Slot 0 is free, so the scan stops there before it reaches the entry already in slot 1.
  Red().Wars[1] = 5;
  // Blue's list has no free slot, so it never gets Red Hand and the (5, 3) cell stays unset.
  for (int k = 0; k <= 100; ++k) Blue().Wars[k] = 200;
  modGuild_War(1, "/GUILDWAR Blue Moon");
  EXPECT_EQ(Red().Wars[0], 5);
  EXPECT_EQ(Red().Wars[1], 5);
  // The notice still goes out even though Blue lists nothing.
  EXPECT_EQ(Coloured(4), Pink("Your guild has been declared war on by Red Hand !!!"));
  EXPECT_TRUE(Guild_At_War(3, 5));
  EXPECT_FALSE(Guild_At_War(5, 3));
}

TEST_F(GuildWarsTest, PeaceNeedsTheOtherSidesProposalAndTogglesOtherwise) {
  modGuild_War(1, "/GUILDWAR Blue Moon");
  world.Clear();

  // Blue has not proposed, so Red's call only stores a proposal.
  modGuild_Peace(1, "/GUILDPEACE Blue Moon");
  EXPECT_EQ(Coloured(2), Pink("Your guild is trying to make peace with Blue Moon"));
  EXPECT_EQ(Coloured(4), Pink("Your guild has been asked for peace by Red Hand !!!"));
  EXPECT_EQ(Red().PeaceRequests[0], 5);
  // A plain member may list the proposals.
  modGuild_Peace(2, "/GUILDPEACE");
  EXPECT_EQ(Coloured(2), Pink("Your guild is trying to make peace with: Blue Moon, "));
  world.Clear();

  // Asking again withdraws the proposal: the proposer cannot make peace alone.
  modGuild_Peace(1, "/GUILDPEACE Blue Moon");
  EXPECT_EQ(Coloured(2), Pink("Your guild has stopped trying to make peace with Blue Moon"));
  EXPECT_EQ(Coloured(3), Pink("Your guild has stopped being asked for peace by Red Hand !!!"));
  EXPECT_EQ(Red().PeaceRequests[0], 0);
  EXPECT_TRUE(Guild_At_War(3, 5));

  // Red proposes again; Cal then names his own guild, which his list lacks, so he gets "not at
  // war".
  modGuild_Peace(1, "/GUILDPEACE Blue Moon");
  Red().WarKills[0] = 4;
  world.Clear();
  modGuild_Peace(3, "/GUILDPEACE blue moon");
  EXPECT_EQ(Coloured(3), Orange("You are not at war with them"));
  // Red's stored proposal to Blue makes this call end the war on both sides and rebuild.
  modGuild_Peace(3, "/GUILDPEACE Red Hand");
  EXPECT_EQ(Coloured(1), Pink("Your guild has made peace with Blue Moon"));
  EXPECT_EQ(Coloured(4), Pink("Your guild has made peace with Red Hand"));
  EXPECT_EQ(Red().PeaceRequests[0], 0);
  EXPECT_EQ(Red().Wars[0], 0);
  EXPECT_EQ(Blue().Wars[0], 0);
  EXPECT_EQ(Red().WarKills[0], 4) << "emptying a slot keeps its counts";
  EXPECT_FALSE(Guild_At_War(3, 5));
  EXPECT_FALSE(Guild_At_War(5, 3));

  world.Clear();
  // Bea is not the owner, so she is refused before any lookup.
  modGuild_Peace(2, "/GUILDPEACE Blue Moon");
  EXPECT_EQ(Coloured(2), Orange("You must be the creator to make peace."));
}

TEST_F(GuildWarsTest, PeaceOnAOneSidedWarResetsTheEntryWithoutARebuild) {
  // Only Red lists Blue, so Blue's list holds no entry for Red.
  Red().Wars[0] = 5;
  // The rebuild sets (3, 5) before the peace attempt, so the cell is seen to survive the reset.
  modGuild_Calc_Guild_PK();
  modGuild_Peace(1, "/GUILDPEACE Blue Moon");
  EXPECT_EQ(Coloured(1), Orange("BUG BUG BUG: tell halvek. War reset on guild"));
  EXPECT_EQ(Red().Wars[0], 0);
  EXPECT_TRUE(Guild_At_War(3, 5)) << "the cell waits for the next rebuild";
}

TEST_F(GuildWarsTest, TheNoWarSwitchTestsCostThenLock) {
  Settings.GUILDCREATECOST = 10000;
  Red().NoWar = -1;
  // One short of the cost: the money refusal comes even though the lock is also set.
  Red().Bank = 9999;
  Red().NoWarLock = 4;
  modGuild_No_War(1);
  EXPECT_EQ(Coloured(1), Orange("It cost 10000 to be able to start having wars"));
  // Now there is enough money, so the lock reply shows, with the days left.
  Red().Bank = 10000;
  modGuild_No_War(1);
  EXPECT_EQ(Coloured(1), Orange("You cannot change No WAR for another 4 V days"));
  Red().NoWarLock = 0;
  modGuild_No_War(1);
  EXPECT_EQ(Coloured(1), Pink("You can now start wars at a cost of 10000"));
  EXPECT_EQ(Red().NoWar, 0);
  EXPECT_EQ(Red().NoWarLock, 10);
  // The bank is reduced by exactly the cost.
  EXPECT_EQ(Red().Bank, 0);

  // Switching wars off needs no money, empties the own lists and rebuilds.
  Red().NoWarLock = 0;
  Red().Wars[3] = 5;
  Red().WarKills[3] = 7;
  Red().PeaceRequests[2] = 5;
  // Blue lists Red as well, to show that Red's switch leaves other guilds' lists alone.
  Blue().Wars[0] = 3;
  modGuild_Calc_Guild_PK();
  modGuild_No_War(1);
  EXPECT_EQ(Coloured(1), Pink("You cannot start wars or be dragged into them."));
  EXPECT_EQ(Red().NoWar, -1);
  EXPECT_EQ(Red().Wars[3], 0);
  EXPECT_EQ(Red().WarKills[3], 7);
  EXPECT_EQ(Red().PeaceRequests[2], 0);
  EXPECT_EQ(Blue().Wars[0], 3);
  // Red's NoWar now keeps both cells 0, even with Blue's entry still in place.
  EXPECT_FALSE(Guild_At_War(3, 5));
  EXPECT_FALSE(Guild_At_War(5, 3));

  modGuild_No_War(2);
  EXPECT_EQ(Coloured(2), Orange("You must be the creator to set no war."));
}

TEST_F(GuildWarsTest, TheKillLogCountsForEachListingSideAndTellsBothGuilds) {
  // Red lists Blue in slot 0 and Blue lists Red in slot 2, so the two counts land in different
  // slot numbers.
  Red().Wars[0] = 5;
  Blue().Wars[2] = 3;
  // Deaths start at the 16-bit ceiling to show that they stop there.
  Blue().WarDeaths[2] = std::numeric_limits<std::int16_t>::max();
  modGuild_Calc_Guild_PK();
  // Slot 150 holds a monster, used below as a victim.
  world.Monster(150, 3, 60, 60);
  world.Clear();

  modGuild_Log_PK(1, 4);
  EXPECT_EQ(Red().WarKills[0], 1);
  EXPECT_EQ(Blue().WarDeaths[2], std::numeric_limits<std::int16_t>::max()) << "stays at the ceiling";
  for (int c : {1, 2}) EXPECT_EQ(Coloured(c), Pink("Ash of your guild, killed Dee of Blue Moon"));
  for (int c : {3, 4}) EXPECT_EQ(Coloured(c), Pink("Ash of Red Hand killed Dee of your guild"));

  // No guild on either side, or no war between them: nothing at all.
  PlayerAt(5).GuildID = 0;
  for (auto [killer, victim] : {std::pair{5, 4}, std::pair{1, 5}, std::pair{1, 150}, std::pair{5, 1}}) {
    modGuild_Log_PK(static_cast<std::int16_t>(killer), static_cast<std::int16_t>(victim));
  }
  PlayerAt(5).GuildID = 6;
  // Gray Oak is back, but neither side lists the other, so the cell is 0 and nothing is logged.
  modGuild_Log_PK(1, 5);
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(Coloured(c).empty()) << c;
  EXPECT_EQ(Red().WarKills[0], 1);

  // A guild number outside the table names no guild.
  PlayerAt(4).GuildID = 4000;
  // Guild_Slot finds no guild 4000, so the log stops before counting.
  modGuild_Log_PK(1, 4);
  EXPECT_EQ(Red().WarKills[0], 1);
}

}  // namespace
