/*
 * Table-driven tests of modPlayer_Move_Player on a small world fixture. Each Case starts from a
 * character at (100,100) stepping east and lists several things: the scripted draws, the result,
 * the final cell and the caller's direction afterwards. It also states whether LastMoveTime was
 * stamped, the texts sent and the life left. SwimTest does the same for steps into deep water, and
 * separate tests cover the profile delay, sector borders and the timer log. ScriptedRandom returns
 * the pushed values in order, so each row's first draw is the frozen draw.
 */
#include "players/movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "platform/console_model.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kRun = 7, kSwim = 8, kStealth = 9;
// An item definition that blocks movement; placing one on the target cell makes the world refuse
// the step.
constexpr std::int16_t kWall = 10;

PlayerRecord& Mover() { return PlayerAt(1); }

class MovementTest : public ViewTest {
 public:
  MovementTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    modEvent_Init();
    Settings.SKILLCAP = 1000;
    Settings.XPFACTOR = 1;
    // Another test may have left the operator's timer box ticked.
    platform::Console().CheckBoxes["chkShowTimer"].Value = false;
    SkillRun = kRun;
    SkillSwim = kSwim;
    SkillStealth = kStealth;
    world.Definition(kWall).BlockMovement = -1;
    PlayerRecord& p = world.Character(1, 1, 100, 100, 0, "Mover");
    p.InWorld = -1;
    p.Vitae = 1.0f;
  }
  void TearDown() override { modPlayer_Reset_Skills(); }

  void Run(std::int16_t value) {
    Mover().Skill.at(kRun).Trained = -1;
    Mover().Skill.at(kRun).Raised = value;
  }
  // A monster of a fresh definition in the mover's slot.
  MonsterDef& MakeMonster() {
    // NoConnection makes the slot count as a monster in the move.
    Mover().ConnectionIndex = NoConnection;
    Mover().MonsterNo = 3;
    return world.MonsterKind(3);
  }

  FakeClock clock;
  ScriptedRandom random;
};

struct Case {
  const char* what;
  std::function<void(MovementTest&)> setup;
  std::vector<double> draws;
  // These defaults describe an open east step from (100,100) that succeeds and stamps the time.
  std::int16_t direction = 6;
  std::int16_t result = MoveDone;
  int x = 101, y = 100;           // where the mover ends
  std::int16_t directionAfter = 6;  // what the caller's variable reads afterwards
  bool stamped = true;            // LastMoveTime set to now
  std::vector<Said> told{};
  std::int16_t life = 10;
};

const Said kExhausted = Told("You are exhausted, you lose 1 life.", 3);

// Steps that came this long after the last one, for a RUN value.
std::function<void(MovementTest&)> After(std::int16_t run, double seconds) {
  // Sets LastMoveTime this many seconds before now, so the interval check compares the seconds
  // with 0.75 - RUN/400.
  return [=](MovementTest& t) {
    t.Run(run);
    Mover().LastMoveTime = GetTime() - seconds;
  };
}

