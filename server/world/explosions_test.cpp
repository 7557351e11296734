/*
 * Drives modMisc_Explode, modMisc_Mortar and modMisc_Meteorite on a small view-test world with
 * flat elevation and scripted random draws. The cases check the radius and damage pattern, which
 * cells animate, and what happens to items and ground on unclaimed, plot and owned parcels. They
 * also check who is spared, the texts and conquest credit sent to victim and causer, and the
 * World_Busy flag. Further cases check the mortar's landing window and event, and the meteorite's
 * crater, fire ring, kills, sky monsters and item. Fixtures put back the global tables they
 * change.
 */
#include "world/explosions.h"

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
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

// The blast centre. Divided by the parcel side it falls in parcel (1, 1), cells 20..39.
constexpr int kX = 20;
constexpr int kY = 20;
constexpr std::int16_t kDebris = 50;
constexpr std::int16_t kBlastAnimation = 7;

class ExplosionTest : public ViewTest {
 protected:
  void SetUp() override {
    // Flat ground at 100 lets any crater show as a lower value. Animation slot 7 is marked in use
    // as the explosion animation, and the debris id gets a definition.
    for (auto& e : Elevation_Map.Cells()) e = 100;
    Animations.assign(20, AnimationRecord{});
    Animations[kBlastAnimation].InUse = -1;
    Settings.EXPLODEANIMATION = kBlastAnimation;
    Settings.EXPLODEDEBRIS = kDebris;
    world.Definition(kDebris);
  }
  void TearDown() override {
    // World_Busy is global and some tests set it, so it is cleared after each.
    Animations.clear();
    World_Busy = 0;
  }
  // A monster that no blast of these tests can kill, at an offset from the centre.
  PlayerRecord& Tough(std::int16_t slot, int dx, int dy) {
    // Life 30000 keeps the monster alive, so the damage taken reads as 30000 - Life.
    PlayerRecord& m = world.Monster(slot, 3, kX + dx, kY + dy);
    m.Life = m.MaxLife = 30000;
    return m;
  }
  // Counts level-0 cells holding the scarred value 15 within 0..40.
  static int Scarred() {
    int n = 0;
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 40; ++y) n += Grass_Map(x, y, 0) == 15;
    }
    return n;
  }
  // An owner of -1 marks the parcel as plot land in these tests.
  static void Plot(int parcelX, int parcelY) { Land_Owner_Map.at(parcelX, parcelY).OwnerUUID = -1; }
};

