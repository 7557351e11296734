/*
 * Checks races.cpp: the exact bytes of race.dat and a plane file and their round trip through
 * modRace_Init, the definition reader's keys and the errors that stop it, the refused file names,
 * the choice of a MAPSTART side, slot reuse by /racestart and /racestop, and how damaged or
 * hand-edited files are handled. Saves go through the fixture's Save_Races, which calls
 * Race_Save_Files. Random draws come from ScriptedRandom, so the start cells can be checked
 * exactly.
 */
#include "npcs/races.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/byte_image.h"
#include "npcs/race_test_fixture.h"

namespace {

using RacesTest = RaceTest;

// Copies n bytes starting at offset at; at + n must not pass the end of bytes.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t n) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n)};
}
std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(RacesTest, AStartedRaceIsSavedAsItsGoldenBytesWithItsPlaneAndComesBackWhole) {
  Orc_Definition();
  EXPECT_TRUE(Type("/racestart orcs"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Race Started : orcs : (60, 60)"});
  EXPECT_TRUE(Logged("@@ NOTE: /racestart orcs :: by "));
  // Marks one cell so the plane's layout can be checked by its offset in the file.
  RaceMap.at(1).at(3, 2) = 7;
  Save_Races();

  const std::vector<std::uint8_t> file = Read("race.dat");
  // A 4-byte record count followed by one 1265-byte record.
  ASSERT_EQ(file.size(), 4u + 1265u);
  // The count is little-endian, so 1 is stored as 1, 0, 0, 0.
  EXPECT_EQ(Slice(file, 0, 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));  // one slot
  const std::vector<std::uint8_t> record = Slice(file, 4, 1265);
  EXPECT_EQ(Slice(record, 0, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));     // Active
  EXPECT_EQ(Slice(record, 2, 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));     // OwnerUUID: Rook
  EXPECT_EQ(Slice(record, 6, 2), (std::vector<std::uint8_t>{2, 0}));           // State: expand
  // StartX and StartY, each a little-endian 16-bit 60.
  EXPECT_EQ(Slice(record, 10, 4), (std::vector<std::uint8_t>{60, 0, 60, 0}));  // the start cell
  // The name fills a fixed 30-byte field padded with blanks.
  EXPECT_EQ(Slice(record, 18, 30), Text("Orcs" + std::string(26, ' ')));       // Name
  EXPECT_EQ(Slice(record, 48, 2), (std::vector<std::uint8_t>{kMale, 0}));      // MaleID
  EXPECT_EQ(Slice(record, 56, 2), (std::vector<std::uint8_t>{kChild, 0}));     // ChildID(0)
  EXPECT_EQ(Slice(record, 118, 2), (std::vector<std::uint8_t>{kBoat, 0}));     // BoatID
  EXPECT_EQ(Slice(record, 264, 1001), std::vector<std::uint8_t>(1001, 0));     // reserved

  // The plane: (MAPSIZE + 1)² bytes, cell (x, y) at x + y × (MAPSIZE + 1).
  const std::vector<std::uint8_t> plane = Read("Orcs.race.map");
  // MAPSIZE is 200, so a side has 201 cells and the plane has 201 × 201 = 40401 bytes.
  ASSERT_EQ(plane.size(), 201u * 201u);
  // Cell (3, 2) sits at 3 + 2 × 201 = 405.
  EXPECT_EQ(plane[3 + 2 * 201], 7);
  EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), 201 * 201 - 1);

  const Race saved = Races.at(1);
  modRace_Clear();
  // Reloads from the files alone after clearing, so the equality below shows the record came back
  // whole.
  modRace_Init();
  ASSERT_EQ(Races.Upper(), 1);
  EXPECT_EQ(Races.at(1), saved);
  EXPECT_EQ(RaceMap.at(1).at(3, 2), 7);
  Save_Races();
  // Saving the reloaded tables writes the same bytes again.
  EXPECT_EQ(Read("race.dat"), file);
}

