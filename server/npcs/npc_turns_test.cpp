/*
 * Runs single turns of NPCs and traders on MonsterTurnTest, with monster record 1 owning player
 * slot 120 at (30, 30) with 50 stamina. Each case queues its random draws with Draws and then
 * Drain takes whatever the turn left unused. This keeps the queue lined up for the next case even
 * when a turn returns before drawing. Said searches the raw bytes of every sent message for a
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/settings/settings.h"
#include "monsters/monster_turn_test_fixture.h"
#include "monsters/monster_turns.h"
#include "platform/random.h"

namespace {

constexpr std::int16_t kSelf = 120;

class NpcTurnTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Settings.NPCIDLETIMEOUT = 90;
    Settings.MONSTERCHASE = 15;
    Def().Type = MonsterTypeNormal;
    Add(1, kSelf, 30, 30);
    Slot(kSelf).Stamina = 50;
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  void Draws(std::initializer_list<double> draws) {
    for (double d : draws) random.Push(d);
    pushed_ += draws.size();
  }
  // Draws a value for each queued one the turn did not use, up to the count pushed in total.
  void Drain() {
    while (random.Used() < pushed_) platform::Rnd();
  }
  bool Said(const std::string& text) const {
    for (const auto& m : world.sent) {
      if (std::search(m.bytes.begin(), m.bytes.end(), text.begin(), text.end()) != m.bytes.end()) return true;
    }
    return false;
  }
  std::size_t pushed_ = 0;
};

// Traced cases: a count of 1 goes down to 0, and a roll of 0.96 is over 0.95, so the line is
// spoken and the count reset to 90. A count of 2 only drops to 1. A roll of exactly 0.95 fails and
// the count goes on to -1. A timeout of 0 or an empty line returns before the count changes.
TEST_F(NpcTurnTest, IdleTalkComesOnAFivePercentRollOnceTheCountIsDown) {
  Def().TalkIdle = "Lovely weather.";
  world.Character(1, 1, 32, 30);
  const struct {
    std::int16_t timeout;
    const char* line;
    std::int16_t before;
    double roll;
    bool speaks;
    std::int16_t after;
  } cases[] = {
      {90, "Lovely weather.", 1, 0.96, true, 90},
      {90, "Lovely weather.", 2, 0.96, false, 1},
      {90, "Lovely weather.", 0, 0.95, false, -1},
      {0, "Lovely weather.", 0, 0.99, false, 0},  // talk switched off
      {90, "", 0, 0.99, false, 0},                // nothing to say
  };
  for (const auto& c : cases) {
    Settings.NPCIDLETIMEOUT = c.timeout;
    Def().TalkIdle = c.line;
    M().IdleTimer = c.before;
    Slot(kSelf).Blind = 1;  // a blind NPC still talks, and does nothing else
    world.Clear();
    Draws({c.roll});
    modMonster_Process_Normal_Type(1);
    Drain();
    EXPECT_EQ(Said("Lovely weather."), c.speaks) << c.before << " " << c.roll;
    EXPECT_EQ(M().IdleTimer, c.after) << c.before << " " << c.roll;
    // Blindness ends the turn after the talk, so the NPC never leaves its place.
    EXPECT_TRUE(At(kSelf, 30, 30));
  }
}

// The enemy three squares away is within the fight range of 4, and a stamina of 2 is at the limit,
// so the NPC steps back from 30 to 29 instead of attacking.
TEST_F(NpcTurnTest, AFightingNpcOnLowStaminaOnlyStepsAway) {
  Def().AttackMonsters = -1;
  Def(7).Type = MonsterTypeMonster;
  Add(2, 121, 33, 30, 7);
  Slot(kSelf).Stamina = 2;
  Draws({0.5});
  modMonster_Process_Normal_Type(1);
  Drain();
  EXPECT_TRUE(At(kSelf, 29, 30));
}

TEST_F(NpcTurnTest, AFollowingTraderTakesUpToThreeStepsAndStopsNearItsLeader) {
  Def().Type = MonsterTypeTrader;
  world.Character(1, 1, 40, 30);
  M().Mode = MonsterModeFollow;
  M().Leader = 1;
  M().OwnerUUID = 1;
  Slot(kSelf).LastMoveTime = 0;
  Draws({0.5});
  modMonster_Process_Trader_Type(1);
  // Going home plus two extra steps moves the follower three squares in one turn, from 30 to 33.
  EXPECT_EQ(Slot(kSelf).Xpos, 33);
  for (int turn = 0; turn < 5; ++turn) modMonster_Process_Trader_Type(1);
  Drain();
  EXPECT_LE(std::abs(Slot(kSelf).Xpos - 40), 2);
  // After five more turns it stands one or two squares from the leader at 40, never on it.
  EXPECT_GE(std::abs(Slot(kSelf).Xpos - 40), 1);

  M().Mode = MonsterModeHome;
  M().UseTarget = 7;  // never made: the order is dropped and nothing else done
  const int x = Slot(kSelf).Xpos;
  modMonster_Process_Trader_Type(1);
  EXPECT_EQ(M().UseTarget, 0);
  EXPECT_EQ(Slot(kSelf).Xpos, x) << "a trader told to use an item does nothing else";
}

}  // namespace
