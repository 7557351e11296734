/*
 * Checks STEALTH, WALK and SUICIDE by typing them as connection 1 ("  Hero ") while a watcher on
 * connection 2 stands two cells east. Any text sent to the watcher counts as a redraw of the
 * place. ScriptedRandom supplies the stealth roll's draws in order, and Used() shows whether the
 * roll ever ran. A fake clock started and advanced in SetUp gives the spotted-pause cases a real
 * "now" to set NextStealthTime against.
 */
#include "commands/player/stealth_suicide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/text_colors.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

using namespace view_test;

namespace {

constexpr std::int16_t kStealth = 9;

class StealthSuicideTest : public ViewTest {
 public:
  void SetUp() override {
    modEvent_Init();  // a death queues its resurrection
    // The clock is started and then moved 100 ahead, so GetTime is past the NextStealthTime of 0
    // that the cases reset to.
    GetTime_Start();
    clock.Advance(100);
    Settings.SKILLCAP = 1000;
    Settings.XPFACTOR = 1;
    SkillStealth = kStealth;
    WorldState.Hour = 12;
    PlayerRecord& me = world.Character(1, 1, 20, 20, 0, "  Hero ");
    // Stealth is given as trained and raised to 50 under a skill cap of 1000, so the roll has a
    // skill value to work with.
    me.Skill.at(kStealth).Trained = -1;
    me.Skill.at(kStealth).Raised = 50;
    // Two cells east of the speaker, on the same level, so a redraw of the speaker's cell reaches
    // this connection.
    world.Character(2, 2, 22, 20, 0, "Watcher");
  }
  void TearDown() override {
    // Clears the events and skills this fixture set, so other tests start without them.
    modEvent_Init();
    modPlayer_Reset_Skills();
    WorldState.Hour = 0;
  }
  PlayerRecord& Me() { return PlayerAt(1); }
  std::vector<Said> Type(const std::string& typed) {
    world.Clear();
    std::string text = typed;
    modMisc_Text_Command(1, text);
    return TextsTo(world, 1);
  }
  // Whether the watcher's view of the place was redrawn.
  bool Watcher_Saw_Redraw() const { return !world.SentTo(2).empty(); }

  FakeClock clock;
};

TEST_F(StealthSuicideTest, StealthRollsAndTellsTheOutcome) {
  {
    ScriptedRandom draws{0.5, 0.0};  // a middle roll against the lowest draw holds
    EXPECT_EQ(Type("/STEALTH"), std::vector<Said>{Told("You are sneaking.", kTextGreen)});
    EXPECT_EQ(Me().Stealth, 1);
    EXPECT_TRUE(Watcher_Saw_Redraw());
  }
  // A speaker who is already sneaking is refused without a roll, so the flag is cleared first.
  Me().Stealth = 0;
  {
    // The high second draw makes the roll fail.
    ScriptedRandom draws{0.5, 0.99};
    EXPECT_EQ(Type("/stealth"), std::vector<Said>{Told("You failed to sneak.", kTextRed)});
    EXPECT_EQ(Me().Stealth, 0);
    EXPECT_FALSE(Watcher_Saw_Redraw());
  }
}

TEST_F(StealthSuicideTest, StealthIsSilentWhenItMayNotRoll) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord& p, double now);
    bool rolls;
  };
  const Case cases[] = {
      {"dead", [](PlayerRecord& p, double) { p.Life = 0; }, false},
      {"already sneaking", [](PlayerRecord& p, double) { p.Stealth = 1; }, false},
      {"just spotted", [](PlayerRecord& p, double now) { p.NextStealthTime = now + 0.5; }, false},
      {"the pause is over", [](PlayerRecord& p, double now) { p.NextStealthTime = now; }, true},
      {"equalized", [](PlayerRecord& p, double) { p.Equalized = -1; }, false},
      {"equalized administrator",
       [](PlayerRecord& p, double) {
         p.Equalized = -1;
         p.Admin = -1;
       },
       true},
  };
  for (const Case& k : cases) {
    ScriptedRandom draws{0.5, 0.0};
    Me().Life = 10;
    // Every case starts alive, visible, not equalized and not an administrator, and only k.set
    // changes one thing.
    Me().Stealth = Me().Equalized = Me().Admin = 0;
    Me().NextStealthTime = 0;
    k.set(Me(), GetTime());
    const std::int16_t before = Me().Stealth;
    const std::vector<Said> said = Type("/STEALTH");
    if (k.rolls) {
      EXPECT_EQ(said, std::vector<Said>{Told("You are sneaking.", kTextGreen)}) << k.what;
    } else {
      EXPECT_TRUE(said.empty()) << k.what;
      EXPECT_FALSE(Watcher_Saw_Redraw()) << k.what;
      EXPECT_EQ(Me().Stealth, before) << k.what;
      // No draw was taken, which shows that the gates run before the roll.
      EXPECT_EQ(draws.Used(), 0u) << k.what;
    }
  }
}

TEST_F(StealthSuicideTest, WalkAlwaysShowsTheSpeakerAgain) {
  // WALK from both states proves that it redraws and replies even when the speaker was not
  // sneaking.
  for (const std::int16_t sneaking : {1, 0}) {
    Me().Stealth = sneaking;
    EXPECT_EQ(Type("/WALK"), std::vector<Said>{Told("You are walking", kTextOrange)});
    EXPECT_EQ(Me().Stealth, 0);
    EXPECT_TRUE(Watcher_Saw_Redraw()) << sneaking;
  }
}

TEST_F(StealthSuicideTest, TwoSuicidesPerStayAreToldToTheWorld) {
  // The notice uses the trimmed name, so "  Hero " shows up as "Hero".
  const Said notice = Told("Hero commited suicide!", kTextOrange);
  for (int n = 1; n <= 3; ++n) {
    // Life is put back each round so every attempt has a life to end.
    Me().Life = 10;
    Type("/SUICIDE");
    const std::vector<Said> heard = TextsTo(world, 2);
    const bool told = std::find(heard.begin(), heard.end(), notice) != heard.end();
    if (n <= 2) {
      EXPECT_EQ(Me().Life, 0) << n;
      EXPECT_TRUE(told) << n;
    } else {
      EXPECT_EQ(Me().Life, 10) << "the third does nothing";
      // The third attempt is over the cap, so the watcher hears nothing at all.
      EXPECT_TRUE(heard.empty());
    }
    // The counter stops at two, because the blocked third attempt does not count.
    EXPECT_EQ(Me().Suicide, std::min(n, 2));
  }
}

TEST_F(StealthSuicideTest, TheStaffAndGodsCannotKillThemselves) {
  for (const bool admin : {true, false}) {
    // The first round checks an administrator and the second a god. Neither loses life, and
    // neither uses up an attempt.
    Me().Admin = admin ? -1 : 0;
    Me().GodMode = admin ? 0 : -1;
    Me().Life = 10;
    Type("/SUICIDE");
    EXPECT_EQ(Me().Life, 10);
    EXPECT_EQ(Me().Suicide, 0);
    EXPECT_TRUE(TextsTo(world, 2).empty());
  }
}

}  // namespace