// Keys are matched in any case and values are trimmed. Each CHILDID= or TOWER= fills the next
// place in order, and CHILDCHANCE= sets the chance of the child named last, so 40 goes to place 0
// and 15 to place 1. A line ending in only "\n", and a last line with no line end, are read too.
TEST_F(RacesTest, TheDefinitionReaderTakesEveryKeyInOrderAndWarnsOfWhatItCannotPlace) {
  Write("hill.race.ini",
        "; a comment line\r\n"
        "   \r\n"
        "name=  Hill Orcs  \r\n"
        "MALEID=orc male\r\n"
        "CHILDID=Orc Child\r\n"
        "CHILDCHANCE=40\r\n"
        "CHILDID=Nobody Here\r\n"
        "CHILDCHANCE=15\r\n"
        "COMMANDERID=Orc Chief\r\n"
        "COMMANDER=4,5\r\n"
        "TOWER=1,2\r\n"
        "TOWER= 3 , 4 \r\n"
        "TOWNMAP=  a town map name longer than thirty characters\r\n"
        "MAPRELATIVE=left\r\n"
        "mystery line\r\n"
        " NAME=indented\r\n"
        "MAPRELATIVE=sideways\r\n"
        "MAPSTART=nowhere\r\n"
        "AGGRESSION=7\r\n"
        "BIRTHRATE=2.5\n"
        "WELL=-1,9");
  EXPECT_TRUE(Type("/racestart hill"));
  const Race& r = Races.at(1);
  EXPECT_EQ(r.Name.Trimmed(), "Hill Orcs");
  EXPECT_EQ(r.MaleID, kMale);
  EXPECT_EQ(r.ChildID.at(0), kChild);
  EXPECT_EQ(r.ChildChance.at(0), 40);
  EXPECT_EQ(r.ChildID.at(1), -1);  // no monster of that name
  EXPECT_EQ(r.ChildChance.at(1), 15);
  EXPECT_EQ(r.CommanderID, kCommander);
  EXPECT_EQ(r.CommanderX, 4);
  EXPECT_EQ(r.CommanderY, 5);
  EXPECT_EQ(r.TowerX.at(0), 1);
  EXPECT_EQ(r.TowerY.at(0), 2);
  EXPECT_EQ(r.TowerX.at(1), 3);
  EXPECT_EQ(r.TowerY.at(1), 4);
  // Leading blanks are dropped and the value is cut to 30 characters.
  EXPECT_EQ(r.TownMap.Raw(), "a town map name longer than th");
  // The unknown "sideways" only warns, so the 3 from the earlier "left" is kept.
  EXPECT_EQ(r.MapRelative, 3);
  EXPECT_EQ(r.Aggression, 7);
  EXPECT_EQ(r.BirthRate, 2);  // a half goes to the even number
  EXPECT_EQ(r.WellX, -1);
  EXPECT_EQ(r.WellY, 9);
  EXPECT_EQ(r.StartX, 60);  // no MAPSTART= it knows
  EXPECT_TRUE(Logged("Warning_modRace_Load_Ini : unknown line : mystery line"));
  EXPECT_TRUE(Logged("Warning_modRace_Load_Ini : unknown line :  NAME=indented"));
  EXPECT_TRUE(Logged("Warning_modRace_Load_Ini : unknown MapRelative : MAPRELATIVE=sideways"));
  EXPECT_TRUE(Logged("Warning_modRace_Load_Ini : unknown MapStart : MAPSTART=nowhere"));
  EXPECT_FALSE(Logged("Error_modRace_Load_Ini"));

  const struct {
    const char* value;
    std::int16_t relative;
  } relatives[] = {{"UP", 0}, {"right", 1}, {" Down ", 2}, {"12", 12}, {"-4", -4}};
  for (const auto& c : relatives) {
    Write("turn.race.ini", std::string("MAPRELATIVE=") + c.value);
    // Reads straight into the existing slot 1 without a start command.
    modRace_Load_Ini(1, "turn");
    EXPECT_EQ(Races.at(1).MapRelative, c.relative) << c.value;
  }
}

