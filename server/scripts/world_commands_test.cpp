/*
 * Drives the script commands that act on the world through Run and checks what they leave behind
 * in the maps, the monster records, the messages and the event queue. The commands covered are
 * LANDOWNER, SETLANDPK, SETSURFACE, AREAEFFECT, DAMAGE, MININGREVEAL and ANIMATION. The fixture
 * registers three monster kinds and places wild monsters by slot with Wild. Between the cases of
 * one test, Fresh wipes monsters, events and the logged output. Most tests loop over a table of
 * cases and reset before each Run, so the logs, the heard lines and the records checked belong to
 * that case alone.
 */
#include "scripts/world_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "scripts/script_world_test_fixture.h"
#include "world/world_maps.h"

namespace {

using view_test::Said;

constexpr std::int16_t kWolf = 1;
constexpr std::int16_t kGhost = 2;   // undead
constexpr std::int16_t kElder = 3;   // an NPC

class ScriptWorldCommandsTest : public ScriptWorldTest {
 protected:
  // The kinds must exist before any Wild call uses them. The ghost's nonzero Undead is what
  // AREAEFFECT kind 3 looks for, and the elder's normal type keeps it out of the monsters the area
  // effects strike.
  void SetUp() override {
    ScriptWorldTest::SetUp();
    Kind(kWolf, "Grey Wolf");
    Kind(kGhost, "Ghost").Undead = 40;
    Kind(kElder, "Village Elder").Type = MonsterTypeNormal;
    modEvent_Init();
  }
  // Land ownership is wiped cell by cell so that owners and PK modes set by one test don't reach
  // the next.
  void TearDown() override {
    modEvent_Init();
    for (LandParcel& p : Land_Owner_Map.Cells()) p = LandParcel{};
    ScriptWorldTest::TearDown();
  }
  // A wild monster of the kind standing on the cell; its slot.
  std::int16_t Wild(std::int16_t slot, std::int16_t kind, int x, int y, int z = 0) {
    Tagged(slot, kind, 0, x, y, z);
    return slot;
  }
  // No monster, no event: the start of the next case.
  void Fresh() {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    // Player slots from 100 up are the monsters. An in-use slot has its presence cell zeroed
    // before the record is emptied, so no marker is left pointing at an empty record, and the
    // characters below slot 100 are kept.
    for (int s = 100; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse != 0) Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
      Player.at(s) = PlayerRecord{};
    }
    modMonster_Init_Monsters();
    modEvent_Init();
    world.Clear();
  }
  // The due times of the queued removals, from now.
  static std::vector<double> Queued_Removals() {
    std::vector<double> due;
    for (const EventRecord& e : Events)
      if (e.InUse != 0 && e.EventType == Resurrect) due.push_back(e.DueTime - GetTime());
    return due;
  }
};

