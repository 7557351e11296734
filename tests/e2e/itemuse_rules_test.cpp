// The demo world's itemuse.ini read by the real server at start-up and again
// by the operator's reload; a broken file keeps the rules the clients know.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "core/server_state.h"
#include "testkit/server_fixture.h"
#include "testkit/server_process.h"

namespace {

constexpr std::size_t kRecord = 453;
constexpr int kDemoRules = 26;
// The copies the expansion adds behind the ten empty entries: the dagger's
// cleaning rule once for each of the three fish of sub-type FISH, and the
// smithing rule reversed for the pickaxe.
constexpr int kDemoCopies = 4;
constexpr std::int16_t kDagger = 3, kTrout = 41, kPickaxe = 36, kIronOre = 31, kPerch = 193, kCarp = 194, kIronIngot = 196,
                       kFishFillet = 195;

std::int16_t I16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                   (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

class ItemUseRulesE2E : public ServerTest {};

TEST_F(ItemUseRulesE2E, TheDemoRulesAreReadAtStartAndAgainOnTheOperatorsReload) {
  StartServer();
  const std::string out = Output();
  EXPECT_NE(out.find("ItemUse Count=" + std::to_string(kDemoRules)), std::string::npos) << out;
  // Every name the rules use is found, and the counting comes after the items are read.
  for (const char* complaint : {"Error_modItemUse_Init", "modItemDef_ItemID failed", "modAnimation_ID unknown"})
    EXPECT_EQ(out.find(complaint), std::string::npos) << complaint << "\n" << out;
  EXPECT_LT(out.find("Item Count="), out.find("ItemUse Count="));

  std::string dat = server.Folder().Read("itemuse.dat");
  EXPECT_NE(out.find("ItemUse SubType = " + std::to_string(kDemoCopies)), std::string::npos) << out;
  ASSERT_EQ(dat.size(), (kDemoRules + 10 + kDemoCopies) * kRecord);
  EXPECT_EQ(I16At(dat, 0), -1) << "rule 1 is active";
  EXPECT_EQ(I16At(dat, 4), 36) << "rule 1: the pickaxe";
  EXPECT_EQ(I16At(dat, 6), 39) << "on the granite boulder";
  EXPECT_EQ(I16At(dat, kRecord + 230), -1) << "rule 2 locks the door";
  EXPECT_EQ(dat.substr(5 * kRecord, kRecord), std::string(kRecord, '\0')) << "the hidden rule 6 stays unknown";
  EXPECT_EQ(dat.substr(kDemoRules * kRecord, 9 * kRecord), std::string(9 * kRecord, '\0'))
      << "the numbers after the rules read stay free but for the last";
  EXPECT_EQ(I16At(dat, (kDemoRules - 2) * kRecord), 0) << "the sub-type template is switched off";
  struct {
    std::int16_t tool, focus, successFocus;
  } copies[] = {{kDagger, kTrout, kFishFillet},
                {kDagger, kPerch, kFishFillet},
                {kDagger, kCarp, kFishFillet},
                {kPickaxe, kIronIngot, kIronOre}};
  for (int k = 0; k < kDemoCopies; ++k) {
    SCOPED_TRACE(k);
    const std::size_t at = static_cast<std::size_t>(kDemoRules + 9 + k) * kRecord;  // rule n + 10 + k
    EXPECT_EQ(I16At(dat, at), -1);
    EXPECT_EQ(I16At(dat, at + 4), copies[k].tool);
    EXPECT_EQ(I16At(dat, at + 6), copies[k].focus);
    EXPECT_EQ(I16At(dat, at + 64), copies[k].successFocus);
  }
  EXPECT_EQ(dat.substr((kDemoRules + 9 + kDemoCopies) * kRecord), std::string(kRecord, '\0'));
  const std::string header =
      "\"Skill\",\"SkillLow\",\"SkillHigh\",\"Tool\",\"Focus\",\"SuccessTool\",\"SuccessFocus\",\"SuccessItem\"\r\n";
  std::string csv = server.Folder().Read("itemuse.csv");
  EXPECT_EQ(csv.rfind(header, 0), 0u) << csv;
  EXPECT_NE(csv.find("\"Mining\",5,40,\"Pickaxe\",\"Medium Granite Rock\",\"\",\"Tiny Granite Rock\",\"Iron Ore\"\r\n"),
            std::string::npos)
      << csv;
  // The expanded copies show their own foci; the template, the fishing rule
  // and the use on a player have no line.
  for (const char* line : {"\"\",0,0,\"Dagger\",\"Trout\",\"\",\"Fish Fillet\",\"\"\r\n",
                           "\"\",0,0,\"Dagger\",\"Perch\",\"\",\"Fish Fillet\",\"\"\r\n",
                           "\"\",0,0,\"Dagger\",\"Carp\",\"\",\"Fish Fillet\",\"\"\r\n",
                           "\"Smithing\",5,30,\"Smith Hammer\",\"Iron Ore\",\"\",\"Iron Ingot\",\"\"\r\n",
                           "\"Smithing\",5,30,\"Pickaxe\",\"Iron Ingot\",\"\",\"Iron Ore\",\"\"\r\n"})
    EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
  for (const char* absent : {"\"Shore Rod\"", "\"Bandage\"", "\"Dagger\",\"\","})
    EXPECT_EQ(csv.find(absent), std::string::npos) << absent << "\n" << csv;

  // The operator adds a rule and reloads: the clients' copy follows.
  const std::string ini = server.Folder().Read("itemuse.ini");
  server.Folder().Write("itemuse.ini", ini + "\nITEMUSE\nITEMTOOL=Torch\nITEMFOCUS=Campfire\n");
  server.Command("reload");
  ASSERT_TRUE(WaitForOutput("ItemUse Count=" + std::to_string(kDemoRules + 1))) << Output();
  ASSERT_TRUE(WaitForOutput("Reloaded settings")) << Output();
  dat = server.Folder().Read("itemuse.dat");
  ASSERT_EQ(dat.size(), (kDemoRules + 11 + kDemoCopies) * kRecord);
  EXPECT_EQ(I16At(dat, kDemoRules * kRecord + 4), 49) << "the torch";
  csv = server.Folder().Read("itemuse.csv");
  EXPECT_NE(csv.find(",\"Torch\",\"Campfire\","), std::string::npos) << csv;

  // A file that stops halfway keeps the running rules and the clients' copy.
  server.Folder().Write("itemuse.ini", ini + "\nITEMUSE\nRANGE=far\n");
  server.Command("reload");
  ASSERT_TRUE(WaitForOutput("Error_modItemUse_Init = Type mismatch itemuse#= " + std::to_string(kDemoRules + 1) +
                            " line= RANGE=far"))
      << Output();
  EXPECT_EQ(server.Folder().Read("itemuse.dat"), dat);
  EXPECT_EQ(server.Folder().Read("itemuse.csv"), csv);
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

TEST(ItemUseRulesEndToEnd, ABrokenItemuseIniStopsTheStartUp) {
  ServerProcess server;
  server.UseDemoContent();
  server.Folder().Write("itemuse.ini", "ITEMUSE\nITEMTOOL=Pickaxe\n  LOCKFOCUS\n");
  server.Start();
  EXPECT_EQ(server.WaitForExit(), kExitStartupFailed);
  const std::string out = server.Output();
  EXPECT_NE(out.find("Error_modItemUse_Init = Error 2000 : no key begins the line itemuse#= 1 line=   LOCKFOCUS"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Start-up stopped: the item uses in "), std::string::npos) << out;
  EXPECT_FALSE(server.Folder().Exists("itemuse.dat"));
}

}  // namespace