TEST_F(RacesTest, TheReaderStopsAtTheFirstLineItCannotTakeAndTheRaceStartsAllTheSame) {
  std::string twelveChildren, twelveTowers;
  // Twelve entries, one more than the eleven places (indices 0 to 10).
  for (int i = 0; i < 12; ++i) {
    twelveChildren += "CHILDID=Orc Child\r\n";
    twelveTowers += "TOWER=" + std::to_string(i) + ",1\r\n";
  }
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"a 12th CHILDID=", twelveChildren, "Subscript out of range"},
      {"a 12th TOWER=", twelveTowers, "Subscript out of range"},
      {"CHILDCHANCE= before any CHILDID=", "CHILDCHANCE=5\r\n", "Subscript out of range"},
      {"a word for a number", "AGGRESSION=lots\r\n", "Type mismatch"},
      {"a point without its y", "GATE=3\r\n", "Type mismatch"},
      {"a point with a word", "STAIRS=3,up\r\n", "Type mismatch"},
      {"a name that would leave the folder", "NAME=../../etc\r\n", "bad race name"},
  };
  for (const auto& c : cases) {
    modRace_Clear();
    world.Clear();
    // FEMALEID= comes before the bad line and MALEID= after it, so the test can see where the
    // reading stopped.
    Write("bad.race.ini", "FEMALEID=Orc Female\r\n" + c.text + "MALEID=Orc Male\r\n");
    Type("/racestart bad");
    const Race& r = Races.at(1);
    EXPECT_EQ(r.Active, -1) << c.what;
    EXPECT_EQ(r.FemaleID, kFemale) << c.what << ": kept what came before";
    EXPECT_EQ(r.MaleID, 0) << c.what << ": read nothing after";
    EXPECT_TRUE(Logged(std::string("Error_modRace_Load_Ini : ") + c.error)) << c.what;
    // The race starts even though its reading stopped early.
    EXPECT_EQ(Replies(), std::vector<std::string>{"Race Started : bad : (60, 60)"}) << c.what;
  }
  // The eleven places that exist were filled in order before the twelfth failed.
  modRace_Clear();
  Write("kids.race.ini", twelveChildren);
  modRace_Load_Ini(1, "kids");
  EXPECT_EQ(Races.at(1).ChildID.at(10), kChild);
}

TEST_F(RacesTest, AFileNameOtherThanLettersDigitsAndDashesOrAMissingDefinitionStartsNothing) {
  Orc_Definition();
  const std::string refused = "refused race file name (letters, digits, _ and - only) : ";
  const struct {
    const char* name;
    std::string why;
  } cases[] = {
      {"../orcs", refused + "../orcs"},
      {"orcs.x", refused + "orcs.x"},
      {"/tmp/orcs", refused + "/tmp/orcs"},
      {"or cs", refused + "or cs"},
      {"nosuch", "File not found : nosuch.race.ini"},
  };
  for (const auto& c : cases) {
    modRace_Clear();
    world.Clear();
    Type(std::string("/racestart ") + c.name);
    EXPECT_EQ(Replies(), std::vector<std::string>{"Race not started : " + c.why}) << c.name;
    EXPECT_TRUE(Logged("Error_modRace_Load_Ini : " + c.why)) << c.name;
    // A refused or missing definition takes no slot and leaves slot 1 at its default record.
    EXPECT_EQ(Races.Upper(), 1) << c.name;
    EXPECT_EQ(Races.at(1), Race{}) << c.name << ": no slot taken";
  }
  // A start after them takes slot 1, as if they had never been typed.
  Type("/racestart nosuch");
  Type("/racestart orcs");
  ASSERT_EQ(Races.Upper(), 1);
  EXPECT_EQ(Races.at(1).MaleID, kMale);
  // The argument's place must be there: nothing is sent, only the error line.
  world.Clear();
  // Without the space after the command there is no argument. The guard logs the error and nothing
  // is sent.
  Type("/racestart");
  EXPECT_TRUE(Replies().empty());
  EXPECT_TRUE(Logged("Error_modRace_Start_Race : "));
}