TEST_F(ExplosionTest, TheRadiusFollowsTheStrength) {
  const struct {
    int strength, radius;
  } cases[] = {{199, 2}, {200, 2}, {250, 2}, {350, 4}, {450, 4}, {1000, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    // Grass is reset for each case, so only this blast's scarring is counted.
    for (auto& g : Grass_Map.Cells()) g = 0;
    modMisc_Explode(kX, kY, 0, static_cast<std::int16_t>(c.strength), 0, 0, 0);
    const int side = 2 * c.radius - 1;  // only the inner cells are scarred
    EXPECT_EQ(Scarred(), side * side);
  }
}

// Slots 110 upward hold tough monsters at the offsets. With strength 600 the radius is 5, so
// offsets 3, 4 and 5 still take half.
TEST_F(ExplosionTest, DamageIsQuarteredOnlyAtOffsetTwo) {
  const struct {
    int strength;
    std::vector<std::pair<int, int>> offsets;
    std::vector<int> damage;
  } cases[] = {
      {100, {{0, 0}, {1, 0}, {-1, 1}, {2, 0}, {2, -2}, {1, 2}}, {100, 50, 50, 25, 25, 25}},
      {600, {{0, 0}, {4, 0}, {2, 0}, {3, 3}, {5, 5}, {-5, 1}, {4, 2}}, {600, 300, 150, 300, 300, 300, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      Tough(static_cast<std::int16_t>(110 + i), c.offsets[i].first, c.offsets[i].second);
    }
    modMisc_Explode(kX, kY, 0, static_cast<std::int16_t>(c.strength), 0, 0, 0);
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      EXPECT_EQ(30000 - PlayerAt(static_cast<std::int16_t>(110 + i)).Life, c.damage[i]) << i;
      // Each monster's mark is cleared so the next case does not hit these monsters again.
      Presence_Map(kX + c.offsets[i].first, kY + c.offsets[i].second, 0) = 0;
    }
  }
}

TEST_F(ExplosionTest, TheAnimationShowsOnTheInnerCellsOnlyWhileTheOuterRingIsStillHurt) {
  world.Character(1, 1, kX, kY - 4);  // watches the blast from outside it
  PlayerRecord& outer = Tough(20, 2, -2);
  world.Clear();
  modMisc_Explode(kX, kY, 0, 100, 0, 0, 0);
  std::vector<std::pair<int, int>> animated;
  for (const auto& bytes : world.SentTo(1)) {
    if (bytes[0] == 70) animated.push_back({bytes[3] - kX, bytes[5] - kY});
  }
  // At strength 100 the radius is 2: the 3 x 3 inner cells animate and the outer ring does not,
  // yet the monster at (2, -2) still loses a quarter, 25.
  EXPECT_EQ(animated.size(), 9u);
  for (const auto& [dx, dy] : animated) EXPECT_TRUE(std::abs(dx) < 2 && std::abs(dy) < 2) << dx << "," << dy;
  EXPECT_EQ(outer.Life, 30000 - 25);
}

TEST_F(ExplosionTest, ItemsBecomeDebrisKeepingTheirResetValuesExceptOnTheCentre) {
  // The centre item and its neighbour share id 60; only the neighbour carries reset values to
  // check.
  const std::int32_t centre = world.Item(60, kX, kY);
  const std::int32_t near = world.Item(60, kX + 1, kY);
  Items(near).ResetID = 60;
  Items(near).ResetTimeout = 12;
  Items(near).ResetCount = 3;
  modMisc_Explode(kX, kY, 0, 100, 0, 0, 0);
  EXPECT_EQ(MapItems(kX, kY, 0), centre);
  const ItemRecord& debris = Items(MapItems(kX + 1, kY, 0));
  EXPECT_EQ(debris.ItemID, kDebris);
  EXPECT_EQ(debris.ResetID, 60);
  EXPECT_EQ(debris.ResetTimeout, 12);
  EXPECT_EQ(debris.ResetCount, 3);
  EXPECT_LT(Elevation_Map(kX, kY), 100);  // the crater at the centre
}

TEST_F(ExplosionTest, PlotItemsWearAndBreakPastTheirDurabilityWhileOwnedLandIsUntouched) {
  Plot(1, 1);  // cells 20..39
  world.Definition(61).BreakID = 62;
  ItemDefs(61).BreakDurability = 100;
  world.Definition(62);
  const std::int32_t wall = world.Item(61, kX + 1, kY);
  modMisc_Explode(kX, kY, 0, 120, 0, 0, 0);  // 60 on the neighbour
  EXPECT_EQ(MapItems(kX + 1, kY, 0), wall);
  EXPECT_EQ(Items(wall).ExplodeDamage, 60);
  EXPECT_EQ(Grass_Map(kX + 1, kY, 0), 0);  // PLOT ground is not scarred
  EXPECT_EQ(Elevation_Map(kX, kY), 100);    // nor cratered
  modMisc_Explode(kX, kY, 0, 120, 0, 0, 0);  // 120 > 100
  EXPECT_EQ(Items(MapItems(kX + 1, kY, 0)).ItemID, 62);

  const std::int32_t sturdy = world.Item(61, kX + 1, kY + 1);
  modMisc_Explode(kX, kY, 0, 200, 0, 0, 0);  // 100 is not more than 100
  EXPECT_EQ(MapItems(kX + 1, kY + 1, 0), sturdy);

  // Giving the parcel a real owner makes it neither unclaimed nor plot, so even strength 1000
  // leaves its item alone.
  Land_Owner_Map.at(1, 1).OwnerUUID = 77;
  Land_Owner_Map.at(1, 1).NoExplodeDamage = 0;
  const std::int32_t owned = world.Item(60, kX - 1, kY + 1);
  modMisc_Explode(kX, kY, 0, 1000, 0, 0, 0);
  EXPECT_EQ(MapItems(kX - 1, kY + 1, 0), owned);
}

// Each case puts slot 2 on the neighbour cell, where strength 100 does 50: 950 means hurt, 1000
// means spared.
TEST_F(ExplosionTest, WhoIsHurt) {
  struct Case {
    const char* name;
    bool admin, pk, monster, spare, noDamageLand;
    bool hurt;
  };
  const Case cases[] = {
      {"a character", false, false, false, false, false, true},
      {"an administrator never", true, false, false, false, false, false},
      {"sparing spares a character who is not PK", false, false, false, true, false, false},
      {"but not a PK", false, true, false, true, false, true},
      {"nor a monster", false, false, true, true, false, true},
      {"no-explode land shields everyone", false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The no-explode flag is set on parcel (1, 1), which holds both the centre and the neighbour.
    Land_Owner_Map.at(1, 1).NoExplodeDamage = c.noDamageLand ? 1 : 0;
    PlayerRecord& p = c.monster ? world.Monster(2, 3, kX + 1, kY) : world.Character(2, 2, kX + 1, kY);
    p.Life = p.MaxLife = 1000;
    p.Admin = c.admin ? -1 : 0;
    p.PK = c.pk ? -1 : 0;
    modMisc_Explode(kX, kY, 0, 100, c.spare ? -1 : 0, 0, 0);
    EXPECT_EQ(p.Life, c.hurt ? 950 : 1000);
    Presence_Map(kX + 1, kY, 0) = 0;
  }
}

TEST_F(ExplosionTest, TheCauserIsNamedAndConquestKillsAreCredited) {
  PlayerDirectory.at(1).Name.Assign("Gunner");
  // Only a character playing in the current round earns points.
  world.Character(1, 1, 5, 5, 0, "Gunner").ConquestGame = WorldState.ConquestGame;
  // Gunner stands far off at (5, 5); a character and a monster, each with 10 life, die on either
  // side of the centre.
  world.Character(2, 2, kX + 1, kY, 0, "Victim").Life = 10;
  world.Monster(3, 3, kX - 1, kY).Life = 10;
  Settings.CONQUEST = -1;
  world.Clear();
  modMisc_Explode(kX, kY, 0, 100, 0, 1, 1);
  const std::vector<Said> victim = TextsTo(world, 2);
  EXPECT_NE(std::find(victim.begin(), victim.end(), Told("An explosion damaged you for 50", 3)), victim.end());
  EXPECT_NE(std::find(victim.begin(), victim.end(), Told("An explosion from Gunner killed you!", 4)), victim.end());
  EXPECT_NE(std::find(victim.begin(), victim.end(), Told("An explosion from Gunner hurt you!", 3)), victim.end());
  const std::vector<Said> gunner = TextsTo(world, 1);
  // The order follows the scan, which reaches x offset -1 (the monster, 5 points) before +1 (the
  // character, 10 points). The damage notice comes from the second Guard call, after both.
  const std::vector<Said> expected = {
      Told("You earned 5 point(s)!", 8), Told("You earned 5 point(s)!", 14),
      Told("One of your explosions killed Rat!", 8), Told("One of your explosions killed Rat!", 14),
      Told("You earned 10 point(s)!", 8), Told("You earned 10 point(s)!", 14),
      Told("One of your explosions killed Victim!", 8), Told("One of your explosions killed Victim!", 14),
      Told("One of your explosions caused damage to a player!", 8)};
  std::vector<Said> credited;
  for (const Said& s : gunner) {
    if (s.text.find("point") != std::string::npos || s.text.find("explosions") != std::string::npos) {
      credited.push_back(s);
    }
  }
  EXPECT_EQ(credited, expected);
}

// Causer and victim are the same character with UUID 1, so neither run may show a kill or point
// text; without conquest no credit is tried at all.
TEST_F(ExplosionTest, NoKillTextWithoutConquestNorForTheCauserHimself) {
  for (const bool conquest : {false, true}) {
    SCOPED_TRACE(conquest);
    Settings.CONQUEST = conquest ? -1 : 0;
    world.Character(1, 1, kX + 1, kY, 0, "Gunner").Life = 10;
    world.Clear();
    modMisc_Explode(kX, kY, 0, 100, 0, 1, 1);
    for (const Said& s : TextsTo(world, 1)) {
      EXPECT_EQ(s.text.find("killed"), std::string::npos) << s.text;
      EXPECT_EQ(s.text.find("point"), std::string::npos) << s.text;
    }
  }
}

TEST_F(ExplosionTest, WorldBusyIsClearedDuringTheBlastAndRestoredAfterItAlsoAfterAnError) {
  // The first run must leave busy at -1 while the blast still scars the centre. The second run
  // names causer slot 9999, which does not exist: an error is logged and busy is still restored.
  World_Busy = -1;
  modMisc_Explode(kX, kY, 0, 100, 0, 0, 0);
  EXPECT_EQ(World_Busy, -1);
  EXPECT_EQ(Grass_Map(kX, kY, 0), 15);
  world.Character(2, 2, kX + 1, kY).Life = 1000;
  modMisc_Explode(kX, kY, 0, 100, 0, 9999, 0);  // a causer slot that does not exist
  EXPECT_EQ(World_Busy, -1);
  const std::vector<std::string> log = world.LogLines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("Error_modMisc_Explode : ", 0) == 0; }));
}

