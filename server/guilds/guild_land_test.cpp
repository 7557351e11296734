/*
 * Drives the land commands through their entry points and checks, after each call, the coloured
 * replies, the parcel map, the guild's land fields and the owner's gold. The fixture places Ash in
 * parcel (2, 6) with 20000 gold, enough for two claims at the configured cost of 10000. It gives
 * Red Hand four members, so the member minimum is met. Claim and Unclaim move Ash into the named
 * parcel, run the command and return what he was told since the last read, so each step sees only
 * its own messages.
 */
#include "guilds/guild_land.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"
#include "items/gold.h"

namespace {

// Ash (connection 1) owns Red Hand (guild 3) of four members and stands on
// the parcel (2, 6), cells 40..59 by 120..139, with the price of two claims.
class GuildLandTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    // Cell (45, 130) lies in parcel (2, 6), given the 20-cell parcel side that the area texts
    // show.
    Carry_Gold(Walker(1, "Ash", 45, 130, 10), 20000);
    Ash().GuildID = 3;
    GuildRecord& g = Live(3, "Red Hand", 1);
    for (std::int32_t uuid : {4, 5, 6}) Member(g, uuid);
  }
  static PlayerRecord& Ash() { return PlayerAt(1); }
  static GuildRecord& Red() { return guild.at(3); }
  // The + 5 keeps Ash inside the parcel: (7, 1) puts him at cell (145, 25).
  static void Go(int column, int row) {
    Ash().Xpos = static_cast<std::int16_t>(column * 20 + 5);
    Ash().Ypos = static_cast<std::int16_t>(row * 20 + 5);
  }
  std::vector<Text> Claim(int column, int row) {
    Go(column, row);
    modGuild_Land_Claim(1);
    return Coloured(1);
  }
  std::vector<Text> Unclaim(int column, int row) {
    Go(column, row);
    modGuild_Un_Land_Claim(1);
    return Coloured(1);
  }
  // Orange replies arrive with colour 6.
  static std::vector<Text> Orange(const std::string& text) { return {{text, 6}}; }
};

TEST_F(GuildLandTest, TheNormalModeHoldsOneParcelPlusTheExtraLand) {
  // A right set beforehand shows that claiming clears the parcel's rights.
  Parcel(2, 6).Rights[4] = 9;
  EXPECT_EQ(Claim(2, 6), Orange("You have claimed the area 40,120 to 59,139 at a cost of 10000"));
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 1);
  EXPECT_EQ(Parcel(2, 6).GuildID, 3);
  EXPECT_EQ(Parcel(2, 6).Rights[4], 0);
  EXPECT_EQ(Red().LandCount, 1);
  EXPECT_EQ(Red().HomeParcelX, 2);
  EXPECT_EQ(Red().HomeParcelY, 6);
  EXPECT_EQ(Red().ParcelX[1], 0) << "only town mode lists parcels";
  // 20000 less one claim of 10000.
  EXPECT_EQ(modPlayer_Total_Gold(1), 10000);

  // With ExtraLand 0 the normal mode allows one parcel, and the refused parcel stays default.
  EXPECT_EQ(Claim(4, 4), Orange("You already have the MAX land claimed for your guild"));
  EXPECT_EQ(Parcel(4, 4), LandParcel{});

  // An extra parcel anywhere; the home follows the latest claim.
  Red().ExtraLand = 1;
  // ExtraLand 1 raises the limit to two, and the second parcel need not touch the first.
  EXPECT_EQ(Claim(7, 1), Orange("You have claimed the area 140,20 to 159,39 at a cost of 10000"));
  EXPECT_EQ(Red().HomeParcelX, 7);
  EXPECT_EQ(Red().LandCount, 2);

  // Giving up the older parcel erases the home record though the home is
  // still held; disbanding then frees nothing.
  EXPECT_EQ(Unclaim(2, 6), (std::vector<Text>{{"You have unclaimed the area 40,120 to 59,139 for your guild", 16}}));
  EXPECT_EQ(Parcel(2, 6), LandParcel{});
  EXPECT_EQ(Red().LandCount, 1);
  EXPECT_EQ(Red().HomeParcelX, 0);
  // Two claims spent all 20000.
  EXPECT_EQ(modPlayer_Total_Gold(1), 0) << "no gold is paid back";
  // The home record now points at (0, 0), which Red Hand does not hold, so parcel (7, 1) stays
  // held.
  modGuild_Free_Land(3);
  EXPECT_EQ(Parcel(7, 1).GuildID, 3);
  EXPECT_EQ(Parcel(7, 1).OwnerUUID, 1);
}