TEST_F(RacesTest, MapStartPutsTheRaceOnALineFiveCellsInFromItsSide) {
  const struct {
    const char* start;
    std::vector<double> draws;
    int x, y;
  } cases[] = {
      {"NORTH", {0.5}, 100, 5},          {"south", {0.0}, 5, 195},          {"EAST", {0.9999}, 195, 195},
      {"WEST", {0.25}, 5, 52},                                              // 52.5 goes to the even number
      {"RANDOM", {0.10, 0.5}, 100, 5},                                      // 10: north
      {"RANDOM", {0.24, 0.5}, 100, 5},                                      // 24: still north
      {"RANDOM", {0.245, 0.5}, 5, 100},                                     // 24.5 falls between the quarters: west
      {"RANDOM", {0.30, 0.5}, 100, 195}, {"RANDOM", {0.495, 0.5}, 5, 100},  // between south and east: west
      {"RANDOM", {0.60, 0.5}, 195, 100}, {"RANDOM", {0.75, 0.5}, 195, 100}, {"RANDOM", {0.80, 0.5}, 5, 100},
  };
  for (const auto& c : cases) {
    ScriptedRandom draws;
    for (double d : c.draws) draws.Push(d);
    modRace_Clear();
    Write("edge.race.ini", std::string("MAPSTART=") + c.start);
    Type("/racestart edge");
    EXPECT_EQ(Races.at(1).StartX, c.x) << c.start << " " << c.draws[0];
    EXPECT_EQ(Races.at(1).StartY, c.y) << c.start << " " << c.draws[0];
    // A named side uses one draw. RANDOM uses two: the first picks the side, the second the place
    // along it.
    EXPECT_EQ(draws.Used(), c.draws.size()) << c.start << " " << c.draws[0];
  }
  // A second MAPSTART= draws again and wins.
  ScriptedRandom draws{0.5, 0.0};
  modRace_Clear();
  Write("twice.race.ini", "MAPSTART=NORTH\r\nMAPSTART=SOUTH\r\n");
  Type("/racestart twice");
  EXPECT_EQ(Races.at(1).StartX, 5);
  EXPECT_EQ(Races.at(1).StartY, 195);
  EXPECT_EQ(Replies().back(), "Race Started : twice : (5, 195)");
}

