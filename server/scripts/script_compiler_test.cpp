/*
 * Checks the event-script compiler against sources written into the data folder of the
 * WorldIniTest fixture. Each test writes a ".es" file, calls modPlotEvent_Compile, and then reads
 * back ScriptLines, ScriptGlobals, ScriptEvents and the log. The fixture initialises the event
 * tables before each test and resets them after it; One, Lines and LinesInUse read the line pool
 * by slot. Describe turns a stored line into one string, and Expected builds the line a form
 * should compile to from a short field spec. Most failure and warning cases run in slot 1 and
 * again in slot 0, so the check is held to the same outcome as a start.
 */
#include "scripts/script_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/log_box.h"
#include "scripts/event_scripts.h"
#include "scripts/script_records.h"
#include "scripts/script_variables.h"
#include "testkit/world_ini.h"

namespace {

// Writes InUse, slot, opcode, text, Value and only the non-empty arguments. Comparing two of these
// strings makes a mismatch print every field at once, and any field the string leaves out is never
// compared.
std::string Describe(const ScriptLine& l) {
  std::ostringstream os;
  os << "{InUse " << l.InUse << ", slot " << l.EventSlot << ", op " << l.Opcode << ", \"" << l.Text << "\", Value "
     << l.Value;
  // The pointers run Arg1 to Arg15 in order, so index i prints as "Arg" i+1 and the order matches
  // the field numbers Expected reads.
  const std::string* args[] = {&l.Arg1, &l.Arg2,  &l.Arg3,  &l.Arg4,  &l.Arg5,  &l.Arg6,  &l.Arg7, &l.Arg8,
                               &l.Arg9, &l.Arg10, &l.Arg11, &l.Arg12, &l.Arg13, &l.Arg14, &l.Arg15};
  for (int i = 0; i < 15; ++i)
    if (!args[i]->empty()) os << ", Arg" << i + 1 << " \"" << *args[i] << "\"";
  return os.str() + "}";
}

// A compiled line as expected: "9=a 13=b V=7" fills Arg9, Arg13 and Value.
ScriptLine Expected(std::int16_t slot, const std::string& text, std::int32_t opcode, const std::string& fields) {
  // InUse -1 is how the compiler marks a stored line. Any field the spec does not name keeps
  // ScriptLine's default, so an expected line has exactly the arguments listed.
  ScriptLine l;
  l.InUse = -1;
  l.EventSlot = slot;
  l.Opcode = opcode;
  l.Text = text;
  std::string* args[] = {&l.Arg1, &l.Arg2,  &l.Arg3,  &l.Arg4,  &l.Arg5,  &l.Arg6,  &l.Arg7, &l.Arg8,
                         &l.Arg9, &l.Arg10, &l.Arg11, &l.Arg12, &l.Arg13, &l.Arg14, &l.Arg15};
  std::istringstream in(fields);
  std::string pair;
  // Each whitespace-separated pair is "field=value", where field "V" means Value and any other
  // field is a 1-based argument number. For example, "13=7 1=Hello,_friend" sets Arg13 to "7" and
  // Arg1 to "Hello, friend".
  while (in >> pair) {
    const std::size_t eq = pair.find('=');
    const std::string field = pair.substr(0, eq);
    std::string value = pair.substr(eq + 1);
    for (char& c : value)
      if (c == '_') c = ' ';  // a blank inside a value is written "_"
    // std::stoi reads the sign, so "V=-4" gives -4.
    if (field == "V")
      l.Value = std::stoi(value);
    else
      *args[std::stoi(field) - 1] = value;
  }
  return l;
}

// folder, the data folder that sources are written to, and Log, the text of the log, come from
// WorldIniTest.
class ScriptCompilerTest : public WorldIniTest {
 protected:
  void SetUp() override {
    WorldIniTest::SetUp();
    // Init runs after the base SetUp, and TearDown resets before the base TearDown, so each test
    // starts from freshly initialised line, event and global tables.
    modPlotEvent_Init();
  }
  void TearDown() override {
    modPlotEvent_Reset();
    WorldIniTest::TearDown();
  }

  std::int16_t Compile(const std::string& source, std::int16_t slot, const std::string& name = "test") {
    folder.Write(name + ".es", source);
    // Connection -1 is not above 0, so problems go to the log only and are not sent to any
    // connection.
    return modPlotEvent_Compile(name, -1, slot);
  }

  // Compiles the statement after a BEGIN into slot 1 and gives back the line
  // stored for it (a blank line when none was).
  ScriptLine One(const std::string& statement) {
    // Resetting first gives each statement an empty pool, so the lines of slot 1 are only this
    // compile's.
    modPlotEvent_Reset();
    modPlotEvent_Init();
    Compile("BEGIN\n" + statement + "\n", 1);
    const std::vector<ScriptLine> lines = Lines(1);  // BEGIN, the statement's line if any, the automatic END
    // Three lines means BEGIN, the statement and the automatic END. An unknown statement stores
    // nothing and leaves two lines, so a default ScriptLine comes back; the unknown-line cases
    // expect its InUse to be 0.
    return lines.size() == 3 ? lines[1] : ScriptLine{};
  }

  static std::vector<ScriptLine> Lines(std::int16_t slot) {
    std::vector<ScriptLine> out;
    // Lines come back in pool order, which Lines relies on when it indexes them by source
    // position.
    for (const ScriptLine& l : ScriptLines)
      if (l.InUse != 0 && l.EventSlot == slot) out.push_back(l);
    return out;
  }