TEST_F(ScriptWorldCommandsTest, LandOwnerReadsTheParcelAndSetLandPkStoresAnyMode) {
  Land_Owner_Map.at(1, 1).OwnerUUID = 55;
  Land_Owner_Map.at(2, 1).OwnerUUID = -1;  // event land
  Land_Owner_Map.at(3, 1).OwnerUUID = 56;
  Land_Owner_Map.at(3, 1).FactionID = 2;
  Land_Owner_Map.at(0, 0).OwnerUUID = 57;
  struct Case {
    int x, y;
    bool factions;
    int owner;
  };
  // Parcels are 20 units wide, so (25,30) falls in parcel (1,1), (45,39) in (2,1) and (65,25) in
  // (3,1). -19 and -1 still land in column 0, while -20 and 5000 fall off the map and read -1.
  // With faction rules on, (3,1) reads -2, the negated FactionID, and the unowned (85,25) reads 0.
  const std::vector<Case> cases = {
      {25, 30, false, 55}, {45, 39, false, -1}, {65, 25, false, 56}, {65, 25, true, -2},
      {85, 25, true, 0},   {-19, 5, false, 57}, {-1, -1, false, 57}, {-20, 5, false, -1},
      {5000, 5, false, -1},
  };
  for (const Case& c : cases) {
    Settings.FACTIONRULES = c.factions ? -1 : 0;
    world.Clear();
    // V starts at 9, so every expected value, 0 included, shows that LANDOWNER really wrote the
    // variable.
    Run("GDIM V\nBEGIN\nLET V = 9\nLANDOWNER " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", V\nEND\n");
    EXPECT_EQ(Global("V"), c.owner) << c.x << "," << c.y << (c.factions ? " in faction mode" : "");
  }
  Settings.FACTIONRULES = 0;
  world.Clear();
  // Any mode is stored, -1 included; the off-map cell (5000,5) logs exactly one error.
  Run("BEGIN\nSETLANDPK 25, 30, 7\nSETLANDPK -5, 3, -1\nSETLANDPK 5000, 5, 1\nEND\n");
  EXPECT_EQ(Land_Owner_Map.at(1, 1).PkMode, 7);
  EXPECT_EQ(Land_Owner_Map.at(0, 0).PkMode, -1);
  EXPECT_EQ(Logged("Error_modPlotEvent_SetLandPK : ").size(), 1u);
}

TEST_F(ScriptWorldCommandsTest, SetSurfaceStoresAByteAndRefusesMore) {
  // 105 and 101 fit in a byte and are stored. 256 is refused with one Overflow line, and cell
  // (11,10) keeps 0.
  Run("BEGIN\nSETSURFACE 10, 10, 0, 105\nSETSURFACE 0, 10, 0, 101\nSETSURFACE 11, 10, 0, 256\nEND\n");
  EXPECT_EQ(Grass_Map.at(10, 10, 0), 105);
  EXPECT_EQ(Grass_Map.at(0, 10, 0), 101) << "the border column is written too";
  EXPECT_EQ(Grass_Map.at(11, 10, 0), 0);
  EXPECT_EQ(Logged("Error_modPlotEvent_SetSurface : "), std::vector<std::string>{"Error_modPlotEvent_SetSurface : Overflow"});
}

TEST_F(ScriptWorldCommandsTest, TheRingWalkStrikesTheNearestRingFirstInItsOrderAndNeverTheCentre) {
  // The order at distance 1 around (50, 50).
  const std::vector<std::vector<int>> order = {{49, 51}, {49, 49}, {50, 51}, {50, 49},
                                               {51, 50}, {49, 50}, {51, 51}, {51, 49}};
  // The first AREAEFFECT argument caps how many monsters are struck. With radius 2 around (50,50),
  // the eight distance-1 cells are visited in the listed order before (52,50), so with most = k
  // only the first k ring wolves go blind.
  for (std::size_t most = 1; most <= order.size(); ++most) {
    Fresh();
    Wild(100, kWolf, 50, 50);  // on the centre
    std::int16_t slot = 101;
    for (const std::vector<int>& cell : order) Wild(slot++, kWolf, cell[0], cell[1]);
    Wild(slot++, kWolf, 52, 50);  // distance 2
    Run("BEGIN\nAREAEFFECT " + std::to_string(most) + ", 50, 50, 0, 2, 1, 4, 0\nEND\n");
    std::vector<int> blinded;
    for (int s = 100; s < slot; ++s) blinded.push_back(Player.at(s).Blind);
    std::vector<int> expected(blinded.size(), 0);
    // Index 0 is the centre wolf and stays 0, the ring wolves sit at 1 to 8, and the distance-2
    // wolf comes last and stays 0 for every k up to 8.
    for (std::size_t k = 0; k < most; ++k) expected[k + 1] = 4;
    EXPECT_EQ(blinded, expected) << "most " << most;
  }
  Fresh();
  Wild(100, kWolf, 50, 50);
  Wild(101, kWolf, 52, 50);
  Run("BEGIN\nAREAEFFECT 9, 50, 50, 0, 30000, 1, 4, 0\nEND\n");
  EXPECT_EQ(Player.at(100).Blind, 0);
  EXPECT_EQ(Player.at(101).Blind, 4) << "a radius past the map walks the map";
}

