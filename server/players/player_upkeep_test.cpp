/*
 * Drives the player upkeep pass through the UpkeepTest fixture and checks what it leaves behind.
 * It covers the tick counter with its slow and even periods, the elapsed-time factor as logged,
 * the Busy guard, which skipped slots are refilled, the death test with its resurrect event, the
 * end-of-slot resets and the idle boot. Table-driven cases change a slot, run a pass, and restore
 * the slot or the clients before the next case.
 */
#include "players/player_upkeep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "players/upkeep/upkeep_test_fixture.h"

namespace {

using view_test::Said;

// Each start adds one to Tick and wraps anything past 1000 to 0. SlowPass is a Tick divisible by
// 10 and EvenPass one divisible by 2, so the 0 after the wrap counts as both.
TEST_F(UpkeepTest, TickRunsToAThousandThenZeroWithItsSlowAndEvenPasses) {
  struct Case {
    std::int16_t before, after;
    bool slow, even;
  } cases[] = {{0, 1, false, false},    {1, 2, false, true},   {9, 10, true, true},
               {999, 1000, true, true}, {1000, 0, true, true}, {15, 16, false, true}};
  for (const Case& c : cases) {
    PlayerProcessState.Tick = c.before;
    const UpkeepPass pass = Start_Upkeep_Pass();
    EXPECT_EQ(PlayerProcessState.Tick, c.after);
    EXPECT_EQ(pass.SlowPass, c.slow) << c.after;
    EXPECT_EQ(pass.EvenPass, c.even) << c.after;
  }
  PlayerProcessState.Tick = 1000;
  Passes(2);
  EXPECT_EQ(PlayerProcessState.Tick, 1);
}

TEST_F(UpkeepTest, MultiMakesUpForTheTimeSinceTheLastCompletedPass) {
  platform::Console().CheckBoxes["chkShowTimer"].Value = true;
  // Multi is the seconds since the last completed pass divided by 4, never below 1: 12 gives 3, 6
  // gives 1.5, and 2 gives 0.5 and so 1. A save pause forces 1, and with optimisation off the
  // factor is always 1.
  struct Case {
    double wait;
    bool savePause, optimise;
    const char* multi;
  } cases[] = {{12, false, true, "3"}, {2, false, true, "1"},   {6, false, true, "1.5"},
               {40, true, true, "1"},  {12, false, false, "1"}, {12, true, false, "1"}};
  Pass();  // the first pass has nothing to make up for
  EXPECT_TRUE(world.LogLines().size() > 1);
  EXPECT_EQ(world.LogLines()[1], "Note_modPlayer_Process_Players : Multi=1");
  for (const Case& c : cases) {
    Settings.OptimizePlayerProcessingOn = c.optimise ? -1 : 0;
    WorldState.SavePause = c.savePause ? -1 : 0;
    clock.Advance(c.wait);
    world.Clear();
    Pass();
    const std::vector<std::string> log = world.LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "ENTERNOTE: modPlayer_Process_Players");
    EXPECT_EQ(log[1], std::string("Note_modPlayer_Process_Players : Multi=") + c.multi) << c.wait;
    // The clock does not move inside a pass, so the pass's own time is 0 and the gap since the
    // last pass equals the wait.
    EXPECT_EQ(log[2], "Note_Process_Players : time=0,  LastProcessTimeAgo=" + std::to_string(int(c.wait)));
    // Only the factor's own switch lets the pass clear the save's mark.
    EXPECT_EQ(WorldState.SavePause, c.savePause && !c.optimise ? -1 : 0) << c.wait;
  }
}

// A set Busy makes the call return before anything else, so neither Tick nor LastTime moves.
TEST_F(UpkeepTest, ABusyPassIsNotEntered) {
  PlayerProcessState.Busy = -1;
  PlayerProcessState.Tick = 5;
  Pass();
  EXPECT_EQ(PlayerProcessState.Tick, 5);
  EXPECT_EQ(PlayerProcessState.LastTime, 0);
}

