/*
 * These tests drive the interpreter through the ScriptTest fixture: Start compiles a script into
 * the next free event slot and returns that slot, modPlotEvent_Process runs one clock pass, and
 * TakeLog drains the log lines gathered so far. Most cases reset with modPlotEvent_Reset and
 * modPlotEvent_Init, so each script lands in slot 1 with fresh globals. Results are read back
 * through globals declared with GDIM, the event's fields and the log. These tests cover waits, the
 * per-run line budget, jumps and calls, logging once per run, events started by scripts, immediate
 * runs, failing lines and scattered lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scripts/script_compiler.h"
#include "scripts/script_test_fixture.h"
#include "scripts/script_variables.h"

namespace {

class ScriptInterpreterTest : public ScriptTest {
 protected:
  // Returns -999 when no global has that name, which keeps an undeclared name apart from a
  // declared global that was never set and still reads 0.
  static std::int32_t Global(const std::string& name) {
    const std::int32_t i = modPlotEvent_Get_Global_Variable_Index(name);
    return i >= 1 ? ScriptGlobals(i).Value : -999;
  }
  // The source of n lines "LET G = G + 1".
  static std::string Increments(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "LET G = G + 1\n";
    return s;
  }
};

// WAIT n sets WaitCount to n, and each later pass spends one count instead of running. With "3":
// pass 1 makes G 1 and waits, passes 2 to 4 count down, and pass 5 jumps back and makes G 2. A
// WAIT of 0 or less never delays, and "1+1" is evaluated to 2.
TEST_F(ScriptInterpreterTest, WaitSkipsThatManyPasses) {
  struct Case {
    std::string wait;
    std::vector<int> counts;  // G after each pass
  };
  const std::vector<Case> cases = {
      {"3", {1, 1, 1, 1, 2, 2, 2, 2, 3}},
      {"0", {1, 2, 3}},
      {"-2", {1, 2, 3}},
      {"1+1", {1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    ASSERT_EQ(Start("waits", "GDIM G\nBEGIN\n:TOP\nLET G = G + 1\nWAIT " + c.wait + "\nGOTO TOP\n"), 1);
    std::vector<int> counts;
    for (std::size_t p = 0; p < c.counts.size(); ++p) {
      modPlotEvent_Process();
      counts.push_back(Global("G"));
    }
    EXPECT_EQ(counts, c.counts) << "WAIT " << c.wait;
  }
  EXPECT_EQ(Count(TakeLog(), "Warning_"), 0);
}

TEST_F(ScriptInterpreterTest, TheLineBudgetCutsARunAndTheNextGoesOnAfterIt) {
  struct Case {
    int lets;            // lines after BEGIN before the automatic END
    int after_first;     // G after the first pass
    bool warned;         // the budget warning in the first pass
    bool ended_first;    // the event ended in the first pass
  };
  const std::vector<Case> cases = {
      {60, 50, true, false},
      {49, 49, false, true},  // END is the 51st line of the run
      {50, 50, true, false},  // END would be the 52nd
  };
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    TakeLog();
    ASSERT_EQ(Start("long", "GDIM G\nBEGIN\n" + Increments(c.lets)), 1);
    modPlotEvent_Process();
    std::vector<std::string> log = TakeLog();
    EXPECT_EQ(Global("G"), c.after_first) << c.lets;
    EXPECT_EQ(Count(log, "Warning_modPlotEvent_Process : exceeded 50 statements per round : LONG"), c.warned ? 1 : 0)
        << c.lets;
    EXPECT_EQ(Count(log, "Event ended : LONG"), c.ended_first ? 1 : 0) << c.lets;
    if (c.ended_first) continue;
    modPlotEvent_Process();
    log = TakeLog();
    // CurrentLine is moved past each line before that line runs, so the cut run leaves the next
    // pass at the first LET not yet run.
    EXPECT_EQ(Global("G"), c.lets) << "the second run goes on at the first line not run";
    EXPECT_EQ(Count(log, "Event ended : LONG"), 1);
    EXPECT_EQ(Count(log, "Warning_"), 0);
    EXPECT_TRUE(Running().empty());
  }
}

// Pass 1 runs BEGIN under the default budget, then MAXLINECOUNT sets the budget and its count of 2
// already exceeds it. After that, one line in each run exceeds a budget of 0 or -1, so passes 2
// and 3 each add 1 to G and each warn once.
TEST_F(ScriptInterpreterTest, ABudgetOfZeroOrLessRunsOneLineARun) {
  for (const std::string budget : {"0", "-1"}) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    ASSERT_EQ(Start("tight", "GDIM G\nBEGIN\nMAXLINECOUNT " + budget + "\n" + Increments(5)), 1);
    modPlotEvent_Process();  // BEGIN and MAXLINECOUNT: the budget is set by the second
    TakeLog();
    modPlotEvent_Process();
    modPlotEvent_Process();
    EXPECT_EQ(Global("G"), 2) << budget;
    EXPECT_EQ(Count(TakeLog(), "Warning_modPlotEvent_Process : exceeded " + budget + " statements per round : TIGHT"), 2);
  }
}

// GOTO twice matches ": Twice ", the first of the two labels, so the LET G = 100 is skipped and G
// reaches 1 + 10. ELSEWHERE exists only in the other event, so both the IF and the GOSUB go on to
// the next line. Only the GOSUB logs, under this event's title.
TEST_F(ScriptInterpreterTest, JumpsFindTheFirstLabelOfTheirOwnEvent) {
  ASSERT_EQ(Start("other", "BEGIN\n:ELSEWHERE\nWAIT 100\n"), 1);
  ASSERT_EQ(Start("jumps",
                  "GDIM G\nGDIM H\nBEGIN\nTITLE Jumping\nGOTO twice\nLET G = 100\n: Twice \nLET G = G + 1\n"
                  ":TWICE\nLET G = G + 10\n"
                  "IFEQUALS 1, 1, ELSEWHERE\nLET H = 1\nGOSUB ELSEWHERE\nLET H = H + 1\nWAIT 100\n"),
            2);
  TakeLog();
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 11) << "the first label, found without regard to case or blanks";
  EXPECT_EQ(Global("H"), 2) << "the IF and the GOSUB go on after their lines";
  const std::vector<std::string> log = TakeLog();
  EXPECT_EQ(log, std::vector<std::string>{"Label not found : Jumping : ELSEWHERE"}) << "the IF line is silent";
}

// The true IF calls SUB1, which adds 1, and its IFLESS RETURN comes back to the line after the IF:
// (0 + 1) * 10 = 10. The GOSUB with "@" does the same: (10 + 1) * 10 = 110. The false IF does not
// call.
TEST_F(ScriptInterpreterTest, CallsComeBackAfterTheLineThatCalled) {
  ASSERT_EQ(Start("calls",
                  "GDIM G\nBEGIN\nIFEQUALS 1, 1, @SUB1\nLET G = G * 10\n"
                  "GOSUB @SUB1\nLET G = G * 10\nIFEQUALS 1, 2, @SUB1\nGOTO DONE\n"
                  ":SUB1\nLET G = G + 1\nIFLESS 0, 1, RETURN\nLET G = 1000000\n:DONE\nWAIT 100\n"),
            1);
  TakeLog();
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 110);
  EXPECT_EQ(ScriptEvents(1).GosubDepth, 0);
  EXPECT_TRUE(TakeLog().empty());
}

// BEGIN, MAXLINECOUNT, GOSUB, the label and RETURN make 5 lines, which exceeds the budget of 4.
// The RETURN has already set CurrentLine to the line after the GOSUB, so the next pass runs LET G
// = 7.
TEST_F(ScriptInterpreterTest, AReturnCutByTheBudgetResumesAtTheReturnLine) {
  ASSERT_EQ(Start("cut", "GDIM G\nBEGIN\nMAXLINECOUNT 4\nGOSUB S\nLET G = 7\nWAIT 100\n:S\nRETURN\n"), 1);
  modPlotEvent_Process();  // BEGIN, MAXLINECOUNT, GOSUB, the label and the RETURN
  EXPECT_EQ(Global("G"), 0);
  EXPECT_EQ(Count(TakeLog(), "Warning_modPlotEvent_Process : exceeded 4 statements per round : CUT"), 1);
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 7);
}

// The subroutine is first entered by falling into it, so the last RETURN finds
// no call to return to; a call past the 500th could never return, so it ends
// the event with one line instead of an error line at each call after it.
TEST_F(ScriptInterpreterTest, TheCallStackHoldsFiveHundredAndACallBeyondEndsTheEvent) {
  // The budget of 30000 lets the whole recursion fit in one run. With calls = 500, the calls made
  // at G = 1 to 500 fill the stack exactly, and the 501st RETURN pops an empty stack.
  const auto deep = [](int calls) {
    return "GDIM G\nGDIM D\nBEGIN\nMAXLINECOUNT 30000\n:R\nLET G = G + 1\nIFLESS G, " + std::to_string(calls + 1) +
           ", @R\nRETURN\nLET D = 1\nWAIT 100\n";
  };
  ASSERT_EQ(Start("deep", deep(500)), 1);
  TakeLog();
  modPlotEvent_Process();
  std::vector<std::string> log = TakeLog();
  EXPECT_EQ(Global("G"), 501);
  EXPECT_EQ(Count(log, "Error_modPlotEvent_Private_Pop : Subscript out of range"), 1);
  EXPECT_EQ(ScriptEvents(1).GosubDepth, 0);
  EXPECT_EQ(Global("D"), 0) << "the run ended at the RETURN";
  modPlotEvent_Process();
  EXPECT_EQ(Global("D"), 1) << "and the next goes on after it";

  modPlotEvent_Reset();
  modPlotEvent_Init();
  // With 501, the call made at G = 501 is the 501st. It ends the event, and the log names the line
  // that made the call.
  ASSERT_EQ(Start("deep", deep(501)), 1);
  TakeLog();
  modPlotEvent_Process();
  log = TakeLog();
  EXPECT_EQ(log, (std::vector<std::string>{"Event ended : DEEP : more than 500 GOSUB calls open : IFLESS G, 502, @R"}));
  EXPECT_EQ(Global("G"), 501);
  EXPECT_TRUE(Running().empty());
  EXPECT_EQ(std::count_if(ScriptLines.begin(), ScriptLines.end(), [](const ScriptLine& l) { return l.InUse != 0; }), 0)
      << "its lines went with it";

  // A call that never returns, run on and on: one line, then nothing.
  ASSERT_EQ(Start("spiral", "BEGIN\nMAXLINECOUNT 30000\n:A\nGOSUB A\n"), 1);
  // The 501st GOSUB ends the event in the first pass. The later passes find the slot empty, so
  // they log nothing. The start line is still in the log because it was not taken after Start.
  for (int pass = 0; pass < 3; ++pass) modPlotEvent_Process();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Event Started : spiral",
                                                 "Event ended : SPIRAL : more than 500 GOSUB calls open : GOSUB A"}));
}

// A failure that repeats within one run is logged once, and how often it came
// again is told when the run ends; the next run may tell it again.
TEST_F(ScriptInterpreterTest, AFailureRepeatedInARunIsLoggedOnceWithACount) {
  // Q is not declared and NOWHERE is no label, so both lines fail on every loop. The run takes
  // 30001 lines: BEGIN, MAXLINECOUNT, then 7499 loops of four lines plus :A, LET and GOSUB. That
  // is 7500 failures of each kind, so each is logged once and counted 7499 more times.
  ASSERT_EQ(Start("loopy", "DIM X\nBEGIN\nMAXLINECOUNT 30000\n:A\nLET X = Q\nGOSUB NOWHERE\nGOTO A\n"), 1);
  TakeLog();
  modPlotEvent_Process();
  const std::vector<std::string> once = {
      "SCRIPT_ERROR : Could not evaluate : Q : LOOPY", "Label not found :  : NOWHERE",
      "Warning_modPlotEvent_Process : exceeded 30000 statements per round : LOOPY",
      "NOTE: 7499 more lines in that run of event LOOPY were not logged, like : Label not found :  : NOWHERE",
      "NOTE: 7499 more lines in that run of event LOOPY were not logged, like : SCRIPT_ERROR : Could not evaluate : "
      "Q : LOOPY"};
  EXPECT_EQ(TakeLog(), once);
  modPlotEvent_Process();
  // The once-only record belongs to one run, so the second pass logs the same five lines again.
  EXPECT_EQ(TakeLog().size(), once.size());
}

// TITLE stores its text without evaluating it. GLOBAL replaces %0-G% with -5.
TEST_F(ScriptInterpreterTest, TitleIsKeptAsWrittenAndGlobalSubstitutes) {
  const int c = Character(1, "Watcher");
  ASSERT_EQ(Start("fest", "GDIM G\nBEGIN\nTITLE Fair of %G%\nLET G = 5\nGLOBAL Debt: %0-G%\nHIDDEN\nWAIT 9\n"), 1);
  Lines(c);
  modPlotEvent_Process();
  EXPECT_EQ(ScriptEvents(1).Title, "Fair of %G%");
  EXPECT_EQ(ScriptEvents(1).Hidden, -1);
  const std::vector<Line> got = Lines(c);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "Debt: -5");
  EXPECT_EQ(got[0].color, 18);
  // WAIT stores its count unchanged in the pass that reaches it.
  EXPECT_EQ(ScriptEvents(1).WaitCount, 9);
}

// The line log is written before each line runs. So LOG G-1 is itself logged, and with G = 1 it
// turns logging off before LET G = 2.
TEST_F(ScriptInterpreterTest, LogSwitchesTheLineLog) {
  ASSERT_EQ(Start("noted", "GDIM G\nBEGIN\nLOG 1\nLET G = 1\nLOG G-1\nLET G = 2\nWAIT 100\n"), 1);
  TakeLog();
  modPlotEvent_Process();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Event Note : NOTED : Logging is True", "EventLog : NOTED : LET G = 1",
                                                 "EventLog : NOTED : LOG G-1",
                                                 "Event Note : NOTED : Logging is False"}));
  EXPECT_EQ(ScriptEvents(1).LogLines, 0);
}

// The child is given the parent's ARG values as they stand at EVENTSTART, so C = 4 + (-1) = 3. The
// parent's later LET ARG0 = 8 changes only its own Args. The broken script is only warned about
// and takes no slot, so the child gets slot 2.
TEST_F(ScriptInterpreterTest, EventStartInAScriptPassesTheArgumentsOn) {
  folder.Write("child.es", "GDIM C\nBEGIN\nLET C = ARG0 + ARG9\nWAIT 100\n");
  folder.Write("broken.es", "BEGIN\nFLY away\n");
  ASSERT_EQ(Start("parent",
                  "GDIM P\nBEGIN\nLET ARG0 = 4\nLET ARG9 = -1\nEVENTSTART broken\nEVENTSTART child\n"
                  "LET ARG0 = 8\nLET P = 1\nWAIT 100\n"),
            1);
  TakeLog();
  modPlotEvent_Process();
  const std::vector<std::string> log = TakeLog();
  EXPECT_EQ(Global("P"), 1) << "a failed start only logs";
  EXPECT_EQ(Count(log, "Warning_modPlotEvent_Compile : Unknown line"), 1);
  EXPECT_EQ(Count(log, "Event Started : child"), 1);
  ASSERT_EQ(Running(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Global("C"), 3) << "started into a higher free slot, it ran in the same pass";
  EXPECT_EQ(ScriptEvents(2).Args[0], 4);
  EXPECT_EQ(ScriptEvents(2).Args[9], -1);
  EXPECT_EQ(ScriptEvents(1).Args[0], 8);
}

// Starting the child grows the event table, and the child lands in slot 6. That slot lies past the
// upper bound the pass read at its start, so the child first runs in the next pass.
TEST_F(ScriptInterpreterTest, AnEventStartedIntoAGrownSlotRunsInTheNextPass) {
  folder.Write("child.es", "GDIM C\nBEGIN\nLET C = 3\nWAIT 100\n");
  for (int i = 1; i <= 4; ++i) ASSERT_EQ(Start("idle", "BEGIN\nWAIT 100\n"), i);
  ASSERT_EQ(Start("parent", "BEGIN\nEVENTSTART child\nWAIT 100\n"), 5);
  modPlotEvent_Process();
  EXPECT_EQ(ScriptEvents.Upper(), 10);
  EXPECT_EQ(ScriptEvents(6).InUse, -1);
  EXPECT_EQ(Global("C"), 0);
  modPlotEvent_Process();
  EXPECT_EQ(Global("C"), 3);
}

// Process_X clears the wait and runs at once: GOTO, LET and a new WAIT 5. The next pass then only
// counts it down to 4.
TEST_F(ScriptInterpreterTest, RunningAtOnceEndsAWait) {
  ASSERT_EQ(Start("woken", "GDIM G\nBEGIN\n:T\nLET G = G + 1\nWAIT 5\nGOTO T\n"), 1);
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 1);
  modPlotEvent_Process_X(1);
  EXPECT_EQ(Global("G"), 2);
  EXPECT_EQ(ScriptEvents(1).WaitCount, 5) << "the WAIT reached sets a new wait";
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 2);
  EXPECT_EQ(ScriptEvents(1).WaitCount, 4);
  // An empty slot returns without logging, while slot 99 lies outside the table and logs one
  // error.
  modPlotEvent_Process_X(2);  // no event there
  modPlotEvent_Process_X(99);
  EXPECT_EQ(Count(TakeLog(), "Error_modPlotEvent_Process_X : Subscript out of range"), 1);
}

// 40000 fails in CInt16, and the log shows an overflow. The error is caught per run, so slot 2
// still runs. CurrentLine already points past MAXLINECOUNT, so the next pass resumes at the LET.
TEST_F(ScriptInterpreterTest, AFailingLineEndsItsRunOnlyAndTheEventResumesAfterIt) {
  ASSERT_EQ(Start("bad", "GDIM G\nBEGIN\nMAXLINECOUNT 40000\nLET G = G + 1\nWAIT 100\n"), 1);
  ASSERT_EQ(Start("good", "GDIM H\nBEGIN\nLET H = 1\nWAIT 100\n"), 2);
  TakeLog();
  modPlotEvent_Process();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"Error_modPlotEvent_Process : Overflow"});
  EXPECT_EQ(Global("G"), 0);
  EXPECT_EQ(Global("H"), 1) << "the next slot still ran";
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 1);
}

// Lines skipped as free or as lines of another event do not count toward the budget, so the run
// reaches the moved lines at 103 to 105.
TEST_F(ScriptInterpreterTest, AnEventAroundFreeLinesAndManyLinesOfOthersGoesOn) {
  ASSERT_EQ(Start("spread", "GDIM G\nBEGIN\nLET G = G + 1\nLET G = G + 1\nWAIT 100\n"), 1);
  ASSERT_EQ(Start("other", "BEGIN\nWAIT 100\n"), 2);
  // Lay the event's last three lines (LET, WAIT, END) far off, behind 50 free
  // lines and 50 lines of the other event.
  ScriptLines.Grow(100);
  for (int i = 3; i <= 5; ++i) {
    ASSERT_EQ(ScriptLines(i).EventSlot, 1);
    ScriptLines(i + 100) = ScriptLines(i);
    ScriptLines(i) = ScriptLine{};
  }
  // The filler lines are DIM lines of slot 2, which do nothing when run.
  for (int i = 53; i <= 102; ++i) {
    ScriptLines(i).InUse = -1;
    ScriptLines(i).EventSlot = 2;
    ScriptLines(i).Opcode = ScriptOpcode::DIM;
  }
  TakeLog();
  modPlotEvent_Process();
  EXPECT_EQ(Global("G"), 2);
  EXPECT_EQ(ScriptEvents(1).WaitCount, 100);
  EXPECT_EQ(Count(TakeLog(), "Warning_"), 0);
}

}  // namespace