TEST_F(ScriptWorldCommandsTest, OnlyWildHostileMonstersAreStruck) {
  world.Character(1, 1, 49, 51);
  Wild(100, kElder, 49, 49);
  Wild(101, kWolf, 50, 51);
  Player.at(101).TameOwnerIndex = 3;
  Wild(102, kWolf, 50, 49);
  // With most 1, the character, the normal-type elder and the tamed wolf are passed over without
  // using up the count, so the untamed wolf at (50,49) is the one that gets Ice 6.
  Run("BEGIN\nAREAEFFECT 1, 50, 50, 0, 1, 2, 6, 0\nEND\n");
  EXPECT_EQ((std::vector<int>{Player.at(1).Ice, Player.at(100).Ice, Player.at(101).Ice, Player.at(102).Ice}),
            (std::vector<int>{0, 0, 0, 6}));
}

TEST_F(ScriptWorldCommandsTest, AreaEffectKindsChangeTheMonsterWithinTheirBounds) {
  Settings.MAXPOISON = 200;
  struct Case {
    int kind, amount;
    int blind, ice, poison, penalty, penaltyTime;  // before
    int after;                                     // the field the kind changes
    int afterTime = -1;                            // kind 5's timer
    bool error = false;
  };
  // Kinds 1 and 2 clamp to 0..15: 3+20 gives 15, 3-10 gives 0 and 10+7 gives 15. Kind 4 clamps to
  // 0..MAXPOISON, so 100+150 gives 200 and 100-150 gives 0. Kind 5 sets the skill penalty and its
  // timer as tabulated, and logs one helper error for an amount of 0 or 300.
  const std::vector<Case> cases = {
      {1, 20, 3, 0, 0, 0, 0, 15},       {1, -10, 3, 0, 0, 0, 0, 0},      {2, 7, 0, 10, 0, 0, 0, 15},
      {4, 150, 0, 0, 100, 0, 0, 200},   {4, -150, 0, 0, 100, 0, 0, 0},   {5, 7, 0, 0, 0, 2, 240, 7, 255},
      {5, 7, 0, 0, 0, 7, 255, 6, 255},  {5, -3, 0, 0, 0, 1, 0, 3, 30},   {5, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {5, 300, 0, 0, 0, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    Fresh();
    PlayerRecord& p = Player.at(Wild(100, kWolf, 51, 50));
    p.Blind = static_cast<std::int16_t>(c.blind);
    p.Ice = static_cast<std::int16_t>(c.ice);
    p.Poison = static_cast<std::int16_t>(c.poison);
    p.SkillPenalty = static_cast<std::uint8_t>(c.penalty);
    p.SkillPenaltyTime = static_cast<std::uint8_t>(c.penaltyTime);
    Run("BEGIN\nAREAEFFECT 1, 50, 50, 0, 1, " + std::to_string(c.kind) + ", " + std::to_string(c.amount) + ", 0\nEND\n");
    const PlayerRecord& q = Player.at(100);
    // Any kind other than 1, 2 or 4, which here means 5, is read from SkillPenalty.
    const int now = c.kind == 1 ? q.Blind : c.kind == 2 ? q.Ice : c.kind == 4 ? q.Poison : q.SkillPenalty;
    EXPECT_EQ(now, c.after) << "kind " << c.kind << " amount " << c.amount;
    if (c.afterTime >= 0) {
      EXPECT_EQ(q.SkillPenaltyTime, c.afterTime) << "kind " << c.kind << " amount " << c.amount;
    }
    EXPECT_EQ(Logged("Error_modPlotEvent_AreaEffect_Helper : ").size(), c.error ? 1u : 0u) << c.amount;
  }
}

TEST_F(ScriptWorldCommandsTest, TurningTheUndeadRemovesThoseThatFailTheirDrawAndPassesOverTheLiving) {
  struct Case {
    double draw;
    bool removed;
  };
  // The wolf comes first in the walk but is not undead, so it does not count. The ghost at (49,49)
  // takes the single draw and is removed at 0.41 but not at 0.39 or 0.10, and the ghost at (50,51)
  // is never reached.
  for (const Case& c : std::vector<Case>{{0.41, true}, {0.39, false}, {0.10, false}}) {
    Fresh();
    const ScriptedRandom draws{c.draw};
    Wild(100, kWolf, 49, 51);   // first in the walk, but not undead: does not count
    Wild(101, kGhost, 49, 49);
    Wild(102, kGhost, 50, 51);  // the most is reached before it
    Run("BEGIN\nAREAEFFECT 1, 50, 50, 0, 1, 3, 0, 0\nEND\n");
    EXPECT_EQ(Monster_In(100).RemoveFlag, 0) << c.draw;
    EXPECT_EQ(Monster_In(101).RemoveFlag != 0, c.removed) << c.draw;
    EXPECT_EQ(Monster_In(102).RemoveFlag, 0) << c.draw;
  }
}

TEST_F(ScriptWorldCommandsTest, DamageLessArmourHurtsOrHealsAndTellsTheAttacker) {
  struct Case {
    int armour;
    int life;  // after, from 10
    std::string told;
  };
  // The 5-point hit is reduced by MagicArmor. Armour 2 leaves 3, so life goes from 10 to 7; armour
  // 8 leaves -3, so life rises to 13. Either way the attacker is told in colour 8.
  const std::vector<Case> cases = {
      {2, 7, "You cut Grey Wolf for 3 CUT damage"},
      {8, 13, "You cut Grey Wolf for -3 CUT damage"},
  };
  for (const Case& c : cases) {
    Fresh();
    world.Character(1, 1, 10, 10);
    PlayerRecord& wolf = Player.at(Wild(100, kWolf, 51, 50));
    wolf.MagicArmor = static_cast<std::int16_t>(c.armour);
    wolf.Level = 4;
    world.Clear();
    Run("BEGIN\nDAMAGE 5, 50, 50, 0, 1, 5, 5, 1, 0, 1\nEND\n");
    EXPECT_EQ(Player.at(100).Life, c.life) << c.armour;
    const std::vector<Said> heard = Heard(1);
    ASSERT_FALSE(heard.empty()) << c.armour;
    EXPECT_EQ(heard.front(), view_test::Told(c.told, 8));
    EXPECT_EQ(Player.at(100).Target, 1) << "it turns on the attacker";
  }
}

TEST_F(ScriptWorldCommandsTest, AKillIsCountedInTheExperienceAndRemovedLater) {
  Settings.MONSTERCHASE = 15;
  Settings.XPFACTOR = 2.0f;
  world.Character(1, 1, 10, 10);
  const std::int32_t before = Player.at(1).EarnedExp;
  PlayerRecord& wolf = Player.at(Wild(100, kWolf, 51, 50));
  wolf.Level = 3;
  wolf.Life = 20;
  PlayerRecord& chaser = Player.at(Wild(101, kWolf, 49, 50));
  chaser.Level = 2;
  chaser.Life = 50;
  chaser.ChaseCounter = 4;
  chaser.Target = 7;
  world.Clear();
  // 25 damage kills the level-3 wolf with 20 life and also hits the level-2 chaser with 50 life.
  // The text shows 3×25 + 2×25 = 125 XP, and XPFACTOR 2 makes EarnedExp grow by 250.
  Run("BEGIN\nDAMAGE 5, 50, 50, 0, 1, 25, 25, 1, 0, 1\nEND\n");
  const std::vector<Said> heard = Heard(1);
  EXPECT_NE(std::find(heard.begin(), heard.end(), view_test::Told("You slice Grey Wolf for 25 CUT damage", 8)),
            heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), view_test::Told("You have gained 125 XP!", 18)), heard.end())
      << "3 x 25 for the kill and 2 x 25 for the other";
  EXPECT_EQ(Player.at(1).EarnedExp, before + 250) << "the text shows the sum before the factor";
  const std::vector<double> due = Queued_Removals();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_NEAR(due[0], 0.2, 1e-6);
  EXPECT_EQ(Events[0].Data2, 100) << "the dead monster's slot";
  EXPECT_EQ((std::vector<int>{chaser.Target, chaser.ChaseCounter}), (std::vector<int>{7, 4})) << "it keeps its target";
}

