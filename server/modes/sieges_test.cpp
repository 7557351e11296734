/*
 * Tests the siege slots through their public calls with a scripted clock and scripted draws. The
 * tests cover scheduled and rotating starts, drawn ranges, siege numbering, a full table, owned
 * sieges, stopping, an automatic siege's waves, overtime and end, and the three schedule commands.
 * Each test runs modWar_Process pass by pass and checks slot fields, WorldState marks, the texts
 * sent and the log lines. SiegeScheduleTest adds a clock setter, a count of used slots and a way
 * to remove every live monster.
 */
#include "modes/sieges.h"

#include "modes/siege_test_fixture.h"
#include "accounts/leave_world.h"
#include "monsters/monster_remove.h"

namespace {

using view_test::Told;

// The tests append "min to max" to this prefix.
constexpr const char* kAutoAnnouncement =
    "An automatic seige has been started by the system with a join fee of 500 gold. Type /warjoin to join. The gold "
    "will be deducted and you will be automatically warped. The player level range allowed in is ";

// Every At call uses the same day; only the hour and minute change.
class SiegeScheduleTest : public SiegeTest {
 protected:
  void At(int hour, int minute) { clock.SetLocal(FakeClock::At(2011, 3, 15, hour, minute, 0)); }
  static int Running() {
    int n = 0;
    for (int s = 1; s <= kSiegeSlots; ++s) n += Sieges.at(s).ID != 0 ? 1 : 0;
    return n;
  }
  static void Kill_All() {
    for (int m = 1; m <= Monsters.Upper(); ++m) {
      if (Monsters.at(m).Active != 0) modMonster_Remove(static_cast<std::int16_t>(m), 0, 0);
    }
  }
};

TEST_F(SiegeScheduleTest, AScheduledHourStartsOneSiegeInItsFirstFiveMinutes) {
  struct Case {
    int hour, minute;
    bool starts;
  };
  // 20:00 and 20:04 fall inside the five-minute window. 20:05 falls after it, while 19:59 and 8:00
  // are the wrong hour.
  const Case cases[] = {{20, 0, true}, {20, 4, true}, {20, 5, false}, {19, 59, false}, {8, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    modWar_Init();
    WorldState.WarTime2 = 20;
    WorldState.WarStarted2 = 0;
    WorldState.WarLevelMin2 = 5;
    WorldState.WarLevelMax2 = 15;
    At(c.hour, c.minute);
    modWar_Process();
    EXPECT_EQ(Running(), c.starts ? 1 : 0);
    EXPECT_EQ(WorldState.WarStarted2, c.starts ? -1 : 0);
    if (!c.starts) continue;
    EXPECT_EQ(Slot(1).Owner, -2);
    EXPECT_EQ(Slot(1).MinLevel, 5);
    EXPECT_EQ(Slot(1).MaxLevel, 15);
    // The pass itself counted the first minute off.
    EXPECT_EQ(Slot(1).MinutesLeft, 59);
    // The started mark (-1) is what keeps this second pass inside the window from starting another
    // siege.
    modWar_Process();
    EXPECT_EQ(Running(), 1) << "a second pass in the same hour starts nothing";
  }
}

TEST_F(SiegeScheduleTest, AnEndedScheduledSiegeStartsAgainTheNextDay) {
  WorldState.WarTime2 = 20;
  At(20, 1);
  modWar_Process();
  ASSERT_EQ(Running(), 1);
  // Nobody joins: it runs out, gets its boss (none defined) and ends.
  Slot(1).MinutesLeft = 1;
  modWar_Process();
  modWar_Process();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(WorldState.WarStarted2, 0);
  clock.SetLocal(FakeClock::At(2011, 3, 16, 20, 0, 0));
  modWar_Process();
  EXPECT_EQ(Running(), 1);
  EXPECT_EQ(WorldState.WarStarted2, -1);
}

TEST_F(SiegeScheduleTest, TheRotatingSlotStartsAtItsCounterOrTwelveLaterAndMovesOn) {
  struct Case {
    std::int16_t counter;
    int hour;
    bool starts;
    std::int16_t after;
  };
  // Counter 5 hits at 5 and at 17 and moves to 6. Counter 12 hits at 12 and wraps to 0. Counter 12
  // misses at 0, since 24 is no hour. Counter 11 hits at 23 and moves to 12.
  const Case cases[] = {{5, 5, true, 6}, {5, 17, true, 6}, {5, 6, false, 5},
                        {12, 12, true, 0}, {12, 0, false, 12}, {11, 23, true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + " at " + std::to_string(c.hour));
    modWar_Init();
    WorldState.WarTime1 = -100;
    WorldState.WarStarted1 = 0;
    WorldState.SiegeHourCounter = c.counter;
    At(c.hour, 3);
    modWar_Process();
    EXPECT_EQ(Running(), c.starts ? 1 : 0);
    EXPECT_EQ(WorldState.SiegeHourCounter, c.after);
    EXPECT_EQ(WorldState.WarStarted1, c.starts ? -1 : 0);
  }
  // Past the first five minutes the counter is not even looked at.
  modWar_Init();
  WorldState.WarStarted1 = 0;
  WorldState.SiegeHourCounter = 5;
  At(5, 5);
  modWar_Process();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(WorldState.SiegeHourCounter, 5);
}

TEST_F(SiegeScheduleTest, TheRotatingRangeIsDrawnInBandsWithTheGapsWide) {
  struct Case {
    double draw;
    std::int16_t min, max;
  };
  // A draw times 100 lands in a band or between two bands. For example 0.255 gives 25.5 and 0.505
  // gives 50.5, and both fall between bands into 10 to 32000.
  const Case cases[] = {{0.0, 10, 20},     {0.25, 10, 20},    {0.255, 10, 32000}, {0.26, 20, 40},
                        {0.50, 20, 40},    {0.505, 10, 32000}, {0.51, 30, 32000}, {0.75, 30, 32000},
                        {0.755, 10, 32000}, {0.99, 10, 32000}};
  WorldState.WarTime1 = -100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    modWar_Init();
    // Each case scripts its own draw for the one modWar_Start.
    ScriptedRandom draw{c.draw};
    modWar_Start(-1);
    EXPECT_EQ(Slot(1).MinLevel, c.min);
    EXPECT_EQ(Slot(1).MaxLevel, c.max);
  }
}

TEST_F(SiegeScheduleTest, TwoSlotsOfOneHourStartTwoAnnouncedSieges) {
  Online(1, "Ann");
  WorldState.WarTime2 = 9;
  WorldState.WarTime3 = 9;
  WorldState.WarLevelMin3 = 40;
  WorldState.WarLevelMax3 = 60;
  At(9, 0);
  modWar_Process();
  EXPECT_EQ(Slot(1).Owner, -2);
  EXPECT_EQ(Slot(2).Owner, -3);
  EXPECT_EQ(WorldState.WarStarted2, -1);
  EXPECT_EQ(WorldState.WarStarted3, -1);
  const auto said = To(1);
  ASSERT_EQ(said.size(), 2u);
  // Slot 2's range was left at zero by SetUp, so it announces "0 to 0". Slot 3 was set to 40..60.
  EXPECT_EQ(said[0], Told(std::string(kAutoAnnouncement) + "0 to 0", 14));
  EXPECT_EQ(said[1], Told(std::string(kAutoAnnouncement) + "40 to 60", 14));
}

TEST_F(SiegeScheduleTest, SiegeNumbersRunToOneHundredAndOneThenStartAgain) {
  // The siege gets 100001. The counter then passes 100000 and drops to 0, so the next siege is 1.
  WorldState.NextSiegeID = 100000;
  modWar_Start(-1);
  EXPECT_EQ(Slot(1).ID, 100001);
  EXPECT_EQ(WorldState.NextSiegeID, 0);
  modWar_Start(-2);
  EXPECT_EQ(Slot(2).ID, 1);
  EXPECT_EQ(WorldState.NextSiegeID, 1);
}

TEST_F(SiegeScheduleTest, AFullTableRefusesTheEleventhSiege) {
  for (int s = 1; s <= kSiegeSlots; ++s) Slot(s).ID = 500 + s;
  Online(1, "Ann");
  world.Clear();
  modWar_Start(1);
  EXPECT_EQ(To(1), (std::vector{Told("Sorry, no more wars can be started at this time.", 6)}));
  EXPECT_EQ(PlayerAt(1).WarID, 0);
  world.Clear();
  // The fixture clock stands at noon, so hour 12 is inside its window on this pass.
  WorldState.WarTime4 = 12;
  modWar_Process();
  EXPECT_TRUE(Logged("Cannot start auto-war: no room"));
  EXPECT_EQ(WorldState.WarStarted4, -1) << "the mark stays, so the slot tries no more until it is cleared";
  EXPECT_TRUE(To(1).empty());
}

TEST_F(SiegeScheduleTest, AnOwnedSiegeBelongsToItsStarterAndTheSiegePassLeavesItAlone) {
  Online(1, "Ann");
  Online(2, "Bob");
  world.Clear();
  modWar_Start(1);
  const SiegeRecord& s = Slot(1);
  // Online gives slot 1 the UUID 1, so the owner is 1.
  EXPECT_EQ(s.Owner, 1);
  EXPECT_EQ(s.OwnerIndex, 1);
  EXPECT_EQ(s.Cost, 1000);
  EXPECT_EQ(PlayerAt(1).WarID, s.ID);
  EXPECT_EQ(PlayerAt(1).WarSlot, 1);
  EXPECT_EQ(s.MemberUUID[0], 0) << "the owner has no member entry";
  EXPECT_EQ(To(2), (std::vector{Told("A seige has been started by Ann with a join fee of 1000 gold", 14)}));
  // The pass leaves an owned siege undriven, so its minutes stay at 0.
  modWar_Process();
  EXPECT_EQ(s.MinutesLeft, 0);
  world.Clear();
  modWar_Start(1);
  EXPECT_EQ(To(1), (std::vector{Told("Cannot start, you are currently in a war.", 6)}));
}

TEST_F(SiegeScheduleTest, StoppingTellsEveryMarkedCharacterAndBlanksTheSlot) {
  PlayerRecord& ann = Online(1, "Ann");
  PlayerRecord& bob = Online(2, "Bob");
  Online(3, "Cid");
  modWar_Start(1);
  const std::int32_t id = Slot(1).ID;
  bob.WarID = id;
  bob.WarSlot = 1;
  Slot(1).MonstersSpawned = 7;

  world.Clear();
  // Cid carries no siege ID. Bob carries the ID but is not the owner, so the slot survives both
  // attempts.
  modWar_Stop(3);
  EXPECT_EQ(To(3), (std::vector{Told("You have no war to stop.", 6)}));
  world.Clear();
  modWar_Stop(2);
  EXPECT_EQ(To(2), (std::vector{Told("You do not own this war.", 6)}));
  EXPECT_EQ(Slot(1).ID, id);

  world.Clear();
  modWar_Stop(1);
  EXPECT_EQ(To(1), (std::vector{Told("The seige you are in has ended. Total monsters:7", 14),
                                Told("Your seige has ended. Total monsters:7", 14)}));
  EXPECT_EQ(To(2), (std::vector{Told("The seige you are in has ended. Total monsters:7", 14)}));
  EXPECT_EQ(ann.WarID, 0);
  EXPECT_EQ(ann.WarSlot, 0);
  EXPECT_EQ(bob.WarID, 0);
  EXPECT_EQ(bob.WarSlot, 1) << "members keep their slot number";
  EXPECT_EQ(Slot(1).ID, 0);
  EXPECT_EQ(Slot(1).Owner, 0);

  // A number no slot holds any more: everybody carrying it is reset.
  ann.WarID = 4242;
  ann.WarSlot = 1;
  bob.WarID = 4242;
  world.Clear();
  modWar_Stop(1);
  EXPECT_EQ(To(1), (std::vector{Told("War not found to stop, but you have been reset", 6)}));
  EXPECT_EQ(ann.WarID, 0);
  EXPECT_EQ(bob.WarID, 0);

  world.Clear();
  // No slot has owner code -3, so the stop only logs.
  modWar_Stop(-3);
  EXPECT_TRUE(Logged("Warning: auto-war stop but not found."));
}

TEST_F(SiegeScheduleTest, TheOwnerLeavingTheWorldEndsHisSiege) {
  PlayerRecord& ann = Online(1, "Ann");
  ann.Admin = -1;
  PlayerRecord& bob = Online(2, "Bob");
  modWar_Start(1);
  bob.WarID = Slot(1).ID;
  bob.WarSlot = 1;
  world.Clear();
  modPlayer_Remove_Player(1);
  ASSERT_FALSE(To(2).empty());
  EXPECT_EQ(To(2).front(), Told("The seige you are in has ended. Total monsters:0", 14));
  EXPECT_EQ(bob.WarID, 0);
  EXPECT_EQ(Slot(1).ID, 0);
}

TEST_F(SiegeScheduleTest, AnAutomaticSiegeRunsItsWavesOvertimeBossAndEnd) {
  Kind(1, "Orc", 24);
  Kind(2, "Alpha Boss", 90);
  WorldState.WarTime1 = 7;
  WorldState.WarLevelMin1 = 1;
  // WarTime1 is 7, not -100, so code -1 copies the fixed range 1..100 instead of drawing one.
  WorldState.WarLevelMax1 = 100;
  WorldState.WarResX = 90;
  modWar_Start(-1);
  SiegeRecord& s = Slot(1);
  EXPECT_EQ(s.ResX, 90);
  EXPECT_EQ(s.WaveTimer, 6);
  PlayerRecord& ann = Online(1, "Ann", 20);
  ann.WarID = s.ID;
  ann.WarSlot = 1;
  s.MemberUUID[0] = 1;
  s.MemberIndex[0] = 1;
  s.MemberCount = 1;
  ScriptedRandom high{0.96};

  // The timer goes from 6 down to 1 over five passes, and the sixth pass spawns the wave.
  for (int pass = 1; pass <= 5; ++pass) modWar_Process();
  EXPECT_EQ(Alive(-1), 0);
  modWar_Process();
  EXPECT_EQ(Alive(-1), 100) << "the first wave comes on the sixth pass";
  EXPECT_EQ(s.MonstersSpawned, 100);
  modWar_Process();
  EXPECT_EQ(s.WaveTimer, 0) << "the timer rests while monsters live";
  // Kill_All empties the field. The next pass re-arms the timer to 1, and the pass after that
  // spawns.
  Kill_All();
  modWar_Process();
  EXPECT_EQ(Alive(-1), 0);
  EXPECT_EQ(s.WaveTimer, 1);
  modWar_Process();
  EXPECT_EQ(Alive(-1), 100) << "the next wave comes on the second empty pass";

  // The first pass brings the minutes to -29 with monsters alive, so no removal happens. The
  // second brings them to -30 and removes the first monster.
  s.MinutesLeft = -28;
  modWar_Process();
  EXPECT_EQ(Alive(-1), 100);
  modWar_Process();
  EXPECT_EQ(s.MinutesLeft, -30);
  EXPECT_EQ(Alive(-1), 99) << "from -30 minutes one monster goes per pass";
  modWar_Process();
  EXPECT_EQ(Alive(-1), 98);

  // In overtime with an empty field, the pass adds the final spawn once: one monster and one more
  // in the count.
  Kill_All();
  const std::int32_t before = s.MonstersSpawned;
  modWar_Process();
  EXPECT_EQ(s.FinalSpawned, -1);
  EXPECT_EQ(Alive(-1), 1);
  EXPECT_EQ(s.MonstersSpawned, before + 1);
  modWar_Process();
  EXPECT_NE(Sieges.at(1).ID, 0) << "the boss still lives";
  // The siege was started with modWar_Start directly, not through the schedule, so nothing set the
  // mark. Setting it here shows Drive clearing it at the end.
  EXPECT_EQ(WorldState.WarStarted1, 0) << "never marked: started by hand";
  WorldState.WarStarted1 = -1;
  Kill_All();
  world.Clear();
  modWar_Process();
  EXPECT_EQ(To(1), (std::vector{Told("The seige you are in has ended. Total monsters:" +
                                         std::to_string(before + 1), 14)}));
  EXPECT_EQ(ann.WarID, 0);
  EXPECT_EQ(Sieges.at(1).ID, 0);
  EXPECT_EQ(WorldState.WarStarted1, 0);
}

TEST_F(SiegeScheduleTest, ScheduleHourCommand) {
  Online(1, "Rook");
  WorldState.WarTime1 = 3;
  WorldState.WarTime2 = -100;
  struct Case {
    const char* text;
    std::vector<view_test::Said> said;
    std::int16_t hour1;
    bool error;
  };
  // Hours 0 and 24 are accepted and the spaces around 7 still parse. 25 and -5 are refused, and
  // slot 5 fails the slot check. "x" and a missing hour throw, and only those two cases log an
  // error.
  const Case cases[] = {
      {"/WARTIME", {Told("War times: 3, -100, 0 and 0", 14)}, 3, false},
      {"/WARTIME1 0", {Told("War schedule 1 set to hour 0", 14)}, 0, false},
      {"/WARTIME1 24", {Told("War schedule 1 set to hour 24", 14)}, 24, false},
      {"/WARTIME1 -100", {Told("War schedule 1 set to hour -100", 14)}, -100, false},
      {"/WARTIME1  7 ", {Told("War schedule 1 set to hour 7", 14)}, 7, false},
      {"/WARTIME1 25", {Told("Hour must be > 0 and < 24 or -100", 6)}, 3, false},
      {"/WARTIME1 -5", {Told("Hour must be > 0 and < 24 or -100", 6)}, 3, false},
      {"/WARTIME5 3", {Told("# must be 1 - 4", 6)}, 3, false},
      {"/WARTIMEx 3", {Told("Usage: /wartime# <24hour>", 6)}, 3, true},
      {"/WARTIME1", {Told("Usage: /wartime# <24hour>", 6)}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WorldState.WarTime1 = 3;
    world.Clear();
    modWar_Set_Time(1, c.text);
    EXPECT_EQ(To(1), c.said);
    EXPECT_EQ(WorldState.WarTime1, c.hour1);
    EXPECT_EQ(Logged_Part("Error_modWar_Set_Time : "), c.error);
  }
}

TEST_F(SiegeScheduleTest, LevelRangeCommand) {
  Online(1, "Rook");
  struct Case {
    const char* text;
    std::vector<view_test::Said> said;
    std::int16_t min2, max2;
    bool error;
  };
  // "15,10" drops the maximum to no limit. Min 0 is refused after parsing, and "ten" fails to
  // parse, so it gets the usage text and a logged error.
  const Case cases[] = {
      {"/WARLEVEL", {Told("War levels: 1(1 - 2), 2(3 - 4), 3(0 - 0), 4(0 - 0)", 14)}, 3, 4, false},
      {"/WARLEVEL2 15", {Told("War min/max level 2 set to (15 - 32000)", 14)}, 15, 32000, false},
      {"/WARLEVEL2 15,10", {Told("War min/max level 2 set to (15 - 32000)", 14)}, 15, 32000, false},
      {"/WARLEVEL2 15, 40", {Told("War min/max level 2 set to (15 - 40)", 14)}, 15, 40, false},
      {"/WARLEVEL2 0", {Told("MinLevel must be > 0", 6)}, 3, 4, false},
      {"/WARLEVEL5 3", {Told("# must be 1 - 4", 6)}, 3, 4, false},
      {"/WARLEVEL2 ten", {Told("Usage: /warlevel# <min>[, <max>]", 6)}, 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WorldState.WarLevelMin1 = 1;
    WorldState.WarLevelMax1 = 2;
    WorldState.WarLevelMin2 = 3;
    WorldState.WarLevelMax2 = 4;
    world.Clear();
    modWar_Set_Level(1, c.text);
    EXPECT_EQ(To(1), c.said);
    EXPECT_EQ(WorldState.WarLevelMin2, c.min2);
    EXPECT_EQ(WorldState.WarLevelMax2, c.max2);
    EXPECT_EQ(Logged_Part("Error_modWar_Set_Level : "), c.error);
  }
}

TEST_F(SiegeScheduleTest, ForcedSiegeTakesItsMinutesAndWavesOnTheNextPass) {
  Online(1, "Rook");
  struct Case {
    const char* text;
    bool starts;
    std::int16_t minutes;
  };
  // "/AUTOWAR" is 8 characters and keeps 60 minutes. "/AUTOWAR " and "/AUTOWAR x" give an empty or
  // non-numeric number, which fails before any siege starts.
  const Case cases[] = {{"/AUTOWAR", true, 60}, {"/AUTOWAR 90", true, 90}, {"/AUTOWAR ", false, 0},
                        {"/AUTOWAR x", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    modWar_Init();
    world.Clear();
    modWar_Force_Auto_War(1, c.text);
    EXPECT_EQ(Slot(1).ID != 0, c.starts);
    EXPECT_EQ(Logged_Part("Error_modWar_Force_Auto_War : "), !c.starts);
    if (!c.starts) {
      EXPECT_TRUE(To(1).empty());
      continue;
    }
    EXPECT_EQ(Slot(1).Owner, -10);
    EXPECT_EQ(Slot(1).MinutesLeft, c.minutes);
    EXPECT_EQ(Slot(1).WaveTimer, 1);
    // The forced owner -10 falls to the zero range, so the announcement says "0 to 0".
    EXPECT_EQ(To(1), (std::vector{Told(std::string(kAutoAnnouncement) + "0 to 0", 14)}));
  }
  // A second forced siege starts, but the minutes go to the lower slot.
  modWar_Init();
  modWar_Force_Auto_War(1, "/AUTOWAR 90");
  // A WaveTimer of 4 shows the second command resetting slot 1's timer to 1 and its minutes to 45.
  // Slot 2 keeps the start values of 60 minutes and 6.
  Slot(1).WaveTimer = 4;
  modWar_Force_Auto_War(1, "/AUTOWAR 45");
  EXPECT_EQ(Slot(2).Owner, -10);
  EXPECT_EQ(Slot(1).MinutesLeft, 45);
  EXPECT_EQ(Slot(1).WaveTimer, 1);
  EXPECT_EQ(Slot(2).MinutesLeft, 60);
  EXPECT_EQ(Slot(2).WaveTimer, 6);
}

}  // namespace
