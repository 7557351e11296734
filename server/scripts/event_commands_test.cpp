/*
 * Drives the event commands through the text command dispatcher, typed by an ultra administrator
 * and by a player. Checks the answers each connection gets, plus the slot table, script lines and
 * chat recordings left behind. Each test starts from fresh tables of five event slots and three
 * scripts: fest with a title, plain without one, and broken with an unknown line. Lifecycle
 * functions are also called directly to fill slots, start events with a parent or queue automatic
 * starts.
 */
#include "scripts/event_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/chat/chat_test_fixture.h"
#include "commands/dispatcher/text_command.h"
#include "console/log_box.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_compiler.h"
#include "scripts/script_records.h"

namespace {

// An ultra administrator (slot 1) and a player (slot 2) in the world, typing
// the event commands; the scripts lie in the data folder.
class EventCommandsTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    // Reset comes before Init because Init does nothing once the tables are made; this way each
    // test gets fresh tables.
    modPlotEvent_Reset();
    modPlotEvent_Init();
    root = Character(1, "Root");
    PlayerAt(1).UltraAdmin = -1;
    PlayerAt(1).SuperAdmin = -1;
    player = Character(2, "Pat");
    folder.Write("fest.es", "TITLE Harvest Fest\nBEGIN\nWAIT 4\n");
    folder.Write("plain.es", "BEGIN\nWAIT 4\n");
    folder.Write("broken.es", "BEGIN\nFLY away\n");
  }
  void TearDown() override {
    modPlotEvent_Reset();
    ChatFixture::TearDown();
  }

  std::vector<Line> Type(int c, std::string text) {
    // Reading the lines first drains earlier answers, so only this command's lines come back.
    Lines(c);  // what came before
    modMisc_Text_Command(static_cast<std::int16_t>(c), text);
    return Lines(c);
  }

  // The start stores names upper-cased, so callers pass "FEST", not "fest"; slots come back in
  // ascending order.
  static std::vector<int> Running(const std::string& name) {
    std::vector<int> slots;
    for (int i = 1; i <= ScriptEvents.Upper(); ++i)
      if (ScriptEvents(i).InUse != 0 && ScriptEvents(i).Name == name) slots.push_back(i);
    return slots;
  }

  static int LinesOf(int slot) {
    int n = 0;
    for (const ScriptLine& l : ScriptLines) n += l.InUse != 0 && l.EventSlot == slot;
    return n;
  }

  int root = 0, player = 0;
};

TEST_F(EventCommandsTest, StartsTakeTheLowestFreeSlotAndTheSixthGrowsTheSlots) {
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(modPlotEvent_Start(-1, "plain", 0), -1);
  EXPECT_EQ(ScriptEvents.Upper(), 5);
  // Slots 1 to 5 are busy, so this start grows the table by 5 to ten slots and takes slot 6.
  EXPECT_EQ(Type(root, "/eventstart fest"), (std::vector<Line>{{"Event fest started.", 6, 0}}));
  EXPECT_EQ(ScriptEvents.Upper(), 10);
  EXPECT_EQ(Running("FEST"), std::vector<int>{6});
  EXPECT_TRUE(Logged("Event Started : fest"));

  // Clearing only the record leaves plain's three lines in slot 2, and the next start's sweep must
  // free them before slot 2 is reused.
  ScriptEvents(2) = ScriptEvent{};  // the event in slot 2 ended
  EXPECT_EQ(Type(root, "/EVENTSTART Fest"), (std::vector<Line>{{"Event Fest started.", 6, 0}}));
  EXPECT_EQ(Running("FEST"), (std::vector<int>{2, 6}));
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Clean_Lines : Count=3")) << "the ended event's lines swept first\n" << Log();
  EXPECT_EQ(LinesOf(2), 4) << "TITLE, BEGIN, WAIT and the automatic END of the new event";

  const ScriptEvent& e = ScriptEvents(2);
  EXPECT_EQ(e.Name, "FEST");
  EXPECT_EQ(e.MinRnd, 0);
  EXPECT_EQ(e.MaxRnd, 100);
  EXPECT_EQ(e.MaxLineCount, 50);
  EXPECT_EQ(e.Title, "") << "TITLE runs later, in the interpreter";
  EXPECT_EQ(e.FirstLine, 0);
}

TEST_F(EventCommandsTest, AFailedStartLeavesItsSlotFreeAndNoneOfItsLines) {
  const std::vector<Line> answer = Type(root, "/EVENTSTART broken");
  // The compile error goes to the typing connection first, then the failure line, then the fault
  // the start reported.
  EXPECT_EQ(answer, (std::vector<Line>{{"Compile Error : Unknown line : Line 2 : FLY away", 6, 0},
                                       {"Failed to start event : broken", 6, 0},
                                       {"Reason : line 2 : unknown line : FLY away", 6, 0}}));
  EXPECT_TRUE(Running("BROKEN").empty());
  EXPECT_EQ(ScriptEvents(1).InUse, 0);
  EXPECT_EQ(LinesOf(1), 0);

  EXPECT_EQ(Type(root, "/EVENTSTARTfest"),
            (std::vector<Line>{{"Error_modPlotEvent_Compile : File not found", 6, 0},
                               {"Failed to start event : est", 6, 0},
                               {"Reason : no script file est.es in the data folder", 6, 0}}))
      << "without the blank the name loses its first letter";
  // The path is refused by the name check before any file is looked for, and it is reported as a
  // missing file.
  EXPECT_EQ(Type(root, "/EVENTSTART ../fest"),
            (std::vector<Line>{{"Error_modPlotEvent_Compile : File not found", 6, 0},
                               {"Failed to start event : ../fest", 6, 0},
                               {"Reason : an event name is made of letters, digits, _ and - only : ../fest", 6, 0}}));
}

