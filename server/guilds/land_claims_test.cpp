/*
 * Tests how characters claim, reserve and give up parcels, and how top administrators lay PLOT and
 * PLUS land over the 10 by 10 parcel grid. Each test moves a character to a cell and runs a
 * command. It then reads the replies from the fixture and checks the parcel in Land_Owner_Map, the
 * character's gold and his counters. A parcel is 20 cells on a side, so cell (45, 130) lies in
 * parcel (45/20, 130/20) = (2, 6), which covers cells 40..59 by 120..139.
 */
#include "guilds/land_claims.h"

#include <gtest/gtest.h>

#include <functional>

#include "guilds/land_plot_claims.h"
#include "guilds/land_test_fixture.h"
#include "items/gold.h"

namespace {

// The settler stands in the parcel (2, 6), cells 40..59 by 120..139.
class LandClaimTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    // Slot 1 starts on cell (45, 130) with 3000 gold, enough for three claims at 1000 each.
    Carry_Gold(Walker(1, "Settler", 45, 130), 3000);
  }
  static PlayerRecord& Settler() { return PlayerAt(1); }
  static void Go(int x, int y) {
    Settler().Xpos = static_cast<std::int16_t>(x);
    Settler().Ypos = static_cast<std::int16_t>(y);
  }
  // Runs the claim for slot 1 and expects exactly one reply, in colour 6. If no reply came, it
  // returns an empty string so the count check fails instead of reading past the end.
  std::string Claim() {
    modMisc_Land_Claim(1);
    const auto texts = Coloured(1);
    EXPECT_EQ(texts.size(), 1u);
    if (texts.empty()) return "";
    EXPECT_EQ(texts.back().color, 6);
    return texts.back().text;
  }
};

TEST_F(LandClaimTest, TheDefaultsAllowTwoParcelsAndPerksWithExtraLandFive) {
  EXPECT_EQ(Claim(), "You have claimed the area 40,120 to 59,139 at a cost of 1000");
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 1);
  EXPECT_EQ(modPlayer_Total_Gold(1), 2000);
  // Cell x 65 is parcel column 65/20 = 3, so this is a second, distinct parcel.
  Go(65, 130);
  EXPECT_EQ(Claim(), "You have claimed the area 60,120 to 79,139 at a cost of 1000");
  Go(85, 130);
  // A third claim at the default allowance is refused, and neither the parcel nor the gold
  // changes.
  EXPECT_EQ(Claim(), "You already have the MAX 2 land you may claim");
  EXPECT_EQ(Parcel(4, 6).OwnerUUID, 0);
  EXPECT_EQ(modPlayer_Total_Gold(1), 1000);
  EXPECT_EQ(Settler().LandClaims, 2);

  // Enough gold for the three further claims below.
  Carry_Gold(Settler(), 10000);
  Settler().ExtraLand = 2;
  EXPECT_EQ(Claim(), "You already have the MAX 2 land you may claim") << "extra land counts only with perks";
  Settler().Perks = -1;
  // With Perks set and ExtraLand 2, three more claims succeed and the cap then reads 5.
  for (int x : {85, 105, 125}) {
    Go(x, 130);
    EXPECT_NE(Claim().find("You have claimed the area "), std::string::npos);
  }
  Go(145, 130);
  EXPECT_EQ(Claim(), "You already have the MAX 5 land you may claim");
  EXPECT_EQ(Settler().LandClaims, 5);
}

