/*
 * Runs timed events the way the server runs them, with the shell's hooks installed. The resurrect
 * cases queue events for a dead player in slot 3 and catch his packets with a send tap, while the
 * burst cases call Run_Event_Action directly for a shooter whose slot may have changed hands. The
 * resurrect cases check that revival follows the Vitae and Equalized rule. They also check that an
 * event does nothing when the slot's holder is already alive or has changed since the event was
 * queued. The burst cases check that the damage stays the same and that only a shooter who still
 * holds his slot takes the blame.
 */
#include "shell/event_actions.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "shell/core_hooks.h"
#include "testkit/fake_clock.h"
#include "world/view/view_test_support.h"

#include <algorithm>

namespace {

// Events as the running server has them: the shell's actions and slot identities.
class ResurrectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetTime_Start();
    modEvent_Init();
    modPlayer_Init_Slots(10);
    Install_Core_Hooks();
    // Each outgoing packet is recorded with its connection index instead of going out, and -1 is
    // handed back to the sender.
    SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t, std::int16_t) {
      sent.emplace_back(index, std::vector<std::uint8_t>(data.begin(), data.end()));
      return std::int16_t{-1};
    });
    PlayerRecord& p = PlayerAt(3);
    p.InUse = -1;
    p.ConnectionIndex = 7;
    p.UUID = 1234;
    p.Life = 0;
    p.MaxLife = 40;
    clock.Advance(1);
  }
  void TearDown() override { SetSendTap(nullptr); }

  FakeClock clock;
  std::vector<std::pair<std::int16_t, std::vector<std::uint8_t>>> sent;
};
// Vitae must be strictly above 0.9, so 0.9 itself stays dead, while a nonzero Equalized revives
// even at 0.5. The event packet with value 4 goes to connection 7 in every case, revived or not.
TEST_F(ResurrectTest, ResurrectionFollowsVitaeAndEqualizedZones) {
  struct Case {
    float vitae;
    std::int16_t equalized;
    bool revived;
  } cases[] = {{1.0f, 0, true}, {0.9f, 0, false}, {0.5f, -1, true}};
  for (const Case& c : cases) {
    sent.clear();
    PlayerRecord& p = PlayerAt(3);
    p.Life = 0;
    p.Vitae = c.vitae;
    p.Equalized = c.equalized;
    // Data1 is 7 and Data2 is slot 3, the slot Run_Resurrect reads.
    modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
    modEvent_Process_Events();
    ASSERT_EQ(sent.size(), 1u) << c.vitae;
    EXPECT_EQ(sent[0].first, 7);
    EXPECT_EQ(sent[0].second, (std::vector<std::uint8_t>{33, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerAt(3).Life > 0, c.revived) << c.vitae;
  }
}

// The holder changes after the event is queued, so when it falls due nothing may be sent, the dead
// player stays dead and the event's record is freed.
TEST_F(ResurrectTest, AnEventForASlotThatChangedHandsIsDropped) {
  modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
  PlayerAt(3).UUID = 999;  // another character now holds slot 3
  modEvent_Process_Events();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PlayerAt(3).Life, 0);
  EXPECT_EQ(Events[0].InUse, 0);
}

}  // namespace

namespace {

// Run_Resurrect returns before sending anything when Life is above zero.
TEST_F(ResurrectTest, ASlotAlreadyAliveIsLeftAlone) {
  PlayerAt(3).Life = 5;  // raised by other means before the event came due
  PlayerAt(3).MaxLife = 40;
  modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
  modEvent_Process_Events();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PlayerAt(3).Life, 5);
}

// Unlike the alive case, the newcomer is dead too, so only the changed identity keeps him from
// being raised.
TEST_F(ResurrectTest, AnEventForAReusedSlotDoesNothingToTheNewcomer) {
  modEvent_Add_Event(Resurrect, 0.5, 7, 3, 0, 0, 0, 0);
  // The dead character left; another, also dead, entered into slot 3.
  PlayerAt(3).UUID = 4321;
  PlayerAt(3).Life = 0;
  modEvent_Process_Events();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PlayerAt(3).Life, 0);
}

}  // namespace

namespace {

using view_test::Said;
using view_test::TextsTo;
using view_test::Told;

// A shell fired from slot 1 bursts next to slot 2; the event names the
// shooter's slot and the UUID he had when he fired.
class ShellBurstTest : public ViewTest {
 protected:
  void SetUp() override {
    world.Character(1, 1, 5, 5, 0, "Gunner").UUID = 41;
    world.Character(2, 2, 21, 20, 0, "Target").Life = 1000;
  }
  // Data5 names the shooter's slot, and LongData is the UUID that Run_Explode checks against that
  // slot's current holder.
  static void Burst(std::int32_t uuidWhenFired) {
    EventRecord e;
    e.EventType = Explode;
    e.Data1 = 20;
    e.Data2 = 20;
    e.Data4 = 100;
    e.Data5 = 1;
    e.LongData = uuidWhenFired;
    Run_Event_Action(e);
  }
  static bool Has(const std::vector<Said>& said, const Said& s) {
    return std::find(said.begin(), said.end(), s) != said.end();
  }
};

TEST_F(ShellBurstTest, TheShooterIsNamedWhileHeStillHoldsHisSlot) {
  Burst(41);
  EXPECT_EQ(PlayerAt(2).Life, 950);
  EXPECT_TRUE(Has(TextsTo(world, 2), Told("An explosion from Gunner hurt you!", 3)));
  EXPECT_TRUE(Has(TextsTo(world, 1), Told("One of your explosions caused damage to a player!", 8)));
}

TEST_F(ShellBurstTest, AShellWhoseShooterLeftIsNobodys) {
  PlayerAt(1).Name.Assign("Newcomer");
  PlayerAt(1).PK = -1;  // his PK flag would have spared the target
  // 42 no longer matches 41, so causer and PK both fall to zero: the same 50 damage lands, but no
  // text names anyone.
  Burst(41 + 1);
  EXPECT_EQ(PlayerAt(2).Life, 950);
  EXPECT_EQ(TextsTo(world, 2), std::vector<Said>{Told("An explosion damaged you for 50", 3)});
  EXPECT_TRUE(TextsTo(world, 1).empty());
}

}  // namespace
