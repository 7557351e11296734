/*
 * Tests of the list, table and derived-value rules, each running a start-up read through the
 * WorldIniTest fixture and checking the resulting Settings. Describe renders a list as its size
 * and its filled slots, so one string shows both the growth step and where each line landed.
 */
#include "core/settings/settings_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "testkit/world_ini.h"

namespace {

using SettingsRulesTest = WorldIniTest;

// Returns n lines of the key followed by numbers counting up from first, such as
// "CONTENT=1\nCONTENT=2\n" for n of 2.
std::string Lines(const std::string& key, int n, int first = 1) {
  std::string lines;
  for (int i = first; i < first + n; ++i) lines += key + std::to_string(i) + "\n";
  return lines;
}

// A list as "<slots>: <slot>=<value> ..." for the slots that hold something.
std::string Describe(const std::vector<std::string>& list) {
  // Empty strings mark free slots and are left out; for example {"", "A"} gives "2: 1=A".
  std::string d = std::to_string(list.size()) + ":";
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].empty()) d.append(" ").append(std::to_string(i)).append("=").append(list[i]);
  return d;
}

std::string Describe(const std::vector<std::int16_t>& list) {
  std::vector<std::string> texts;
  // Zero counts as free, as in the numeric list rule.
  for (std::int16_t v : list) texts.push_back(v == 0 ? "" : std::to_string(v));
  return Describe(texts);
}

template <std::size_t N>
std::string Describe(const std::array<std::int16_t, N>& list) {
  return Describe(std::vector<std::int16_t>(list.begin(), list.end()));
}

// Worked sizes: 22 banned names overflow 21 slots and grow the list to 41. Eleven CONTENT lines
// fill slots 1 to 10, then grow the list by 10 to 21 slots. Five TEAMFLAG slots drop the sixth
// line, and ten STARTERSPELL slots drop the eleventh.
TEST_F(SettingsRulesTest, ListsFillAndGrowByTheirRules) {
  const struct {
    std::string lines;
    std::function<std::string(const ServerSettings&)> list;
    std::string expected;
  } cases[] = {
      {"ADMIN= bob ", [](auto& s) { return Describe(s.AdminList); }, "21: 0=BOB"},
      {"ADMIN=a\nADMIN=b\nADMIN=c", [](auto& s) { return Describe(s.AdminList); }, "21: 0=A 1=B 2=C"},
      {"ADMIN=\nADMIN=x", [](auto& s) { return Describe(s.AdminList); }, "21: 0=X"},  // an empty name stays free
      {Lines("BANCLIENT=N", 22), [](auto& s) { return std::to_string(s.BannedClients.size()); }, "41"},
      {Lines("CONTENT=", 11), [](auto& s) { return Describe(s.ContentItems); },
       "21: 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9 10=10 11=11"},
      {Lines("CONTENT=", 12), [](auto& s) { return std::to_string(s.ContentItems.size() - 1); }, "20"},
      {"CONTENT=0\nCONTENT=5", [](auto& s) { return Describe(s.ContentItems); }, "11: 1=5"},
      {Lines("FACTIONTROOP=", 12), [](auto& s) { return Describe(s.FactionTroops); },
       "16: 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9 10=10 11=11 12=12"},
      {"SWEAR= darn ", [](auto& s) { return Describe(s.SwearWords); }, "6: 1=DARN"},
      {"SWEAR=\nSWEAR=heck", [](auto& s) { return Describe(s.SwearWords); }, "6: 1=HECK"},
      {"SWEAR=", [](auto& s) { return std::to_string(s.SwearFilterOn); }, "-1"},
      {Lines("SWEAR=W", 6), [](auto& s) { return Describe(s.SwearWords); }, "11: 1=W1 2=W2 3=W3 4=W4 5=W5 6=W6"},
      {Lines("GUILDNPCBUY=Guard,", 6), [](auto& s) { return Describe(s.GuildNpcNames); },
       "11: 1=GUARD 2=GUARD 3=GUARD 4=GUARD 5=GUARD 6=GUARD"},
      {Lines("GUILDNPCBUY=Guard,", 6),
       [](auto& s) { return std::to_string(s.GuildNpcPrices.size()) + " " + std::to_string(s.GuildNpcPrices[6]); },
       "11 6"},
      {Lines("TEAMFLAG=", 6), [](auto& s) { return Describe(s.TeamFlags); }, "5: 0=1 1=2 2=3 3=4 4=5"},
      {"TEAMNAME=Red\nTEAMNAME= Blue", [](auto& s) { return s.TeamNames[0] + "|" + s.TeamNames[1]; }, "RED| BLUE"},
      {Lines("STARTERSPELL=", 11), [](auto& s) { return Describe(s.StarterSpells); },
       "10: 0=1 1=2 2=3 3=4 4=5 5=6 6=7 7=8 8=9 9=10"},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_TRUE(Startup(c.lines)) << c.lines << Log();
    EXPECT_EQ(c.list(Settings), c.expected) << c.lines;
    EXPECT_EQ(Log(), "") << c.lines;
  }
}