TEST_F(UpkeepTest, SkippedSlotsAreRefilledWhenTheyAreMonstersOrStaff) {
  struct Case {
    const char* what;
    bool monster, admin, inWorld, dead, mule, traderDeath;
    bool refilled;
  } cases[] = {
      {"administrator", false, true, true, false, false, false, true},
      {"dead monster", true, false, true, true, false, false, true},
      {"monster not yet in the world", true, false, false, false, false, false, true},
      {"mule", true, false, true, false, true, false, true},
      {"dead player", false, false, true, true, false, false, false},
      {"player not yet in the world", false, false, false, false, false, false, false},
      {"mule with TRADERDEATH", true, false, true, false, true, true, false},
  };
  // Skipped slots are those not in the world, dead, staff, or owned while TRADERDEATH is 0. Of
  // these only monsters and staff are refilled, so a dead player keeps 0 LIFE and a player not yet
  // in the world keeps 20. With TRADERDEATH set, the owned monster is processed instead and
  // regenerates rather than refills.
  for (const Case& c : cases) {
    Settings.TRADERDEATH = c.traderDeath ? -1 : 0;
    PlayerRecord& p = c.monster ? Beast(150) : Walker(1);
    p.Admin = c.admin ? -1 : 0;
    p.InWorld = c.inWorld ? -1 : 0;
    p.OwnerUUID = c.mule ? 77 : 0;
    p.MaxLife = p.MaxStamina = p.MaxMana = 40;
    p.Life = c.dead ? 0 : 20;
    p.Stamina = p.Mana = 20;
    Pass();
    const int life = c.refilled ? 40 : (c.dead ? 0 : 20);
    EXPECT_EQ(p.Life, life) << c.what;
    EXPECT_EQ(p.Stamina, c.refilled ? 40 : 20) << c.what;
    // Processed, the mule's MANA comes back as any monster's.
    EXPECT_EQ(p.Mana, c.refilled ? 40 : (c.traderDeath ? 26 : 20)) << c.what;
    p = BlankPlayer;
  }
}

TEST_F(UpkeepTest, TheDeathTestTellsAndQueuesOneResurrectDueAtOnce) {
  PlayerRecord& p = Walker(1, "Fallen");
  Walker(2, "Witness");
  p.Life = -3;
  // LIFE -3 is raised to 0; the fallen is told he is dead and hears the announcement, which the
  // witness also hears.
  Upkeep_Death_Test(1);
  EXPECT_EQ(p.Life, 0);
  EXPECT_EQ(TextsTo(1), (std::vector<Said>{Told("You are dead.", 3), Told("Fallen has died.", 6)}));
  EXPECT_EQ(TextsTo(2), (std::vector<Said>{Told("Fallen has died.", 6)}));
  std::vector<EventRecord> queued;
  for (const EventRecord& e : Events) {
    if (e.InUse != 0) queued.push_back(e);
  }
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].EventType, Resurrect);
  EXPECT_EQ(queued[0].DueTime, 0.5);
  // Data1 holds the connection and Data2 the slot, both 1 here; the monster test below shows Data1
  // as NoConnection.
  EXPECT_EQ(queued[0].Data1, 1);
  EXPECT_EQ(queued[0].Data2, 1);
  EXPECT_EQ(queued[0].Data3 | queued[0].Data4 | queued[0].Data5, 0);
  EXPECT_EQ(queued[0].LongData, 0);

  // Already past: the next tick of the event timer runs it.
  std::vector<std::int16_t> ran;
  SetEventHooks({[&](const EventRecord& e) { ran.push_back(e.Data2); }, nullptr, nullptr});
  modEvent_Process_Events();
  EXPECT_EQ(ran, std::vector<std::int16_t>{1});
}

TEST_F(UpkeepTest, ADeadMonsterGetsOnlyItsEvent) {
  Beast(150).Life = 0;
  Upkeep_Death_Test(150);
  EXPECT_TRUE(world.sent.empty());
  int queued = 0;
  for (const EventRecord& e : Events) {
    // A monster has no connection, so nothing is sent and its one Resurrect event carries
    // NoConnection.
    if (e.InUse != 0 && e.EventType == Resurrect && e.Data1 == NoConnection && e.Data2 == 150) ++queued;
  }
  EXPECT_EQ(queued, 1);
}

TEST_F(UpkeepTest, ResetsAtTheEndOfEveryProcessedSlot) {
  PlayerRecord& fed = Walker(1);
  PlayerRecord& starving = Walker(2);
  PlayerRecord& beast = Beast(150);
  for (PlayerRecord* p : {&fed, &starving, &beast}) {
    p->MoveCount = 4;
    p->StaminaRegen = 2;
    p->MobEffect = 7;
    p->PKWait = 3;
    p->UsageTimeout = 1;
  }
  // Food 0 keeps a connected character's StaminaRegen at the pass's value, but the monster, having
  // no connection, is reset to 6 anyway.
  starving.Food = 0;
  beast.Food = 0;
  Pass();
  for (PlayerRecord* p : {&fed, &starving, &beast}) {
    EXPECT_EQ(p->MoveCount, 0);
    EXPECT_EQ(p->MobEffect, 0);
    // PKWait and UsageTimeout count down by one per pass: 3 to 2, and 1 to 0.
    EXPECT_EQ(p->PKWait, 2);
    EXPECT_EQ(p->UsageTimeout, 0);
  }
  EXPECT_EQ(fed.StaminaRegen, 6);
  EXPECT_EQ(starving.StaminaRegen, 2) << "a starving character keeps the lower value";
  EXPECT_EQ(beast.StaminaRegen, 6);
  Pass();
  EXPECT_EQ(fed.UsageTimeout, 0) << "never below 0";
}

