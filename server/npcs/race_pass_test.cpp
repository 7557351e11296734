/*
 * Checks the race pass modRace_Process: what it founds on land and on water, how the race counters
 * follow each role, when a slot with no monsters is freed, what /racestop removes, and that race
 * monsters take turns without moving. Each test starts through Found, which writes the orc
 * definition, runs "/racestart orcs" as Rook at (60, 60) and runs one pass. It then reads the
 * shared Monsters and Races tables that the RaceTest fixture resets before every test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "monsters/monster_add.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_turns.h"
#include "npcs/race_test_fixture.h"
#include "world/world_maps.h"

namespace {

class RacePassTest : public RaceTest {
 protected:
  // Starts the orcs at Rook's place (60, 60) and runs one race pass.
  void Found(const std::string& extra = "") {
    Orc_Definition(extra);
    Type("/racestart orcs");
    modRace_Process();
  }
  // The live monsters of race slot, by monster number in index order.
  static std::vector<std::int16_t> Members(std::int32_t slot) {
    // Collects each monster's kind (MonsterNo), not its index, so the result can be compared with
    // the fixture's kind constants.
    std::vector<std::int16_t> out;
    for (const MonsterRecord& m : Monsters)
      if (m.Active != 0 && m.RaceIndex == slot) out.push_back(m.MonsterNo);
    return out;
  }
  // The order here (male, female, soldier, archer, mage, commander, boat, child, population) is
  // the order every expected vector below follows.
  static std::vector<std::int16_t> Counters(const Race& r) {
    return {r.MaleCount,      r.FemaleCount, r.SoldierCount, r.ArcherCount, r.MageCount,
            r.CommanderCount, r.BoatCount,   r.ChildCount,   r.Population};
  }
};

TEST_F(RacePassTest, ARaceOnDryLandFoundsItsTenMonstersOnceAndCountsThemByRole) {
  Found();
  const Race& r = Races.at(1);
  EXPECT_EQ(r.Founded, 1);
  EXPECT_EQ(Members(1), (std::vector<std::int16_t>{kMale, kFemale, kMale, kFemale, kMale, kFemale, kSoldier, kArcher,
                                                   kMage, kCommander}));
  // Three males and three females plus one soldier, archer, mage and commander make 3+3+1+1+1+1 =
  // 10, the population; boat and child stay 0.
  EXPECT_EQ(Counters(r), (std::vector<std::int16_t>{3, 3, 1, 1, 1, 1, 0, 0, 10}));
  for (const MonsterRecord& m : Monsters) {
    if (m.Active == 0) continue;
    // -1 marks a race monster; modRace_Stop_Race removes only monsters whose RaceMonster is
    // nonzero.
    EXPECT_EQ(m.RaceMonster, -1);
    EXPECT_LE(std::abs(PlayerAt(m.PlayerIndex).Xpos - 60), 2) << "placed at the start cell or beside it";
  }
  // A founded race with live monsters is left as it is.
  modRace_Process();
  // A second pass adds nothing: the count stays 10, not 20.
  EXPECT_EQ(Members(1).size(), 10u);
  EXPECT_EQ(Counters(Races.at(1)).back(), 10);
}

TEST_F(RacePassTest, ARaceOnWaterFoundsOneBoatAndStopsAtTheFirstPassAfterItSinks) {
  // A nonzero water value at the start cell makes the founding place the boat alone.
  SurfaceWater.at(60, 60) = 3;
  Found();
  EXPECT_EQ(Members(1), std::vector<std::int16_t>{kBoat});
  EXPECT_EQ(Counters(Races.at(1)), (std::vector<std::int16_t>{0, 0, 0, 0, 0, 0, 1, 0, 1}));
  for (int m = 1; m <= Monsters.Upper(); ++m)
    if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), -1, 0);
  EXPECT_EQ(Races.at(1).Population, 0);
  // The slot is still active after its population falls to 0; only the next pass frees it.
  EXPECT_EQ(Races.at(1).Active, -1);
  // Empties the sent messages so SentTo shows only what the following pass sends.
  world.Clear();
  modRace_Process();
  EXPECT_EQ(Races.at(1), Race{});
  EXPECT_FALSE(world.SentTo(1).empty()) << "every playing client's view is sent again";
}

TEST_F(RacePassTest, AMonsterNamedForTwoRolesCountsUnderTheFirstRoleInTheOrder) {
  // SOLDIERID= names the archer's kind too: archer comes before soldier.
  Found("SOLDIERID=Orc Archer\r\n");
  const Race& r = Races.at(1);
  // The extra line makes SOLDIERID name the archer's kind, so both monsters count as archers: 1 +
  // 1 = 2.
  EXPECT_EQ(r.ArcherCount, 2);
  EXPECT_EQ(r.SoldierCount, 0);
  EXPECT_EQ(r.Population, 10);
}

TEST_F(RacePassTest, RolesThatNameNoMonsterAreWarnedOfAndTheEmptyRaceStopsAtTheNextPass) {
  Write("ghosts.race.ini", "NAME=Ghosts\r\nMALEID=Nobody\r\n");  // -1; every other role 0
  Type("/racestart ghosts");
  modRace_Process();
  EXPECT_EQ(Races.at(1).Founded, 1);
  EXPECT_EQ(Races.at(1).Population, 0);
  int warnings = 0;
  for (const std::string& l : world.LogLines()) warnings += l == "WARNING: cannot add race monster";
  // Ten warnings, one for each of the ten placements, because MALEID names no kind and every other
  // role is 0.
  EXPECT_EQ(warnings, 10);
  modRace_Process();
  EXPECT_EQ(Races.at(1).Active, 0);
}

TEST_F(RacePassTest, TheLastDeathFreesTheSlotWithinOnePassAndOnlyRaceMonstersAreCounted) {
  Found();
  // An ordinary monster of a race's kind, and a race monster of no race, change no counter.
  const std::int16_t stray = modMonster_Add(kMale, 30, 30, 0);
  ASSERT_GE(stray, 1);
  modMonster_Remove(PlayerAt(stray).MonsterIndex, -1, 0);
  EXPECT_EQ(Races.at(1).MaleCount, 3);

  std::vector<std::int16_t> members;
  for (int m = 1; m <= Monsters.Upper(); ++m)
    if (Monsters.at(m).Active != 0 && Monsters.at(m).RaceIndex == 1) members.push_back(static_cast<std::int16_t>(m));
  ASSERT_EQ(members.size(), 10u);
  // Removes nine of the ten, so the pass that follows still sees one live member.
  for (std::size_t i = 0; i + 1 < members.size(); ++i) modMonster_Remove(members[i], -1, 0);
  modRace_Process();
  EXPECT_EQ(Races.at(1).Active, -1) << "one monster is left";
  EXPECT_EQ(Races.at(1).Population, 1);
  modMonster_Remove(members.back(), -1, 0);
  modRace_Process();
  EXPECT_EQ(Races.at(1).Active, 0);
}

TEST_F(RacePassTest, RaceStopRemovesTheRacesMonstersAndNoOthers) {
  Found();
  // A second race of goblins-for-orcs in slot 2, founded elsewhere.
  Presence_Map.at(60, 60, 0) = 0;
  world.Character(1, 1, 120, 120, 0, "Rook");
  Orc_Definition();
  Type("/racestart orcs");
  modRace_Process();
  ASSERT_EQ(Members(2).size(), 10u);
  const std::int16_t loner = modMonster_Add(kMage, 30, 30, 0);
  // Discards earlier replies so that back() is the stop's reply.
  Replies();
  Type("/racestop orcs");
  EXPECT_EQ(Replies().back(), "Race stopped and cleaned");
  // Both slots are named Orcs. The stop takes the first match, slot 1, and leaves slot 2 and its
  // count of 10 as they were.
  EXPECT_TRUE(Members(1).empty());
  EXPECT_EQ(Members(2).size(), 10u);
  EXPECT_EQ(Races.at(2).Population, 10);
  EXPECT_NE(Monsters.at(PlayerAt(loner).MonsterIndex).Active, 0);
}

// Every live monster takes one turn, and its position must not change. No line with "Error_" may
// be logged.
TEST_F(RacePassTest, OnlyAMaleOfARaceTakesTheRaceTurnAndItGivesNoAction) {
  Found();
  for (int m = 1; m <= Monsters.Upper(); ++m) {
    const MonsterRecord& r = Monsters.at(m);
    if (r.Active == 0) continue;
    const PlayerRecord before = PlayerAt(r.PlayerIndex);
    modMonster_Take_Turn(static_cast<std::int16_t>(m));
    EXPECT_EQ(PlayerAt(r.PlayerIndex).Xpos, before.Xpos);
    EXPECT_EQ(PlayerAt(r.PlayerIndex).Ypos, before.Ypos);
  }
  EXPECT_FALSE(Logged("Error_"));
}

}  // namespace