TEST_F(EventCommandsTest, StopStopsTheLowestSlotOfTheNameAndAnswersItUpperCasedAndTrimmed) {
  Type(root, "/EVENTSTART fest");
  Type(root, "/EVENTSTART fest");
  ASSERT_EQ(Running("FEST"), (std::vector<int>{1, 2}));
  // Recording 3 belongs to slot 1 and recording 4 to slot 2. Stopping slot 1 must free one and
  // keep the other, so the count of 2 drops to 1.
  ChatRecordings(3).InUse = -1;
  ChatRecordings(3).EventSlot = 1;
  ChatRecordings(4).InUse = -1;
  ChatRecordings(4).EventSlot = 2;
  ChatRecordingCount = 2;

  // Skipping the 11 characters of "/EVENTSTOP " leaves " fEsT  ", which is trimmed and upper-cased
  // to FEST.
  EXPECT_EQ(Type(root, "/EVENTSTOP  fEsT  "), (std::vector<Line>{{"Event stopped : FEST", 6, 0}}));
  EXPECT_EQ(Running("FEST"), std::vector<int>{2});
  EXPECT_EQ(LinesOf(1), 0);
  EXPECT_EQ(ScriptEvents(1).InUse, 0);
  EXPECT_EQ(ChatRecordings(3).InUse, 0) << "its chat recording freed";
  EXPECT_EQ(ChatRecordings(4).InUse, -1) << "the other event's kept";
  EXPECT_EQ(ChatRecordingCount, 1);

  EXPECT_EQ(Type(root, "/EVENTSTOP fest"), (std::vector<Line>{{"Event stopped : FEST", 6, 0}}));
  EXPECT_TRUE(Running("FEST").empty());
  EXPECT_EQ(Type(root, "/EVENTSTOP fest"), (std::vector<Line>{{"Event not found running : FEST", 6, 0}}));
}

TEST_F(EventCommandsTest, LogSwitchesTheLineLogAndTakesTheWholeRestAsTheName) {
  Type(root, "/EVENTSTART fest");
  EXPECT_EQ(Type(root, "/EVENTLOG fest"), (std::vector<Line>{{"FEST logging set to True", 6, 0}}));
  EXPECT_EQ(ScriptEvents(1).LogLines, -1);
  EXPECT_EQ(Type(root, "/eventlog  Fest "), (std::vector<Line>{{"FEST logging set to False", 6, 0}}));
  EXPECT_EQ(ScriptEvents(1).LogLines, 0);
  // The whole rest, "fest on", becomes the name FEST ON, and no slot runs that name.
  EXPECT_EQ(Type(root, "/EVENTLOG fest on"), (std::vector<Line>{{"FEST ON event filename not found", 6, 0}}));
}

TEST_F(EventCommandsTest, CompileChecksAScriptWithoutTakingASlotEvenWhenAllAreBusy) {
  // With slots 1 to 5 all busy, a compile that needed a slot would grow the table past 5.
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(modPlotEvent_Start(-1, "plain", 0), -1);
  int lines = 0;
  for (const ScriptLine& l : ScriptLines) lines += l.InUse != 0;
  // check declares a global and a local, while twice declares X twice.
  folder.Write("check.es", "GDIM NEWGLOBAL\nBEGIN\nDIM X\nWAIT X\n");
  folder.Write("twice.es", "GDIM NEWGLOBAL\nBEGIN\nDIM X\nDIM X\n");

  EXPECT_EQ(Type(root, "/EVENTCOMPILE check"), (std::vector<Line>{{"Event 'check.es' compiled OK.", 14, 0}}));
  EXPECT_EQ(Type(root, "/EVENTCOMPILE broken"),
            (std::vector<Line>{{"Compile Error : Unknown line : Line 2 : FLY away", 6, 0},
                               {"Failed to compile event : broken", 4, 0}}));
  EXPECT_EQ(Type(root, "/EVENTCOMPILE twice"),
            (std::vector<Line>{{"Error_modPlotEvent_Compile : Variable already declared: X", 6, 0},
                               {"Failed to compile event : twice", 4, 0}}))
      << "what a start refuses, the check refuses";
  EXPECT_EQ(ScriptEvents.Upper(), 5);
  int after = 0;
  for (const ScriptLine& l : ScriptLines) after += l.InUse != 0;
  EXPECT_EQ(after, lines);
  // The GDIM of a checked script leaves no global in use.
  for (const ScriptGlobal& g : ScriptGlobals) EXPECT_EQ(g.InUse, 0);
}

