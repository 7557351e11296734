/*
 * Checks evaluation, substitution, Let and free tag reservation against one waiting event in slot
 * 1. TakeLog reads and clears the log, so each check sees only the lines of its own calls.
 * ScriptedRandom hands out the listed draws in order and counts those used, and Reservations
 * counts pool lines in use with the FREETAG opcode.
 */
#include "scripts/script_expressions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/script_tags.h"
#include "scripts/script_test_fixture.h"
#include "scripts/script_variables.h"
#include "testkit/scripted_random.h"

namespace {

// An event with the locals X and Y, the global G and a local hiding the
// global H, waiting so nothing of it runs.
class ScriptExpressionsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // WAIT keeps the event from running on, so its variables stay set; H is declared both as a
    // global and as a local.
    slot = static_cast<std::int16_t>(Start("vars", "DIM X\nDIM Y\nGDIM G\nGDIM H\nDIM H\nBEGIN\nWAIT 100\n"));
    ASSERT_EQ(slot, 1);
    Local("X") = 7;
    Local("Y") = 3;
    Global("G") = 5;
    Global("H") = 11;
    ScriptEvents(slot).Args[3] = 42;
    // Discards the lines written while starting the event.
    TakeLog();
  }

  std::int32_t& Local(const std::string& name) { return ScriptLines(modPlotEvent_Get_Variable_Index(slot, name)).Value; }
  static std::int32_t& Global(const std::string& name) {
    return ScriptGlobals(modPlotEvent_Get_Global_Variable_Index(name)).Value;
  }
  static int Reservations() {
    int n = 0;
    for (const ScriptLine& l : ScriptLines) n += l.InUse != 0 && l.Opcode == ScriptOpcode::FREETAG;
    return n;
  }

  std::int16_t slot = 0;
};

TEST_F(ScriptExpressionsTest, EvaluatesNumbersOperatorsWordsAndVariablesWithTheirLogLines) {
  struct Case {
    std::string text;
    std::int32_t value;
    int could_not;  // "SCRIPT_ERROR : Could not evaluate : " lines
    int errors;     // "Error_modPlotEvent_Evaluate : " lines
  };
  // "%X%+%Y%" keeps its marks until the "+" cut, leaving "X%" and "%Y", which name nothing; "-X"
  // gives 7, so negation needs "0-X"; "X+3000000000" keeps 7 because only the right operand fails.
  const std::vector<Case> cases = {
      {"12", 12, 0, 0},
      {" 12 ", 12, 0, 0},
      {"2.5", 2, 0, 0},
      {"3.5", 4, 0, 0},
      {"-7", -7, 0, 0},
      {"+7", 7, 0, 0},
      {"2*3+4", 10, 0, 0},
      {"2+3*4", 14, 0, 0},
      {"10-2-3", 8, 0, 0},
      {"1+2+3", 3, 0, 0},
      {"7^2", 4, 0, 0},
      {"5^2", 2, 0, 0},
      {"1^3", 0, 0, 0},
      {"", 0, 1, 0},
      {"%", 0, 0, 1},
      {"3000000000", 0, 0, 1},
      {"%X%", 7, 0, 0},
      {"%5%", 0, 1, 0},
      {"%X%+1", 8, 0, 0},
      {"%X%+%Y%", 0, 2, 0},
      {"5*-3", -3, 1, 0},
      {"-X", 7, 1, 0},
      {"0-X", -7, 0, 0},
      {"5^0", 0, 0, 1},
      {"X+3000000000", 7, 0, 1},
      {"2147483647+1", 0, 0, 1},
      {"x*y", 21, 0, 0},
      {"arg3", 42, 0, 0},
      {"ARG3 ", 0, 1, 0},
      {"ARG9", 0, 0, 0},
      {"true", -1, 0, 0},
      {" False ", 0, 0, 0},
      {"g", 5, 0, 0},
      {"H", 0, 0, 0},  // the local hides the global
      {"HOUR ()", 0, 1, 0},
      {"nobody", 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modPlotEvent_Evaluate(slot, c.text), c.value) << '"' << c.text << '"';
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(Count(log, "SCRIPT_ERROR : Could not evaluate : "), c.could_not) << '"' << c.text << '"';
    EXPECT_EQ(Count(log, "Error_modPlotEvent_Evaluate : "), c.errors) << '"' << c.text << '"';
    // Matching the total rules out any other kind of line.
    EXPECT_EQ(log.size(), static_cast<std::size_t>(c.could_not + c.errors)) << '"' << c.text << '"';
  }
  modPlotEvent_Evaluate(slot, "%X%+%Y%");
  // The pieces show where the cut fell; the event name is logged in capitals.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SCRIPT_ERROR : Could not evaluate : X% : VARS",
                                                 "SCRIPT_ERROR : Could not evaluate : %Y : VARS"}));
}

