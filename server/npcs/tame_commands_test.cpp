// The tame commands reach their work through the interpreters' rows, which
// DISABLETAMES and CONQUEST open and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "handlers/in_world_test_fixture.h"
#include "monsters/monster_defs.h"
#include "world/world_maps.h"

namespace {

using TameCommandsTest = InWorldTest;

// The heading of the command help; a case that expects it as the first text shows that its
// command's row was closed and the text fell through to the help.
constexpr const char* kHelp = "Chat Command Help (can use \\ / @ to prefix)";

// Each case sets the two switches and checks the first text the caller gets. DISABLETAMES at -1
// closes rows, while /thanks and /teamnewhome reach the tame order only while CONQUEST is -1. /TF
// answers with both switches at -1.
TEST_F(TameCommandsTest, TheRowsStandWhileTheirSwitchesLetThem) {
  struct Case {
    const char* text;
    std::int16_t disableTames, conquest;
    int rights;  // 0 plain, 1 super, 2 ultra
    std::string said;  // the first text, kHelp for the help
  } cases[] = {
      {"/tameallhome", 0, 0, 0, "You do not have any monsters tamed"},
      {"/tameallhome", -1, 0, 0, kHelp},
      {"/TAMEMARCH n", 0, 0, 0, "You do not have any monsters tamed"},
      {"/tamefollow", 0, 0, 0, "Command failed, no tamed monster to set"},
      {"/tamefollow", -1, 0, 0, kHelp},
      {"/untame 5", -1, 0, 0, kHelp},
      {"/untame 5", 0, 0, 0, "This monster is NOT tame"},
      {"/thanks", 0, 0, 0, kHelp},
      {"/thanks", 0, -1, 0, "Command failed, no tamed monster to set"},
      {"/TF", -1, -1, 0, "Command failed, no tamed monster to set"},
      {"/teamnewhome", 0, -1, 0, "Command failed, no tamed monster to set"},
      {"/monsterfollow", 0, 0, 1, "Command failed, no tamed monster to set"},
      {"/monsternewhome", 0, 0, 1, "Command failed, no tamed monster to set"},
      {"/fixtames", 0, 0, 2, "Fixed : 0   Removed : 0"},
      {"/tamecleanextra", 0, 0, 2, "Removed : 0"},
      {"/tametakegold 5, 100", 0, 0, 0, "You do not have any monsters tamed"},
      {"/tametakegold 5, 100", -1, 0, 0, kHelp},
      {"/tameimage 5, 100", 0, 0, 0, "You do not have any monsters tamed"},
      {"/tamesetprice 5, 100", -1, 0, 0, kHelp},
      {"/tamelist", -1, 0, 0, "You do not have any monsters tamed"},
      {"/tamerename Rex, 100", -1, 0, 0, kHelp},
      {"/tamefriend", 0, 0, 0, "You do not have any monsters tamed"},
      {"/tameallowtransfer", 0, 0, 0, "You can now have tames transfered to you."},
      {"/tameallowtransfer", -1, 0, 0, kHelp},
      {"/mulebuy", -1, 0, 0, "Sorry, no mules monsters are defined"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // SetUp runs again so every case starts from a fresh world; the switches and admin flags below
    // are set after it.
    SetUp();
    MuleDefNo = 0;  // no mule another test defined
    // A map around the caller for the orders that look beside him.
    Settings.MAPSIZE = 100;
    // The maps are rebuilt after MAPSIZE changes, so orders that look at the tiles beside the
    // caller stay inside them.
    modWorld_Redim_Maps();
    Settings.DISABLETAMES = k.disableTames;
    Settings.CONQUEST = k.conquest;
    const int c = Connection(ClientInWorld);
    // Rights 1 sets only SuperAdmin and rights 2 sets both flags, with -1 standing for true.
    PlayerAt(1).SuperAdmin = k.rights >= 1 ? -1 : 0;
    PlayerAt(1).UltraAdmin = k.rights == 2 ? -1 : 0;
    std::string text = k.text;
    modMisc_Text_Command(c, text);
    const std::vector<std::string> texts = Texts(c);
    ASSERT_FALSE(texts.empty()) << Log();
    EXPECT_EQ(texts.front(), k.said);
    // A super-admin command is expected to leave a note in the log naming the account and where it
    // was used.
    if (k.rights == 1) {
      EXPECT_TRUE(Logged(std::string("@@ NOTE: ") + k.text + " :: by Acct1 at (")) << Log();
    }
  }
  // Settings are global, so the switches go back to 0 for the tests that follow.
  Settings.DISABLETAMES = 0;
  Settings.CONQUEST = 0;
}

// /tametransfer answers only while both DISABLETAMES and DISABLETAMETRANSFER are 0; either one at
// -1 sends the caller to the help.
TEST_F(TameCommandsTest, TransferClosesWithEitherSwitch) {
  struct Case {
    std::int16_t disableTames, disableTransfer;
    std::string said;
  } cases[] = {
      {0, 0, "You do not have any monsters tamed"},
      {0, -1, kHelp},
      {-1, 0, kHelp},
  };
  for (const Case& k : cases) {
    SetUp();
    Settings.DISABLETAMES = k.disableTames;
    Settings.DISABLETAMETRANSFER = k.disableTransfer;
    const int c = Connection(ClientInWorld);
    std::string text = "/tametransfer Rowan, 100";
    modMisc_Text_Command(c, text);
    const std::vector<std::string> texts = Texts(c);
    ASSERT_FALSE(texts.empty()) << Log();
    EXPECT_EQ(texts.front(), k.said);
  }
  Settings.DISABLETAMES = 0;
  Settings.DISABLETAMETRANSFER = 0;
}

}  // namespace