  static int LinesInUse() {
    int n = 0;
    // Counts used lines of every slot, so a check that keeps nothing gives 0.
    for (const ScriptLine& l : ScriptLines) n += l.InUse != 0;
    return n;
  }

  bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

  int Count(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    // The next search starts one byte after the last match, so overlapping occurrences are each
    // counted.
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
};

TEST_F(ScriptCompilerTest, EveryLineFormStoresItsArgumentsInItsFields) {
  // Each entry gives a statement, its opcode and the fields its comma-separated parts land in. The
  // order depends on the form: RECORDCHATON puts its fourth part in Arg15 and its fifth in Arg13,
  // while LOCALCHAT puts its fifth in Arg1.
  const struct {
    const char* line;
    std::int32_t opcode;
    const char* fields;
  } forms[] = {
      {"DIM X", 4, "1=X"},
      {"LET V = 1 + 2", 9, "1=V 12=1+2"},
      {"HIDDEN", 3, ""},
      {"RECORDCHATON a,b,c,d,e", 45, "9=a 10=b 11=c 15=d 13=e"},
      {"RECORDCHATOFF a", 46, "13=a"},
      {"RECORDCHATRESET a", 47, "13=a"},
      {"EVENTSTART a", 15, "1=a"},
      {"TITLE a", 6, "1=a"},
      {"GLOBAL a", 7, "1=a"},
      {"MINRND a", 53, "1=a"},
      {"MAXRND a", 54, "1=a"},
      {"MAXLINECOUNT a", 76, "1=a"},
      {"LOCALCHAT a,b,c,d,e", 35, "9=a 10=b 11=c 15=d 1=e"},
      {"LOG a", 59, "1=a"},
      {"MONSTERADD a,b,c,d,e,f", 16, "1=a 9=b 10=c 11=d 12=e 13=f"},
      {"MONSTERAQUIRE a,b", 21, "1=a 13=b"},
      {"MONSTERGOTO a,b,c", 17, "13=a 9=b 10=c"},
      {"MONSTERNEWHOME a", 57, "13=a"},
      {"MONSTERFOLLOW a,b,c", 56, "13=a 1=b 15=c"},
      {"MONSTERLOCATION a,b,c,d", 55, "13=a 9=b 10=c 11=d"},
      {"MONSTERGETSHOP a,b,c,d", 58, "13=a 9=b 10=c 11=d"},
      {"PLAYERLOCATION a,b,c,d", 72, "1=a 9=b 10=c 11=d"},
      {"PLAYERDEATHS a,b", 74, "1=a 2=b"},
      {"DISTANCE a,b,c,d,e", 64, "9=a 10=b 1=c 2=d 3=e"},
      {"MONSTERREMOVE 7", 18, "13=7"},
      {"MONSTERCOUNT 7,b", 20, "13=7 1=b"},
      {"PLAYERCOUNT a,b,c,d,5", 94, "9=a 10=b 11=c 15=d 1=5"},
      {"ITEMCOUNT a,b", 41, "13=a 1=b"},
      {"LANDOWNER a,b,c", 89, "9=a 10=b 1=c"},
      {"SETLANDPK a,b,c", 95, "9=a 10=b 1=c"},
      {"SETSURFACE a,b,c,d", 97, "9=a 10=b 11=c 1=d"},
      {"REDUCEGOLD a,b", 90, "1=a 12=b"},
      {"MININGREVEAL a", 91, "1=a"},
      {"IFNOTMONSTEREXIST a,b", 22, "13=a 1=b"},
      {"IFMONSTEREXIST a,b", 23, "13=a 1=b"},
      {"IFNOTMONSTERAT a,b,c,d,e", 24, "13=a 9=b 10=c 15=d 1=e"},
      {"IFMONSTERAT a,b,c,d,e", 25, "13=a 9=b 10=c 15=d 1=e"},
      {"IFMONSTERHASITEM a,b,c,d", 30, "13=a 2=b 1=c 12=d"},
      {"IFNOTMONSTERHASITEM a,b,c,d", 31, "13=a 2=b 1=c 12=d"},
      {"IFPLAYERHASITEM a,b,c,d", 70, "2=a 3=b 1=c 12=d"},
      {"IFNOTPLAYERHASITEM a,b,c,d", 71, "2=a 3=b 1=c 12=d"},
      {"MONSTERCHAT a,b", 19, "13=a 1=b"},
      {"MONSTERIGNOREALL a,b", 26, "13=a 1=b"},
      {"MONSTERATTACKABLE a,b", 27, "13=a 1=b"},
      {"MONSTERACCEPTITEM a,b", 28, "13=a 1=b"},
      {"MONSTERSTOPACCEPTITEM a,b", 29, "13=a 1=b"},
      {"WARPPLAYER a,b,c,d", 49, "1=a 9=b 10=c 11=d"},
      {"MAILSEND a,b", 34, "1=a 2=b"},
      {"SENDMESSAGE a,b", 62, "1=a 2=b"},
      {"GIVEXP a,b", 63, "1=a 2=b"},
      {"VITAE a,b", 93, "1=a 2=b"},
      {"DAMAGE a,b,c,d,e,f,g,h,i,j", 87, "1=a 9=b 10=c 11=d 15=e 2=f 3=g 4=h 5=i 6=j"},
      {"AREAEFFECT a,b,c,d,e,f,g,h", 88, "1=a 9=b 10=c 11=d 15=e 2=f 3=g 4=h"},
      {"GIVETAME a,b,c", 73, "1=a 2=b 13=c"},
      {"IFEQUALS a,b,c", 50, "2=a 3=b 1=c"},
      {"IFGREATER a,b,c", 51, "2=a 3=b 1=c"},
      {"IFLESS a,b,c", 52, "2=a 3=b 1=c"},
      {":top", 10, "1=TOP"},
      {"SUB sub1", 10, "1=SUB1"},
      {"WAIT a", 8, "1=a"},
      {"IFPLAYERNEAR a,b,c,d,e", 32, "9=a 10=b 11=c 15=d 1=e"},
      {"IFNOTPLAYERNEAR a,b,c,d,e", 33, "9=a 10=b 11=c 15=d 1=e"},
      {"IFPLAYERCHAT a,b,c", 44, "13=a 2=b 1=c"},
      {"ANIMATION a,b,c, 7", 48, "9=a 10=b 11=c V=7"},
      {"LIFE a,30", 83, "1=a 2=30 V=30"},
      {"STAMINA a,-4", 84, "1=a 2=-4 V=-4"},
      {"MANA a,2.5", 85, "1=a 2=2.5 V=2"},
      {"HERO a,b", 86, "1=a 2=b"},
      {"END", 2, ""},
      {"GOTO top", 12, "1=TOP"},
      {"GOSUB sub1", 13, "1=SUB1"},
      {"ENDSUB", 14, ""},
      {"RETURN", 14, ""},
      {"ITEMADD a,b,c,d,e,f,g", 36, "1=a 9=b 10=c 11=d 12=e 13=f 2=g"},
      {"IMPROVEITEM a,b,c,d,e", 92, "9=a 10=b 11=c 1=d 2=e"},
      {"ITEMGIVE a,b", 40, "13=a 1=b"},
      {"KARMAADD a,b", 79, "1=a 12=b"},
      {"PLAYERATTUNE a,b,c,d", 96, "1=a 9=b 10=c 11=d"},
      {"PLAYERKARMA a,5", 80, "1=a 2=5"},
      {"PLAYERGAWD a,X", 81, "1=a 2=X"},
      {"SETPLAYERGAWD a,b", 82, "1=a 2=b"},
      {"ITEMLOCK a,b", 39, "13=a 1=b"},
      {"ITEMDATA a,b,c,d,e,f,g,h,i", 38, "13=a 1=b 2=c 3=d 4=e 5=f 6=g 7=h 8=i"},
      {"ITEMGOTO a,b,c", 66, "13=a 9=b 10=c"},
      {"ITEMREMOVE a", 37, "13=a"},
      {"ITEMREMOVEFROMPLAYER a,b", 75, "1=a 2=b"},
      {"IFITEMAT a,b,c,d,e,f", 42, "13=a 9=b 10=c 11=d 15=e 1=f"},
      {"IFITEMIDAT a,b,c,d,e,f", 67, "2=a 9=b 10=c 11=d 15=e 1=f"},
      {"IFNOTITEMAT a,b,c,d,e,f", 43, "13=a 9=b 10=c 11=d 15=e 1=f"},
      {"IFNOTITEMIDAT a,b,c,d,e,f", 68, "2=a 9=b 10=c 11=d 15=e 1=f"},
      {"IFITEMEXISTS 12,b,c,d,e", 69, "V=12 9=b 10=c 11=d 1=e"},
  };
  // One script of every form, so that the labels and the declared name are there.
  std::string script = "BEGIN\nGDIM glob\n";
  // GDIM must come after BEGIN here, because the expected count assumes the first stored line is
  // BEGIN.
  for (const auto& f : forms) script += std::string(f.line) + "\n";
  ASSERT_EQ(Compile(script, 1), -1) << Log();
  const std::vector<ScriptLine> lines = Lines(1);
  // GDIM stores no line, so the count is the number of forms plus BEGIN and the automatic END.
  ASSERT_EQ(lines.size(), std::size(forms) + 2) << "BEGIN, the forms and the automatic END; GDIM stores none";
  EXPECT_EQ(Describe(lines.front()), Describe(Expected(1, "BEGIN", 1, "")));
  for (std::size_t i = 0; i < std::size(forms); ++i)
    EXPECT_EQ(Describe(lines[i + 1]), Describe(Expected(1, forms[i].line, forms[i].opcode, forms[i].fields)));
  // The compiler appends the automatic END with its own text but the same opcode 2 as a written
  // END.
  EXPECT_EQ(Describe(lines.back()), Describe(Expected(1, "<auto append> END", 2, "")));
  ASSERT_GE(ScriptGlobals.Upper(), 1);
  EXPECT_EQ(ScriptGlobals(ScriptGlobals.Upper()).Name, "GLOB") << "the last free entry is taken";
}

TEST_F(ScriptCompilerTest, LinesAreTrimmedAndMatchedInAnyCaseAndTheFormsWithoutABlankTakeWhatFollows) {
  // Bare WAIT, TITLE and MONSTERREMOVE are unknown. "LET V=1" is unknown too, because LET needs
  // its blanks, and only the first two terms survive in Arg12 ("1 + 2 + 3" gives "1+2"). Forms
  // without a blank match on a prefix: "BEGINNING", "hiddenly" and "returning" compile. In
  // MONSTERCHAT, "\," keeps a comma in the text and slashes are dropped, so "a/b/c,d" gives Arg1
  // "abc,d".
  const struct {
    const char* source;  // after a BEGIN line
    const char* stored;  // the trimmed text, "" when the line is unknown
    std::int32_t opcode;
    const char* fields;
  } cases[] = {
      {"WAIT", "", 0, ""},
      {"MONSTERREMOVE", "", 0, ""},
      {"TITLE", "", 0, ""},
      {"   END   ", "END", 2, ""},
      {"END now", "", 0, ""},
      {"end", "end", 2, ""},
      {"ENDSUBROUTINE here", "ENDSUBROUTINE here", 14, ""},
      {"returning", "returning", 14, ""},
      {"BEGINNING", "BEGINNING", 1, ""},
      {"hiddenly", "hiddenly", 3, ""},
      {"LET V=1", "", 0, ""},
      {"LET V = 1 + 2 + 3", "LET V = 1 + 2 + 3", 9, "1=V 12=1+2"},
      {"LET V = 8 / 2", "LET V = 8 / 2", 9, "1=V 12=8/2"},
      {"\tWAIT 1", "", 0, ""},
      {"WAIT 5 ; then go on", "WAIT 5 ; then go on", 8, "1=5_;_then_go_on"},
      {"wait   7  ", "wait   7", 8, "1=7"},
      {"MONSTERCHAT 7,Hello\\, friend,ignored", "MONSTERCHAT 7,Hello\\, friend,ignored", 19, "13=7 1=Hello,_friend"},
      {"MONSTERCHAT 7,a/b/c,d", "MONSTERCHAT 7,a/b/c,d", 19, "13=7 1=abc,d"},
      {"MONSTERCHAT 7, spaced", "MONSTERCHAT 7, spaced", 19, "13=7 1=_spaced"},
      {"MONSTERGOTO 7,,5", "MONSTERGOTO 7,,5", 17, "13=7 9=5"},
      {"LOG one\\, two, three", "LOG one\\, two, three", 59, "1=one,_two"},
      {"TITLE A \"quoted\", title", "TITLE A \"quoted\", title", 6, "1=A_\"quoted\",_title"},
      {":   Loop", ":   Loop", 10, "1=LOOP"},
      {"sub Loop", "sub Loop", 10, "1=LOOP"},
      {"ITEMREMOVEFROMPLAYER a,b", "ITEMREMOVEFROMPLAYER a,b", 75, "1=a 2=b"},
      {"ITEMCOUNT ,x", "ITEMCOUNT ,x", 41, "13=x 1=x"},
  };
  for (const auto& c : cases) {
    // Clearing the log per case lets Logged see only this case's warning.
    txtMessage_Clear();
    const ScriptLine got = One(c.source);
    if (*c.stored == '\0') {
      EXPECT_EQ(got.InUse, 0) << c.source;
      EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Unknown line : Line 2 : s1= ")) << c.source << "\n" << Log();
      continue;
    }
    EXPECT_EQ(Describe(got), Describe(Expected(1, c.stored, c.opcode, c.fields))) << c.source;
  }
}

TEST_F(ScriptCompilerTest, UnknownLinesAreAllReportedWithLineNumbersThatCountEveryLine) {
  const std::string script = "; two mistakes\n\nBEGIN\n  FLY away  \n   ;note\nWAIT 1\nJUMP\n";
  EXPECT_EQ(Compile(script, 1), 0);
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Unknown line : Line 4 : s1= FLY away")) << Log();
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Unknown line : Line 7 : s1= JUMP")) << Log();
  EXPECT_EQ(Count("Unknown line"), 2);
  const std::vector<ScriptLine> lines = Lines(1);
  // A failed compile leaves its stored lines, including the automatic END, in slot 1.
  ASSERT_EQ(lines.size(), 3u) << "BEGIN, WAIT and the automatic END, left for the caller to unload";
  EXPECT_EQ(lines.back().Text, "<auto append> END");

  txtMessage_Clear();
  // The same source checked in slot 0 reports both unknown lines again, with nothing kept.
  EXPECT_EQ(Compile(script, 0), 0) << "the check reports them too";
  EXPECT_EQ(Count("Unknown line"), 2);
}

TEST_F(ScriptCompilerTest, SourceLinesEndAtLineFeedsAndKeepEveryOtherByte) {
  // Lines are split at "\n" only. Trimming drops the trailing "\r" of "BEGIN\r" and of "a\rb\r",
  // but the "\r" inside the title stays. The expected four lines are BEGIN, TITLE, WAIT and END.
  ASSERT_EQ(Compile("BEGIN\r\nTITLE a\rb\r\nWAIT 3", 1), -1) << Log();
  const std::vector<ScriptLine> lines = Lines(1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "BEGIN");
  EXPECT_EQ(lines[1].Arg1, "a\rb");
  EXPECT_EQ(lines[2].Arg1, "3") << "a last line without its line feed";
}

// The check (slot 0) fails exactly where a start would: an operator who
// checked a script must not see its start refused.
TEST_F(ScriptCompilerTest, FailuresStopTheCompileWithTheirDescriptionAndTheCheckFindsThemAll) {
  // ARG0 to ARG9 count as declared in any case and cannot be declared again, while ARG10 is an
  // ordinary name. MONSTERREMOVE of a GDIM name fails as undeclared. LIFE refuses a declared
  // variable as "Type mismatch", and 3000000000 does not fit, giving "Overflow". A script without
  // BEGIN is told in operator words with no line number.
  const struct {
    const char* script;
    const char* error;  // after "Error_modPlotEvent_Compile : "; nullptr: compiles
    const char* fault;  // what the operator is told of it
  } cases[] = {
      {"BEGIN\nDIM X\nDIM x\n", "Variable already declared: x", "line 3 : Variable already declared: x"},
      {"BEGIN\nDIM ARG3\n", "Variable already declared: ARG3", "line 2 : Variable already declared: ARG3"},
      {"BEGIN\nDIM arg0\n", "Variable already declared: arg0", "line 2 : Variable already declared: arg0"},
      {"BEGIN\nDIM ARG10\n", nullptr, nullptr},
      {"BEGIN\nDIM A%B\n", "Variable names must NOT contain %", "line 2 : Variable names must NOT contain %"},
      {"BEGIN\nGDIM %G\n", "GVariable names must NOT contain %", "line 2 : GVariable names must NOT contain %"},
      {"BEGIN\nMONSTERREMOVE 12\n", nullptr, nullptr},
      {"BEGIN\nDIM TAG\nMONSTERREMOVE tag\n", nullptr, nullptr},
      {"BEGIN\nGDIM GTAG\nMONSTERREMOVE GTAG\n", "Variable un-declared: GTAG : Line 3 : MONSTERREMOVE GTAG",
       "line 3 : MONSTERREMOVE GTAG : variable GTAG is not declared"},
      {"BEGIN\nMONSTERREMOVE ARG2\n", nullptr, nullptr},
      {"BEGIN\nMONSTERCOUNT t,n\n", "Variable un-declared: t : Line 2 : MONSTERCOUNT t,n",
       "line 2 : MONSTERCOUNT t,n : variable t is not declared"},
      {"BEGIN\nMONSTERCOUNT  -3 ,n\n", nullptr, nullptr},
      {"BEGIN\nPLAYERCOUNT 1,2,3,4,who\n", "Variable un-declared: who : Line 2 : PLAYERCOUNT 1,2,3,4,who",
       "line 2 : PLAYERCOUNT 1,2,3,4,who : variable who is not declared"},
      {"BEGIN\nPLAYERCOUNT 1, 2, 3, 4, who\n", "Variable un-declared: who : Line 2 : PLAYERCOUNT 1, 2, 3, 4, who",
       "line 2 : PLAYERCOUNT 1, 2, 3, 4, who : variable who is not declared"},
      {"BEGIN\nPLAYERKARMA 5,k\n", "Variable un-declared: k : Line 2 : PLAYERKARMA 5,k",
       "line 2 : PLAYERKARMA 5,k : variable k is not declared"},
      {"BEGIN\nDIM K\nPLAYERGAWD 5,K\n", nullptr, nullptr},
      {"BEGIN\nLIFE 5,20\n", nullptr, nullptr},
      {"BEGIN\nDIM HP\nLIFE 5,HP\n", "Type mismatch", "line 3 : Type mismatch"},
      {"BEGIN\nMANA 5,3000000000\n", "Overflow", "line 2 : Overflow"},
      {"BEGIN\nANIMATION 1,2,3,NO SUCH SPARKLE\n", nullptr, nullptr},
      {"BEGIN\nIFITEMEXISTS no such thing,1,2,3,L\n:L\n", nullptr, nullptr},
      {"WAIT 1\nEND\n", "BEGIN statement NOT found ", "the script has no BEGIN line"},
  };
  for (const auto& c : cases) {
    // Each script runs as a start in slot 1 and then as a check in slot 0, with the same expected
    // result and fault.
    for (const std::int16_t slot : {1, 0}) {
      SCOPED_TRACE(std::string(c.script) + " slot " + std::to_string(slot));
      // The tables are reset between the two runs, so the slot 0 run cannot see lines or slots
      // left by the slot 1 run.
      modPlotEvent_Reset();
      modPlotEvent_Init();
      txtMessage_Clear();
      folder.Write("test.es", c.script);
      std::string fault;
      const std::int16_t result = modPlotEvent_Compile("test", -1, slot, &fault);
      if (slot == 0) {
        EXPECT_EQ(LinesInUse(), 0) << "the check keeps no line";
        EXPECT_EQ(ScriptEvents(1).InUse, 0) << "nor takes a slot";
      }
      if (c.error == nullptr) {
        EXPECT_EQ(result, -1) << Log();
        EXPECT_EQ(fault, "");
        continue;
      }
      EXPECT_EQ(result, 0);
      // Exactly one error line shows that the compile stops at its first failure.
      EXPECT_EQ(Count("Error_modPlotEvent_Compile : "), 1) << Log();
      EXPECT_TRUE(Logged("Error_modPlotEvent_Compile : " + std::string(c.error))) << Log();
      EXPECT_EQ(fault, c.fault);
    }
  }
}

TEST_F(ScriptCompilerTest, AScriptWithoutBeginFailsAfterAllItsLinesWereAdded) {
  // Both WAIT lines are stored before the missing BEGIN is found, and the compile fails before the
  // automatic END would be appended.
  EXPECT_EQ(Compile("WAIT 1\nWAIT 2\n", 1), 0);
  EXPECT_EQ(Lines(1).size(), 2u) << "no automatic END after the failure";
  EXPECT_TRUE(Logged("Error_modPlotEvent_Compile : BEGIN statement NOT found ")) << Log();
}

TEST_F(ScriptCompilerTest, AGotoNeedsALabelOfItsOwnEventWhileGosubAndIfLabelsAreNotTested) {
  // Slot 1 defines the label ONLYA. Its GOSUB and IFEQUALS to NOWHERE still compile, since only
  // GOTO targets are tested.
  ASSERT_EQ(Compile("BEGIN\n:ONLYA\nGOSUB NOWHERE\nIFEQUALS 1,1,NOWHERE\n", 1), -1) << Log();
  txtMessage_Clear();
  std::string fault;
  folder.Write("test.es", "BEGIN\ngoto onlya\n");
  // Slot 2 has no ONLYA of its own, so the label of slot 1 does not satisfy its GOTO. The name is
  // upper-cased in the message.
  EXPECT_EQ(modPlotEvent_Compile("test", -1, 2, &fault), 0);
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : a GOTO statement references an unknown LABEL")) << Log();
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Line 2 : goto onlya : label ONLYA not found")) << Log();
  EXPECT_EQ(fault, "line 2 : goto onlya : label ONLYA not found");
  // The lines of the failed compile stay, and the last one is the automatic END, so END is
  // appended before labels are tested.
  EXPECT_EQ(Lines(2).back().Text, "<auto append> END") << "the automatic END comes after the label test";
}

// The check names every jump to nowhere with its line: a GOTO fails it as it
// fails a start, a GOSUB (its call form "@" included) is a warning only,
// since the start takes it; labels count in any case and either form.
TEST_F(ScriptCompilerTest, TheCheckNamesEachJumpToAMissingLabel) {
  // The lines are BEGIN 1, :Home 2, SUB helper 3, GOTO HOME 4, GOSUB @Helper 5, goto nowhere 6,
  // GOSUB elsewhere 7, GOSUB @Gone 8 and GOTO @helper 9. GOSUB drops the "@" before looking, so
  // @Helper finds HELPER, but GOTO keeps it, so @helper is looked up as @HELPER and is not found.
  const std::string script =
      "BEGIN\n:Home\nSUB helper\nGOTO HOME\nGOSUB @Helper\ngoto nowhere\nGOSUB elsewhere\nGOSUB @Gone\nGOTO "
      "@helper\n";
  std::string fault;
  folder.Write("test.es", script);
  EXPECT_EQ(modPlotEvent_Compile("test", -1, 0, &fault), 0);
  EXPECT_EQ(fault, "line 6 : goto nowhere : label NOWHERE not found") << "the first one";
  const std::string log = Log();
  for (const char* line : {
           "Warning_modPlotEvent_Compile : a GOTO statement references an unknown LABEL",
           "Warning_modPlotEvent_Compile : Line 6 : goto nowhere : label NOWHERE not found",
           "Warning_modPlotEvent_Compile : Line 7 : GOSUB elsewhere : label ELSEWHERE not found",
           "Warning_modPlotEvent_Compile : Line 8 : GOSUB @Gone : label GONE not found",
           "Warning_modPlotEvent_Compile : Line 9 : GOTO @helper : label @HELPER not found",
       })
    EXPECT_TRUE(Logged(line)) << line << "\n" << log;
  EXPECT_EQ(Count("label HOME not found"), 0) << log;
  EXPECT_EQ(Count("label HELPER not found"), 0) << log;

  txtMessage_Clear();
  fault.clear();
  folder.Write("test.es", "BEGIN\nGOSUB ELSEWHERE\n");
  // This script's only missing label is behind a GOSUB, so the check passes and gives no fault,
  // although it still warns.
  EXPECT_EQ(modPlotEvent_Compile("test", -1, 0, &fault), -1) << "a GOSUB to nowhere starts, so the check passes it";
  EXPECT_EQ(fault, "");
  EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Line 2 : GOSUB ELSEWHERE : label ELSEWHERE not found")) << Log();
}

TEST_F(ScriptCompilerTest, AMissingOrForbiddenFileFailsAsMissingAndAddsNothing) {
  folder.Write("Festival.es", "BEGIN\n");
  std::filesystem::create_directories(folder.File("sub"));
  folder.Write("sub/inner.es", "BEGIN\n");
  // What the operator is told: a missing file, or a name no file of the data folder can have.
  const std::string missing = "no script file ";
  const std::string refused = "an event name is made of letters, digits, _ and - only : ";
  // Only Festival.es exists, and "festival" and "FESTIVAL" both compile it. A name using only
  // letters, digits, "_" and "-" but naming no file is told as missing. Any other character, a
  // leading or trailing blank, or an empty name is refused with the name quoted.
  const struct {
    const char* name;
    std::int16_t result;
    std::string fault;
  } cases[] = {
      {"festival", -1, ""},
      {"FESTIVAL", -1, ""},
      {"absent", 0, missing + "absent.es in the data folder"},
      {"fe_st-1", 0, missing + "fe_st-1.es in the data folder"},
      {"../festival", 0, refused + "../festival"},
      {"sub/inner", 0, refused + "sub/inner"},
      {" festival", 0, refused + " festival"},
      {"festival ", 0, refused + "festival "},
      {"", 0, refused},
      {"fest.ival", 0, refused + "fest.ival"},
      {"/tmp/festival", 0, refused + "/tmp/festival"},
      {"sub\\inner", 0, refused + "sub\\inner"},
  };
  for (const auto& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    txtMessage_Clear();
    std::string fault;
    EXPECT_EQ(modPlotEvent_Compile(c.name, -1, 1, &fault), c.result) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
    if (c.result == 0) {
      // Missing and refused names log the same single line, which ends in "\r\n", and store
      // nothing.
      EXPECT_EQ(Log(), "Error_modPlotEvent_Compile : File not found\r\n") << c.name;
      EXPECT_EQ(LinesInUse(), 0) << c.name;
    }
  }
}

TEST_F(ScriptCompilerTest, GlobalsAreCreatedOnceAndKeepTheirValue) {
  // "gold" and "GOLD " are trimmed and upper-cased to one name, so the table ends up with a single
  // used entry.
  ASSERT_EQ(Compile("BEGIN\nGDIM gold\nGDIM GOLD \n", 1), -1) << Log();
  int found = 0;
  for (int i = 1; i <= ScriptGlobals.Upper(); ++i) {
    if (ScriptGlobals(i).InUse == 0) continue;
    ++found;
    EXPECT_EQ(ScriptGlobals(i).Name, "GOLD");
    // The value set here must survive the next compile, which declares the same global again under
    // another case.
    ScriptGlobals(i).Value = 9;
  }
  EXPECT_EQ(found, 1);
  ASSERT_EQ(Compile("BEGIN\nGDIM Gold\n", 2, "other"), -1) << Log();
  for (const ScriptGlobal& g : ScriptGlobals)
    if (g.InUse != 0) {
      EXPECT_EQ(g.Value, 9) << g.Name;
    }

  // A check in slot 0 compiles but creates no global in the running world.
  EXPECT_EQ(Compile("BEGIN\nGDIM silver\n", 0, "check"), -1);
  for (const ScriptGlobal& g : ScriptGlobals) EXPECT_NE(g.Name, "SILVER") << "compile-only creates no global";

  // Five globals fill the first table; the sixth grows it by five.
  ASSERT_EQ(Compile("BEGIN\nGDIM a\nGDIM b\nGDIM c\nGDIM d\nGDIM e\n", 3, "many"), -1) << Log();
  // With GOLD already present, a to d fill the first table of five and e grows it to ten.
  EXPECT_EQ(ScriptGlobals.Upper(), 10);
}

TEST_F(ScriptCompilerTest, NewLinesFillFreedGapsInRisingOrderAndThePoolGrowsByAHundred) {
  // Odd i goes to slot 3 and even i to slot 2. In the freshly initialised pool they take indexes 1
  // to 100 in order, so slot 2 holds every even index.
  for (int i = 1; i <= 100; ++i) modPlotEvent_Add_Line(i % 2 == 0 ? 2 : 3, "x", ScriptOpcode::WAIT);
  // A default ScriptLine has InUse 0, so this frees the index as a gap.
  for (int i = 2; i <= 100; i += 2) ScriptLines(i) = ScriptLine{};  // slot 2's lines freed
  std::string script = "BEGIN\n";
  for (int i = 0; i < 60; ++i) script += "WAIT " + std::to_string(i) + "\n";
  ASSERT_EQ(Compile(script, 1), -1) << Log();
  // The 62 lines (BEGIN, 60 WAITs and END) need 12 more than the 50 gaps, so the pool of 100 grows
  // once, to 200.
  EXPECT_EQ(ScriptLines.Upper(), 200);
  std::vector<int> at;
  for (int i = 1; i <= ScriptLines.Upper(); ++i)
    if (ScriptLines(i).InUse != 0 && ScriptLines(i).EventSlot == 1) at.push_back(i);
  ASSERT_EQ(at.size(), 62u);
  EXPECT_EQ(at.front(), 2);
  EXPECT_EQ(at[49], 100) << "the fifty gaps first";
  EXPECT_EQ(at[50], 101) << "then the first line of the grown pool";
  // at[0] is BEGIN at index 2, so at[1] is the first WAIT at index 4, and its Arg1 is "0".
  EXPECT_EQ(ScriptLines(at[1]).Arg1, "0");
  EXPECT_EQ(ScriptLines(at[60]).Arg1, "59") << "source order at rising indexes";
}

// The names a start takes without a declaration are told as warnings, once
// each at the line that first uses them, by the check and the start alike.
TEST_F(ScriptCompilerTest, UndeclaredVariablesAreWarnedOnceEachAtTheirFirstLine) {
  const struct {
    const char* statements;  // after "GDIM G", "DIM X" and "BEGIN"
    const char* warned;      // "name@line" told, in order
  } cases[] = {
      {"LET Q = 5\nGLOBAL Q is %Q%\nIFEQUALS Q, 5, L\n:L", "Q@4"},
      {"LET X = Q+1*R", "Q@4 R@4"},
      {"LET X = X+G-ARG1*TRUE-GETFREETAG()\nLET G = 2", ""},
      {"WAIT %W%\nMAXLINECOUNT 2-1\nLOG FALSE", "W@4"},
      {"GLOBAL %A% and %B%, 100%% sure, %X%", "A@4 B@4"},
      {"IFGREATER A, B, L\nIFLESS 1, 2, L\n:L", "A@4 B@4"},
      {"MONSTERADD Rat,1,2,3,4,T\nMONSTERADD %K%,1,2,3,4,5", "T@4 K@5"},
      {"LOCALCHAT 1,2,3,4,hello %P%\nMONSTERCHAT 7,hi %C%", "P@4 C@5"},
      {"DISTANCE 1,2,3,4,D\nIFITEMEXISTS Gem,U,V,X,L\n:L", "D@4 U@5 V@5"},
      {"MONSTERCOUNT 7, N\nPLAYERLOCATION X, PX, PY, PZ", "N@4 PX@5 PY@5 PZ@5"},
      {"ITEMADD Gem,1,2,3,1,5\nITEMCOUNT Gem, X\nMAILSEND Root, hi", ""},
      {"WAIT LATER\nDIM LATER", ""},
  };
  for (const auto& c : cases) {
    for (const std::int16_t slot : {1, 0}) {
      SCOPED_TRACE(std::string(c.statements) + " slot " + std::to_string(slot));
      modPlotEvent_Reset();
      modPlotEvent_Init();
      txtMessage_Clear();
      ASSERT_EQ(Compile(std::string("GDIM G\nDIM X\nBEGIN\n") + c.statements + "\n", slot), -1) << Log();
      std::string warned;
      const std::string log = Log();
      const std::string mark = "Warning_modPlotEvent_Compile : Line ";
      // Each warning line yields its name and number, joined as "name@line" in log order.
      for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        const std::size_t v = line.find(" : variable ");
        ASSERT_NE(v, std::string::npos) << line;
        // 12 is the length of " : variable ", so the name runs from after it to " is not
        // declared".
        const std::string name = line.substr(v + 12, line.find(" is not declared") - v - 12);
        const std::string number = line.substr(mark.size(), line.find(' ', mark.size()) - mark.size());
        warned += (warned.empty() ? "" : " ") + name + "@" + number;
      }
      EXPECT_EQ(warned, c.warned);
    }
  }
}

// A global another script declared counts, in the check too, where the
// script compiles into tables of its own.
TEST_F(ScriptCompilerTest, AGlobalOfTheRunningWorldIsDeclared) {
  // A GDIM before BEGIN still creates the global, here GOLD, in the running world.
  ASSERT_EQ(Compile("GDIM GOLD\nBEGIN\n", 1, "bank"), -1);
  for (const std::int16_t slot : {2, 0}) {
    txtMessage_Clear();
    // In slot 2 and in the slot 0 check alike, gold matches the existing GOLD, so only SILVER is
    // warned.
    ASSERT_EQ(Compile("BEGIN\nLET gold = gold + 1\nWAIT SILVER\n", slot), -1) << Log();
    EXPECT_EQ(Count("is not declared"), 1) << Log();
    EXPECT_TRUE(Logged("Warning_modPlotEvent_Compile : Line 3 : WAIT SILVER : variable SILVER is not declared"))
        << Log();
  }
}

// Long scripts: every declaration and label is found, whatever its place, and
// a name declared twice is still refused at the end of them.
TEST_F(ScriptCompilerTest, LongScriptsKeepEveryDeclarationAndLabel) {
  std::string script = "BEGIN\n";
  for (int i = 0; i < 5000; ++i) script += "DIM V" + std::to_string(i) + "\n";
  for (int i = 0; i < 10000; ++i) script += ":L" + std::to_string(i) + "\n";
  script += "GOTO L0\nGOTO L9999\nMONSTERREMOVE V4999\nLET V0 = V4999\n";
  ASSERT_EQ(Compile(script, 1), -1) << Log();
  // The count is BEGIN, 5000 DIMs, 10000 labels, the four statements and the automatic END.
  EXPECT_EQ(LinesInUse(), 1 + 5000 + 10000 + 4 + 1);
  EXPECT_EQ(Count("is not declared"), 0);
  // The index is the pool index of V4999's DIM line: BEGIN takes 1 and V0 takes 2, so V4999 is at
  // 5001.
  EXPECT_EQ(modPlotEvent_Get_Variable_Index(1, "V4999"), 5001);
  EXPECT_EQ(modPlotEvent_Verify_Goto_Labels(), -1);

  std::string fault;
  folder.Write("twice.es", script + "DIM v17\n");
  EXPECT_EQ(modPlotEvent_Compile("twice", -1, 0, &fault), 0);
  EXPECT_EQ(fault, "line 15006 : Variable already declared: v17");
  // A label only another event has does not count for this one's GOTO.
  folder.Write("other.es", "BEGIN\nGOTO L5\n");
  EXPECT_EQ(modPlotEvent_Compile("other", -1, 2), 0);
}

TEST(ScriptVariableIndex, FindsTheEventsDimLinesAndReservesTheArgumentNames) {
  modPlotEvent_Reset();
  modPlotEvent_Init();
  // In the freshly initialised pool these four lines take indexes 1 to 4, as their trailing
  // numbers show.
  modPlotEvent_Add_Line(1, "DIM Gold", ScriptOpcode::DIM, "Gold");      // 1
  modPlotEvent_Add_Line(2, "DIM Gold", ScriptOpcode::DIM, "Gold");      // 2
  modPlotEvent_Add_Line(2, "TITLE Gold", ScriptOpcode::TITLE, "Gold");  // 3
  modPlotEvent_Add_Line(2, "DIM Silver", ScriptOpcode::DIM, "Silver");  // 4
  const struct {
    std::int16_t slot;
    const char* name;
    std::int32_t index;
  } cases[] = {
      {1, "gold", 1},    {2, " GOLD ", 2},  {2, "silver", 4}, {1, "Silver", 0}, {2, "Title", 0},
      {1, "ARG0", -100}, {1, "arg9", -109}, {1, "ARG10", 0},  {1, "ARGX", 0},   {1, " ARG1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(modPlotEvent_Get_Variable_Index(c.slot, c.name), c.index) << c.name;
  // FirstLine 3 starts the search of slot 2 past its DIM Gold at index 2, so Gold is no longer
  // found.
  ScriptEvents(2).FirstLine = 3;
  EXPECT_EQ(modPlotEvent_Get_Variable_Index(2, "Gold"), 0) << "the search starts at the event's first line";
  // A plain TEST has no fixture TearDown, so the tables are reset here.
  modPlotEvent_Reset();
}

}  // namespace