TEST_F(ScriptExpressionsTest, FunctionsReadTheEventAndTheWorldClock) {
  WorldState.Month = 4;
  WorldState.Day = 17;
  WorldState.Hour = 21;
  WorldState.Minute = 35;
  ScriptEvents(slot).ChatUUID = 1234;
  ScriptEvents(slot).NearestPlayer = -1;
  // Blanks and case around a function name do not matter.
  EXPECT_EQ(modPlotEvent_Evaluate(slot, " hour() "), 21);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "TIMEOFDAY()"), 21);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "MONTH()"), 4);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "DAY()"), 17);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "MINUTE()"), 35);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETCHATUUID()"), 1234);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETNEARESTPLAYER()"), -1);

  // RND() = MinRnd + floor(r * (MaxRnd - MinRnd)).
  ScriptedRandom draws{0.0, 0.999, 0.5, 0.25, 0.9};
  // The starting range turns 0.0 into 0 and 0.999 into 99. With -10 to 10, 0.5 gives -10 +
  // floor(10) = 0; with both ends 5 the span is 0 and 0.9 still gives 5.
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), 0);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), 99);
  ScriptEvents(slot).MinRnd = -10;
  ScriptEvents(slot).MaxRnd = 10;
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), 0);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), -5);
  ScriptEvents(slot).MinRnd = ScriptEvents(slot).MaxRnd = 5;
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), 5);
  EXPECT_TRUE(TakeLog().empty());
  ScriptEvents(slot).MinRnd = -2147483647;
  ScriptEvents(slot).MaxRnd = 2147483647;
  // MaxRnd - MinRnd exceeds 32 bits, so Sub32 fails and RND() counts 0.
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "RND()"), 0) << "the range overflows";
  EXPECT_EQ(Count(TakeLog(), "Error_modPlotEvent_Evaluate : Overflow"), 1);
}

TEST_F(ScriptExpressionsTest, TextSubstitution) {
  // "100%%" ends in an empty part giving "%"; the third mark of "%%%" opens a part that never
  // closes and vanishes, like " off" in "50% off"; "% X %" shows that a part is trimmed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Gold: %G%", "Gold: 5"}, {"100%%", "100%"},       {"%%%", "%"},
      {"50% off", "50"},        {"%G", ""},               {"Debt: %0-G%", "Debt: -5"},
      {"no marks", "no marks"}, {"%x% and %Y%", "7 and 3"}, {"% X %", "7"},
  };
  for (const auto& [text, result] : cases) EXPECT_EQ(modPlotEvent_Evaluate_String(slot, text), result) << text;
  EXPECT_TRUE(TakeLog().empty());

  // One character past the limit: the text comes back unchanged with one error line.
  const std::string long_text(32768, '%');
  EXPECT_EQ(modPlotEvent_Evaluate_String(slot, long_text), long_text);
  EXPECT_EQ(Count(TakeLog(), "Error_modPlotEvent_Evaluate_String : "), 1);
}

