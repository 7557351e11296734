/*
 * Tests the blows, deaths and announcements of life.cpp on a small view world. SetUp starts a fake
 * clock, clears the event table, sets a vitae penalty of 0.05, and places the victim at slot 1 on
 * cell (100,100) with full vitae, plus a second character in the world who receives world notices.
 * ReduceLifeTest runs the Case table through modPlayer_Reduce_Life, and DeathTest runs the
 * DeathCase table through modPlayer_Death. Further tests cover lives and the upkeep check.
 */
#include "players/life.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "testkit/fake_clock.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

PlayerRecord& Victim() { return PlayerAt(1); }

class LifeTest : public ViewTest {
 public:
  LifeTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    modEvent_Init();
    Settings.VITAEPENALTY = 0.05f;
    PlayerRecord& p = world.Character(1, 1, 100, 100, 0, "Victim");
    p.InWorld = -1;
    p.Vitae = 1.0f;
    world.Character(2, 2, 300 % 240, 30, 0, "Other").InWorld = -1;
  }
  void TearDown() override {
    TraderDefNo = 0;
    MuleDefNo = 0;
  }
  // The Resurrect events queued, in table order.
  static std::vector<EventRecord> Queued() {
    std::vector<EventRecord> out;
    for (const EventRecord& e : Events)
      if (e.InUse != 0 && e.EventType == Resurrect) out.push_back(e);
    return out;
  }

  FakeClock clock;
};

const Said kDiedAt = Told("You died at 100,100", 6);
const Said kDead = Told("You are dead.", 3);
const Said kNotice = Told("Victim has died.", 6);

struct Case {
  const char* what;
  std::function<void()> setup;
  // The defaults describe a spared slot: a blow of 10, announced, with no killer, returns 0,
  // leaves Life at 10, and tells and queues nothing.
  std::int16_t amount = 10, announce = -1, killer = 0;
  std::int16_t result = 0;
  std::int16_t life = 10;
  std::vector<Said> toVictim{};
  bool noticed = false;  // the other player read the world's notice
  int events = 0;
};

// Sets the trader definition number and gives the victim the same MonsterNo; Mule does the same
// for mules.
void Trader() {
  TraderDefNo = 4;
  Victim().MonsterNo = 4;
}
void Mule() {
  MuleDefNo = 5;
  Victim().MonsterNo = 5;
}

const Case kCases[] = {
    {"an administrator", [] { Victim().Admin = -1; }},
    {"god mode", [] { Victim().GodMode = -1; }},
    {"a player trader", Trader},
    {"a mule", Mule},
    {"a player trader with TRADERDEATH",
     [] {
       Trader();
       Settings.TRADERDEATH = -1;
     },
     10, -1, 0, -1, 0, {kDiedAt, kDead}, true, 1},
    {"a mule with TRADERDEATH",
     [] {
       Mule();
       Settings.TRADERDEATH = -1;
     },
     10, 0, 0, -1, 0, {kDiedAt}},
    {"no trader definition: MonsterNo 0 is not spared", [] {}, 10, 0, 0, -1, 0, {kDiedAt}},
    {"already dead", [] { Victim().Life = 0; }, 10, -1, 0, 0, 0},
    {"a hit that leaves 1", [] {}, 9, -1, 0, 0, 1},
    {"an exact kill", [] {}, 10, -1, 0, -1, 0, {kDiedAt, kDead}, true, 1},
    {"an overkill", [] {}, 300, -1, 0, -1, 0, {kDiedAt, kDead}, true, 1},
    {"no announcement", [] {}, 10, 0, 0, -1, 0, {kDiedAt}},
    {"a negative amount heals without a cap", [] {}, -5, -1, 0, 0, 15},
    {"a monster", [] { Victim().ConnectionIndex = NoConnection; }, 10, -1, 0, -1, 0, {}, false, 1},
};

class ReduceLifeTest : public LifeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReduceLifeTest, SparesOrTakesAndTellsOnce) {
  const Case& row = GetParam();
  SCOPED_TRACE(row.what);
  row.setup();
  EXPECT_EQ(modPlayer_Reduce_Life(1, row.amount, row.announce, row.killer), row.result);
  EXPECT_EQ(Victim().Life, row.life);
  // The world's notice reaches the victim too, last.
  std::vector<Said> toVictim = row.toVictim;
  if (row.noticed) toVictim.push_back(kNotice);
  EXPECT_EQ(TextsTo(world, 1), toVictim);
  const std::vector<Said> other = TextsTo(world, 2);
  EXPECT_EQ(other.size(), row.noticed ? 1u : 0u);
  if (row.noticed && !other.empty()) {
    EXPECT_EQ(other[0], kNotice);
  }
  const auto events = Queued();
  ASSERT_EQ(static_cast<int>(events.size()), row.events);
  if (row.events == 1) {
    EXPECT_EQ(events[0].Data1, Victim().ConnectionIndex);
    EXPECT_EQ(events[0].Data2, 1);
    // 0.1 is the due time modPlayer_Reduce_Life passes when it announces a death.
    EXPECT_DOUBLE_EQ(events[0].DueTime, 0.1);
  }
  if (row.result != 0) {
    EXPECT_EQ(Victim().Stamina, 0);
    EXPECT_EQ(Victim().Mana, 0);
    EXPECT_EQ(Victim().Deaths, 1);
  }
  // A second blow finds the slot dead: nothing more is told or queued.
  if (Victim().Life == 0) {
    world.Clear();
    EXPECT_EQ(modPlayer_Reduce_Life(1, 5, -1, 0), 0);
    EXPECT_TRUE(TextsTo(world, 1).empty());
    EXPECT_EQ(static_cast<int>(Queued().size()), row.events);
  }
  // Settings are shared by all rows, so the flag that two rows set is cleared for the next row.
  Settings.TRADERDEATH = 0;
}

