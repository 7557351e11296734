/*
 * Table-driven checks of the land rules and the nearby one-parcel questions on a 200-cell map of
 * 20-cell parcels. The fixture lays one parcel of each kind along row 0 and puts in five
 * characters whose UUID equals their slot. Each table row sets the settings it needs, asks one
 * function and compares its -1/0 or boolean answer. Error logging is checked too: cells on the
 * map's last row or column must answer quietly, while other out-of-range cells log one line each.
 */
#include "guilds/land_rights.h"

#include <gtest/gtest.h>

#include "guilds/jails_factions.h"
#include "guilds/land_plots.h"
#include "guilds/land_test_fixture.h"
#include "guilds/land_tests.h"
#include "testkit/scripted_random.h"

namespace {

// Slots: 1 the owner of the claimed parcels, 2 a stranger, 3 a guildsman of
// guild 4, 4 a non-player character, 5 a member of faction 3.
// Parcels on row 0, one per column:
enum Column {
  kFree,       // unclaimed
  kPlot,       // PLOT
  kOwned,      // the owner's
  kAllRights,  // the owner's, rights slot 7 = everyone
  kShared,     // the owner's, rights slot 3 = the stranger
  kGuild,      // the owner's, held by guild 4
  kFaction,    // the owner's, faction 3
  kPlotShared  // PLOT, rights slot 10 = the stranger
};

class LandRulesTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    // UUIDs equal slots, so UUID 1, the owner set on parcels below, is this character.
    Walker(1, "Owner", 5, 5);
    Walker(2, "Stranger", 5, 5);
    Walker(3, "Guildsman", 5, 5).GuildID = 4;
    Walker(4, "Npc", 5, 5).pType = 1;
    Walker(5, "Partisan", 5, 5).FactionID = 3;
    Parcel(kPlot, 0).OwnerUUID = -1;
    // These five parcels share owner 1, so each differs from kOwned in one field only.
    for (int c : {kOwned, kAllRights, kShared, kGuild, kFaction}) Parcel(c, 0).OwnerUUID = 1;
    Parcel(kAllRights, 0).Rights(7) = -1;
    Parcel(kShared, 0).Rights(3) = 2;
    Parcel(kGuild, 0).GuildID = 4;
    Parcel(kFaction, 0).FactionID = 3;
    Parcel(kPlotShared, 0).OwnerUUID = -1;
    // kPlotShared is the only PLOT parcel on which a character holds rights.
    Parcel(kPlotShared, 0).Rights(10) = 2;
  }
  // A cell inside the parcel of that column of row 0.
  static std::int16_t X(int column) { return static_cast<std::int16_t>(20 * column + 11); }
};

TEST_F(LandRulesTest, WhoseLandACellIs) {
  const struct {
    std::int16_t slot;
    int column;
    bool strict, factions, mine;
  } table[] = {
      {2, kFree, false, false, true},      {2, kFree, true, false, false},      {2, kPlot, false, false, true},
      {2, kPlot, true, false, false},      {1, kOwned, true, false, true},      {2, kOwned, false, false, false},
      {2, kAllRights, false, false, true}, {2, kAllRights, true, false, false}, {2, kShared, true, false, true},
      {3, kGuild, true, false, true},      {2, kGuild, false, false, false},    {3, kOwned, false, false, false},
      {4, kOwned, true, false, true},      {4, kOwned, true, true, true},       {1, kOwned, true, true, false},
      {5, kFaction, true, true, true},     {5, kFree, false, true, false},      {1, kFaction, false, true, false},
  };
  // The stranger gets kFree only when loose; the owner loses kOwned under faction rules because he
  // has faction 0; the partisan wins kFaction only through his faction.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "slot " << row.slot << " column " << row.column << " strict " << row.strict
                                    << " factions " << row.factions);
    Settings.FACTIONRULES = row.factions ? -1 : 0;
    // The level never changes the answer: a parcel covers both.
    for (std::int16_t level : {0, 1})
      EXPECT_EQ(modMisc_Is_My_Land(row.slot, X(row.column), 9, level, row.strict ? -1 : 0), row.mine ? -1 : 0);
  }
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(LandRulesTest, WhereItemsMayBeUsed) {
  const struct {
    std::int16_t slot;
    int column;
    bool plotOk, unclaimedOk, usableUnclaimed, factions, allowed;
  } table[] = {
      {2, kFree, false, false, false, false, false},     {2, kFree, false, true, false, false, true},
      {2, kFree, false, false, true, false, true},       {2, kPlot, false, false, false, false, false},
      {2, kPlot, true, false, false, false, true},       {2, kPlot, false, true, true, false, false},
      {2, kOwned, true, true, true, false, false},       {1, kOwned, false, false, false, false, true},
      {2, kAllRights, false, false, false, false, true}, {2, kShared, false, false, false, false, true},
      {3, kGuild, false, false, false, false, true},     {4, kOwned, false, false, false, true, true},
      {5, kFaction, false, false, false, true, true},    {1, kOwned, false, false, false, true, false},
      {2, kFree, false, true, false, true, false},
  };
  // The rows show that no flag opens another's owned land, that the unclaimed flags never open
  // PLOT land, and that everyone's rights count without any flag.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "slot " << row.slot << " column " << row.column);
    Settings.USABLEUNCLAIMEDLAND = row.usableUnclaimed ? -1 : 0;
    Settings.FACTIONRULES = row.factions ? -1 : 0;
    EXPECT_EQ(modMisc_ItemUse_On_Land(row.slot, X(row.column), 9, 1, row.plotOk, row.unclaimedOk), row.allowed);
  }
}