// Each case is refused with its own reply, and afterwards the parcel and the gold are exactly as
// they were before the call.
TEST_F(LandClaimTest, RefusalsChangeNothing) {
  Known(9, "Reserver", "ACCT9");
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::string reply;
  } cases[] = {
      {"claims switched off", [] { Settings.DISABLELANDCLAIM = -1; }, "Players may not claim land."},
      {"a plain administrator", [] { Settler().Admin = -1; }, "Admins may not claim land."},
      {"PLOT land", [] { Parcel(2, 6).OwnerUUID = -1; },
       "This land parsel (40,120 to 59,139) is already owned by PLOT"},
      {"his own parcel", [] { Parcel(2, 6).OwnerUUID = 1; },
       "This land parsel (40,120 to 59,139) is already owned by Settler"},
      {"reserved by another", [] { Parcel(2, 6).ReservedBy = 9; },
       "This land parsel (40,120 to 59,139) is already reserved by Reserver"},
      {"level 5", [] { Settler().Level = 5; }, "You must be >= level 6"},
      {"gold is tested before the level",
       [] {
         // With both level 5 and 999 gold, the reply is about gold, so the gold check runs before
         // the level check.
         Settler().Level = 5;
         Carry_Gold(Settler(), 999);
       },
       "It costs 1000 Gold Coin in order to claim land"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a baseline where the claim would succeed, so only the case's own
    // setUp can cause the refusal.
    Settings_Apply_Defaults(Settings);
    Parcel(2, 6) = LandParcel{};
    Settler().Admin = 0;
    Settler().Level = 6;
    Carry_Gold(Settler(), 3000);
    c.setUp();
    // This snapshot is taken after setUp, so only what the claim itself changes would show as a
    // difference.
    const LandParcel before = Parcel(2, 6);
    const std::int32_t gold = modPlayer_Total_Gold(1);
    EXPECT_EQ(Claim(), c.reply);
    EXPECT_EQ(Parcel(2, 6), before);
    EXPECT_EQ(modPlayer_Total_Gold(1), gold);
  }
}

// Unlike a plain administrator, one who is also SuperAdmin may claim. UltraAdmin lifts the cap of
// two, which allows three claims here.
TEST_F(LandClaimTest, ASuperAdministratorMayClaimAndATopAdministratorPassesTheAllowance) {
  Settler().Admin = Settler().SuperAdmin = -1;
  EXPECT_NE(Claim().find("You have claimed"), std::string::npos);
  Settler().UltraAdmin = -1;
  for (int x : {65, 85}) {
    Go(x, 130);
    EXPECT_NE(Claim().find("You have claimed"), std::string::npos);
  }
  EXPECT_EQ(Settler().LandClaims, 3);
}

TEST_F(LandClaimTest, ClaimsOnlyInsideTheRangesFromTheCellNotTheParcel) {
  // Range entries are InUse followed by two corner cells. Both bounds are inclusive and are tested
  // against the character's own cell.
  Settings.LandClaimRanges[2] = {-1, 100, 100, 199, 199};
  const struct {
    int x, y;
    bool inside;
  } table[] = {{99, 150, false}, {100, 150, true}, {199, 199, true}, {150, 99, false}, {100, 200, false}};
  for (const auto& row : table) {
    Go(row.x, row.y);
    EXPECT_EQ(modMisc_Check_Land_Claim_Range(1), row.inside) << row.x << "," << row.y;
  }
  Go(99, 150);
  EXPECT_EQ(Claim(), "You may only claim land in certain areas. Type /landarea to see what areas are open.");
  Go(100, 150);
  EXPECT_EQ(Claim(), "You have claimed the area 100,140 to 119,159 at a cost of 1000");

  // An UltraAdmin passes the range check anywhere, even at (5, 5), far outside the range.
  Settler().UltraAdmin = -1;
  Go(5, 5);
  EXPECT_TRUE(modMisc_Check_Land_Claim_Range(1));
  Settler().UltraAdmin = 0;
  // With no entry in use, the check passes for everyone.
  Settings.LandClaimRanges[2].InUse = 0;
  EXPECT_TRUE(modMisc_Check_Land_Claim_Range(1)) << "no range in use: no limits";
}