// STARTXPOS, STARTYPOS and STARTPLACE all write place 1, so the last such line wins. Only places 1
// to 3 come from STARTPLACE lines; place 4 stays 0,0,0.
TEST_F(SettingsRulesTest, StartPlacesAndStarterItems) {
  auto place = [](int n) {
    const StartPlace& p = Settings.StartPlaces[n];
    return std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z);
  };
  auto starter = [](int n) {
    const StarterItem& i = Settings.StarterItems[n];
    return std::to_string(i.ItemID) + "x" + std::to_string(i.Qty);
  };
  const struct {
    std::string lines;
    std::function<std::string()> result;
    std::string expected;
  } cases[] = {
      {"STARTXPOS=300\nSTARTYPOS=300\nSTARTPLACE=10,20,0", [&] { return place(1); }, "10,20,0"},
      {"STARTPLACE=10,20,0\nSTARTXPOS=300\nSTARTYPOS=300", [&] { return place(1); }, "300,300,0"},
      {"STARTPLACE=1,1,0\nSTARTPLACE=2,2,1\nSTARTPLACE=3,3,0\nSTARTPLACE=4,4,0",
       [&] { return place(2) + " " + place(3) + " " + place(4); }, "2,2,1 3,3,0 0,0,0"},
      {"STARTERITEM=12\nSTARTERQTY=5\nSTARTERITEM=14", [&] { return starter(0) + " " + starter(1); }, "12x5 14x1"},
      {"STARTERQTY=5", [&] { return starter(0); }, "0x5"},
      {"STARTERQTY=5\nSTARTERITEM=12", [&] { return starter(0); }, "12x1"},
      {Lines("STARTERITEM=", 11) + "STARTERQTY=7", [&] { return starter(9); }, "10x7"},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_TRUE(Startup(c.lines)) << c.lines << Log();
    EXPECT_EQ(c.result(), c.expected) << c.lines;
  }
}

TEST_F(SettingsRulesTest, LandClaimRanges) {
  // The first line fills record 0 and the next ten fill records 1 to 10; the last of the twelve
  // lines is dropped.
  ASSERT_TRUE(Startup("LANDCLAIMRANGE 0,0,199,199\n" + Lines("LANDCLAIMRANGE 1,1,9,", 11)));
  const LandClaimRange& first = Settings.LandClaimRanges[0];
  EXPECT_TRUE(first.InUse == -1 && first.X1 == 0 && first.Y1 == 0 && first.X2 == 199 && first.Y2 == 199);
  EXPECT_EQ(Settings.LandClaimRanges[10].Y2, 10) << "the eleventh line fills the last record";
  EXPECT_EQ(Log(), "") << "the twelfth is dropped without a word";
}

