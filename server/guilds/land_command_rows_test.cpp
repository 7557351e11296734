// The land commands as characters and administrators type them: each reaches
// its work through the interpreter of its rights, and the Super
// administrators' flag commands only where they hold building powers.
#include <gtest/gtest.h>

#include <string>

#include "commands/dispatcher/text_command.h"
#include "guilds/land_test_fixture.h"

namespace {

// The caller stands on cell (45, 130), parcel (2, 6).
class LandCommandRowsTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Carry_Gold(Walker(1, "Caller", 45, 130), 1000);
  }
  // Runs the whole typed line through the text command dispatcher and returns what slot 1 was
  // told.
  std::vector<std::string> Type(std::string text) {
    modMisc_Text_Command(1, text);
    return Said(1);
  }
};

TEST_F(LandCommandRowsTest, APlayerClaimsListsAndAsksWhoseLandItIs) {
  EXPECT_EQ(Type("/landclaim"),
            std::vector<std::string>{"You have claimed the area 40,120 to 59,139 at a cost of 1000"});
  EXPECT_EQ(Type("/LANDOWNER"), std::vector<std::string>{"This land parsel (40,120 to 59,139) is owned by Caller"});
  // Only the number of lines is checked for the list and rights replies.
  EXPECT_EQ(Type("/LANDLIST").size(), 3u);
  EXPECT_EQ(Type("/LANDRIGHTS").size(), 1u);
  EXPECT_EQ(Type("/LANDAREA").back(), "There are no limits");
  EXPECT_EQ(Type("/LANDUNCLAIM"),
            std::vector<std::string>{"You have un-claimed the area 40,120 to 59,139. You have 1 unclaims left."});
  EXPECT_EQ(Type("/LANDGIVE Nobody"),
            std::vector<std::string>{"This land parsel (40,120 to 59,139) is not owned by you"});
}

TEST_F(LandCommandRowsTest, TheSuperAdministratorsFlagsNeedBuildingPowersWhereHeStands) {
  PlayerRecord& admin = PlayerAt(1);
  admin.SuperAdmin = -1;
  // On a character's parcel the Super interpreter does not take the flag command, so NoWarp stays
  // 0.
  Parcel(2, 6).OwnerUUID = 9;  // a character's parcel, no PLOT land
  Type("/LANDNOWARP");
  EXPECT_EQ(Parcel(2, 6).NoWarp, 0) << "not taken by the Super interpreter";

  Parcel(2, 6).OwnerUUID = -1;
  // PLOT land where rights holder 0 is the caller's UUID 1 gives him building powers here, and the
  // flag commands go through.
  Parcel(2, 6).Rights(0) = 1;
  EXPECT_EQ(Type("/LANDNOWARP"), std::vector<std::string>{"40,120 to 59,139 No Warp = True"});
  EXPECT_EQ(Type("/LANDNOPK"), std::vector<std::string>{"Land set to: PK"});
  EXPECT_EQ(Type("/LANDCTF"), std::vector<std::string>{"40,120 to 59,139 CTF = 1"});
  EXPECT_EQ(Type("/LANDEXPLODE"), std::vector<std::string>{"40,120 to 59,139 NoExplodeDamage = 1"});

  // Once the Deity flag is set, the command no longer changes NoWarp, which stays at -1.
  admin.Deity = -1;
  Type("/LANDNOWARP");
  EXPECT_EQ(Parcel(2, 6).NoWarp, -1) << "a deity may not";
}

TEST_F(LandCommandRowsTest, TheTopAdministratorsAndTheBuildersLandCommands) {
  PlayerRecord& admin = PlayerAt(1);
  admin.UltraAdmin = -1;
  EXPECT_EQ(Type("/LANDITEMDECAY"), std::vector<std::string>{"40,120 to 59,139 No Item Decay = True"});
  EXPECT_EQ(Type("/LANDPLOTCLAIM"), std::vector<std::string>{"You have claimed the area 40,120 to 59,139 for PLOT"});
  EXPECT_TRUE(Logged("@@@ NOTE: /LANDPLOTCLAIM :: by ACCT1 at (45, 130)"));
  // The name is matched without regard to case and echoed back in upper case.
  EXPECT_EQ(Type("/EXTRALAND caller"), (std::vector<std::string>{"CALLER extra land = 1", "Extra land = 1"}));
  EXPECT_EQ(Type("/FREEPLAYERSLAND Caller"), (std::vector<std::string>{"Freeing land...", "Done freeing land"}));
  EXPECT_TRUE(Type("/LANDCLEAN").empty());
  EXPECT_TRUE(Logged("@@ NOTE: /LANDCLEAN :: by ACCT1"));

  // A BuilderAdmin without UltraAdmin may still unclaim PLOT land, and the command is logged.
  admin.UltraAdmin = 0;
  admin.BuilderAdmin = -1;
  EXPECT_EQ(Type("/LANDPLOTUNCLAIM"),
            std::vector<std::string>{"You have un-claimed the area 40,120 to 59,139 from PLOT"});
  EXPECT_TRUE(Logged("@@ NOTE: /LANDPLOTUNCLAIM :: by ACCT1 at (45, 130)"));
}

}  // namespace
