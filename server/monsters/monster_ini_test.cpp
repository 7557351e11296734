/*
 * Drives modMonster_Init end to end through WorldTest's data folder: each test writes a
 * monster.ini, loads it and checks the definition table, the spawn-category lists, the globals the
 * read sets, the log, the console alerts and the monsterdef.dat summary. SetUp and TearDown size
 * the definition table to -1 and reset the load globals and skills, and SetUp keeps FirstLoad off
 * 0, so no load runs the start-up spawn pass. The fixture text packs the key-order rules into four
 * sections checked field by field. Later tests cover the summary file's layout, duplicate numbers,
 * failing reloads, the work done after the file and the shipped demo content.
 */
#include "monsters/monster_ini.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/treasure.h"
#include "platform/console_model.h"
#include "players/skills/skill_defs.h"
#include "testkit/world_fixture.h"

namespace {

class MonsterIniTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Size(100);
    platform::Console_Init();
    // Sizing the definition table to -1 keeps each test from seeing definitions a previous one
    // loaded.
    MonsterDefs.Redim(-1, false);
    modMonster_Reset_Load_Globals();
    MuleDefNo = 0;
    DefaultDeadItem = 0;
    MonsterTickState.FirstLoad = -1;  // the start-up spawn pass has its own tests
    // The terrain names differ in case from the fixture's TERRAIN= lines, so the checks show the
    // match ignores case: forest gives 2 and grassland gives 1.
    Settings.TerrainTypes[1].Name = "GRASSLAND";
    Settings.TerrainTypes[2].Name = "Forest";
    modPlayer_Reset_Skills();
    // These are the skill numbers the fixture's SWORD=, swim= and 4= lines resolve to: 4 for Sword
    // and 9 for Swim.
    SkillDefs[4].Name = "Sword";
    SkillDefs[9].Name = "Swim";
    SkillSword = 4;
    SkillSwim = 9;
  }
  void TearDown() override {
    MonsterDefs.Redim(-1, false);
    TreasureGroups.Redim(0, false);
    modMonster_Reset_Load_Globals();
    modPlayer_Reset_Skills();
    MonsterTickState.FirstLoad = 0;
    platform::Console_Init();
    WorldTest::TearDown();
  }

  // Writes text as the folder's monster.ini and runs the whole load; the result is
  // modMonster_Init's, which is true only when the file was read to the end.
  bool Load(const std::string& text) {
    folder.Write("monster.ini", text);
    return modMonster_Init(-1);
  }
};

// The sections of the fixture show the rules of the key order, the category
// forms and the globals one at a time.
const char* const kFixture =
    "; fixture\n"
    "DEFAULTDEADITEM=53\n"
    "DEFAULTSPEED=2\n"
    "MONSTER=1\n"
    "TYPE=GUARD\n"
    "NAME=Digger Mole\n"
    "DIGGING DEEP\n"          // every line that begins with DIG
    "CATAGORY=0\n"            // refused
    "CATAGORY=00\n"           // category 0
    "SIM=3\n"
    "DEATHAGE=70\n"           // after SIM=: kept
    "TERRAIN=forest, grassland\n"
    "TERRAIN=Grassland\n"
    "TERRAIN=Swamp\n"
    "SWORD=40\n"
    " swim=12\n"              // no key takes it; the skill name does
    "4=41\n"                  // a skill by number: the same entry as SWORD=
    "CASTHEAL=30\n"
    "CASTNOVA=20\n"
    "WEAPONDAMAGETYPE=bash\n"
    "NONSENSE\n"
    "\n"
    "DEFAULTSPEED=5\n"
    "MONSTER=2\n"
    "TYPE= TRADER\n"          // a blank before the word: MONSTER
    "NAME=trader \n"
    "WATERMOVE\n"
    "CATAGORY=7\n"            // water list
    "DEATHAGE=70\n"
    "SIM=1\n"                 // overrides the DEATHAGE= above
    "MULE\n"
    "MONSTER=3\n"
    "NAME=Hare\n"
    "CATAGORY=7\n"            // land list
    "WATERMOVE\n"             // after CATAGORY=: the land list stays
    "SIGHTRANGE=6\n"
    "FRIENDCATAGORY2=*\n"
    "FRIEND3=9\n"
    "MONSTER=4\n"
    "NAME=Everywhere\n"
    "CATAGORY=*\n";