// TERRAINCLIMB only knows the terrains named above it. The first start-up therefore warns and
// keeps 0, while the second, with the terrains first, finds ROCK at record 2.
TEST_F(SettingsRulesTest, TerrainsAndTheClimbableOne) {
  ASSERT_TRUE(Startup("TERRAINCLIMB=ROCK\nTERRAIN=Grass,1,70,5,0,200,0\nTERRAIN= rock ,2,60,0,128,128,128"));
  EXPECT_EQ(Settings.TerrainClimbType, 0) << "ROCK was not known yet";
  EXPECT_NE(Log().find("Warning_modWorld_Init : unknown TerrainClimb : TERRAINCLIMB=ROCK"), std::string::npos);
  const TerrainType& rock = Settings.TerrainTypes[2];
  EXPECT_EQ(rock.Name, "ROCK");
  EXPECT_TRUE(rock.Surface == 2 && rock.Temp == 60 && rock.ContentChance == 0 && rock.Red == 128 && rock.Green == 128 &&
              rock.Blue == 128);

  SetUp();
  ASSERT_TRUE(Startup("TERRAIN=GRASS,1,70,5,0,200,0\nTERRAIN=ROCK,2,60,0,128,128,128\nTERRAINCLIMB=ROCK"));
  EXPECT_EQ(Settings.TerrainClimbType, 2);
  EXPECT_EQ(Log(), "");
}

// After n lines the table's size is n+2, with records 1 to n filled and one free record after
// them. The second start-up's middle line shows all eleven fields filling Item[1] to Item[10].
TEST_F(SettingsRulesTest, CarryImagesKeepOneFreeRecordAfterTheLast) {
  ASSERT_TRUE(Startup("CARRYIMAGE=120,45"));
  const CarryImage& one = Settings.CarryImages.at(1);
  EXPECT_TRUE(one.InUse == -1 && one.Image == 120 && one.Item[1] == 45 && one.Item[2] == 0 && one.Item[10] == 0);
  EXPECT_EQ(Settings.CarryImages.size() - 1, 2u);
  EXPECT_EQ(Settings.CarryImagesOn, -1);

  SetUp();
  ASSERT_TRUE(Startup("CARRYIMAGE=1,2\nCARRYIMAGE=3,4,5,6,7,8,9,10,11,12,13\nCARRYIMAGE=14,15"));
  EXPECT_EQ(Settings.CarryImages.size() - 1, 4u);
  EXPECT_EQ(Settings.CarryImages[2].Item[10], 13);
  EXPECT_EQ(Settings.CarryImages[4].InUse, 0);
}

// A reload without SURFACEDAMAGE switches the damage off but keeps the old records; the next
// SURFACEDAMAGE line shrinks the table back to one record.
TEST_F(SettingsRulesTest, SurfaceDamagesOutliveAReadWithoutThem) {
  ASSERT_TRUE(Startup("SURFACEDAMAGE=3,10,FIRE\nSURFACEDAMAGE=4,5,2"));
  ASSERT_EQ(Settings.SurfaceDamages.size() - 1, 2u);
  EXPECT_EQ(Settings.SurfaceDamages[1].DamageType, 4);
  EXPECT_EQ(Settings.SurfaceDamages[2].DamageType, 2);
  ASSERT_TRUE(Reload(""));
  EXPECT_EQ(Settings.SurfaceDamageOn, 0);
  EXPECT_EQ(Settings.SurfaceDamages.size() - 1, 2u) << "the records stay, switched off";
  ASSERT_TRUE(Reload("SURFACEDAMAGE=9,1,COLD"));
  ASSERT_EQ(Settings.SurfaceDamages.size() - 1, 1u);
  EXPECT_EQ(Settings.SurfaceDamages[1].Surface, 9);
  EXPECT_EQ(Settings.SurfaceDamageOn, -1);
}

// The default spread is 100. Type 0 doubles alpha; type 1 rounds the square root, taking 1.41 down
// to 1 and 5.48 down to 5. Type 2 keeps the 60 left by the alpha line read under type 0.
TEST_F(SettingsRulesTest, SkillRollSpread) {
  const struct {
    const char* lines;
    std::int16_t spread;
  } cases[] = {
      {"", 100},
      {"SKILLROLLALPHA=20", 40},
      {"SKILLROLLTYPE=1\nSKILLROLLALPHA=100", 10},
      {"SKILLROLLTYPE=1\nSKILLROLLALPHA=2", 1},    // 1.41
      {"SKILLROLLTYPE=1\nSKILLROLLALPHA=30", 5},   // 5.48
      {"SKILLROLLALPHA=30\nSKILLROLLTYPE=2", 60},  // another type keeps the spread
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_TRUE(Startup(c.lines)) << c.lines << Log();
    EXPECT_EQ(Settings.SkillRollSpread, c.spread) << c.lines;
  }
}

}  // namespace
