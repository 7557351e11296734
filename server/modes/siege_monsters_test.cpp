/*
 * Tests the siege monster functions against a fixture siege of code -1 in slot 1, with monster
 * kinds, players and random draws set per test. ScriptedRandom fixes the draws so that kind choice
 * and spawn spots come out exact, and its Used count shows how many draws a choice cost. Of_Kind,
 * Alive and the log lines then show what was made.
 */
#include "modes/siege_monsters.h"

#include "modes/siege_test_fixture.h"
#include "monsters/monster_remove.h"

namespace {

// An automatic siege of code -1 in slot 1 with 45 minutes left; the siege
// point is (100, 100, 0).
class SiegeMonstersTest : public SiegeTest {
 protected:
  void SetUp() override {
    SiegeTest::SetUp();
    Fresh_Siege();
  }
  // Reruns modWar_Init and sets slot 1 again, so loops can start each case over.
  static void Fresh_Siege() {
    modWar_Init();
    SiegeRecord& s = Sieges.at(1);
    s.ID = 41;
    s.Owner = -1;
    s.OwnerIndex = kAutoSiegeOwnerIndex;
    s.MinutesLeft = 45;
  }
  static SiegeRecord& S() { return Sieges.at(1); }
  // Enrols the player through WarID, WarSlot and the member lists, and raises MemberCount, which
  // the batch checks first.
  PlayerRecord& Joined(std::int16_t slot, const std::string& name, int level, std::int16_t admin = 0) {
    PlayerRecord& p = Online(slot, name, level);
    p.Admin = admin;
    p.WarID = S().ID;
    p.WarSlot = 1;
    S().MemberUUID[slot] = p.UUID;
    S().MemberIndex[slot] = slot;
    ++S().MemberCount;
    return p;
  }
  static void Fresh_Kinds() { MonsterDefs.Redim(-1, false); }
  static void Remove_All() {
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), 0, 0);
    }
  }
  // The live monsters of kind n.
  static std::vector<const MonsterRecord*> Of_Kind(std::int16_t n) {
    std::vector<const MonsterRecord*> out;
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0 && Monsters.at(m).MonsterNo == n) out.push_back(&Monsters.at(m));
    }
    return out;
  }
};

TEST_F(SiegeMonstersTest, TheWantedLevelComesFromTheAverageOfTheMembersWhoAreNoAdministrators) {
  struct Case {
    std::vector<int> levels;
    std::int16_t average, wanted;
  };
  // 10 and 11 average 10.5, stored as 10, which wants 12; 11 and 12 give 12, which wants 14.4,
  // rounded to 14; 22 wants 26.4, rounded to 26.
  const Case cases[] = {{{20, 20, 20}, 20, 24}, {{10, 11}, 10, 12}, {{11, 12}, 12, 14}, {{22}, 22, 26}};
  ScriptedRandom high{0.96};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.average);
    // A kind exactly five above, then one exactly five below the wanted
    // level: both are taken only when the wanted level is exact.
    for (const int edge : {5, -5}) {
      Fresh_Siege();
      Fresh_Kinds();
      Kind(1, "Edge", c.wanted + edge);
      std::int16_t slot = 1;
      for (const int level : c.levels) {
        Joined(slot, "M" + std::to_string(slot), level);
        ++slot;
      }
      // If counted, the level-90 administrator would shift the average, and one of the two edge
      // kinds would fall out of range.
      Joined(slot, "Admin", 90, -1);
      EXPECT_TRUE(modWar_Spawn_Monsters(1, -1, 1, 1)) << edge;
      EXPECT_EQ(S().AverageLevel, c.average);
      EXPECT_EQ(Of_Kind(1).size(), 1u);
      Remove_All();
    }
  }
}

TEST_F(SiegeMonstersTest, ABatchWithNobodyToMeasureOrNoKindMakesNothing) {
  ScriptedRandom high{0.96};
  Kind(1, "Orc", 24);
  // No members means the call is refused before any log line.
  EXPECT_FALSE(modWar_Spawn_Monsters(1, -1, 25, 2)) << "no members";
  EXPECT_TRUE(world.LogLines().empty());
  Joined(1, "Rook", 20, -1);
  S().AverageLevel = 17;
  // The only member is an administrator, so the call is refused, the old average 17 stays and
  // nothing is logged.
  EXPECT_FALSE(modWar_Spawn_Monsters(1, -1, 25, 2)) << "only administrators";
  EXPECT_EQ(S().AverageLevel, 17);
  EXPECT_TRUE(world.LogLines().empty());
  Joined(2, "Ann", 60);
  // An average of 60 wants 72, far from the level-24 orc.
  EXPECT_FALSE(modWar_Spawn_Monsters(1, -1, 25, 2)) << "no kind near 72";
  EXPECT_TRUE(Logged("FAILED: to get a monster id to spawn for auto-war"));
  EXPECT_EQ(Alive(-1), 0);
}