TEST_F(ExplosionTest, AMortarShellLandsInItsWindowAndBurstsFourSecondsLater) {
  // FakeClock holds the time still, so the due time can be compared with now + 4.
  FakeClock clock;
  const double now = GetTime();
  world.Character(1, 1, 10, 20).UUID = 4242;
  // Straight up, d = 0 and g = 1, so a roll of 0 moves (10, 20) to (9, 19) and 0.9999 leaves it
  // there. At direction 90, d = 10 puts the point at (10, 10), accuracy 3 gives g = 2, and a roll
  // of 0 lands at (8, 8).
  const struct {
    const char* name;
    int direction, elevation, power, accuracy;
    double draw;
    int x, y;
  } cases[] = {
      {"45 degrees, power 10, low draw", 0, 45, 10, 0, 0.0, 15, 15},
      {"45 degrees, power 10, high draw", 0, 45, 10, 0, 0.9999, 24, 24},
      {"straight up, low", 0, 90, 10, 0, 0.0, 9, 19},
      {"straight up, high", 0, 90, 10, 0, 0.9999, 10, 20},
      {"towards falling y", 90, 45, 10, 3, 0.0, 8, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Events are reset for each case, so find_if sees only this shell.
    modEvent_Init();
    world.Clear();
    // Every draw in a case has the same value, so both scatter rolls use it.
    ScriptedRandom draws{c.draw};
    modMisc_Mortar(10, 20, static_cast<std::int16_t>(c.direction), static_cast<std::int16_t>(c.elevation),
                   static_cast<std::int16_t>(c.power), static_cast<std::int16_t>(c.accuracy), 300, 1);
    const auto shell = std::find_if(Events.begin(), Events.end(), [](const EventRecord& e) { return e.EventType == Explode; });
    ASSERT_NE(shell, Events.end());
    EXPECT_DOUBLE_EQ(shell->DueTime, now + 4);
    // The event carries x, y, level 0, strength and the firing slot, with the UUID in LongData.
    EXPECT_EQ(std::vector<int>({shell->Data1, shell->Data2, shell->Data3, shell->Data4, shell->Data5}),
              std::vector<int>({c.x, c.y, 0, 300, 1}));
    EXPECT_EQ(shell->LongData, 4242);
    EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Mortar landing at " + std::to_string(c.x) + ", " +
                                                            std::to_string(c.y), 7)});
  }
}