TEST_F(ScriptWorldCommandsTest, DamageWithoutAnAttackerOnlineTellsNobody) {
  for (const char* uuid : {"0", "77"}) {
    Fresh();
    world.Character(1, 1, 10, 10);
    Player.at(Wild(100, kWolf, 51, 50)).Level = 1;
    // With UUID 0 or with 77, which no character holds, the wolf still drops from 10 to 8 life,
    // but it gains no chase counter and nobody hears a line.
    Run("BEGIN\nDAMAGE 5, 50, 50, 0, 1, 2, 2, 2, 0, " + std::string(uuid) + "\nEND\n");
    EXPECT_EQ(Player.at(100).Life, 8) << uuid;
    EXPECT_EQ(Player.at(100).ChaseCounter, 0) << uuid;
    EXPECT_TRUE(Heard(1).empty()) << uuid;
  }
}

TEST_F(ScriptWorldCommandsTest, MiningRevealTellsTheCharacterOnlineWithThatUuid) {
  const std::vector<std::int16_t> ores = OreItems;
  // With OreItems at {0}, the report finds no ore. Only the character with UUID 3 hears the
  // header, and UUID 77, held by nobody, tells nobody.
  OreItems = {0};  // no ore anywhere
  world.Character(1, 3, 30, 30);
  world.Character(2, 4, 60, 60);
  world.Clear();
  Run("BEGIN\nMININGREVEAL 3\nMININGREVEAL 77\nEND\n");
  const std::vector<Said> heard = Heard(1);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), view_test::Told("This 10x10 mining area contains:", 1));
  EXPECT_TRUE(Heard(2).empty());
  OreItems = ores;
}