TEST_F(SiegeMonstersTest, AWaveBatchPutsEachGroupOnOneSpotMarksItsMonstersAndLogs) {
  ScriptedRandom high{0.96};  // every spot: x = 113.8 rounded, y = 100 - 30
  Kind(1, "Orc", 24);
  Joined(1, "Ann", 20);
  ASSERT_TRUE(modWar_Spawn_Monsters(1, -1, 25, 2));
  EXPECT_EQ(Alive(-1), 50);
  EXPECT_EQ(S().MonstersSpawned, 50);
  EXPECT_EQ(S().MRU[0], 1);
  const auto lines = world.LogLines();
  // Both groups drew the same spot because every draw is 0.96.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "25  Orc have been spawned at 114, 70. Time left = 45"), 2);
  for (const MonsterRecord* m : Of_Kind(1)) {
    EXPECT_EQ(m->SiegeIndex, -1);
    EXPECT_EQ(m->WarMonster, -1);
    EXPECT_EQ(m->Mode, MonsterModeHome);
    // Home is the siege point, not the spawn spot (114, 70).
    EXPECT_EQ(m->HomeX, 100);
    EXPECT_EQ(m->HomeY, 100);
    EXPECT_EQ(PlayerAt(m->PlayerIndex).WarID, -1);
  }
}

TEST_F(SiegeMonstersTest, KindsAreEligibleByLevelAndFlagsAndUsedKindsWaitTwoPasses) {
  Joined(1, "Ann", 20);
  struct Case {
    const char* what;
    void (*spoil)(MonsterDef&);
  };
  const Case spoiled[] = {
      {"not in use", [](MonsterDef& d) { d.Active = 0; }},
      {"no monster", [](MonsterDef& d) { d.Type = 1; }},
      {"sneaks", [](MonsterDef& d) { d.Sneak = -1; }},
      {"stands still", [](MonsterDef& d) { d.StandStill = -1; }},
      {"hides", [](MonsterDef& d) { d.Hides = -1; }},
      {"cannot be attacked", [](MonsterDef& d) { d.NotAttackable = -1; }},
      {"six below", [](MonsterDef& d) { d.Level = 18; }},
      {"six above", [](MonsterDef& d) { d.Level = 30; }},
  };
  for (const Case& c : spoiled) {
    SCOPED_TRACE(c.what);
    Fresh_Kinds();
    // Each spoiled property alone makes the kind ineligible.
    c.spoil(Kind(1, "Orc", 24));
    ScriptedRandom high{0.96};
    EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 0);
    EXPECT_EQ(high.Used(), 0u) << "no draw for a kind that is not eligible";
  }
  Fresh_Kinds();
  // Levels 19 and 29 lie exactly five from 24, so both qualify.
  Kind(1, "Low", 19);
  Kind(2, "High", 29);
  {
    ScriptedRandom low{0.95};
    EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 0) << "a draw of 0.95 is not above it";
    EXPECT_EQ(low.Used(), 12u) << "six passes over two kinds";
  }
  ScriptedRandom high{0.96};
  EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 1);
  modWar_Add_MRU(1, 1);
  // Kind 1 is now used, so pass 0 skips it despite its winning draw and takes kind 2.
  EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 2);
  modWar_Add_MRU(1, 2);
  const std::size_t before = high.Used();
  EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 1) << "both used: the third pass takes them again";
  // Passes 0 and 1 each spend two draws on the two used kinds; the fifth draw, for kind 1 in pass
  // 2, wins.
  EXPECT_EQ(high.Used() - before, 5u);
}

TEST_F(SiegeMonstersTest, TheUsedListHoldsOneHundredAndOneKinds) {
  modWar_Add_MRU(1, 7);
  modWar_Add_MRU(1, 7);
  EXPECT_EQ(S().MRU[0], 7);
  EXPECT_EQ(S().MRU[1], 0);
  // Fills all 101 entries with kinds 1 through 101.
  for (int n = 1; n <= 101; ++n) S().MRU[n - 1] = static_cast<std::int16_t>(n);
  modWar_Add_MRU(1, 200);
  for (int i = 0; i <= 100; ++i) EXPECT_NE(S().MRU[i], 200);
  // A full list still keeps its kinds out of the first two passes.
  Fresh_Kinds();
  Joined(1, "Ann", 20);
  Kind(101, "Old", 24);
  Kind(102, "New", 24);
  ScriptedRandom high{0.96};
  // Kind 101 sits in the last entry of the full list, so the first pass skips it and returns 102.
  EXPECT_EQ(modWar_Get_Level_Monster(1, 24), 102);
}

