// A game mode switched on in the demo world.ini by opening its switch alone,
// as the guide once said: the server starts, and every read of the settings
// (start-up, reload) warns once that the lines the mode needs are missing,
// until the operator adds them. And a conquest round made by "create SEED"
// comes from that seed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testkit/demo_ini.h"
#include "testkit/server_fixture.h"

namespace {

// A map quick to make that still holds the conquest layout (above 175 cells).
constexpr const char* kSmallMap = "\nMAPSIZE=200\n";

struct GapCase {
  const char* name;
  std::vector<std::string> opened;  // the demo world.ini's commented keys the operator opens
  std::string warning;              // the start-up's and each reload's warning
  std::vector<std::string> fix;     // the keys whose lines he opens afterwards
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class ModeSettingsE2E : public ServerTest, public testing::WithParamInterface<GapCase> {
 protected:
  void Write_Ini(const std::vector<std::string>& keys) {
    server.Folder().Write("world.ini", Switched_On(demo_, keys) + kSmallMap);
  }
  // Reloads and waits for the reload's own line, which follows the warnings.
  void Reload(int reloadsBefore) {
    server.Command("reload");
    ASSERT_TRUE(WaitForOutputCount("Reloaded settings", reloadsBefore + 1)) << Output();
  }

  std::string demo_;
};

TEST_P(ModeSettingsE2E, AModeWithoutItsLinesWarnsAtEachReadUntilTheyAreThere) {
  const GapCase& c = GetParam();
  server.UseDemoContent();
  demo_ = server.Folder().Read("world.ini");
  Write_Ini(c.opened);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  EXPECT_EQ(OutputCount(c.warning), 1) << Output();

  ASSERT_NO_FATAL_FAILURE(Reload(0));
  EXPECT_EQ(OutputCount(c.warning), 2) << "a reload reads the switch again\n" << Output();

  std::vector<std::string> keys = c.opened;
  keys.insert(keys.end(), c.fix.begin(), c.fix.end());
  Write_Ini(keys);
  ASSERT_NO_FATAL_FAILURE(Reload(1));
  EXPECT_EQ(OutputCount(c.warning), 2) << Output();
  EXPECT_EQ(OutputCount("lacks what it needs"), 2) << Output();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSettingsE2E,
    testing::Values(GapCase{"Conquest",
                            {"CONQUEST"},
                            "Warning_modWorld_Init : CONQUEST is on, but world.ini lacks what it needs: "
                            "5 TEAMFLAG= lines (0 found), 5 TEAMNAME= lines (0 found)",
                            {"TEAMFLAG=", "TEAMNAME="}},
                    GapCase{"Factions",
                            {"FACTIONRULES"},
                            "Warning_modWorld_Init : FACTIONRULES is on, but world.ini lacks what it needs: "
                            "a FACTIONTROOP= line (none found)",
                            {"FACTIONTROOP="}}),
    [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

using ConquestSeedE2E = ServerTest;

// The seed typed with "create" makes the new conquest round; the log shows it.
TEST_F(ConquestSeedE2E, CreateWithASeedMakesTheConquestRoundFromIt) {
  server.UseDemoContent();
  const std::string ini = Switched_On(server.Folder().Read("world.ini"), {"CONQUEST", "TEAMFLAG=", "TEAMNAME="});
  server.Folder().Write("world.ini", ini + kSmallMap);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  EXPECT_EQ(OutputCount("lacks what it needs"), 0) << Output();
  EXPECT_EQ(OutputCount("modWorld_Create_World : seed = 42\n"), 0) << Output();

  server.Command("create 42");
  EXPECT_TRUE(WaitForOutput("modWorld_Create_World : seed = 42\n")) << Output();
}

}  // namespace