TEST_F(ScriptWorldCommandsTest, AnAnimationNamedByNoDefinitionPlaysNumberZeroOnlyWhenItIsDefined) {
  const std::vector<AnimationRecord> kept = Animations;
  world.Character(1, 1, 52, 50);
  for (const bool zeroDefined : {true, false}) {
    Animations.assign(3, AnimationRecord{});
    Animations[0].InUse = zeroDefined ? -1 : 0;
    Animations[2].InUse = -1;
    Animations[2].Name = "SPARKLE";
    world.Clear();
    // The name Fireworks matches no definition and falls back to animation 0, which plays only
    // when entry 0 is in use; the number 2 plays either way.
    Run("BEGIN\nANIMATION 50, 50, 0, Fireworks\nANIMATION 50, 50, 0, 2\nEND\n");
    std::vector<int> played;
    for (const std::vector<std::uint8_t>& m : world.SentTo(1)) {
      // The test counts the sent messages whose first byte is 70 and reads the animation number
      // little-endian from bytes 1 and 2.
      if (!m.empty() && m[0] == 70) played.push_back(m[1] | (m[2] << 8));
    }
    EXPECT_EQ(played, zeroDefined ? (std::vector<int>{0, 2}) : (std::vector<int>{2})) << zeroDefined;
  }
  Animations = kept;
}

}  // namespace
