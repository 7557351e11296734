/*
 * Tests of modWorld_Init that write a settings text through the WorldIniTest fixture, run a
 * start-up or a reload, and check the values left in the global Settings and the lines written to
 * the log. Tests with several cases call SetUp again before each case, so every case starts from
 * fresh settings and an empty log. The cases cover number conversion and rounding, flags, texts,
 * failing lines, file problems, hidden password lines and names looked up among loaded animations.
 */
#include "core/settings/settings_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "platform/console_model.h"
#include "testkit/temp_folder.h"
#include "testkit/world_ini.h"

namespace {

using SettingsReaderTest = WorldIniTest;

// One table row: the settings text, a getter that widens the field under test to double, and the
// value that field must hold after a start-up read.
struct ValueCase {
  std::string lines;
  std::function<double(const ServerSettings&)> field;
  double expected;
};

TEST_F(SettingsReaderTest, LinesAndTheValuesTheyLeave) {
  // Expected floats are written as float literals so that, once widened to double, they equal the
  // float field exactly; 0.05 as a double would not. Integer keys round half to even, so 6015.5
  // gives 6016 and 6014.5 gives 6014. Flags read -1 when set and 0 when cleared.
  const ValueCase cases[] = {
      {"SERVERPORT=6015.5", [](auto& s) { return s.SERVERPORT; }, 6016},
      {"SERVERPORT=6014.5", [](auto& s) { return s.SERVERPORT; }, 6014},
      {"MAPSIZE=1000", [](auto& s) { return s.Sector_Count.X; }, 49},
      {"MAPSIZE=1010", [](auto& s) { return s.Sector_Count.X; }, 50},  // 49.5 to the even 50
      {"MAPSIZE=1030", [](auto& s) { return s.Sector_Count.Y; }, 50},  // 50.5 to the even 50
      {"MAXELEVATION=50", [](auto& s) { return s.MAXELEVATION; }, 150},
      {"MAXELEVATION=100.5", [](auto& s) { return s.MAXELEVATION; }, 200},
      {"simrules = 0", [](auto& s) { return s.SIMRULES; }, -1},  // a flag takes any line it begins
      {"HOURLYWORLDSAVE=NO", [](auto& s) { return s.HourlySaveState; }, 1},
      {"DONOTSAVETAMES=0", [](auto& s) { return s.SaveTamesOn; }, 0},
      {"DISABLEECONOMY", [](auto& s) { return s.EconomyOn; }, 0},
      {"PERKSLOGINONLY", [](auto& s) { return s.PERKS; }, 0},
      {"PERKSLOGINONLY", [](auto& s) { return s.PERKSLOGINONLY; }, -1},
      {"PERKS", [](auto& s) { return s.PERKS; }, -1},
      {"100RULE", [](auto& s) { return s.RULE100; }, -1},
      {"MAXPLAYERFOOD = 300", [](auto& s) { return s.MAXPLAYERFOOD; }, 250},  // matches no key
      {"MAXPLAYERFOOD=300\nMAXPLAYERFOOD=320", [](auto& s) { return s.MAXPLAYERFOOD; }, 320},
      {"MININGHAZARD=  4  ", [](auto& s) { return s.MININGHAZARD; }, 4},
      {"VITAEPENALTY=5", [](auto& s) { return s.VITAEPENALTY; }, 0.05f},
      {"VITAEPENALTY=50", [](auto& s) { return s.VITAEPENALTY; }, 0.5f},
      {"XPFACTOR=0.5", [](auto& s) { return s.XPFACTOR; }, 0.5f},
      {"ALLOWDUPIPCLIENTS=0", [](auto& s) { return s.ALLOWDUPIPCLIENTS; }, 0},
      {"ALLOWDUPIPCLIENTS=FALSE", [](auto& s) { return s.ALLOWDUPIPCLIENTS; }, 0},
      {"ALLOWDUPIPCLIENTS=true", [](auto& s) { return s.ALLOWDUPIPCLIENTS; }, -1},
      {"TRADERBUYCOST=50000", [](auto& s) { return s.TRADERBUYCOST; }, 50000},
      {"GLOBALCHATDELAY=-1", [](auto& s) { return s.GLOBALCHATDELAY; }, -1},
      {"GUNSHOTHIT=17", [](auto& s) { return s.GUNSHOTHIT; }, 17},
      {"METEORITEITEM=12", [](auto& s) { return s.METEORITEITEM; }, 12},
      {"CAVEINANIMATION=7,9", [](auto& s) { return s.CAVEINANIMATION2; }, 9},
      {"LOGTHRESHOLD=25", [](auto& s) { return s.LOGTHRESHOLD; }, 25},
  };
  for (const auto& c : cases) {
    // SetUp is run again by hand so that each row starts from default settings and an empty log,
    // rather than from the previous row's values.
    SetUp();
    ASSERT_TRUE(Startup(c.lines)) << c.lines << "\n" << Log();
    EXPECT_EQ(c.field(Settings), c.expected) << c.lines;
  }
}

// SERVERMESSAGE keeps its leading blanks and loses only its trailing ones, while RESERVEDIMAGENAME
// is trimmed on both sides; all four texts are upper-cased.
TEST_F(SettingsReaderTest, TextsAreUpperCasedAndTrimmedWhereTheKeySaysSo) {
  ASSERT_TRUE(Startup("EMAILMESSAGE=Welcome back\nSERVERMESSAGE=  Hello  \nMASTERPASSWORD=\nOWNEREMAIL=me@here\n"
                      "RESERVEDIMAGENAME=  Grey Keeper"));
  EXPECT_EQ(Settings.EMAILMESSAGE, "WELCOME BACK");
  EXPECT_EQ(Settings.SERVERMESSAGE, "  HELLO") << "leading blanks stay, the line's end was trimmed";
  EXPECT_EQ(Settings.MASTERPASSWORD, "") << "an empty master password leaves it off";
  EXPECT_EQ(Settings.OWNEREMAIL, "ME@HERE");
  EXPECT_EQ(Settings.RESERVEDIMAGENAME, "GREY KEEPER");
}

// A semicolon starts a comment only as the first non-blank character. A key with blanks before its
// equals sign, or LANDCLAIMRANGE written with "=" instead of a blank, matches no key; it is logged
// as a warning and the read still succeeds.
TEST_F(SettingsReaderTest, CommentsBlankLinesAndUnknownLines) {
  const struct {
    const char* line;
    const char* logged;  // "" for nothing
  } cases[] = {
      {"   ; a comment after blanks", ""},
      {"", ""},
      {"      ", ""},
      {"x ; not a comment", "Warning_modWorld_init : unkown line : X ; NOT A COMMENT\r\n"},
      {"MAXPLAYERFOOD = 300", "Warning_modWorld_init : unkown line : MAXPLAYERFOOD = 300\r\n"},
      {"LANDCLAIMRANGE=0,0,199,199", "Warning_modWorld_init : unkown line : LANDCLAIMRANGE=0,0,199,199\r\n"},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_TRUE(Startup(c.line)) << c.line;
    EXPECT_EQ(Log(), c.logged) << c.line;
  }
  // This checks the settings left by the last case only: the LANDCLAIMRANGE line written with "="
  // filled no range.
  EXPECT_EQ(Settings.LandClaimRanges[0].InUse, 0);
}

// Lines may end in CRLF, a lone CR or a lone LF, and the last line needs no ending; every value is
// read and nothing is logged.
TEST_F(SettingsReaderTest, LinesMayEndInAnyWay) {
  ASSERT_TRUE(Read("MAPSIZE=100\r\nMAXPLAYERFOOD=1\rMAXPLAYERWATER=2\nSPAMCOUNT=3", 0));
  EXPECT_EQ(Settings.MAXPLAYERFOOD, 1);
  EXPECT_EQ(Settings.MAXPLAYERWATER, 2);
  EXPECT_EQ(Settings.SPAMCOUNT, 3);
  EXPECT_EQ(Log(), "");
}

// Builds n TERRAIN lines named T1 to Tn, each with the six numeric fields a terrain line needs.
std::string TerrainLines(int n) {
  std::string lines;
  for (int i = 1; i <= n; ++i) lines += "TERRAIN=T" + std::to_string(i) + ",1,2,3,4,5,6\n";
  return lines;
}

// A bad line ends the read; the running settings, with their bans and rights, stay.
TEST_F(SettingsReaderTest, ABadLineEndsAReloadAndTheRunningSettingsStay) {
  // Each case pairs a failing line with the error logged for it. Numbers beyond a 16-bit or 32-bit
  // range raise Overflow, text where a number is due raises Type mismatch, and the range rules
  // raise their own messages. The 21st TERRAIN line fails because only 20 terrain records can be
  // filled.
  const struct {
    std::string lines;
    std::string error;
  } cases[] = {
      {"SERVERPORT=70000", "Overflow : SERVERPORT=70000"},
      {"SERVERPORT=0", "Invalid procedure call or argument : SERVERPORT=0"},
      {"SERVERPORT=-1", "Invalid procedure call or argument : SERVERPORT=-1"},
      {"SERVERPORT=-32768", "Invalid procedure call or argument : SERVERPORT=-32768"},
      {"MAXPLAYERFOOD=", "Type mismatch : MAXPLAYERFOOD="},
      {"TRADERBUYMAX=50000", "Overflow : TRADERBUYMAX=50000"},
      {"ITEMSTACKLIMIT=3000000000", "Overflow : ITEMSTACKLIMIT=3000000000"},
      {"ALLOWDUPIPCLIENTS=NO", "Type mismatch : ALLOWDUPIPCLIENTS=NO"},
      {"LOGTHRESHOLD=-1", "Subscript out of range : LOGTHRESHOLD=-1"},
      {"VITAEFACTOR=HIGH", "Type mismatch : VITAEFACTOR=HIGH"},
      {"XPFACTOR=0", "XPFACTOR= must be above 0 : XPFACTOR=0"},
      {"XPFACTOR=-2", "XPFACTOR= must be above 0 : XPFACTOR=-2"},
      {"SKILLROLLALPHA=16384", "Overflow : SKILLROLLALPHA=16384"},
      {"SKILLROLLTYPE=1\nSKILLROLLALPHA=-1", "Invalid procedure call or argument : SKILLROLLALPHA=-1"},
      {"SKILLROLLALPHA=-1\nSKILLROLLTYPE=1", "Invalid procedure call or argument : SKILLROLLTYPE=1"},
      {"STARTPLACE=10,20", "Type mismatch : STARTPLACE=10,20"},
      {"LANDCLAIMRANGE 0,0,199", "Type mismatch : LANDCLAIMRANGE 0,0,199"},
      {"GUILDNPCBUY=BOB", "Type mismatch : GUILDNPCBUY=BOB"},
      {"CARRYIMAGE=120", "Type mismatch : CARRYIMAGE=120"},
      {"CARRYIMAGE=120,45,X", "Type mismatch : CARRYIMAGE=120,45,X"},
      {"CAVEINANIMATION=5", "Type mismatch : CAVEINANIMATION=5"},
      {"TERRAIN=ROCK,1,2,3,4,5", "Type mismatch : TERRAIN=ROCK,1,2,3,4,5"},
      {TerrainLines(21), "Subscript out of range : TERRAIN=T21,1,2,3,4,5,6"},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_TRUE(Startup("ADMIN=bob\nBANCLIENT=eve\nMAXPLAYERWATER=300\nLOGTHRESHOLD=1"));
    // MAXPLAYERWATER and the admin change before the bad line and SPAMCOUNT changes after it. The
    // checks below show that none of these reaches Settings; the start-up's values, including the
    // default SPAMCOUNT of 3, stay.
    EXPECT_FALSE(Reload("MAXPLAYERWATER=10\nADMIN=carl\n" + c.lines + "\nSPAMCOUNT=9")) << c.lines;
    EXPECT_NE(Log().find("Error_modWorld_Init : " + c.error + "\r\n"), std::string::npos) << c.lines << "\n" << Log();
    EXPECT_EQ(Settings.AdminList[0], "BOB") << c.lines;
    EXPECT_EQ(Settings.AdminList[1], "") << c.lines;
    EXPECT_EQ(Settings.BannedClients[0], "EVE") << c.lines;
    EXPECT_EQ(Settings.MAXPLAYERWATER, 300) << c.lines;
    EXPECT_EQ(Settings.SPAMCOUNT, 3) << c.lines;
    // The kept threshold of 1 still writes every line at once.
    Add_Log("after the failed reload");
    // Looks in the log file on disk, so the line must have been written out rather than held in
    // the queue.
    EXPECT_NE(folder.Read("log/20110315.log").find("after the failed reload"), std::string::npos) << c.lines;
  }
}

// The file name is matched without regard to case; the argument 0 makes this a start-up read.
TEST_F(SettingsReaderTest, TheFileNameIsFoundWhateverItsCase) {
  folder.Write("World.INI", "MAPSIZE=30");
  EXPECT_TRUE(modWorld_Init(0)) << Log();
  EXPECT_EQ(Settings.MAPSIZE, 30);
}

// Values that the start-up set and the reload leaves out fall back to their defaults. The admin
// list shrinks to the two names given, the economy is on again (-1), the spread returns to 100 and
// start place 1 to X 100. Only the console check box keeps the state SIMRULES gave it.
TEST_F(SettingsReaderTest, AReloadStartsEveryValueAgainFromItsDefault) {
  ASSERT_TRUE(
      Startup("ADMIN=a\nADMIN=b\nADMIN=c\nDISABLEECONOMY\nSIMRULES\nSKILLROLLTYPE=1\nSKILLROLLALPHA=100\n"
              "HOURLYWORLDSAVE\nSTARTXPOS=300"));
  EXPECT_EQ(Settings.SkillRollSpread, 10);
  EXPECT_FALSE(platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value) << "SIMRULES unticks the console's box";
  ASSERT_TRUE(Reload("ADMIN=a\nADMIN=b"));
  EXPECT_EQ(Settings.AdminList[1], "B");
  EXPECT_EQ(Settings.AdminList[2], "") << "the third account loses its rights";
  EXPECT_EQ(Settings.EconomyOn, -1);
  EXPECT_EQ(Settings.SkillRollSpread, 100);
  EXPECT_EQ(Settings.HourlySaveState, 0);
  EXPECT_EQ(Settings.StartPlaces[1].X, 100);
  EXPECT_EQ(Settings.SIMRULES, 0);
  EXPECT_FALSE(platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value) << "nothing ticks the box again";
}

// Any logged line that contains PASSWORD is replaced by a fixed notice: warnings for unknown
// lines, TerrainClimb warnings and the error of a failed reload alike. The master password value
// itself is still stored.
TEST_F(SettingsReaderTest, LinesHoldingPasswordAreHiddenInWarningsAndErrors) {
  ASSERT_TRUE(Startup("MASTER PASSWORD=SECRET1\nTERRAINCLIMB=MYPASSWORDSECRET2\nMASTERPASSWORD=SECRET3"));
  ASSERT_FALSE(Reload("PPSLIMIT=PASSWORDSECRET4"));
  const std::string log = Log();
  for (const char* secret : {"SECRET1", "SECRET2", "SECRET3", "SECRET4"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " shows in\n" << log;
  EXPECT_NE(log.find("Warning_modWorld_init : unkown line : (a line holding PASSWORD, not shown)"), std::string::npos);
  EXPECT_NE(log.find("Warning_modWorld_Init : unknown TerrainClimb : (a line holding PASSWORD, not shown)"),
            std::string::npos);
  EXPECT_NE(log.find("Error_modWorld_Init : Type mismatch : (a line holding PASSWORD, not shown)"), std::string::npos);
  EXPECT_EQ(Settings.MASTERPASSWORD, "SECRET3");
}

// Thresholds of 0 and of 1 both send each logged line to the file at once.
TEST_F(SettingsReaderTest, LogThresholdsZeroAndOneWriteEveryLineAtOnce) {
  for (const char* line : {"LOGTHRESHOLD=0", "LOGTHRESHOLD=1"}) {
    SetUp();
    ASSERT_TRUE(Startup(line));
    Add_Log(std::string("logged under ") + line);
    EXPECT_NE(folder.Read("log/20110315.log").find(std::string("logged under ") + line), std::string::npos) << line;
  }
}

// Animation names are looked up among the animations loaded when the line is read. At start-up
// none is loaded, so a warning is logged and 0 is stored. Once record 3 holds a blank-padded name,
// a reload with the name in lower case and surrounded by blanks finds index 3.
TEST_F(SettingsReaderTest, NamesAreLookedUpAmongWhatIsLoadedWhenTheLineIsRead) {
  ASSERT_TRUE(Startup("GUNSHOTHIT=BLAST\nSURFACEDAMAGE=3,10,fire"));
  EXPECT_EQ(Settings.GUNSHOTHIT, 0) << "no animation is loaded at start-up";
  EXPECT_NE(Log().find("WARNING: modAnimation_ID unknown : BLAST"), std::string::npos);
  EXPECT_EQ(Settings.SurfaceDamages.at(1).DamageType, 4);
  Animations.assign(4, AnimationRecord{});
  Animations[3].InUse = -1;
  Animations[3].Name = "BLAST               ";
  ASSERT_TRUE(Reload("GUNSHOTHIT= blast "));
  EXPECT_EQ(Settings.GUNSHOTHIT, 3);
}

// Reads the demo settings file from the source tree, located through the TM_SOURCE_DIR definition.
// The start-up read must succeed without a single warning.
TEST_F(SettingsReaderTest, TheDemoWorldReadsCleanly) {
  std::ifstream demo(std::string(TM_SOURCE_DIR) + "/content/world.ini", std::ios::binary);
  ASSERT_TRUE(demo) << "content/world.ini";
  std::stringstream text;
  text << demo.rdbuf();
  ASSERT_TRUE(Read(text.str(), 0)) << Log();
  EXPECT_EQ(Log(), "");
  EXPECT_GE(Settings.MAPSIZE, 25);
  EXPECT_EQ(Settings.MASTERPASSWORD, "") << "the demo leaves the master password off";
}

// The port must lie in 1..32767: 0 and -1 stop a start-up with the argument error, while both ends
// of the range pass.
TEST_F(SettingsReaderTest, AServerPortOutsideItsRangeStopsTheStartUp) {
  for (const char* line : {"SERVERPORT=0", "SERVERPORT=-1"}) {
    SetUp();
    EXPECT_FALSE(Startup(line)) << line;
    EXPECT_NE(Log().find(std::string("Error_modWorld_Init : Invalid procedure call or argument : ") + line),
              std::string::npos)
        << Log();
  }
  for (const char* line : {"SERVERPORT=1", "SERVERPORT=32767"}) {
    SetUp();
    EXPECT_TRUE(Startup(line)) << line << Log();
  }
}

// What is no world's settings fails a reload as it fails a start-up: the
// running settings stay, rather than every value falling back to its default.
TEST_F(SettingsReaderTest, AFileThatIsNoSettingsFailsTheReadWithItsCause) {
  // After a good start-up, each case replaces the settings file with empty or blank-only text,
  // binary bytes, text without MAPSIZE, a folder under the file's name, or nothing at all. The
  // logged error names the cause first.
  const struct {
    const char* what;
    std::function<void(TempFolder&)> make;
    std::string error;
  } cases[] = {
      {"empty", [](TempFolder& f) { f.Write("world.ini", ""); }, "The file is empty : "},
      {"blank lines", [](TempFolder& f) { f.Write("world.ini", "  \r\n\n"); }, "The file is empty : "},
      {"binary", [](TempFolder& f) { f.Write("world.ini", std::string("MAPSIZE=100\n\x01\x00\xff", 15)); },
       "Not a text file : "},
      {"no map size", [](TempFolder& f) { f.Write("world.ini", "MAXPLAYERWATER=10\n"); },
       "MAPSIZE= is missing; the file is not the world's settings"},
      {"a folder", [](TempFolder& f) { std::filesystem::create_directory(f.File("world.ini")); }, "Not a file : "},
      {"missing", [](TempFolder&) {}, "File not found : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_TRUE(Startup("MAXPLAYERWATER=300\nADMIN=bob"));
    std::filesystem::remove(folder.File("world.ini"));
    c.make(folder);
    // A nonzero argument makes this a reload; it must fail and leave the running values checked
    // below in place.
    EXPECT_FALSE(modWorld_Init(-1));
    EXPECT_NE(Log().find("Error_modWorld_Init : " + c.error), std::string::npos) << Log();
    EXPECT_EQ(Settings.MAXPLAYERWATER, 300);
    EXPECT_EQ(Settings.AdminList[0], "BOB");
    if (c.error != "MAPSIZE= is missing; the file is not the world's settings") {
      EXPECT_FALSE(modWorld_Init(0)) << "a start-up stops on it too";
    }
    // remove_all rather than remove, because one case leaves a folder under the file's name.
    std::filesystem::remove_all(folder.File("world.ini"));
  }
}

// A line over 1,000 characters is logged as its first 200 characters followed by its length; a
// line of exactly 1,000 is logged whole.
TEST_F(SettingsReaderTest, ALineLongerThanAThousandCharactersIsShownCut) {
  const std::string line = "X" + std::string(1499, 'Y');
  ASSERT_TRUE(Startup(line + "\n" + std::string(1000, 'Z')));
  EXPECT_NE(Log().find("Warning_modWorld_init : unkown line : X" + std::string(199, 'Y') + "... (1500 characters)\r\n"),
            std::string::npos)
      << Log().substr(0, 400);
  EXPECT_NE(Log().find("Warning_modWorld_init : unkown line : " + std::string(1000, 'Z') + "\r\n"), std::string::npos)
      << "a line of 1,000 is shown whole";
}

}  // namespace