TEST_F(MonsterIniTest, SectionsInOrderGiveEveryField) {
  ASSERT_TRUE(Load(kFixture)) << Log();
  ASSERT_EQ(MonsterDefs.Upper(), 4);
  const MonsterDef& mole = MonsterDefs.at(1);
  EXPECT_EQ(mole.Type, MonsterTypeGuard);
  EXPECT_EQ(mole.Dig, -1);
  // CATAGORY=0 is refused with a log line and the field stays 0, while the two-digit 00 is
  // accepted and puts definition 1 first in land list 0.
  EXPECT_EQ(mole.Catagory, 0);
  EXPECT_TRUE(Logged("Catagory must be > 0 on MonsterID:1"));
  EXPECT_EQ(SpawnCategoryMonsters.at(0, 0, 0), 1) << "00 registers in category 0";
  EXPECT_EQ(mole.Sim, 3);
  EXPECT_EQ(mole.DeathAge, 70);
  // Terrain slots fill in line order, first from the comma list and then from the next TERRAIN=
  // line; Swamp names no terrain, so slot 3 stays 0 and a warning is logged.
  EXPECT_EQ(mole.Terrain.at(1), 2);
  EXPECT_EQ(mole.Terrain.at(2), 1);
  EXPECT_EQ(mole.Terrain.at(3), 0);
  EXPECT_TRUE(Logged("Warning_modMonster_Init : unknown terrain : Swamp"));
  // SWORD=40 and 4=41 both land in entry 4, so the later line wins; the leading blank of swim=12
  // does not stop its skill name from matching.
  EXPECT_EQ(mole.Skills.at(4), 41);
  EXPECT_EQ(mole.Skills.at(9), 12);
  // The expected values show each spell roll as its chance followed by a running range: heal takes
  // 0 to 30, then nova takes 30 to 50.
  EXPECT_EQ(mole.CastHeal, (SpellRoll{30, 0, 30}));
  EXPECT_EQ(mole.CastNova, (SpellRoll{20, 30, 50}));
  EXPECT_EQ(mole.WeaponDamageType, 2);
  // DEFAULTSPEED=2 stood before MONSTER=1, so the mole keeps 2 even though a later DEFAULTSPEED=5
  // follows in the file.
  EXPECT_EQ(mole.Speed, 2);
  EXPECT_TRUE(Logged("ERROR : Monster.ini: Unknown line encountered: NONSENSE"));

  const MonsterDef& trader = MonsterDefs.at(2);
  // TYPE= TRADER with its leading blank is not read as the trader type, yet the trader number and
  // MULE both point at definition 2.
  EXPECT_EQ(trader.Type, MonsterTypeMonster);
  EXPECT_EQ(trader.Name.Value(), "trader");
  EXPECT_EQ(TraderDefNo, 2);
  EXPECT_EQ(MuleDefNo, 2);
  // Here SIM=1 comes after DEATHAGE=70 and replaces it with 1000, unlike the mole, whose DEATHAGE=
  // after SIM=3 was kept.
  EXPECT_EQ(trader.DeathAge, 1000);
  EXPECT_EQ(trader.Speed, 5) << "a default between sections applies to the later one";
  // The first index of the spawn-category lists picks the list, 1 for water and 0 for land;
  // WATERMOVE before CATAGORY= sends definition 2 to the water list of category 7.
  EXPECT_EQ(SpawnCategoryMonsters.at(1, 7, 0), 2);
  EXPECT_EQ(SpawnCategoryCounts.at(7).WaterCount, 1);

  const MonsterDef& hare = MonsterDefs.at(3);
  EXPECT_EQ(SpawnCategoryMonsters.at(0, 7, 0), 3) << "WATERMOVE after CATAGORY= leaves the land list";
  EXPECT_EQ(SpawnCategoryCounts.at(7).LandCount, 2) << "the hare and the * of definition 4";
  EXPECT_EQ(hare.FriendCatagory.at(2), -1);
  EXPECT_EQ(hare.Friend.at(3), 9);
  // This test and the failing-reload test both expect twice the single SIGHTRANGE= read: 6 gives
  // 12 here, and 7 gives 14 there.
  EXPECT_EQ(MonsterSkipRange, 12);

  EXPECT_EQ(MonsterDefs.at(4).Catagory, -1);
  // CATAGORY=* stores -1 and appends definition 4 to the land list of every category. The checks
  // sample 0, 7 and 200, and 200 is the highest number the read accepts, since CATAGORY=201 fails
  // below.
  for (const int c : {0, 7, 200}) EXPECT_EQ(SpawnCategoryMonsters.at(0, c, SpawnCategoryCounts.at(c).LandCount - 1), 4);
  EXPECT_EQ(DefaultDeadItem, 53);
  EXPECT_TRUE(Logged("monsterdef=4"));
}