TEST_F(EventCommandsTest, EventListsTheRunningEventsByTitleAndHiddenOnesToAdministratorsOnly) {
  EXPECT_EQ(Type(player, "/EVENT"), (std::vector<Line>{{"The following events are running...", 18, 0}}));
  Type(root, "/EVENTSTART fest");
  Type(root, "/EVENTSTART plain");
  // Slot 1 runs fest and slot 2 runs plain; the titles are set by hand because TITLE runs only in
  // the interpreter.
  ScriptEvents(1).Hidden = -1;
  ScriptEvents(1).Title = "Harvest Fest";
  ScriptEvents(2).Title = "   ";
  EXPECT_EQ(Type(player, "/event"),
            (std::vector<Line>{{"The following events are running...", 18, 0}, {"    PLAIN", 18, 0}}));
  PlayerAt(2).Admin = -1;
  EXPECT_EQ(Type(player, "/EVENT"),
            (std::vector<Line>{
                {"The following events are running...", 18, 0}, {"    Harvest Fest", 18, 0}, {"    PLAIN", 18, 0}}));
  PlayerAt(2).Admin = 0;
  ScriptEvents(2).Hidden = -1;
  EXPECT_EQ(Type(player, "/EVENT"), (std::vector<Line>{{"The following events are running...", 18, 0}}))
      << "only hidden events run: the heading alone";
  for (const Line& l : Type(player, "/EVENTS"))
    EXPECT_NE(l.text, "The following events are running...") << "EVENT takes only its own six characters";
}

TEST_F(EventCommandsTest, OnlyAnEventStartedByAScriptInheritsItsParentsArguments) {
  ASSERT_EQ(modPlotEvent_Start(-1, "plain", 0), -1);
  for (int n = 0; n < 10; ++n) ScriptEvents(1).Args[static_cast<std::size_t>(n)] = 10 + n;
  const struct {
    std::int16_t connection;
    std::int16_t parent;
    bool copied;
  } cases[] = {{-1, 1, true}, {0, 1, true}, {static_cast<std::int16_t>(root), 1, false}, {-1, 0, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(modPlotEvent_Start(c.connection, "fest", c.parent), -1);
    // Each case starts fest in the next free slot, the highest one running it, so back() is that
    // case's event; the first case lands in slot 2.
    const int slot = Running("FEST").back();
    EXPECT_EQ(ScriptEvents(slot).Args[9], c.copied ? 19 : 0) << c.connection << " " << c.parent;
    EXPECT_EQ(ScriptEvents(slot).Args[0], c.copied ? 10 : 0) << c.connection << " " << c.parent;
  }
  ScriptEvents(1).Args[0] = 99;
  EXPECT_EQ(ScriptEvents(2).Args[0], 10) << "a copy: later changes of the parent are not seen";
}

TEST_F(EventCommandsTest, AutoStartStartsANameOnlyWhileNoEventOfItRuns) {
  modPlotEvent_Auto_Start("fest");
  modPlotEvent_Auto_Start(" FEST ");
  // The second call trims and upper-cases " FEST " to FEST, finds it running in slot 1 and starts
  // nothing.
  EXPECT_EQ(Running("FEST"), std::vector<int>{1});
  Type(root, "/EVENTSTOP fest");
  modPlotEvent_Auto_Start("Fest");
  EXPECT_EQ(Running("FEST"), std::vector<int>{1}) << "started again once it ended";

  modPlotEvent_Reset();  // as at start-up: the settings are read before the tables are made
  modPlotEvent_Auto_Start("fest");
  modPlotEvent_Auto_Start("fest");
  // With no tables, both starts only wait. Init then runs them in order, and the second finds the
  // first already running.
  EXPECT_EQ(ScriptEvents.Upper(), 0);
  modPlotEvent_Init();
  EXPECT_EQ(Running("FEST"), std::vector<int>{1});
  modPlotEvent_Init();
  EXPECT_EQ(Running("FEST"), std::vector<int>{1}) << "a second init keeps the tables and starts nothing";
}

TEST_F(EventCommandsTest, CleanLinesSweepsTheLinesOfFreeSlotsOnly) {
  ASSERT_EQ(modPlotEvent_Start(-1, "plain", 0), -1);
  // Slot 3 holds no event, so the sweep must free these two lines while plain's three lines in
  // slot 1 stay.
  modPlotEvent_Add_Line(3, "WAIT 1", ScriptOpcode::WAIT, "1");
  modPlotEvent_Add_Line(3, "WAIT 2", ScriptOpcode::WAIT, "2");
  txtMessage_Clear();
  modPlotEvent_Clean_Lines();
  EXPECT_EQ(Log(), "Warning_modPlotEvent_Clean_Lines : Count=2\r\n");
  EXPECT_EQ(LinesOf(3), 0);
  EXPECT_EQ(LinesOf(1), 3);
  txtMessage_Clear();
  modPlotEvent_Clean_Lines();
  EXPECT_EQ(Log(), "") << "nothing swept, nothing logged";
}

}  // namespace