TEST_F(LandRulesTest, BuildingPowersNeedRightsOnPlotLand) {
  PlayerAt(2).SuperAdmin = -1;
  const struct {
    std::int16_t slot;
    int column;
    bool allRights, ultra, mayBuild;
  } table[] = {
      {2, kPlot, false, false, false}, {2, kPlotShared, false, false, true}, {2, kShared, false, false, false},
      {2, kFree, false, false, false}, {2, kOwned, true, false, true},       {2, kOwned, false, true, true},
      {4, kPlot, false, false, true},  {4, kOwned, false, false, false},
  };
  Parcel(kFree, 0).OwnerUUID = 2;  // the super administrator's own claimed parcel is no PLOT land
  // The stranger wins kPlotShared through rights slot 10 but loses kShared and his own kFree
  // parcel, neither being PLOT; the non-player character wins only the PLOT parcel.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "slot " << row.slot << " column " << row.column);
    Settings.ALLOWSUPERALLRIGHTS = row.allRights ? -1 : 0;
    // Each row sets UltraAdmin only for its own slot, so slot 2 keeps -1 after its ultra row until
    // it is cleared below.
    PlayerAt(row.slot).UltraAdmin = row.ultra ? -1 : 0;
    EXPECT_EQ(modMisc_Super_Admin_Land(row.slot, X(row.column), 9), row.mayBuild ? -1 : 0);
  }
  // Everyone's rights on PLOT land give no building powers.
  Settings.ALLOWSUPERALLRIGHTS = 0;
  PlayerAt(2).UltraAdmin = 0;
  Parcel(kPlot, 0).Rights(0) = -1;
  EXPECT_EQ(modMisc_Super_Admin_Land(2, X(kPlot), 9), 0);
}

TEST_F(LandRulesTest, QuestionsAboutOneParcel) {
  // Row 1 (y = 30) holds the game-mode cases: only CTF 1 or PkMode 2 count, so CTF 7 and PkMode 1
  // answer false.
  Parcel(kFree, 1).CTF = 1;
  Parcel(kPlot, 1).PkMode = 2;
  Parcel(kOwned, 1).CTF = 7;
  Parcel(kAllRights, 1).PkMode = 1;
  Parcel(kPlot, 0).NoItemDecay = -1;
  EXPECT_TRUE(modMisc_Is_Land_CTF(X(kFree), 30));
  EXPECT_TRUE(modMisc_Is_Land_CTF(X(kPlot), 30)) << "equalized land plays as capture the flag";
  EXPECT_FALSE(modMisc_Is_Land_CTF(X(kOwned), 30));
  EXPECT_FALSE(modMisc_Is_Land_CTF(X(kAllRights), 30));
  EXPECT_EQ(modMisc_Is_Land_Plot(X(kPlot), 9, 0), -1);
  EXPECT_EQ(modMisc_Is_Land_Plot(X(kPlot), 9, -1), 0) << "no item decay exempts the PLOT parcel";
  EXPECT_EQ(modMisc_Is_Land_Plot(X(kPlotShared), 9, -1), -1);
  // Cells 19 and 20 lie on different parcels.
  EXPECT_EQ(modMisc_Is_Land_Plot(20, 0, 0), -1);
  EXPECT_EQ(modMisc_Is_Land_Plot(19, 0, 0), 0);
  EXPECT_EQ(modMisc_Is_Land_Guild(X(kGuild), 0), 4);
  EXPECT_EQ(modMisc_Is_Land_Guild(X(kOwned), 0), 0);
  EXPECT_TRUE(modMisc_Is_All_Land(X(kAllRights), 0));
  EXPECT_FALSE(modMisc_Is_All_Land(X(kShared), 0));
  EXPECT_EQ(modMisc_Land_Owner_Get(X(kPlot), 0), 0) << "PLOT land has no owner to give items to";
  EXPECT_EQ(modMisc_Land_Owner_Get(X(kFree), 0), 0);
  // The guild parcel is still owned by UUID 1, and the owner is what gets reported.
  EXPECT_EQ(modMisc_Land_Owner_Get(X(kGuild), 0), 1);
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(LandRulesTest, UnclaimedAndUnownedUnderFactionRules) {
  const struct {
    int column;
    bool factions, unclaimed, unOwned;
  } table[] = {
      {kFree, false, true, true},  {kPlot, false, false, false},   {kOwned, false, false, false},
      {kOwned, true, true, false}, {kFaction, true, false, false}, {kFree, true, true, true},
  };
  // kOwned under faction rules shows how the two differ: it is unclaimed for having no faction,
  // yet modMisc_Land_Un_Owned ignores factions and sees its owner.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "column " << row.column << " factions " << row.factions);
    Settings.FACTIONRULES = row.factions ? -1 : 0;
    EXPECT_EQ(modMisc_Is_Land_Unclaimed(X(row.column), 0), row.unclaimed ? -1 : 0);
    EXPECT_EQ(modMisc_Land_Un_Owned(X(row.column), 0), row.unOwned);
  }
}