TEST_F(SiegeMonstersTest, SpawnSpotsLieThirtyAwayOnOneSide) {
  struct Case {
    double side, along;
    std::int16_t x, y;
  };
  // Each case gives the side draw, then the along draw. 0.25 scales to 25, the x+30 band, with y =
  // 85 + 16.5 rounded to 102. 0.255 and 0.505 fall between bands and land at y = 70. 0.30 gives x
  // = 70 and y = 98.5, rounded to 98.
  const Case cases[] = {
      {0.10, 0.5, 130, 100}, {0.25, 0.55, 130, 102}, {0.255, 0.5, 100, 70}, {0.30, 0.45, 70, 98},
      {0.505, 0.5, 100, 70}, {0.60, 0.0, 85, 130},   {0.75, 0.5, 100, 130}, {0.90, 0.99, 115, 70},
  };
  WorldState.WarSpotZ = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    ScriptedRandom draws{c.side, c.along};
    std::int16_t x = 0, y = 0, z = 0;
    modWar_Get_Spawn_Spot(x, y, z);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(z, 2);
  }
}

TEST_F(SiegeMonstersTest, MembersFarAboveTheAverageGetTenStalkers) {
  Kind(1, "Ogre", 52);
  PlayerRecord& ann = Joined(2, "Ann", 40);
  ann.Deaths = 3;
  PlayerRecord& bob = Joined(3, "Bob", 40);
  bob.Deaths = 40000;  // past what a stalker can remember
  Joined(4, "Rook", 90, -1);
  ScriptedRandom high{0.96};
  S().AverageLevel = 30;
  modWar_Spawn_Stalkers(1);
  EXPECT_EQ(Alive(-1), 0) << "ten above is not enough";
  // At 29, Ann's level 40 is eleven above the average; the wanted level 52 matches the ogre.
  S().AverageLevel = 29;
  S().MonstersSpawned = 5;
  modWar_Spawn_Stalkers(1);
  const auto stalkers = Of_Kind(1);
  ASSERT_EQ(stalkers.size(), 10u);
  for (const MonsterRecord* m : stalkers) {
    EXPECT_EQ(m->Mode, MonsterModeFollow);
    // The leader is Ann's Player slot, and StalkTarget copies her three deaths.
    EXPECT_EQ(m->Leader, 2);
    EXPECT_EQ(m->Stalking, -1);
    EXPECT_EQ(m->StalkTarget, 3);
    EXPECT_EQ(m->SiegeIndex, -1);
  }
  // Five from before plus Ann's ten; Bob and the administrator get none.
  EXPECT_EQ(S().MonstersSpawned, 15);
  EXPECT_EQ(S().MRU[0], 1);
  EXPECT_TRUE(Logged("10  Ogre STALKERS have been spawned at 114, 70 for Ann"));
}

TEST_F(SiegeMonstersTest, EachCodeLooksForItsBossAndFallsBackToTheBehemoth) {
  struct Case {
    std::int32_t owner;
    bool betaDefined, behemothDefined;
    const char* boss;  // nullptr: none made
  };
  const Case cases[] = {
      {-1, true, true, "Alpha Boss"},       {-2, true, true, "Beta Boss"},  {-3, true, true, "Gamma Boss"},
      {-4, true, true, "Delta Boss"},       {-10, true, true, "GRAYVYN BEHEMOTH"},
      {-2, false, true, "GRAYVYN BEHEMOTH"}, {-2, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + (c.boss ? c.boss : " none"));
    // Clears the previous case's boss, so Alive counts only this one.
    Remove_All();
    Fresh_Kinds();
    Kind(1, "Alpha Boss", 90);
    if (c.betaDefined) Kind(2, "Beta Boss", 90);
    Kind(3, "Gamma Boss", 90);
    Kind(4, "Delta Boss", 90);
    if (c.behemothDefined) Kind(5, "GRAYVYN BEHEMOTH", 99);
    S().Owner = c.owner;
    S().MonstersSpawned = 100;
    modWar_Add_Final_Spawn(1);
    // The counter rises even in the case where nothing is made.
    EXPECT_EQ(S().MonstersSpawned, 101);
    EXPECT_EQ(Alive(c.owner), c.boss ? 1 : 0);
    if (!c.boss) continue;
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active == 0) continue;
      EXPECT_EQ(MonsterDefs.at(Monsters.at(m).MonsterNo).Name.Trimmed(), c.boss);
    }
  }
}

TEST_F(SiegeMonstersTest, OvertimeRemovesOneMonsterOfTheSiegePerCall) {
  Kind(1, "Orc", 20);
  // One monster of another code and two of this siege's code -1.
  modWar_Add_Monster(-2, 1, 60, 60, 0);
  modWar_Add_Monster(-1, 1, 61, 60, 0);
  modWar_Add_Monster(-1, 1, 62, 60, 0);
  modWar_Remove_Monsters(1);
  EXPECT_EQ(Alive(-1), 1);
  EXPECT_EQ(Alive(-2), 1);
  modWar_Remove_Monsters(1);
  // The second call removes the last -1 monster; the third finds none and leaves the -2 monster
  // alone.
  modWar_Remove_Monsters(1);
  EXPECT_EQ(Alive(-1), 0);
  EXPECT_EQ(Alive(-2), 1);
  EXPECT_EQ(modWar_Add_Monster(-1, 9, 60, 60, 0), 0) << "an undefined kind makes none";
}

}  // namespace