TEST_F(LandClaimTest, TheAreasAreListedInBlack) {
  modMisc_Land_Area(1);
  // With no range in use, the heading and "There are no limits" are both sent in colour 1.
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Areas of Claimable Land:", 1}, {"There are no limits", 1}}));
  Settings.LandClaimRanges[1] = {-1, 100, 100, 199, 199};
  Settings.LandClaimRanges[4] = {-1, 0, 0, 19, 39};
  // Entries in use are listed in index order, here 1 and then 4, followed by the note.
  modMisc_Land_Area(1);
  EXPECT_EQ(Said(1), (std::vector<std::string>{
                         "Areas of Claimable Land:", "   (100, 100) - (199, 199)", "   (0, 0) - (19, 39)",
                         "NOTE: These are just ranges. They are NOT what may be available to claim. It does not show "
                         "what is free but just an area where it is possible."}));
}

TEST_F(LandClaimTest, ReservationsComeAndGoAndAClaimEndsThem) {
  Settings.LANDRESERVE = -1;
  Walker(2, "Rival", 45, 130);
  EXPECT_EQ(Claim(), "You reserve the land parsel (40,120 to 59,139)");
  EXPECT_EQ(Parcel(2, 6).ReservedBy, 1);
  // Claiming one's own reserved parcel again removes the reservation and sets the LandReserve
  // count back to 0.
  EXPECT_EQ(Claim(), "You un-reserve the land parsel (40,120 to 59,139)");
  EXPECT_EQ(Settler().LandReserve, 0);
  EXPECT_EQ(Claim(), "You reserve the land parsel (40,120 to 59,139)");
  Go(65, 130);
  // A second reservation is refused while LandReserve is still held.
  EXPECT_EQ(Claim(), "You may only reserve one land parcel at a time");
  EXPECT_EQ(modPlayer_Total_Gold(1), 3000) << "reserving is free";

  // The rival stands on the same cell, so the settler's reservation blocks him until
  // OPENRESERVEDLAND lets him take it over.
  modMisc_Land_Claim(2);
  EXPECT_EQ(Said(2), std::vector<std::string>{"This land parsel (40,120 to 59,139) is already reserved by Settler"});
  Settings.OPENRESERVEDLAND = -1;
  modMisc_Land_Claim(2);
  EXPECT_EQ(Said(2), std::vector<std::string>{"You reserve the land parsel (40,120 to 59,139)"});
  EXPECT_EQ(Parcel(2, 6).ReservedBy, 2);
  EXPECT_EQ(Settler().LandReserve, 1) << "the one who lost it keeps his count";

  // The settler reserves elsewhere once his count is back, then claims a third parcel.
  Settings.OPENRESERVEDLAND = 0;
  // The count is reset by hand because losing the reservation did not reset it.
  Settler().LandReserve = 0;
  EXPECT_EQ(Claim(), "You reserve the land parsel (60,120 to 79,139)");
  Settings.LANDRESERVE = 0;
  Go(85, 130);
  // This claims parcel (4, 6) and also ends the settler's reservation on parcel (3, 6), which sets
  // his LandReserve to 0.
  EXPECT_EQ(Claim(), "You have claimed the area 80,120 to 99,139 at a cost of 1000");
  EXPECT_EQ(Parcel(3, 6).ReservedBy, 0);
  EXPECT_EQ(Parcel(2, 6).ReservedBy, 2) << "another's reservation stays";
  EXPECT_EQ(Settler().LandReserve, 0);
}

TEST_F(LandClaimTest, UnclaimsAreCountedForLife) {
  Parcel(2, 6).NoWarp = -1;
  Parcel(2, 6).PkMode = 1;
  const char* replies[] = {
      "You have un-claimed the area 40,120 to 59,139. You have 1 unclaims left.",
      "You have un-claimed the area 40,120 to 59,139. You have 0 unclaims left.",
      "Sorry, you have already unclaimed the MAX allowed: 2",
  };
  for (const char* reply : replies) {
    Claim();
    // A rights holder is added before each unclaim.
    Parcel(2, 6).Rights(4) = 9;
    modMisc_Land_UnClaim(1);
    EXPECT_EQ(Said(1), std::vector<std::string>{reply});
  }
  // The third Claim() owns the parcel again, and the refused unclaim leaves it owned. That is why
  // LandClaims ends at 1.
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 1) << "the third is refused";
  EXPECT_EQ(Settler().LandUnclaims, 2);
  EXPECT_EQ(Settler().LandClaims, 1);
  EXPECT_EQ(Parcel(2, 6).NoWarp, -1) << "claims never touch the parcel's rules";
  EXPECT_EQ(Parcel(2, 6).PkMode, 1);
}