INSTANTIATE_TEST_SUITE_P(Blows, ReduceLifeTest, ::testing::ValuesIn(kCases));

TEST_F(LifeTest, AnOverflowingBlowIsLoggedAndChangesNothing) {
  Victim().Life = -32000;  // a damaged record: dead already, so nothing happens
  EXPECT_EQ(modPlayer_Reduce_Life(1, 10, -1, 0), 0);
  Victim().Life = 10;
  // 10 - (-32760) = 32770 is past the 16-bit range, so the error is logged as the only line and
  // Life stays 10.
  EXPECT_EQ(modPlayer_Reduce_Life(1, -32760, -1, 0), 0);
  EXPECT_EQ(Victim().Life, 10);
  const auto lines = world.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Error: modPlayer_Reduce_Life, err no:6, err lbl:Overflow");
}

struct DeathCase {
  const char* what;
  std::function<void()> setup;
  std::int16_t killer = 0;
  // The expected vitae after the death, starting from 1.0; the default penalty of 0.05 leaves
  // 0.95.
  float vitae = 0.95f;
};

// From 0.12 the penalty gives 0.07, which is raised to 0.1. A war, a killing under NOPKPENALTY, or
// a capture-the-flag parcel leaves 1.0. A death with no killer still pays under NOPKPENALTY.
const DeathCase kDeaths[] = {
    {"the penalty", [] {}},
    {"the vitae floor", [] { Victim().Vitae = 0.12f; }, 0, 0.1f},
    {"a war spares", [] { Victim().WarID = 7; }, 0, 1.0f},
    {"a war spares whoever kills", [] { Victim().WarID = 7; }, 2, 1.0f},
    {"NOPKPENALTY spares a killing", [] { Settings.NOPKPENALTY = -1; }, 2, 1.0f},
    {"NOPKPENALTY does not spare exhaustion", [] { Settings.NOPKPENALTY = -1; }, 0, 0.95f},
    {"capture-the-flag land spares", [] { Land_Owner_Map.at(100 / 20, 100 / 20).CTF = 1; }, 0, 1.0f},
};

class DeathTest : public LifeTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, VitaeAndTheProtectionAfter) {
  const DeathCase& row = GetParam();
  SCOPED_TRACE(row.what);
  row.setup();
  modPlayer_Death(1, row.killer);
  EXPECT_FLOAT_EQ(Victim().Vitae, row.vitae);
  // The fake clock does not move during the call, so the protection times equal now plus 60 and
  // now plus 20 exactly.
  EXPECT_DOUBLE_EQ(Victim().DeathProtectTime, GetTime() + 60);
  EXPECT_DOUBLE_EQ(Victim().ConquestTime, GetTime() + 20);
  // modPlayer_Death alone never announces; it tells only the place of death.
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{kDiedAt});
  Settings.NOPKPENALTY = 0;
  Land_Owner_Map.at(100 / 20, 100 / 20).CTF = 0;
}

INSTANTIATE_TEST_SUITE_P(Deaths, DeathTest, ::testing::ValuesIn(kDeaths));

TEST_F(LifeTest, LivesLeftMayReadZero) {
  Settings.PLAYERLIVES = 3;
  Victim().LivesUsed = 2;
  // With 3 lives allowed and 2 used, the death uses the third and tells 3 - 3 = 0 before the place
  // of death.
  modPlayer_Death(1, 0);
  EXPECT_EQ(Victim().LivesUsed, 3);
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{Told("You have 0 lives left!", 12), kDiedAt}));
  Settings.PLAYERLIVES = 0;
}

TEST_F(LifeTest, TheUpkeepTellsADeathOnlyOnce) {
  // Killed without announcement, the slot is dead but untold, which is the state the upkeep looks
  // for.
  ASSERT_EQ(modPlayer_Reduce_Life(1, 10, 0, 0), -1);
  world.Clear();
  modPlayer_Death_Test(1);
  // The second call finds DeathAnnounced set and does nothing, leaving one pair of texts, one
  // notice and one event due at 0.5.
  modPlayer_Death_Test(1);
  EXPECT_EQ(TextsTo(world, 1), (std::vector<Said>{kDead, kNotice}));
  EXPECT_EQ(TextsTo(world, 2), std::vector<Said>{kNotice});
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_DOUBLE_EQ(events[0].DueTime, 0.5);

  // A death announced where it happened is not told again by the upkeep.
  Victim().Life = 10;
  Victim().DeathAnnounced = 0;
  // Clears the queued event so that the count below holds only the new death's event.
  modEvent_Init();
  ASSERT_EQ(modPlayer_Reduce_Life(1, 10, -1, 0), -1);
  world.Clear();
  modPlayer_Death_Test(1);
  EXPECT_TRUE(TextsTo(world, 1).empty());
  EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(LifeTest, TheUpkeepLeavesTheLivingAlone) {
  modPlayer_Death_Test(1);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