// Traced thresholds: a frozen row is held on a first draw below 0.75 and told only when the second
// is above 0.7. RUN 10 needs 0.725 s, RUN 100 needs 0.5 s, and both RUN 250 and a capped 400 need
// 0.125 s. A DrunkPenalty of 50 stumbles on 0.49 but not on 0.5. A stumble draw of 0.0 gives
// direction 1 and lands on (99,101), while 0.45 gives 5 and no step.
const Case kCases[] = {
    {"an open step", [](MovementTest&) {}, {0.9}},
    {"dead", [](MovementTest&) { Mover().Life = 0; }, {}, 6, MoveNoStep, 100, 100, 6, false, {}, 0},
    {"not in the world", [](MovementTest&) { Mover().InWorld = 0; }, {}, 6, MoveNoStep, 100, 100, 6, false},
    {"passed out", [](MovementTest&) { Mover().PassedOut = 2; }, {}, 6, MoveNoStep, 100, 100, 6, false},
    {"frozen and told", [](MovementTest&) { Mover().Ice = 3; }, {0.74, 0.71}, 6, MoveNoStep, 100, 100, 6, false,
     {Told("You are frozen and can't move.", 6)}},
    {"frozen, not told", [](MovementTest&) { Mover().Ice = 3; }, {0.74, 0.7}, 6, MoveNoStep, 100, 100, 6, false},
    {"frozen but the ice slips", [](MovementTest&) { Mover().Ice = 3; }, {0.75}},
    {"an administrator is never frozen",
     [](MovementTest&) {
       Mover().Ice = 3;
       Mover().Admin = -1;
     },
     {0.0}},
    {"RUN 10: too soon at 0.7 s", After(10, 0.7), {0.9}, 6, MoveTooSoon, 100, 100, 6, false},
    {"RUN 10: free at 0.73 s", After(10, 0.73), {0.9}},
    {"RUN 100: too soon at 0.49 s", After(100, 0.49), {0.9}, 6, MoveTooSoon, 100, 100, 6, false},
    {"RUN 100: free at 0.51 s", After(100, 0.51), {0.9}},
    {"RUN 400 counts as 250: too soon at 0.12 s", After(400, 0.12), {0.9}, 6, MoveTooSoon, 100, 100, 6, false},
    {"RUN 250: free at 0.13 s", After(250, 0.13), {0.9}},
    {"a monster's RUN 400 is never held",
     [](MovementTest& t) {
       // LastMoveTime lies 0.2 s in the future, yet uncapped RUN 400 makes the interval negative,
       // so the monster still steps.
       t.MakeMonster();
       t.Run(400);
       Mover().LastMoveTime = GetTime() + 0.2;
     },
     {0.9}},
    {"the world refuses", [](MovementTest& t) { t.world.Item(kWall, 101, 100); }, {0.9}, 6, MoveRefused, 100, 100,
     6, false},
    {"exhausted, it still steps", [](MovementTest&) { Mover().Stamina = 0; }, {0.9}, 6, MoveDone, 101, 100, 6, true,
     {kExhausted}, 9},
    {"exhaustion costs life when the world refuses",
     [](MovementTest& t) {
       // Exhaustion is charged before the world refuses, so the life is lost anyway.
       Mover().Stamina = 0;
       t.world.Item(kWall, 101, 100);
     },
     {0.9}, 6, MoveRefused, 100, 100, 6, false, {kExhausted}, 9},
    {"exhaustion kills",
     [](MovementTest&) {
       // With one life left, exhaustion kills before the step, and the death texts are sent along
       // with the exhaustion text.
       Mover().Stamina = 0;
       Mover().Life = 1;
     },
     {0.9}, 6, MoveNoStep, 100, 100, 6, false,
     {Told("You died at 100,100", 6), Told("You are dead.", 3), Told("Mover has died.", 6)}, 0},
    {"an administrator is told but loses nothing",
     [](MovementTest&) {
       // The exhaustion text is still sent, but the administrator's life stays at 10.
       Mover().Stamina = 0;
       Mover().Admin = -1;
     },
     {0.9}, 6, MoveDone, 101, 100, 6, true, {kExhausted}},
    {"the drunken stumble writes its direction back", [](MovementTest&) { Mover().DrunkPenalty = 50; },
     {0.9, 0.49, 0.0}, 6, MoveDone, 99, 101, 1, true, {Told("You drunken stumble!", 7)}},
    {"a stumble that stands still", [](MovementTest&) { Mover().DrunkPenalty = 50; }, {0.9, 0.49, 0.45}, 6,
     MoveDone, 100, 100, 5, false, {Told("You drunken stumble!", 7)}},
    {"sober enough", [](MovementTest&) { Mover().DrunkPenalty = 50; }, {0.9, 0.5}},
    {"direction 5", [](MovementTest&) {}, {0.9}, 5, MoveDone, 100, 100, 5, false},
    {"direction 0", [](MovementTest&) {}, {0.9}, 0, MoveDone, 100, 100, 0, false},
    {"direction 10", [](MovementTest&) {}, {0.9}, 10, MoveDone, 100, 100, 10, false},
    {"a hidden mover without STEALTH fails to sneak",
     [](MovementTest&) { Mover().Stealth = 1; },
     {0.9}, 6, MoveDone, 101, 100, 6, true, {Told("You have failed to sneak!", 3)}},
    {"a hidden water creature moves without the cost",
     [](MovementTest& t) {
       // WaterMove spares the hidden monster the sneaking cost. The target cell gets the water
       // value that SwimTest uses for deep water.
       t.MakeMonster().WaterMove = -1;
       Mover().Stealth = 1;
       SurfaceWater.at(101, 100) = 9;
     },
     {0.9}},
};