TEST_F(LandClaimTest, UnclaimRefusals) {
  Settings.TRIBUNALRULES = -1;
  world.Definition(7).Name.Assign("Warp Portal");
  modMisc_Land_UnClaim(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"This land parsel (40,120 to 59,139) is not owned by you"});
  Parcel(2, 6).OwnerUUID = 1;
  Parcel(2, 6).GuildID = 3;
  modMisc_Land_UnClaim(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"This land parsel (40,120 to 59,139) is owned by a guild and must be "
                                              "unclaimed with /GUILDUNLANDCLAIM command"});
  Parcel(2, 6).GuildID = 0;
  // Item definition 7, named "Warp Portal", is placed on cell (59, 139), the parcel's last cell.
  // Under TRIBUNALRULES this blocks the unclaim.
  world.Item(7, 59, 139, 1);
  modMisc_Land_UnClaim(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"You must first sell all warp portals before you can unclaim!"});
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 1);
  Settings.FACTIONRULES = -1;
  modMisc_Land_UnClaim(1);
  // With FACTIONRULES set, the unclaim sends no reply at all.
  EXPECT_TRUE(Said(1).empty()) << "factions give up no land this way";
}

TEST_F(LandClaimTest, FactionRulesHandTheClaimOverAndNoPrestigeWarns) {
  Settings.FACTIONRULES = -1;
  modMisc_Land_Claim(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"You are not in a Faction."});
  EXPECT_EQ(Parcel(2, 6).OwnerUUID, 0);
  EXPECT_EQ(modPlayer_Total_Gold(1), 3000);
  Settings.FACTIONRULES = 0;
  Settings.TRIBUNALRULES = -1;
  Parcel(2, 6).NoPrestige = 1;
  modMisc_Land_Claim(1);
  const auto texts = Said(1);
  ASSERT_EQ(texts.size(), 2u);
  // rfind with a start position of 0 returning 0 checks that the reply starts with the warning.
  EXPECT_EQ(texts[0].rfind("WARNING: This land has been marked for NO prestige.", 0), 0u);
  EXPECT_EQ(texts[1], "You have claimed the area 40,120 to 59,139 at a cost of 1000");
}

// The administrator stands in parcel (0, 0) of the 10 by 10 grid.
class PlotClaimTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    PlayerRecord& admin = Walker(1, "Warden", 5, 5);
    // The Warden is a top administrator on cell (5, 5), which is parcel (0, 0).
    admin.UltraAdmin = -1;
  }
  // Counts the parcels in the whole grid whose owner is the given UUID: -1 for PLOT, 0 for free
  // parcels.
  static int Count(std::int32_t owner) {
    int n = 0;
    for (const LandParcel& parcel : Land_Owner_Map.Cells()) n += parcel.OwnerUUID == owner;
    return n;
  }
};