TEST_F(MonsterIniTest, EveryReadWritesTheSummaryFileWholeWithRecordsAtTheirOffsets) {
  ASSERT_TRUE(
      Load("MONSTER=2\nNAME=Rock Troll\nIMAGE=300\nIMAGETYPE=2\n"
           "MONSTER=120\nNAME=Sentry\nNOTATTACKABLE\n"))
      << Log();
  std::string dat = folder.Read("monsterdef.dat");
  // The file holds a 4-byte header plus one 131-byte record for every number from 0 to the last
  // section, whether defined or not: 120 here gives 4 + 121 × 131 bytes.
  ASSERT_EQ(dat.size(), 4u + 121u * 131u);
  // byte captures dat by reference, so after the reload below it reads the new file's bytes.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(dat.at(at)); };
  // The header holds the last section number, low byte first.
  EXPECT_EQ(byte(0), 120);
  EXPECT_EQ(byte(1), 0);
  EXPECT_EQ(dat.substr(4, 131), std::string(131, '\0')) << "number 0";
  EXPECT_EQ(dat.substr(4 + 131, 131), std::string(131, '\0')) << "number 1: no section";
  const std::size_t troll = 4 + 2 * 131;
  // Per these checks, a defined record starts with 0xFF 0xFF and then 0 at +2. The name follows at
  // +4, blank-padded to 20 bytes, then the image as a little-endian 16-bit value at +24, the image
  // type at +26, the level at +28, an attackable byte at +30, and finally 100 zero bytes.
  EXPECT_EQ(byte(troll), 0xFF);
  EXPECT_EQ(byte(troll + 1), 0xFF);
  EXPECT_EQ(byte(troll + 2), 0);
  EXPECT_EQ(dat.substr(troll + 4, 20), "Rock Troll          ");
  EXPECT_EQ(byte(troll + 24) | byte(troll + 25) << 8, 300);
  EXPECT_EQ(byte(troll + 26), 2);
  EXPECT_EQ(byte(troll + 28) | byte(troll + 29) << 8, MonsterDefs.at(2).Level);
  EXPECT_EQ(byte(troll + 30), 1);
  EXPECT_EQ(dat.substr(troll + 31, 100), std::string(100, '\0'));
  const std::size_t sentry = 4 + 120 * 131;
  EXPECT_EQ(dat.substr(sentry + 4, 20), "Sentry              ");
  // NOTATTACKABLE turns the byte at +30 from 1 to 0.
  EXPECT_EQ(byte(sentry + 30), 0) << "NOTATTACKABLE";

  // A shorter reload leaves nothing of the longer file behind.
  ASSERT_TRUE(Load("MONSTER=1\nNAME=Mole\n")) << Log();
  dat = folder.Read("monsterdef.dat");
  // The file is rewritten whole: a last number of 1 gives 4 + 2 × 131 bytes, with nothing left
  // over from the 120-record file.
  EXPECT_EQ(dat.size(), 4u + 2u * 131u);
  EXPECT_EQ(byte(0), 1);
}

TEST_F(MonsterIniTest, ASecondSectionOfANumberWritesOverTheFirstAndTellsTheOperator) {
  ASSERT_TRUE(Load("MONSTER=1\nNAME=Mole\nLIFE=30\nSPEED=9\nMONSTER=1\nNAME=Big Mole\n")) << Log();
  const MonsterDef& d = MonsterDefs.at(1);
  EXPECT_EQ(d.Name.Value(), "Big Mole");
  EXPECT_EQ(d.Life, 30) << "a field the second section does not name stays";
  EXPECT_EQ(d.Speed, 0) << "a field every MONSTER= line sets starts over";
  // The duplicate raises exactly one console alert, and nothing else in this text raises another.
  ASSERT_EQ(platform::Console().Alerts.size(), 1u);
  EXPECT_EQ(platform::Console().Alerts[0], "YIKES! : DUPLICATE MONSTER NUMBER = 1");
}

TEST_F(MonsterIniTest, AFailedReloadLogsItsLineAndKeepsTheRunningTables) {
  // This first load sets the baseline that every failed reload must leave untouched: definition 1
  // named Trader, trader number 1, land list 5, and a skip range of 14 from SIGHTRANGE=7.
  ASSERT_TRUE(Load("MONSTER=1\nNAME=Trader\nCATAGORY=5\nSIGHTRANGE=7\n")) << Log();
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"MONSTER=1\nNAME=Other\nFRIENDX=3\n",
       "Error_modMonster_Init : Subscript out of range : s1=FRIENDX=3 : MonsterID~ 1"},
      {"MONSTER=1\nLIFE=lots\n", "Error_modMonster_Init : Type mismatch : s1=LIFE=lots : MonsterID~ 1"},
      {"MONSTER=1\nLIFE=40000\n", "Error_modMonster_Init : Overflow : s1=LIFE=40000 : MonsterID~ 1"},
      {"MONSTER=1\nCATAGORY=201\n", "Error_modMonster_Init : Subscript out of range : s1=CATAGORY=201 : MonsterID~ 1"},
      {"MONSTER=3\nNAME=A\nMONSTER=2\n", "s1=MONSTER=3 : MonsterID~ 0"},  // sections out of order
      {"MONSTER=40000\n", "Error_modMonster_Init : Overflow : s1= : MonsterID~ 0"},
  };
  // Each log line gives the error kind, the line being read and the definition number, in that
  // order. The out-of-order sections and the over-large number both report definition 0, and the
  // over-large number reports an empty line.
  for (const Case& c : cases) {
    // Clearing the log lets Logged match only the lines of this load.
    ClearLog();
    EXPECT_FALSE(Load(c.text)) << c.text;
    EXPECT_TRUE(Logged(c.logged)) << c.text << "\n" << Log();
    EXPECT_EQ(MonsterDefs.at(1).Name.Value(), "Trader") << c.text;
    EXPECT_EQ(TraderDefNo, 1) << c.text;
    EXPECT_EQ(SpawnCategoryMonsters.at(0, 5, 0), 1) << c.text;
    EXPECT_EQ(MonsterSkipRange, 14) << c.text;
  }
  // With the file gone the read never starts: the error is FileNotFound, and the trader number
  // from the first load stays.
  std::remove(folder.File("monster.ini").c_str());
  ClearLog();
  EXPECT_FALSE(modMonster_Init(-1));
  EXPECT_TRUE(Logged("Error_modMonster_Init : File not found")) << Log();
  EXPECT_EQ(TraderDefNo, 1);
}

