/*
 * Checks the hiding roll and the scan against scripted random draws and a fake clock. The fixture
 * places a hider in slot 1 at (100, 100) with STEALTH 50. Tests add a scanner in slot 2, three
 * cells away by default. A table-driven suite covers how modPlayer_Stealth turns the hour,
 * stamina, recent attacks and the chance draw into hidden or not. Single tests cover a scan's
 * outcome, messages and timers, and the visibility rules of modPlayer_Visible.
 */
#include "players/stealth_scan.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "players/player_record.h"
#include "players/player_visible.h"
#include "players/skills/skill_defs.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

// These skill indices are written into SkillStealth and SkillScan at set-up, so the code under
// test reads them.
constexpr std::int16_t kStealth = 9, kScan = 10;
// The search for traps that every scan makes first; there are none here.
const Said kNoTraps = Told("You find 0 trap(s).", 7);

class StealthScanTest : public ViewTest {
 public:
  StealthScanTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    // The clock starts at 100 so that GetTime minus a few seconds stays positive for the
    // last-attack times.
    clock.Advance(100);
    Settings.SKILLCAP = 1000;
    // With XPFACTOR 1 a kept hiding roll earns exactly 5 STEALTH experience.
    Settings.XPFACTOR = 1;
    SkillStealth = kStealth;
    SkillScan = kScan;
    // Hour 12 gives the 20-point hour bonus by default; hour 6 removes it.
    WorldState.Hour = 12;
    Hider(world.Character(1, 1, 100, 100, 0, "Hidden"), 50);
  }
  // Resets the shared skills and hour so a later test starts from the defaults.
  void TearDown() override {
    modPlayer_Reset_Skills();
    WorldState.Hour = 0;
  }
  // Marks a character hidden, with STEALTH trained and raised to the given value.
  static PlayerRecord& Hider(PlayerRecord& p, std::int16_t stealth) {
    p.Vitae = 1.0f;
    p.Stealth = 1;
    p.Skill.at(kStealth).Trained = -1;
    p.Skill.at(kStealth).Raised = stealth;
    return p;
  }
  // The scanner sits at x 103 by default, three cells east of the hider on the same row and level.
  PlayerRecord& Scanner(std::int16_t scan, int x = 103) {
    PlayerRecord& p = world.Character(2, 2, x, 100, 0, "Seeker");
    p.Vitae = 1.0f;
    p.Skill.at(kScan).Trained = -1;
    p.Skill.at(kScan).Raised = scan;
    return p;
  }

  FakeClock clock;
};

// One row of the hiding-roll table; lastAttackAgo is seconds before now, so anything under 4 sets
// the divisor to 2.
struct StealthCase {
  const char* what;
  int hour;
  std::int16_t stamina, staminaRegen;
  double lastAttackAgo;
  std::vector<double> draws;  // the STEALTH roll, then the chance draw
  bool hidden;
  std::int16_t divisorAfter;
};

// STEALTH 50, rolled at its middle: 70 with the hour bonus, 50 at hour 6.
const StealthCase kStealthCases[] = {
    {"the hour bonus", 12, 10, 0, 100, {0.5, 0.69}, true, 1},
    {"just past the chance", 12, 10, 0, 100, {0.5, 0.71}, false, 1},
    {"no bonus at hour 6", 6, 10, 0, 100, {0.5, 0.51}, false, 1},
    {"StaminaRegen 6 adds 30", 6, 10, 6, 100, {0.5, 0.79}, true, 1},
    {"an attacker hides at half the chance", 12, 10, 0, 3, {0.5, 0.36}, false, 2},
    {"stamina 1 always fails", 12, 1, 0, 100, {0.5, 0.0}, false, 1},
};

// Runs the fixture once per StealthCase row.
class StealthRollTest : public StealthScanTest, public ::testing::WithParamInterface<StealthCase> {};

TEST_P(StealthRollTest, HoldsOrEnds) {
  const StealthCase& row = GetParam();
  SCOPED_TRACE(row.what);
  ScriptedRandom random{};
  // Queues the draws in the order the code takes them: the skill roll first, then the chance.
  for (double d : row.draws) random.Push(d);
  WorldState.Hour = static_cast<std::int16_t>(row.hour);
  PlayerRecord& p = PlayerAt(1);
  p.Stamina = row.stamina;
  p.StaminaRegen = row.staminaRegen;
  // With 100 seconds the attack is long past. With 3 it falls inside the 4-second window that
  // writes 2 into the divisor.
  p.LastAttackTime = GetTime() - row.lastAttackAgo;
  std::int16_t divisor = 1;
  EXPECT_EQ(modPlayer_Stealth(1, divisor) != 0, row.hidden);
  // A failed roll must also clear the hider's flag, not only return 0.
  EXPECT_EQ(p.Stealth, row.hidden ? 1 : 0);
  EXPECT_EQ(divisor, row.divisorAfter);
}

// Instantiates one test per row of kStealthCases.
INSTANTIATE_TEST_SUITE_P(Rolls, StealthRollTest, ::testing::ValuesIn(kStealthCases));