class MoveStepTest : public MovementTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MoveStepTest, ResultsAndSideEffects) {
  const Case& row = GetParam();
  SCOPED_TRACE(row.what);
  // The draws are pushed before setup runs, in the order the move consumes them.
  for (double d : row.draws) random.Push(d);
  row.setup(*this);
  const double lastMove = Mover().LastMoveTime;
  const std::int16_t stamina = Mover().Stamina;
  std::int16_t direction = row.direction;
  EXPECT_EQ(modPlayer_Move_Player(1, direction), row.result);
  EXPECT_EQ(direction, row.directionAfter);
  EXPECT_EQ(Mover().Xpos, row.x);
  EXPECT_EQ(Mover().Ypos, row.y);
  EXPECT_EQ(Mover().Life, row.life);
  // Stamping means exactly now, because the fake clock does not move during the call and profile 0
  // adds nothing.
  EXPECT_EQ(Mover().LastMoveTime, row.stamped ? GetTime() : lastMove);
  EXPECT_EQ(TextsTo(world, 1), row.told);
  if (row.result == MoveDone && row.stamped) {
    EXPECT_EQ(Mover().OldXpos, 100);
    EXPECT_EQ(Mover().MoveCount, 1);
    EXPECT_EQ(Mover().Direction, row.directionAfter);
  }
  // Any step that did not happen leaves MoveCount at 0.
  if (row.result != MoveDone || !row.stamped) {
    EXPECT_EQ(Mover().MoveCount, 0);
  }
  // Rows named for sneaking also check the one stamina it costs.
  if (std::string(row.what).find("sneak") != std::string::npos) {
    EXPECT_EQ(Mover().Stamina, stamina - 1) << "sneaking costs a stamina";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, MoveStepTest, ::testing::ValuesIn(kCases));

// Profile 3 adds 1.5 s to the stamp.
TEST_F(MovementTest, LyingDownDelaysTheNextStep) {
  random.Push(0.9);
  Mover().Profile = 3;
  std::int16_t direction = 6;
  ASSERT_EQ(modPlayer_Move_Player(1, direction), MoveDone);
  EXPECT_DOUBLE_EQ(Mover().LastMoveTime, GetTime() + 1.5);
}

struct SwimCase {
  const char* what;
  std::int16_t stamina, life;
  std::vector<double> draws;  // the frozen draw, the SWIM roll, the difficulty
  std::int16_t result;
  std::int16_t staminaAfter, lifeAfter;
  std::vector<Said> told;
};

const Said kDrowning = Told("You are drowning. You lose 1 life.", 3);

// As the rows expect: a successful stroke takes 2 stamina and a failed one 6, so 10 falls to 4,
// and stamina may go below 0 on a success. A failed stroke with too little stamina drowns for one
// life. With stamina 0, the exhaustion life comes first and then drowning. Drowning to death
// returns MoveRefused.
const SwimCase kSwims[] = {
    {"a stroke costs 2", 10, 10, {0.9, 0.99, 0.0}, MoveDone, 8, 10, {}},
    {"a failed stroke 6 more", 10, 10, {0.9, 0.0, 0.99}, MoveDone, 4, 10, {}},
    {"a stroke may leave stamina below 0", 1, 10, {0.9, 0.99, 0.0}, MoveDone, -1, 10, {}},
    {"spent stamina drowns on a failed stroke", 3, 10, {0.9, 0.0, 0.99}, MoveDone, 0, 9, {kDrowning}},
    {"no stamina: no stroke cost, then drowning", 0, 10, {0.9, 0.0, 0.99}, MoveDone, 0, 8,
     {Told("You are exhausted, you lose 1 life.", 3), kDrowning}},
    {"drowning kills", 2, 1, {0.9, 0.0, 0.99}, MoveRefused, 0, 0,
     {kDrowning, Told("You died at 100,100", 6), Told("You are dead.", 3), Told("Mover has died.", 6)}},
};

class SwimTest : public MovementTest, public ::testing::WithParamInterface<SwimCase> {};

TEST_P(SwimTest, DeepWaterCostsStaminaAndThenLife) {
  const SwimCase& row = GetParam();
  SCOPED_TRACE(row.what);
  for (double d : row.draws) random.Push(d);
  SurfaceWater.at(101, 100) = 9;
  Mover().Stamina = row.stamina;
  Mover().Life = row.life;
  std::int16_t direction = 6;
  EXPECT_EQ(modPlayer_Move_Player(1, direction), row.result);
  EXPECT_EQ(Mover().Stamina, row.staminaAfter);
  EXPECT_EQ(Mover().Life, row.lifeAfter);
  EXPECT_EQ(TextsTo(world, 1), row.told);
  // Every swim row leaves StaminaRegen at 0.
  EXPECT_EQ(Mover().StaminaRegen, 0);
}

INSTANTIATE_TEST_SUITE_P(Swims, SwimTest, ::testing::ValuesIn(kSwims));

// Dark sector (2,1) covers x 200..399 and y 0..199, and the mover stays at y 100. Only steps that
// cross between x 199 and 200 enter or leave it.
TEST_F(MovementTest, CrossingIntoTheDarkSectorSendsTheWorldState) {
  Settings.DARKSECTORXPOS = 2;
  Settings.DARKSECTORYPOS = 1;
  struct {
    int from, to;
    bool sent;
  } cases[] = {{198, 199, false}, {199, 200, true}, {200, 199, true}};
  for (const auto& c : cases) {
    world.Clear();
    // The Presence_Map entry is moved by hand to each start cell, because the mover is placed
    // there without a step.
    Presence_Map.at(Mover().Xpos, Mover().Ypos, 0) = 0;
    Mover().Xpos = static_cast<std::int16_t>(c.from);
    Presence_Map.at(c.from, 100, 0) = 2;
    // A LastMoveTime of 0 lets every step pass the interval.
    Mover().LastMoveTime = 0;
    random.Push(0.9);
    std::int16_t direction = c.to > c.from ? 6 : 4;
    ASSERT_EQ(modPlayer_Move_Player(1, direction), MoveDone) << c.from;
    bool state = false;
    for (const auto& m : world.SentTo(1)) state = state || m[0] == 22;
    EXPECT_EQ(state, c.sent) << c.from << " to " << c.to;
  }
}

}  // namespace

namespace {

// An early step is logged only while chkShowTimer is ticked. The box is unticked again right after
// the call, so a failed assertion cannot leave it set.
TEST_F(MovementTest, TheShowTimerBoxLogsAnEarlyStep) {
  Run(10);
  random.Push(0.9);
  // 0.1 s falls well short of the 0.725 s interval that RUN 10 needs.
  Mover().LastMoveTime = GetTime() - 0.1;
  std::int16_t direction = 6;
  ASSERT_EQ(modPlayer_Move_Player(1, direction), MoveTooSoon);
  EXPECT_TRUE(world.LogLines().empty());
  platform::Console().CheckBoxes["chkShowTimer"].Value = true;
  ASSERT_EQ(modPlayer_Move_Player(1, direction), MoveTooSoon);
  platform::Console().CheckBoxes["chkShowTimer"].Value = false;
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"NOTE_modPlayer_Move_Player : runroll failed : Mover"});
}

}  // namespace