TEST_F(ScriptExpressionsTest, LetStoresIntoLocalsArgumentsAndGlobals) {
  // Names match regardless of case and blanks: "x" finds X and " g " finds G.
  modPlotEvent_Let(slot, "x", "X+1");
  EXPECT_EQ(Local("X"), 8);
  modPlotEvent_Let(slot, "H", "99");
  EXPECT_EQ(Local("H"), 99);
  EXPECT_EQ(Global("H"), 11) << "a local hides the global of its name";
  // ARG0 goes through the argument branch of Let.
  modPlotEvent_Let(slot, "arg0", "-3");
  EXPECT_EQ(ScriptEvents(slot).Args[0], -3);
  modPlotEvent_Let(slot, " g ", "G*2");
  EXPECT_EQ(Global("G"), 10);
  EXPECT_TRUE(TakeLog().empty());

  // An undeclared name: nothing evaluated, so no tag is taken and no draw made.
  ScriptedRandom draws{0.5};
  // Either expression would draw, reserve or log if it ran, so no draws, reservations or log lines
  // show that neither ran.
  modPlotEvent_Let(slot, "NOPE", "GETFREETAG()");
  modPlotEvent_Let(slot, "NOPE", "gibberish");
  EXPECT_EQ(draws.Used(), 0u);
  EXPECT_EQ(Reservations(), 0);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ScriptExpressionsTest, FreshTagsAreReservedAndNeverOneALoadedLineNames) {
  // 0.5 gives 1,000,001; 0.25 gives 500,001.
  ScriptedRandom draws{0.5, 0.5, 0.25};
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETFREETAG()"), 1000001);
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETFREETAG()"), 500001) << "the first tag's reservation refuses a second draw of it";
  EXPECT_EQ(Reservations(), 2);
  // Each reservation is a FREETAG line of the drawing event with the tag in Arg13.
  for (const ScriptLine& l : ScriptLines) {
    if (l.Opcode != ScriptOpcode::FREETAG) continue;
    EXPECT_EQ(l.EventSlot, slot);
    EXPECT_EQ(l.Text, "<FREE TAG>");
    EXPECT_TRUE(l.Arg13 == "1000001" || l.Arg13 == "500001") << l.Arg13;
  }
  EXPECT_EQ(draws.Used(), 3u);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ScriptExpressionsTest, TagVariablesRefuseTheirValueAndATagSearchNamesNoTagByGetFreeTag) {
  // A second event whose tag argument is a variable holding the first draw,
  // and one whose tag argument would start a search of its own.
  const int other = Start("holder", "DIM T\nBEGIN\nITEMREMOVE T\nITEMREMOVE GETFREETAG()\nWAIT 100\n");
  ASSERT_EQ(other, 2);
  // T holds the tag the first 0.5 draw gives, so that draw is refused; the line ITEMREMOVE
  // GETFREETAG() starts no search of its own, as the two used draws show.
  ScriptLines(modPlotEvent_Get_Variable_Index(2, "T")).Value = 1000001;
  TakeLog();
  ScriptedRandom draws{0.5, 0.75};
  EXPECT_EQ(modPlotEvent_Get_Free_Tag(slot), 1500001);
  EXPECT_EQ(draws.Used(), 2u);
  EXPECT_EQ(Reservations(), 1);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ScriptExpressionsTest, HundredAndOneRefusalsGiveTheWarningAndNoTag) {
  ASSERT_GE(Start("holder", "BEGIN\nITEMREMOVE 1000001\nWAIT 100\n"), 2);
  TakeLog();
  ScriptedRandom draws{0.5};  // every draw is the number the line names
  // After 101 refusals of the same value the search gives up with 0 and reserves nothing.
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETFREETAG()"), 0);
  EXPECT_EQ(draws.Used(), 101u);
  EXPECT_EQ(Reservations(), 0);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"WARNING_modPlotEvent_Get_Free_Tag : could not get a unique tag"});
}

TEST_F(ScriptExpressionsTest, AReservationGrowsAFullPool) {
  // Fills every free line so the reservation finds no room.
  for (ScriptLine& l : ScriptLines) {
    if (l.InUse != 0) continue;
    l.InUse = -1;
    l.EventSlot = slot;
    l.Opcode = ScriptOpcode::DIM;  // filler
  }
  ASSERT_EQ(ScriptLines.Upper(), 100);
  ScriptedRandom draws{0.5};
  EXPECT_EQ(modPlotEvent_Evaluate(slot, "GETFREETAG()+1"), 1000002);
  EXPECT_EQ(ScriptLines.Upper(), 200);
  EXPECT_EQ(ScriptLines(101).Opcode, ScriptOpcode::FREETAG);
  EXPECT_EQ(ScriptLines(101).Arg13, "1000001");
}

}  // namespace