TEST_F(RacesTest, StartsTakeTheFirstFreeSlotAndStopsFindTheLowerSlotOfANameInAnyCase) {
  // With only the free slot, the stop says no race is running; Type still returns true.
  EXPECT_TRUE(Type("/racestop Orcs"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"No races are running"});

  Orc_Definition();
  Type("/racestart orcs");
  // No slot is free, so Races grows to 2 and RaceMap grows with it, with a full-size zero plane.
  Type("/racestart orcs");  // every slot active: one slot more
  ASSERT_EQ(Races.Upper(), 2);
  ASSERT_EQ(RaceMap.Upper(), 2);
  EXPECT_EQ(RaceMap.at(2).Cells.size(), 201u * 201u);
  Replies();
  // The name is matched in any case, and the lower slot (1) is the one stopped.
  EXPECT_TRUE(Type("/racestop oRCS"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Race stopped and cleaned"});
  EXPECT_TRUE(Logged("@@ NOTE: /racestop oRCS :: by "));
  EXPECT_EQ(Races.at(1), Race{});
  EXPECT_EQ(Races.at(2).Active, -1);
  Type("/racestart orcs");  // the freed slot is taken again
  EXPECT_EQ(Races.Upper(), 2);
  EXPECT_EQ(Races.at(1).Active, -1);

  Type("/racestop orcs");
  Type("/racestop orcs");
  Replies();
  // Two free slots are no longer "no races".
  Type("/racestop Orcs");
  // Upper is 2 with both slots free, so the "no races" check fails and the search finds nothing.
  EXPECT_EQ(Replies(), std::vector<std::string>{"Race not found: Orcs"});
  // A stop without its argument's place only logs.
  world.Clear();
  Orc_Definition();
  Type("/racestart orcs");
  Replies();
  Type("/racestop");
  EXPECT_TRUE(Replies().empty());
  EXPECT_TRUE(Logged("Error_modRace_Stop_Race_Command : "));
}

TEST_F(RacesTest, ARaceWithoutANameIsStoppedByABlankAndKeepsItsPlaneInDotRaceMap) {
  Write("plain.race.ini", "MALEID=Orc Male\r\n");
  Type("/racestart plain");
  Replies();
  Save_Races();
  // With no NAME= the race name is empty, so the plane file is named ".race.map".
  EXPECT_EQ(Read(".race.map").size(), 201u * 201u);
  Type("/racestop ");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Race stopped and cleaned"});
}

TEST_F(RacesTest, AStoppedRaceStaysStoppedAfterASaveAndARestart) {
  Orc_Definition();
  Type("/racestart orcs");
  Save_Races();
  Type("/racestop orcs");
  // The slot table is written even when no race runs, so the stop is on disk before the restart.
  Save_Races();  // the only slot is free, and that is written too
  modRace_Clear();
  modRace_Init();
  EXPECT_EQ(Races.Upper(), 1);
  EXPECT_EQ(Races.at(1).Active, 0);
}

TEST_F(RacesTest, ADamagedRaceFileIsMovedAsideAndTheRacesStartAsWithoutIt) {
  Orc_Definition();
  Type("/racestart orcs");
  Type("/racestart orcs");
  Save_Races();
  std::vector<std::uint8_t> file = Read("race.dat");
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"a count of more records than there are",
       [&] {
         auto b = file;
         // Claims three records where the file holds two.
         b[0] = 3;
         return b;
       }()},
      {"a huge count",
       [&] {
         auto b = file;
         // Sets the count's high byte, giving a count far beyond the file.
         b[3] = 0x7F;
         return b;
       }()},
      {"a record cut short", std::vector<std::uint8_t>(file.begin(), file.end() - 10)},
      {"bytes after the last record",
       [&] {
         auto b = file;
         b.push_back(0);
         return b;
       }()},
      {"a negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    // Removes race.dat and earlier moved-aside copies, so each case leaves exactly one copy to
    // count.
    for (const std::string& n : Files("race.dat")) std::remove(platform::DataPath(n).c_str());
    world.Clear();
    Write("race.dat", c.bytes);
    modRace_Init();
    EXPECT_EQ(Races.Upper(), 1) << c.what;
    EXPECT_EQ(Races.at(1).Active, 0) << c.what;
    EXPECT_TRUE(Logged("modRace_Init : race.dat cannot be read")) << c.what;
    EXPECT_EQ(Files("race.dat.").size(), 1u) << c.what << ": kept under a dated name";
  }
  // A plane of the wrong length is moved aside the same way; its race keeps running.
  for (const std::string& n : Files("race.dat")) std::remove(platform::DataPath(n).c_str());
  Write("race.dat", file);
  // Ten bytes instead of 201 × 201. The reader raises a bad record length, and the plane stays all
  // zero.
  Write("Orcs.race.map", std::string(10, '\1'));
  world.Clear();
  modRace_Init();
  EXPECT_EQ(Races.at(1).Active, -1);
  EXPECT_EQ(RaceMap.at(1).Cells, std::vector<std::uint8_t>(201 * 201, 0));
  EXPECT_EQ(Files("Orcs.race.map.").size(), 1u);
  // A missing file starts one free slot and is created empty.
  std::remove(platform::DataPath("race.dat").c_str());
  modRace_Init();
  EXPECT_EQ(Races.Upper(), 1);
  EXPECT_TRUE(Exists("race.dat"));
  EXPECT_TRUE(Read("race.dat").empty());
}

TEST_F(RacesTest, AHandWrittenRaceNameNeverNamesAPlaneOutsideTheDataFolder) {
  Orc_Definition();
  Type("/racestart orcs");
  // A name with a path part fails the file-name check, so no plane file is written or read for it.
  // The name itself is still kept in race.dat.
  Races.at(1).Name.Assign("../escape");
  Save_Races();
  EXPECT_TRUE(Logged("modRace_Save : the race name ../escape names no plane file"));
  modRace_Clear();
  modRace_Init();
  EXPECT_EQ(Races.at(1).Name.Trimmed(), "../escape");
  EXPECT_TRUE(Logged("modRace_Init : the race name ../escape names no plane file"));
}

}  // namespace