// Each refusal must leave the parcel, the gold and LandCount exactly as they were.
TEST_F(GuildLandTest, ClaimRefusals) {
  Known(8, "Owen", "ACCT8");
  const struct {
    const char* what;
    void (*setup)();
    std::string said;
  } cases[] = {
      {"no guild", [] { Ash().GuildID = 0; }, "You are not in a guild."},
      {"a guild outside the table", [] { Ash().GuildID = 300; }, "You are not in a guild."},
      {"not the owner", [] { Red().OwnerUUID = 4; }, "You must be the creator to claim land."},
      {"three members", [] { Red().MemberCount = 3; }, "You need 4 or more members to claim land for your guild."},
      {"gold", [] { Carry_Gold(Ash(), 9999); }, "It costs 10000 Gold Coin in order to claim land for your guild"},
      {"PLOT", [] { Parcel(2, 6).OwnerUUID = kLandPlotOwner; },
       "This land parsel (40,120 to 59,139) is already owned by PLOT"},
      {"his own parcel", [] { Parcel(2, 6).OwnerUUID = 1; },
       "This land parsel (40,120 to 59,139) is already owned by Ash"},
      {"another's parcel", [] { Parcel(2, 6).OwnerUUID = 8; },
       "This land parsel (40,120 to 59,139) is already owned by Owen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp is rerun for each case because the cases change shared player, guild and parcel state.
    SetUp();
    c.setup();
    const LandParcel before = Parcel(2, 6);
    const std::int32_t gold = modPlayer_Total_Gold(1);
    EXPECT_EQ(Claim(2, 6), Orange(c.said));
    EXPECT_EQ(Parcel(2, 6), before);
    EXPECT_EQ(modPlayer_Total_Gold(1), gold);
    EXPECT_EQ(guild.at(3).LandCount, 0);
    TearDown();
  }
  SetUp();
  // A top administrator needs no four members.
  Red().MemberCount = 1;
  // -1 serves as the true value for flags such as UltraAdmin, GUILDTOWN, TownClaim, OpenJoin and
  // Disbanded.
  Ash().UltraAdmin = -1;
  EXPECT_EQ(Claim(2, 6), Orange("You have claimed the area 40,120 to 59,139 at a cost of 10000"));
}

TEST_F(GuildLandTest, TownModeHoldsOneParcelPerMemberEachTouchingTheGuildsLand) {
  Settings.GUILDTOWN = -1;
  EXPECT_EQ(Claim(2, 6), Orange("You do not have @@@ permission to start a town. Please contact a @@@ once you have 4 "
                                "or more members and have found a suitable location for a town."));
  Red().TownClaim = -1;
  // Five members let the town hold five parcels.
  Member(Red(), 7);  // five members
  // The first town claim needs no neighbour and becomes the home.
  EXPECT_EQ(Claim(4, 4).size(), 1u);
  EXPECT_EQ(Red().HomeParcelX, 4);
  // (5, 5) touches (4, 4) only diagonally, so it is refused.
  EXPECT_EQ(Claim(5, 5), Orange("You may only claim land next to an existing claim that your guild owns. (Diagonals "
                                "don't count!)"));
  EXPECT_EQ(Parcel(5, 5), LandParcel{});
  // Gold for the four further claims of 10000 each.
  Carry_Gold(Ash(), 100000);
  // Each parcel shares an edge with one already held: (5, 4) beside (4, 4), (5, 5) below (5, 4),
  // (4, 3) above (4, 4), and (3, 3) beside (4, 3).
  for (auto [i, j] : {std::pair{5, 4}, std::pair{5, 5}, std::pair{4, 3}, std::pair{3, 3}}) {
    EXPECT_EQ(Claim(i, j).front().text.find("You have claimed the area "), 0u) << i << "," << j;
  }
  EXPECT_EQ(Red().LandCount, 5);
  EXPECT_EQ(Red().HomeParcelX, 4) << "the first town claim stays the home";
  EXPECT_EQ(Red().HomeParcelY, 4);
  // The fifth claim lands in list entry 5, since entries start at 1.
  EXPECT_EQ(Red().ParcelX[5], 3);
  EXPECT_EQ(Red().ParcelY[5], 3);
  // A sixth parcel for five members is over the limit.
  EXPECT_EQ(Claim(6, 4), Orange("You already have the MAX land claimed for your town, 5. Get more members to claim more "
                                "land."));
  // A fifth member leaving frees nothing here.
  Red().MemberCount = 4;
  EXPECT_EQ(Parcel(3, 3).GuildID, 3);
}

TEST_F(GuildLandTest, ATownWithAHundredListedParcelsHoldsMoreUnlisted) {
  Settings.GUILDTOWN = -1;
  Red().TownClaim = -1;
  Red().MemberCount = 200;
  // All 100 list entries are filled and LandCount is already 100, while 200 members leave room
  // under the town limit.
  Red().LandCount = 100;
  Red().HomeParcelX = 1;
  for (int k = 1; k <= 100; ++k) Red().ParcelX[k] = Red().ParcelY[k] = 1;
  // (1, 6) held by the guild makes (2, 6) adjacent.
  Parcel(1, 6).GuildID = 3;
  EXPECT_EQ(Claim(2, 6).size(), 1u);
  EXPECT_EQ(Parcel(2, 6).GuildID, 3);
  // The parcel is counted as the 101st, but it is not listed: the last entry keeps its old value.
  EXPECT_EQ(Red().LandCount, 101);
  EXPECT_EQ(Red().ParcelX[100], 1);
}

TEST_F(GuildLandTest, AdjacencyLooksAtTheFourEdgesWithinTheMap) {
  // The cases below assume a 10 by 10 parcel map.
  ASSERT_EQ(Land_Owner_Map.Range(1).Last, 9);
  const struct {
    int column, row;
    int ownColumn, ownRow;
    bool close;
  } cases[] = {
      {0, 0, 1, 0, true},  {0, 0, 0, 1, true},  {0, 0, 1, 1, false}, {9, 9, 9, 8, true},
      {9, 9, 8, 8, false}, {9, 0, 8, 0, true},  {0, 9, 0, 8, true},  {5, 5, 5, 5, false},
      {5, 5, 4, 5, true},  {5, 5, 6, 5, true},  {5, 5, 5, 4, true},  {5, 5, 5, 6, true},
  };
  for (const auto& c : cases) {
    // Each case marks one parcel for guild 3 and clears it afterwards, so no case leaks into the
    // next. Guild 4 owns nothing and is never close.
    Parcel(c.ownColumn, c.ownRow).GuildID = 3;
    EXPECT_EQ(modGuild_Is_Land_Close(static_cast<std::int16_t>(c.column), static_cast<std::int16_t>(c.row), 3),
              c.close)
        << c.column << "," << c.row << " beside " << c.ownColumn << "," << c.ownRow;
    EXPECT_FALSE(modGuild_Is_Land_Close(static_cast<std::int16_t>(c.column), static_cast<std::int16_t>(c.row), 4));
    Parcel(c.ownColumn, c.ownRow).GuildID = 0;
  }
  // Edge positions must be skipped by the bounds test, not end in an error logged under the
  // function's name.
  EXPECT_FALSE(Logged("Error_modGuild_Is_Land_Close"));
}

TEST_F(GuildLandTest, UnclaimRefusalsAndTheResetOfAHomeTheGuildNoLongerHolds) {
  // A guild with no land is refused before the parcel is looked at.
  EXPECT_EQ(Unclaim(2, 6), Orange("You have nothing to unclaimed for your guild"));
  Red().LandCount = 2;
  Red().HomeParcelX = 2;
  Red().HomeParcelY = 6;
  // The recorded home is held by someone outside the guild, which leaves the guild's record stale.
  Parcel(2, 6).OwnerUUID = 8;
  Parcel(3, 6).GuildID = 5;
  // A foreign parcel that is not the home gets only the refusal.
  EXPECT_EQ(Unclaim(3, 6), Orange("This land parsel (60,120 to 79,139) is not owned by your guild"));
  EXPECT_EQ(Red().LandCount, 2);
  // Standing on the recorded home that the guild does not hold gives the refusal and then the
  // reset.
  EXPECT_EQ(Unclaim(2, 6), (std::vector<Text>{{"This land parsel (40,120 to 59,139) is not owned by your guild", 6},
                                              {"Guild Land reset", 16}}));
  EXPECT_EQ(Red().LandCount, 0);
  EXPECT_EQ(Red().HomeParcelX, 0);
  EXPECT_EQ(Red().HomeParcelY, 0);
  // The reset leaves the parcel itself alone.
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 8);

  // Ownership passes to UUID 4, so Ash is no longer the creator.
  Red().OwnerUUID = 4;
  EXPECT_EQ(Unclaim(2, 6), Orange("You must be the creator to unclaim."));
  Ash().GuildID = 0;
  EXPECT_EQ(Unclaim(2, 6), Orange("You are not in a guild."));
}

TEST_F(GuildLandTest, FreeingTheHomeParcelOnlyWhileTheGuildHoldsIt) {
  Red().LandCount = 1;
  Red().HomeParcelX = 2;
  Red().HomeParcelY = 6;
  // Another guild holds the home, so nothing is freed.
  Parcel(2, 6).OwnerUUID = 8;
  Parcel(2, 6).GuildID = 5;
  modGuild_Free_Land(3);
  EXPECT_EQ(Parcel(2, 6).GuildID, 5);
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 8);
  Parcel(2, 6).GuildID = 3;
  // LandCount 0 stops the function before the map is read.
  Red().LandCount = 0;
  modGuild_Free_Land(3);
  EXPECT_EQ(Parcel(2, 6).GuildID, 3) << "a guild holding no land frees nothing";
  Red().LandCount = 1;
  modGuild_Free_Land(3);
  // The parcel is freed, yet the guild's land count and home record stay unchanged.
  EXPECT_EQ(Parcel(2, 6), LandParcel{});
  EXPECT_EQ(Red().LandCount, 1);
  EXPECT_EQ(Red().HomeParcelX, 2);
}

}  // namespace