TEST_F(PlotClaimTest, OneParcelOrTheWholeBlock) {
  Parcel(0, 0).OwnerUUID = 7;
  Parcel(0, 0).Rights(2) = 8;
  Parcel(0, 0).ReservedBy = 9;
  Parcel(0, 0).CTF = 1;
  // A lower-case "all" claims only the parcel underfoot. It replaces owner 7 and clears the rights
  // and the reservation, but keeps CTF.
  modMisc_Land_Plot_Claim(1, "/LANDPLOTCLAIM all");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You have claimed the area 0,0 to 19,19 for PLOT"});
  EXPECT_EQ(Count(-1), 1) << "only an upper-case ALL takes the block";
  EXPECT_EQ(Parcel(0, 0).Rights(2), 0);
  EXPECT_EQ(Parcel(0, 0).ReservedBy, 0);
  EXPECT_EQ(Parcel(0, 0).CTF, 1);

  modMisc_Land_Plot_UnClaim(1, "/LANDPLOTUNCLAIM");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You have un-claimed the area 0,0 to 19,19 from PLOT"});
  modMisc_Land_Plot_UnClaim(1, "/LANDPLOTUNCLAIM");
  EXPECT_EQ(Said(1), std::vector<std::string>{"This land parsel (0,0 to 19,19) is not owned by PLOT"});

  Parcel(3, 3).OwnerUUID = 7;
  // The upper-case ALL takes all 100 parcels, including the one a character owned.
  modMisc_Land_Plot_Claim(1, "/LANDPLOTCLAIM ALL");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You have claimed the area ALL for PLOT"});
  EXPECT_EQ(Count(-1), 100);
  Parcel(3, 3).OwnerUUID = 7;
  Parcel(4, 4).ReservedBy = 6;
  // Unclaiming ALL frees only PLOT parcels. The character's parcel (3, 3) and the reservation on
  // (4, 4) are kept, which leaves 99 parcels free.
  modMisc_Land_Plot_UnClaim(1, "/LANDPLOTUNCLAIM ALL");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You have un-claimed ALL PLOT land but NOT players land"});
  EXPECT_EQ(Count(0), 99);
  EXPECT_EQ(Parcel(3, 3).OwnerUUID, 7);
  EXPECT_EQ(Parcel(4, 4).ReservedBy, 6) << "freeing PLOT land keeps a reservation";
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(PlotClaimTest, APlusIsACrossOfPlotBetweenFourOpenQuarters) {
  // From parcel (0, 0) the 10 by 10 block gets PLOT roads on rows and columns 4 and 5, which is 36
  // parcels. The other 64 go to the admin with Rights(0) set to -1, and his LandClaims count does
  // not change.
  modMisc_Land_Plus_Claim(1, "/LANDPLUSCLAIM");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You have claimed the sector for PLUS"});
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const LandParcel& parcel = Parcel(i, j);
      const bool road = i == 4 || i == 5 || j == 4 || j == 5;
      SCOPED_TRACE(testing::Message() << i << "," << j);
      EXPECT_EQ(parcel.OwnerUUID, road ? -1 : 1);
      EXPECT_EQ(parcel.Rights(0), road ? 0 : -1);
    }
  }
  EXPECT_EQ(Count(-1), 36);
  EXPECT_EQ(Count(1), 64);
  EXPECT_EQ(PlayerAt(1).LandClaims, 0);
}

TEST_F(PlotClaimTest, ABlockPastTheGridsEdgeKeepsWhatItVisitedAndSaysNothing) {
  PlayerAt(1).Ypos = 105;  // parcel row 5: rows 5..9 exist, row 10 does not
  modMisc_Land_Plus_Claim(1, "/LANDPLUSCLAIM");
  EXPECT_TRUE(Said(1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMisc_Land_Plus_Claim"});
  // The block is walked column by column. Starting at row 5, the road rows fall at 5+4 = 9 and 10,
  // so row 9 of column 0 is PLOT. Row 10 is off the grid, the walk stops there and the command
  // sends no reply.
  for (int j = 5; j <= 9; ++j) EXPECT_EQ(Parcel(0, j).OwnerUUID, j == 9 ? -1 : 1) << j;
  EXPECT_EQ(Count(-1) + Count(1), 5) << "the first column only, up to the edge";

  world.Clear();
  PlayerAt(1).Ypos = 5;
  // Column 150/20 = 7, so the block spans columns 7..16. Columns 7..9 times 10 rows gives 30
  // parcels before column 10 fails. The extra 1 is the plus's PLOT parcel at (0, 9).
  PlayerAt(1).Xpos = 150;  // parcel column 7
  modMisc_Land_Plot_Claim(1, "/LANDPLOTCLAIM ALL");
  EXPECT_TRUE(Said(1).empty());
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMisc_Land_Plot_Claim"});
  EXPECT_EQ(Count(-1), 1 + 30) << "columns 7 to 9 of the block, besides the plus's last parcel";
}

}  // namespace