// Neither check draws a random number, so no ScriptedRandom is set up.
TEST_F(StealthScanTest, OnlyTheHiddenAndTrainedRoll) {
  std::int16_t divisor = 1;
  PlayerAt(1).Stealth = 0;
  EXPECT_EQ(modPlayer_Stealth(1, divisor), 0);
  PlayerAt(1).Stealth = 1;
  PlayerAt(1).Skill.at(kStealth).Trained = 0;
  EXPECT_EQ(modPlayer_Stealth(1, divisor), 0);
  // Being untrained clears the flag; not being hidden leaves it untouched.
  EXPECT_EQ(PlayerAt(1).Stealth, 0);
}

TEST_F(StealthScanTest, AScanThatBeatsTheHiderReveals) {
  Scanner(100);
  ScriptedRandom random{0.5, 0.5};  // SCAN 100, STEALTH 50 + 20: 70 < 175
  modPlayer_Scan(2);
  EXPECT_EQ(PlayerAt(1).Stealth, 0);
  // The spotted hider's NextStealthTime lies five seconds on, and the scanner's cooldown two.
  EXPECT_DOUBLE_EQ(PlayerAt(1).NextStealthTime, GetTime() + 5);
  EXPECT_DOUBLE_EQ(PlayerAt(2).NextScanTime, GetTime() + 2);
  EXPECT_EQ(TextsTo(world, 2), (std::vector<Said>{kNoTraps, Told("You spot Hidden", 8)}));
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Seeker has spotted you!", 3)});
}

TEST_F(StealthScanTest, AScanThatFailsTellsTheHiderOnly) {
  Hider(PlayerAt(1), 300);
  Scanner(10);
  ScriptedRandom random{0.5, 0.5};  // SCAN 10 + 75 against STEALTH 320
  modPlayer_Scan(2);
  // A missed scan leaves the hider hidden and tells only him; the scanner hears "You find no one."
  EXPECT_EQ(PlayerAt(1).Stealth, 1);
  EXPECT_EQ(TextsTo(world, 2), (std::vector<Said>{kNoTraps, Told("You find no one.", 7)}));
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Seeker failed to spot you", 7)});
}

TEST_F(StealthScanTest, TheCooldownHoldsASecondScanSilent) {
  // A cooldown one second ahead ends the scan before the trap search, so nothing at all is sent.
  Scanner(100).NextScanTime = GetTime() + 1;
  modPlayer_Scan(2);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(PlayerAt(1).Stealth, 1);
}

TEST_F(StealthScanTest, AdministratorsNeitherScanNorAreRevealed) {
  Scanner(100).Admin = -1;
  modPlayer_Scan(2);
  EXPECT_EQ(TextsTo(world, 2), (std::vector<Said>{Told("ADMINs can not scan", 6), kNoTraps}));
  // An administrator's scan never starts the cooldown.
  EXPECT_EQ(PlayerAt(2).NextScanTime, 0);

  world.Clear();
  PlayerAt(2).Admin = 0;
  PlayerAt(1).Admin = -1;
  // An administrator target is skipped before any roll.
  ScriptedRandom random{0.5, 0.5};
  modPlayer_Scan(2);
  EXPECT_EQ(PlayerAt(1).Stealth, 1);
  EXPECT_EQ(TextsTo(world, 2), (std::vector<Said>{kNoTraps, Told("You find no one.", 7)}));
  EXPECT_TRUE(TextsTo(world, 1).empty());
}

TEST_F(StealthScanTest, AClosedSightLineHidesAndTellsNobody) {
  Scanner(100, 104);
  // The scanner stands at 104 with another character at 102, between him and the hider at 100. The
  // test expects the hider to stay hidden and nobody to be told.
  world.Character(3, 3, 102, 100, 0, "Between");
  ScriptedRandom random{0.5, 0.5};
  modPlayer_Scan(2);
  EXPECT_EQ(PlayerAt(1).Stealth, 1);
  EXPECT_EQ(TextsTo(world, 2), (std::vector<Said>{kNoTraps, Told("You find no one.", 7)}));
  EXPECT_TRUE(TextsTo(world, 1).empty());
}

TEST_F(StealthScanTest, Visibility) {
  Scanner(0);
  struct {
    const char* what;
    void (*set)();
    bool visible;
  } cases[] = {
      {"hidden", [] {}, false},
      {"hidden, seen with Stealth Vision", [] { PlayerAt(2).StealthVision = 1; }, true},
      {"hidden, seen by his conquest team",
       [] {
         Settings.CONQUEST = -1;
         PlayerAt(1).ConquestTeam = PlayerAt(2).ConquestTeam = 2;
       },
       true},
      {"in the open", [] { PlayerAt(1).Stealth = 0; }, true},
      {"dead", [] { PlayerAt(1).Life = 0; }, false},
      {"an administrator", [] { PlayerAt(1).Admin = -1; }, false},
  };
  // Each case first restores the hidden, living, non-admin target and clears Stealth Vision and
  // CONQUEST, so one case's setting cannot carry into the next.
  for (const auto& c : cases) {
    PlayerRecord& t = PlayerAt(1);
    t.Stealth = 1;
    t.Life = 10;
    t.Admin = 0;
    PlayerAt(2).StealthVision = 0;
    Settings.CONQUEST = 0;
    c.set();
    EXPECT_EQ(modPlayer_Visible(2, 1), c.visible) << c.what;
  }
  // CONQUEST is shared settings state, so it is reset after the last case too.
  Settings.CONQUEST = 0;
}

}  // namespace