TEST_F(MonsterIniTest, GrowthTimeOutsAndGuildNpcsAreWorkedOutAfterTheFile) {
  Settings.USEMONSTERLEVEL = -1;
  // The empty first entry is skipped by the name match, so only GUARD CAPTAIN can mark a
  // definition guild-buyable.
  Settings.GuildNpcNames = {"", "GUARD CAPTAIN"};
  ASSERT_TRUE(Load("MONSTER=1\nNAME=Whelp\nLEVEL=7\nGROWTHMONSTER=2\nGROWTHMONSTERTIMEOUT=33\nCATAGORY=120\n"
                   "MONSTER=2\nNAME=Pup\nLEVEL=7\nGROWTHMONSTER=1\nGROWTHMONSTERTIMEOUT=33\nCATAGORY=99\n"
                   "MONSTER=3\nNAME=guard captain \nTYPE=GUARD\n"))
      << Log();
  // Definition 1 is a plain monster with GROWTHMONSTER=2 and category 120, which is at least 100,
  // so its time-out is recomputed as level × 100: level 7 gives 700, replacing the 33 read from
  // the file.
  EXPECT_EQ(MonsterDefs.at(1).GrowthMonsterTimeout, 700);
  // Category 99 is below 100, so the time-out read from the file stays at 33.
  EXPECT_EQ(MonsterDefs.at(2).GrowthMonsterTimeout, 33);
  // The name "guard captain " is trimmed and upper-cased before the compare, so it matches the
  // setting.
  EXPECT_EQ(MonsterDefs.at(3).GuildBuyable, -1);
  EXPECT_EQ(MonsterDefs.at(1).GuildBuyable, 0);
}

TEST_F(MonsterIniTest, TheDemoWorldsFileLoadsWithoutAnUnknownLine) {
  // The shipped content is copied into the test folder, and the loads below run skills,
  // animations, items and treasure before the monsters.
  for (const char* name : {"skill.ini", "animation.ini", "item.ini", "treasure.ini", "monster.ini"}) {
    std::filesystem::copy_file(std::filesystem::path(TM_SOURCE_DIR) / "content" / name, folder.File(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(modPlayer_Init_Skills()) << Log();
  ASSERT_TRUE(modAnimation_Init()) << Log();
  ASSERT_TRUE(modItem_Init(0)) << Log();
  ASSERT_TRUE(modTreasure_Init()) << Log();
  EXPECT_TRUE(Logged("Treasure= 2")) << Log();
  EXPECT_FALSE(Logged("Warning_modTreasure_Init")) << Log();
  ASSERT_TRUE(modMonster_Init(0)) << Log();
  EXPECT_GT(MonsterDefs.Upper(), 0);
  EXPECT_FALSE(Logged("Error Monster Init: Treasure #")) << Log();
  bool namesAGroup = false;
  for (int n = 1; n <= MonsterDefs.Upper(); ++n) {
    // At least one treasure line of some definition must be marked as naming a group.
    for (int line = 0; line <= 9; ++line) namesAGroup = namesAGroup || MonsterDefs.at(n).TreasureIsGroup.at(line) == 1;
  }
  EXPECT_TRUE(namesAGroup);
  EXPECT_FALSE(Logged("Unknown line")) << Log();
  EXPECT_FALSE(Logged("Error_modMonster_Init")) << Log();
  // The success log line carries the last definition number, which equals the table's upper bound.
  EXPECT_TRUE(Logged("monsterdef=" + std::to_string(MonsterDefs.Upper())));
}

}  // namespace
