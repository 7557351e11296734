// A super administrator on the real server: his commands read his cell,
// switch tells off for everyone, act on another player, and leave their
// notes in the log; the same command from a plain player is no command.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "commands/super/super_inline.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/text_replies.h"

namespace {

class SuperAdminE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
};

TEST_F(SuperAdminE2E, ASuperAdministratorReadsSwitchesAndActsOnAPlayer) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("SUPERADMIN=ROOT", admin, bob));

  bob->SendText("/WATER");
  EXPECT_TRUE(Hear_Start(*bob, "Chat Command Help (can use \\ / @ to prefix)")) << "no command for a plain player";

  admin->SendText("/WATER");
  const auto water = Hear_Start(*admin, "Water: ");
  ASSERT_TRUE(water) << Output();
  EXPECT_NE(water->text.find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(water->color, 200u + 256u * 200u + 65536u * 255u) << "colour 12";

  Next_Command_Allowed();
  admin->SendText("/DISABLETELL");
  EXPECT_TRUE(Hear_Start(*bob, "/TELL has been disabled"));
  ASSERT_TRUE(WaitForOutput("@@ NOTE: /DISABLETELL :: by Root at (")) << Output();

  Next_Command_Allowed();
  admin->SendText("/admin chain walker");
  EXPECT_TRUE(Hear_Start(*bob, "You have been CHAINED!"));
  EXPECT_TRUE(Hear_Start(*admin, "CHAIN successful!"));
  EXPECT_TRUE(WaitForOutput("ADMIN: Keeper CHAINED Walker")) << Output();
  EXPECT_TRUE(WaitForOutput("@@ NOTE: /admin chain walker :: by Root at (")) << Output();
}

// The demo world runs without SIMRULES: its ground and air water layers are
// one placeholder cell, and the read-outs say there is nothing to read.
TEST_F(SuperAdminE2E, TheWaterReadOutsSayTheWorldHasNoSuchLayerWithoutSimRules) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("SUPERADMIN=ROOT", admin, bob));

  admin->SendText("/GROUNDWATER");
  EXPECT_TRUE(Hear(*admin, kNoGroundWaterLayer)) << Output();
  Next_Command_Allowed();
  admin->SendText("/AIRWATER");
  EXPECT_TRUE(Hear(*admin, kNoAirWaterLayer)) << Output();
  Next_Command_Allowed();
  admin->SendText("/WATER");
  EXPECT_TRUE(Hear_Start(*admin, "Water: ")) << Output();
  EXPECT_EQ(Output().find("Error_modMisc_Super_Admin_Text_Command"), std::string::npos) << Output();
}

}  // namespace