class MeteoriteTest : public ExplosionTest {
 protected:
  void SetUp() override {
    // The newcomers' island is disabled so (20, 20) can be struck, and kinds 428 to 430 get active
    // definitions with 10 life.
    ExplosionTest::SetUp();
    Settings.DISABLENEWBIEISLAND = -1;
    Settings.MAXELEVATION = 250;
    world.Definition(kFire);
    FireItemID = kFire;
    MonsterSpawns.Redim(20, false);
    modMonster_Init_Monsters();
    for (std::int16_t m = 428; m <= 430; ++m) {
      MonsterDef& d = world.MonsterKind(m);
      d.Active = -1;
      d.Life = 10;
    }
  }
  void TearDown() override {
    // The monster tables and the fire id are global, so they are put back after each test.
    Monsters.Redim(0, false);
    MonsterSpawns.Redim(-1, false);
    FireItemID = 0;
    ExplosionTest::TearDown();
  }
  static constexpr std::int16_t kFire = 40;
};

TEST_F(MeteoriteTest, TheCraterDeepensTenPerRingAndFireCoversFortyFiveCellsOnBothLevels) {
  Settings.METEORITESPAWN = 0;
  // Elevation 200 leaves room for the 30-deep centre.
  for (auto& e : Elevation_Map.Cells()) e = 200;
  // The only item in the ring; burning it makes the one destroyed item in the log.
  world.Item(60, kX + 3, kY);
  world.Clear();
  const auto total = [] {
    long sum = 0;
    for (const auto e : Elevation_Map.Cells()) sum += e;
    return sum;
  };
  const long before = total();
  modMisc_Meteorite(kX, kY, 2, 0);
  // 10 steps per ring and cell: the centre 30, ring 1 20 on 8 cells, ring 2 10 on 16 cells.
  EXPECT_EQ(before - total(), 30 + 8 * 20 + 16 * 10);
  EXPECT_EQ(Elevation_Map(kX, kY), *std::min_element(Elevation_Map.Cells().begin(), Elevation_Map.Cells().end()));
  int fires = 0, scarred = 0, filled = 0;
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) {
      for (int z = 0; z <= 1; ++z) {
        const std::int32_t i = MapItems(x, y, z);
        fires += i != 0 && Items(i).ItemID == kFire;
      }
      scarred += Grass_Map(x, y, 0) == 15;
    }
  }
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dy = -3; dy <= 3; ++dy) filled += Grass_Map(kX + dx, kY + dy, 1) == 0;
  }
  // 45 ring cells with fire on each of two levels. The 49 on level 1 counts the whole 7 x 7
  // square, corners included, which hold 0 already.
  EXPECT_EQ(fires, 90);
  EXPECT_EQ(scarred, 45);
  EXPECT_EQ(filled, 49);
  EXPECT_EQ(MapItems(kX + 3, kY + 3, 0), 0);  // the corners stay out
  const std::vector<std::string> log = world.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Meteorite at 20, 20"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Meteorite destroyed 1 item(s)"), log.end());
}