class IdleBootTest : public UpkeepTest {
 protected:
  // The character last moved and acted `ago` seconds before the pass.
  PlayerRecord& IdleFor(double ago, const std::string& name = "Sleeper") {
    PlayerRecord& p = Walker(1, name);
    p.LastMoveTime = p.LastActionTime = GetTime() - ago;
    return p;
  }
  // A boot frees the client slot, which is how these tests detect it.
  bool Booted() const { return ClientAt(1).ClientState == ClientFree; }
  bool Warned() const {
    for (const Said& s : TextsTo(1)) {
      if (s == Told("WARNING! You are about to be booted for inactivity!", 4)) return true;
    }
    return false;
  }
};

TEST_F(IdleBootTest, TheTimeoutBootsAndTheLastMinuteMayWarn) {
  struct Case {
    double ago;
    double draw;
    bool booted, warned;
  } cases[] = {{601, 0.99, true, false}, {600, 0.99, false, true},  {560, 0.76, false, true}, {560, 0.75, false, false},
               {541, 0.99, false, true}, {540, 0.99, false, false}, {10, 0.99, false, false}};
  // With a 10-minute timeout, a boot needs more than 600 idle seconds, so exactly 600 is kept. The
  // warning needs more than 540 seconds plus a draw above 0.75: 560 with 0.76 warns, and 560 with
  // 0.75 does not.
  for (const Case& c : cases) {
    Settings.IDLEPLAYERTIMEOUT = 10;
    ScriptedRandom draws{c.draw};
    IdleFor(c.ago);
    world.Clear();
    Pass();
    EXPECT_EQ(Booted(), c.booted) << c.ago;
    EXPECT_EQ(Warned(), c.warned) << c.ago;
    // Clients_Init and BlankPlayer undo the boot and clear the slot, so each case starts over.
    Clients_Init();
    PlayerAt(1) = BlankPlayer;
  }
}

TEST_F(IdleBootTest, TheBootIsLoggedWithTheStoredName) {
  PlayerRecord& p = IdleFor(700, "Sleeper");
  Pass();
  EXPECT_TRUE(Booted());
  EXPECT_EQ(p.LastMoveTime, 0);
  EXPECT_EQ(p.LastActionTime, 0);
  const std::vector<std::string> log = world.LogLines();
  // The log uses the raw stored name, padded with spaces to its field, not the trimmed one.
  EXPECT_NE(std::find(log.begin(), log.end(), "AUTOBOOT-TIMEOUT: Sleeper             "), log.end());
}

TEST_F(IdleBootTest, ALongTimeoutNeitherOverflowsNorStopsThePass) {
  Settings.IDLEPLAYERTIMEOUT = 600;  // 36,000 seconds: beyond 16 bits
  // 35000 seconds is inside the timeout and stays; slot 2 at 36001 is just past it and is booted,
  // and no error line appears.
  IdleFor(35000);
  PlayerRecord& gone = Walker(2);
  gone.LastMoveTime = gone.LastActionTime = GetTime() - 36001;
  Pass();
  EXPECT_FALSE(Booted());
  EXPECT_EQ(ClientAt(2).ClientState, ClientFree);
  for (const std::string& line : world.LogLines()) {
    EXPECT_EQ(line.find("Error_modPlayer_Process_Players"), std::string::npos) << line;
  }
}

TEST_F(IdleBootTest, StaffAndMonstersAreNeverBootedButTheDeadAre) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    bool booted;
  } cases[] = {
      {"admin", [](PlayerRecord& p) { p.Admin = -1; }, false},
      {"super admin", [](PlayerRecord& p) { p.SuperAdmin = -1; }, false},
      {"moderator", [](PlayerRecord& p) { p.Mod = -1; }, false},
      {"dead", [](PlayerRecord& p) { p.Life = 0; }, true},
      {"not yet in the world", [](PlayerRecord& p) { p.InWorld = 0; }, true},
  };
  // Staff are exempt from the boot. A dead character, or one not yet in the world, is skipped by
  // processing but still booted.
  for (const Case& c : cases) {
    c.set(IdleFor(5000));
    Pass();
    EXPECT_EQ(Booted(), c.booted) << c.what;
    Clients_Init();
    PlayerAt(1) = BlankPlayer;
  }
  PlayerRecord& m = Beast(150);
  // Times of 0 make the monster idle since the clock began, yet without a connection it is never
  // booted.
  m.LastMoveTime = m.LastActionTime = 0;
  Pass();
  EXPECT_TRUE(PlayerAt(150).InUse != 0) << "a monster is never booted";
}

}  // namespace
