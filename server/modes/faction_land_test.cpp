/*
 * Drives the faction land commands on a world built by FactionTest: claiming a parcel beside a
 * faction's land for 1000 gold, de-claiming another faction's parcel with tamed troops, destroying
 * a faction that loses its last parcel, and buying NPC spawns for its own land. Parcels are 20
 * cells square, so a spot (x, y) lies in parcel (x / 20, y / 20). Each test reads back what a
 * character was told with Coloured or Said.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "guilds/land_claims.h"
#include "items/gold.h"
#include "modes/faction_commands.h"
#include "modes/faction_test_fixture.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "npcs/tames.h"
#include "world/world_maps.h"

namespace {

// SetUp lists this kind beside 0, and modFaction_Is_Troop never counts 0, so monster kind 12 is
// the only kind that can take land.
constexpr std::int16_t kTroop = 12;

// Red (1) holds its home parcel (2, 2); Ann, its leader, stands on (65, 45),
// the parcel east of it. Blue (2) holds (5, 5) and its home (8, 8), and Bo
// (8) leads it.
class FactionLandTest : public FactionTest {
 protected:
  // Blue's LandCount is set by hand to match its two parcels. Tame-owner record 1 belongs to Ann
  // (UUID 1) and record 2 to Bo (UUID 8), so a troop's TameOwnerIndex picks the owner whose
  // faction it serves.
  void SetUp() override {
    FactionTest::SetUp();
    Faction(1, "Red", 1);
    Faction(2, "Blue", 8, 170, 170);
    Parcel(5, 5).FactionID = 2;
    Factions.at(2).LandCount = 2;
    Member(1, "Ann", 1, 65, 45);
    Member(8, "Bo", 2, 175, 175);
    Settings.FactionTroops = {0, kTroop};
    TameOwners.Redim(kTameOwnersMinimum, false);
    TameOwners.at(1).OwnerUUID = 1;
    TameOwners.at(2).OwnerUUID = 8;
  }
  static PlayerRecord& Ann() { return PlayerAt(1); }
  static void Stand(int x, int y) {
    Ann().Xpos = static_cast<std::int16_t>(x);
    Ann().Ypos = static_cast<std::int16_t>(y);
  }
  std::vector<Text> Claim() {
    modMisc_Land_Claim(1);
    return Coloured(1);
  }
  // Tamed troops of the owner record's faction on the parcel (5, 5), in
  // slots from first upward, every other one underground; the slot after them.
  int Troops(int first, int count, std::int32_t ownerRecord, std::int16_t monsterNo = kTroop) {
    // Slot 100 stands at (100, 105), slot 119 at (119, 105) and slot 120 wraps to (100, 106), so
    // the forty slots from 100 all stay inside parcel (5, 5). Odd slots are on level 1.
    for (int k = 0; k < count; ++k) {
      const int slot = first + k;
      PlayerRecord& t =
          world.Monster(static_cast<std::int16_t>(slot), monsterNo, 100 + slot % 20, 100 + slot / 20, slot % 2);
      t.TameOwnerIndex = ownerRecord;
    }
    return first + count;
  }
  std::vector<Text> DeClaim() {
    modFaction_DeClaim(1);
    return Coloured(1);
  }
};

// Ann on (65, 45) is in parcel (3, 2), east of Red's home (2, 2). Carrying exactly 1000 leaves her
// 0, and Red's count goes from 1 to 2.
TEST_F(FactionLandTest, AClaimTakesAParcelBesideTheLandForExactlyItsCost) {
  Carry_Gold(Ann(), 1000);
  EXPECT_EQ(Claim(), (std::vector<Text>{{"You have claimed the area at a cost of 1000", 6}}));
  EXPECT_EQ(Parcel(3, 2).FactionID, 1);
  EXPECT_EQ(Factions.at(1).LandCount, 2);
  EXPECT_EQ(modPlayer_Total_Gold(1), 0);
}

// Each case starts from a claimable spot with 5000 gold and breaks one condition. The gold and
// Red's count of 1 must come through untouched.
TEST_F(FactionLandTest, ClaimRefusalsKeepTheGold) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::string said;
  } cases[] = {
      {"no faction", [] { Ann().FactionID = 0; }, "You are not in a Faction."},
      {"another faction's parcel", [] { Parcel(3, 2).FactionID = 2; }, "This land is already owned by Faction Blue"},
      {"PLOT land", [] { Parcel(3, 2).OwnerUUID = -1; }, "This land is already owned by PLOT."},
      {"a character's parcel", [] { Parcel(3, 2).OwnerUUID = 9; }, "This land is already owned by PLOT."},
      {"a diagonal neighbour only", [] { Stand(65, 65); },
       "You can only claim land next to existing faction land. (Diagonals don't count!)"},
      {"a coin short", [] { Carry_Gold(Ann(), 999); }, "It costs 1000 Gold Coin in order to claim land"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ann().FactionID = 1;
    Stand(65, 45);
    Parcel(3, 2) = LandParcel{};
    Carry_Gold(Ann(), 5000);
    c.setUp();
    // The gold is read after setUp, so the coin-short case compares against 999, not 5000.
    const std::int32_t gold = modPlayer_Total_Gold(1);
    EXPECT_EQ(Claim(), (std::vector<Text>{{c.said, 6}}));
    EXPECT_EQ(modPlayer_Total_Gold(1), gold);
    EXPECT_EQ(Factions.at(1).LandCount, 1);
  }
}

// Corner parcel (0, 0) has only (1, 0) and (0, 1) as neighbours, and (9, 9) has only (9, 8) and
// (8, 9). Each case lends Red one of them and claims from it.
TEST_F(FactionLandTest, EdgeParcelsAreClaimedFromTheNeighboursThatExist) {
  const struct {
    int landX, landY, standX, standY;
  } cases[] = {{1, 0, 5, 5}, {0, 1, 5, 5}, {9, 8, 195, 195}, {8, 9, 195, 195}, {9, 4, 195, 105}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.landX) + "," + std::to_string(c.landY));
    Parcel(c.landX, c.landY).FactionID = 1;
    Stand(c.standX, c.standY);
    Carry_Gold(Ann(), 1000);
    EXPECT_EQ(Claim(), (std::vector<Text>{{"You have claimed the area at a cost of 1000", 6}}));
    Parcel(c.landX, c.landY).FactionID = 0;
    // Both parcels are freed so the next case starts with Red's home alone; for example (195, 105)
    // gives parcel (9, 5).
    Parcel(c.standX / 20, c.standY / 20).FactionID = 0;
  }
  EXPECT_FALSE(modFaction_Is_Land_Close(0, 0, 7));
}

// Ann stands in Blue's parcel (5, 5). Red needs ten more troops than Blue: 9 to 0 and 11 to 2 each
// fall one short, and 12 to 2 is enough.
TEST_F(FactionLandTest, TenMoreTroopsThanTheOwnerTakeTheParcel) {
  Stand(110, 110);
  const struct {
    int own, theirs;
    bool taken;
  } cases[] = {{9, 0, false}, {11, 2, false}, {12, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " against " + std::to_string(c.theirs));
    // Each live monster's presence cell is cleared before its slot is blanked, so no occupied cell
    // is left behind between cases.
    for (int s = 100; s <= 140; ++s) {
      if (PlayerAt(s).InUse != 0) Presence_Map.at(PlayerAt(s).Xpos, PlayerAt(s).Ypos, PlayerAt(s).Zpos) = 0;
      PlayerAt(s) = BlankPlayer;
    }
    Parcel(5, 5).FactionID = 2;
    Factions.at(2).LandCount = 2;
    Troops(Troops(100, c.own, 1), c.theirs, 2);
    const std::vector<Text> said = DeClaim();
    if (!c.taken) {
      EXPECT_EQ(said, (std::vector<Text>{{"You need 10 troops on the land to de-claim it!", 16}}));
      EXPECT_EQ(Parcel(5, 5).FactionID, 2);
      continue;
    }
    EXPECT_EQ(said, (std::vector<Text>{{"You have de-claimed the land from Blue", 16}}));
    EXPECT_EQ(Parcel(5, 5).FactionID, 0) << "freed, not passed on";
    EXPECT_EQ(Factions.at(2).LandCount, 1);
    EXPECT_EQ(PlayerAt(8).FactionID, 2) << "Blue keeps its home";
  }
}

// Troops count for their owner's faction as the directory holds it now. With Bo moved to Red, his
// six plus Ann's four give Red ten against none. Untamed troops, kind-13 monsters and Cy's
// faction-3 troops count for neither side.
TEST_F(FactionLandTest, ATroopServesItsOwnersFactionOfNowAndOtherSlotsCountNothing) {
  Stand(110, 110);
  // Bo's troops, but Bo has gone over to Red since.
  PlayerDirectory.at(8).FactionID = 1;
  int next = Troops(100, 6, 2);
  next = Troops(next, 4, 1);
  // Untamed troop kinds, tamed other kinds and a third faction's troops count nothing.
  next = Troops(next, 3, 0);
  next = Troops(next, 3, 1, 13);
  Known(9, "Cy", "C").FactionID = 3;
  TameOwners.at(3).OwnerUUID = 9;
  Troops(next, 3, 3);
  EXPECT_EQ(DeClaim(), (std::vector<Text>{{"You have de-claimed the land from Blue", 16}}));

  // With Bo back in Blue, the same monsters give Blue six against Red's four.
  Parcel(5, 5).FactionID = 2;
  PlayerDirectory.at(8).FactionID = 2;
  EXPECT_EQ(DeClaim(), (std::vector<Text>{{"You need 10 troops on the land to de-claim it!", 16}}));
}

// (130, 130) is unowned parcel (6, 6), and (50, 50) is Red's home (2, 2).
TEST_F(FactionLandTest, DeClaimRefusals) {
  Stand(130, 130);
  EXPECT_EQ(DeClaim(), (std::vector<Text>{{"You are not on any factions land.", 16}}));
  Stand(50, 50);
  EXPECT_EQ(DeClaim(), (std::vector<Text>{{"You cannot de-claim your own land!", 16}}));
  Ann().FactionID = 0;
  Stand(110, 110);
  EXPECT_TRUE(DeClaim().empty()) << "no faction, no answer";
}

// With its home freed and a count of 1, parcel (5, 5) is Blue's last land. Ann hears the de-claim
// and then the broadcast; Bo hears the broadcast and then his own notice.
TEST_F(FactionLandTest, TakingTheLastParcelDestroysTheFactionButKeepsItsName) {
  Parcel(8, 8).FactionID = 0;
  Factions.at(2).LandCount = 1;
  Stand(110, 110);
  Troops(100, 10, 1);
  modFaction_DeClaim(1);
  const Text destroyed{"Faction Red has destroyed faction Blue!!!!", 16};
  const auto toAnn = Coloured(1);
  EXPECT_EQ(toAnn.at(0), (Text{"You have de-claimed the land from Blue", 16}));
  EXPECT_EQ(toAnn.at(1), destroyed);
  const auto toBo = Coloured(8);
  ASSERT_GE(toBo.size(), 2u);
  EXPECT_EQ(toBo.at(0), destroyed);
  EXPECT_EQ(toBo.at(1), (Text{"Your faction was destroyed! ", 16}));
  EXPECT_EQ(PlayerAt(8).FactionID, 0);
  EXPECT_EQ(Factions.at(2).InUse, -1);
  EXPECT_EQ(Factions.at(2).Name.Trimmed(), "Blue");
  modFaction_Rank(1);
  const auto rank = Said(1);
  ASSERT_EQ(rank.size(), 4u);
  EXPECT_EQ(rank.at(2), "Blue : Leader= Bo : Destroyed");
}

// The price list skips blank names and keeps the order of the settings. A buy needs a listed name
// and a monster kind of that name: GUARD is list entry 1 but kind 4, and WOLF has no kind.
TEST_F(FactionLandTest, NpcSpawnsAreBoughtFromTheListOnOwnLand) {
  Settings.GuildNpcNames = {"", "GUARD", "", "WOLF"};
  Settings.GuildNpcPrices = {0, 500, 0, 200};
  MonsterDef& guard = world.MonsterKind(4);
  guard.Active = -1;
  guard.Name.Assign("GUARD");
  guard.Unique = -1;
  modFaction_NPC_Buy(1, "/FACTIONNPCBUY");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"The following NPCs are available to buy:", 1},
                                            {"   GUARD : 500 gold", 1},
                                            {"   WOLF : 200 gold", 1}}));
  Stand(55, 45);
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::string text, said;
  } refused[] = {
      {"another's land", [] { Stand(110, 110); }, "/FACTIONNPCBUY guard", "You can only add spawns to Faction land."},
      {"not on the list", [] {}, "/FACTIONNPCBUY dragon", "Sorry, that NPC is not for sale or not valid."},
      {"a blank name", [] {}, "/FACTIONNPCBUY ", "Sorry, that NPC is not for sale or not valid."},
      {"no such monster", [] {}, "/FACTIONNPCBUY wolf", "Not a valid NPC."},
      {"short of gold", [] { Carry_Gold(Ann(), 499); }, "/FACTIONNPCBUY guard",
       "It costs 500 Gold Coin in order to buy that NPC"},
      {"no faction", [] { Ann().FactionID = 0; }, "/FACTIONNPCBUY guard", "You are not in a Faction."},
  };
  // Each refusal starts with 600 gold on Red's land, and spawn record 0 must stay inactive.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    Ann().FactionID = 1;
    Stand(55, 45);
    Carry_Gold(Ann(), 600);
    c.setUp();
    modFaction_NPC_Buy(1, c.text);
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{c.said, 6}}));
    EXPECT_EQ(MonsterSpawns.at(0).Active, 0);
  }

  Ann().FactionID = 1;
  Stand(55, 45);
  Carry_Gold(Ann(), 1100);
  // Extra spaces and lower case still find GUARD; the 500 price is taken from 1100, leaving 600.
  modFaction_NPC_Buy(1, "/FACTIONNPCBUY  guard ");
  EXPECT_EQ(Said(1), std::vector<std::string>{"NPC spawn added."});
  EXPECT_EQ(modPlayer_Total_Gold(1), 600);
  const MonsterSpawnRecord& spawn = MonsterSpawns.at(LastSpawnIndex);
  EXPECT_EQ(std::vector<int>({spawn.Active, spawn.MonsterNo, spawn.Xpos, spawn.Ypos, spawn.Zpos, spawn.SpawnTime,
                              spawn.TTL, spawn.HasTTL, spawn.ItemID}),
            std::vector<int>({-1, 4, 55, 45, 0, 30, 5, -1, 0}));
  EXPECT_EQ(spawn.Owner, 1);
  // GUARD is unique, so the second spawn is refused, and nothing is charged for it.
  modFaction_NPC_Buy(1, "/FACTIONNPCBUY guard");
  EXPECT_EQ(Said(1),
            std::vector<std::string>{"Failed to add NPC spawn. The NPC might be unique and only one is allowed."});
  EXPECT_EQ(modPlayer_Total_Gold(1), 600);
}

}  // namespace