TEST_F(MeteoriteTest, WhoeverStandsInTheFireDiesAndTheWorldIsTold) {
  Settings.METEORITESPAWN = 0;
  // Life 32767 plus one is capped back to 32767, still all the life there is, so Unlucky dies at
  // the ring's edge.
  world.Character(1, 1, kX + 3, kY, 0, "Unlucky").Life = 32767;
  world.Character(2, 2, kX, kY + 1, 1, "Miner");
  // An administrator is never struck and keeps its life.
  world.Character(3, 3, kX - 1, kY).Admin = -1;
  world.Monster(4, 3, kX + 1, kY + 1);
  world.Character(5, 5, kX, kY - 10, 0, "Onlooker");
  world.Clear();
  modMisc_Meteorite(kX, kY, 2, 0);
  EXPECT_EQ(PlayerAt(1).Life, 0);
  EXPECT_EQ(PlayerAt(2).Life, 0);
  EXPECT_EQ(PlayerAt(3).Life, 10);
  EXPECT_EQ(PlayerAt(4).Life, 0);
  const std::vector<Said> seen = TextsTo(world, 5);
  EXPECT_NE(std::find(seen.begin(), seen.end(), Told("A meteorite has killed Unlucky!!!", 6)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), Told("A meteorite has killed Miner!!!", 6)), seen.end());
  // The monster's death is not announced, so exactly two messages reach the onlooker.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                          [](const Said& s) { return s.text.rfind("A meteorite has killed", 0) == 0; }),
            2);
}