TEST_F(LandRulesTest, TheMapsLastRowAndColumnBelongToNoParcel) {
  Parcel(9, 9).OwnerUUID = -1;
  // x = 200 equals MAPSIZE, so the PLOT parcel (9, 9) beside it is never consulted.
  EXPECT_EQ(modMisc_Is_Land_Plot(200, 190, 0), 0);
  EXPECT_FALSE(modMisc_Land_Un_Owned(199, 200));
  EXPECT_FALSE(modMisc_Land_Un_Owned(250, 5));
  EXPECT_TRUE(world.LogLines().empty()) << "these two answer quietly";

  // From here each lookup falls outside the parcel grid and logs one line; the CTF test's line
  // carries no coordinates.
  EXPECT_EQ(modMisc_Is_Land_Unclaimed(200, 5), 0);
  EXPECT_EQ(modMisc_Is_Land_Guild(5, 200), 0);
  EXPECT_EQ(modMisc_Is_Land_Plot(-20, 5, 0), 0);
  EXPECT_FALSE(modMisc_Is_Land_CTF(230, 5));
  const std::vector<std::string> expected = {
      "Error_modMisc_Is_Land_Unclaimed : Subscript out of range xpos = 200 ypos = 5",
      "Error_modMisc_Is_Land_Guild : Subscript out of range xpos = 5 ypos = 200",
      "Error_modMisc_Is_Land_Plot : Subscript out of range xpos = -20 ypos = 5",
      "Error_modMisc_Is_Land_CTF : Subscript out of range",
  };
  EXPECT_EQ(world.LogLines(), expected);
  // The cells just left of the map still lie on parcel 0, whose quotient is 0.
  EXPECT_EQ(modMisc_Is_Land_Plot(-19, 5, 0), 0);
  EXPECT_EQ(world.LogLines().size(), expected.size());
}

TEST_F(LandRulesTest, FactionLandIsTheCharactersOwnCell) {
  PlayerRecord& partisan = PlayerAt(5);
  // modMisc_Is_Faction_Land is expected to compare the faction of the parcel under the character
  // with his own.
  partisan.Xpos = X(kFaction);
  EXPECT_FALSE(modMisc_Is_Faction_Land(5)) << "without faction rules no land is a faction's";
  Settings.FACTIONRULES = -1;
  EXPECT_TRUE(modMisc_Is_Faction_Land(5));
  partisan.Xpos = X(kFree);
  EXPECT_FALSE(modMisc_Is_Faction_Land(5));
  PlayerAt(1).Xpos = X(kFree);  // faction 0 on land of faction 0
  EXPECT_FALSE(modMisc_Is_Faction_Land(1));
}

TEST_F(LandRulesTest, AMeteoriteFindsNoSpotOnAllPlotLand) {
  for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel.OwnerUUID = -1;
  // Every draw gives 0.5, so each try lands on 200 x 0.5 - 1 = 99, parcel 4, which is PLOT; the
  // last draw stays in x and y.
  ScriptedRandom random{0.5};
  std::int16_t x = 0, y = 0;
  EXPECT_FALSE(modMisc_Find_Unclaimed_Land(x, y));
  EXPECT_EQ(random.Used(), 200u) << "a hundred tries of two draws";
  EXPECT_EQ(x, 99);
  EXPECT_EQ(y, 99);
}

TEST_F(LandRulesTest, AMeteoriteFallsInsideTheFirstParcelThatIsNoPlotLand) {
  for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel.OwnerUUID = -1;
  // Only parcel (2, 3) is not PLOT land, so the first try hits it and four draws are used.
  Parcel(2, 3).OwnerUUID = 1;
  // 200 x 0.25 - 1 = 49 (parcel 2), 200 x 0.35 - 1 = 69 (parcel 3); then the
  // spot 5 to 15 cells inside: 40 + 5 + 0 and 60 + 5 + 9.99.
  ScriptedRandom random{0.25, 0.35, 0.0, 0.999};
  std::int16_t x = 0, y = 0;
  EXPECT_TRUE(modMisc_Find_Unclaimed_Land(x, y));
  EXPECT_EQ(x, 45);
  EXPECT_EQ(y, 75);
  EXPECT_EQ(random.Used(), 4u);
}

}  // namespace