TEST_F(MeteoriteTest, MonstersFromTheSkyAreTheThreeMeteoriteKinds) {
  // Every draw the same: the chance roll, the kind and the spawn-point roll of each cell.
  const struct {
    const char* name;
    int chance;
    double draw;
    int spawnPoints, live;
    std::int16_t kind;
  } cases[] = {
      {"below a quarter: spawn points of the first kind", 100, 0.1, 45, 0, 428},
      {"above: live monsters of the last kind", 100, 0.9, 0, 45, 430},
      {"a roll over the chance: none", 25, 0.3, 0, 0, 0},
  };
  // With 0.1 the roll is 10, under 100; floor(0.3) keeps kind 428, and 0.1 < 0.25 makes spawn
  // points on all 45 ring cells. With 0.9, floor(2.7) = 2 gives kind 430 as live monsters. With a
  // chance of 25, a roll of 30 is not below it, so nothing appears.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Spawns, presence marks and slots are reset for each case.
    MonsterSpawns.Redim(20, false);
    for (auto& mark : Presence_Map.Cells()) mark = 0;
    modPlayer_Init_Slots(200);
    Settings.METEORITESPAWN = static_cast<std::int16_t>(c.chance);
    ScriptedRandom draws{c.draw};
    modMisc_Meteorite(kX, kY, 2, 0);
    int points = 0;
    for (int i = MonsterSpawns.Lower(); i <= MonsterSpawns.Upper(); ++i) {
      if (MonsterSpawns.at(i).Active == 0) continue;
      ++points;
      EXPECT_EQ(MonsterSpawns.at(i).MonsterNo, c.kind);
    }
    EXPECT_EQ(points, c.spawnPoints);
    int live = 0;
    for (const std::int16_t mark : Presence_Map.Cells()) {
      if (mark == 0) continue;
      ++live;
      EXPECT_EQ(PlayerAt(static_cast<std::int16_t>(mark - 1)).MonsterNo, c.kind);
    }
    EXPECT_EQ(live, c.live);
  }
}

TEST_F(MeteoriteTest, AnItemMeteoriteBelongsToTheParcelsOwner) {
  Settings.METEORITESPAWN = 0;
  world.Definition(70).Name.Assign("STAR IRON");
  // Parcel (1, 1), which holds the centre, is owned by 55, and the item placed there must take
  // that owner.
  Land_Owner_Map.at(1, 1).OwnerUUID = 55;
  modMisc_Meteorite(kX, kY, 2, 70);
  const ItemRecord& star = Items(MapItems(kX, kY, 0));
  EXPECT_EQ(star.ItemID, 70);
  EXPECT_EQ(star.OwnerUUID, 55);
  EXPECT_EQ(Items(MapItems(kX, kY, 1)).ItemID, 0);  // no fire under the centre either
  const std::vector<std::string> log = world.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Meteorite at 20, 20  STAR IRON placed"), log.end());
}

class NewcomersCornerTest : public ViewTest {
 public:
  // A 300-cell map, so (150, 250) lies on it; the newcomers' island stays enabled here.
  NewcomersCornerTest() : ViewTest(300) {}
};

TEST_F(NewcomersCornerTest, NoMeteoriteFallsInTheNewcomersCorner) {
  for (auto& e : Elevation_Map.Cells()) e = 100;
  // Both coordinates are below 200: no crater and no log line.
  modMisc_Meteorite(150, 150, 2, 0);
  EXPECT_EQ(Elevation_Map(150, 150), 100);
  EXPECT_TRUE(world.LogLines().empty());
  // y = 250 is past the corner, so the crater is dug.
  modMisc_Meteorite(150, 250, 2, 0);
  EXPECT_LT(Elevation_Map(150, 250), 100);
}

}  // namespace
