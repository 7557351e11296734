// Sieges do not outlive the server: a clean stop, a save and then a crash, or
// the console's load of the last save ends every running siege. Each member
// gets the fee he paid back into his record, and is told, when he next enters
// the world: 500 gold for the automatic siege, what the owner set for an
// owned one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "players/player_record.h"
#include "testkit/client_file.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

constexpr std::int16_t kGoldCoin = 1;
constexpr std::int32_t kCarried = 2000;
const std::string kSettings = "ULTRAADMIN=ROOT";
const std::string kAutoFeeBack =
    "The seige you were in ended when the server stopped. Your join fee of 500 gold is given back to you.";
const std::string kOwnedFeeBack =
    "The seige you were in ended when the server stopped. Your join fee of 200 gold is given back to you.";

std::int32_t Gold_Of(const PlayerRecord& p) {
  std::int32_t gold = 0;
  for (int s = 1; s <= 50; ++s) gold += p.Inventory[s].ItemID == kGoldCoin ? p.Inventory[s].Quantity : 0;
  return gold;
}

class SiegeRestartE2E : public ServerTest {
 protected:
  // Warlord (the ultra administrator's), Bob and Cid in player.dat records
  // 0, 1 and 2, Bob and Cid carrying kCarried gold.
  void Characters() {
    StartServer(kSettings);
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    Write_Client_File(server.Folder().File("client.dat"), {{"Root", "pw", nullptr}});
    StartServer(kSettings);
    for (const auto& [account, name, from] :
         {std::tuple{"Root", "Warlord", "127.0.0.2"}, std::tuple{"Bobby", "Bob", "127.0.0.3"},
          std::tuple{"Cidney", "Cid", "127.0.0.4"}}) {
      auto c = Logged_On(Port(), from, account, std::string(account) != "Root");
      ASSERT_TRUE(c) << account;
      ASSERT_TRUE(Create_Character(*c, name)) << Output();
    }
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    for (std::size_t i : {1u, 2u}) {
      PlayerRecord p;
      ASSERT_TRUE(Read_Stored_Player(server.Folder(), i, p));
      Give_Gold(p, kCarried);
      ASSERT_TRUE(Write_Stored_Player(server.Folder(), i, p));
      carried[i] = Gold_Of(p);  // a new character's own coins too
    }
  }
  std::int32_t carried[3] = {};
  std::unique_ptr<ProtocolClient> In_World(const char* account, const char* from, const char* name) {
    auto c = Logged_On(Port(), from, account, false);
    EXPECT_TRUE(c) << account;
    if (c) {
      EXPECT_TRUE(Enter_World(*c, name)) << Output();
    }
    return c;
  }
  // Whether the character just in the world is told text before the reply to
  // a command typed now: whatever his entry tells comes before that reply.
  static bool Told_Before_A_Reply(ProtocolClient& c, const std::string& text) {
    c.SendText("/WAR");
    const auto texts = Texts_Until(c, [](const std::string& t) { return t.rfind("You are not in a seige.", 0) == 0; });
    EXPECT_FALSE(texts.empty() || texts.back().rfind("You are not in a seige.", 0) != 0) << "no reply";
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
  PlayerRecord Stored(std::size_t i) {
    PlayerRecord p;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), i, p));
    return p;
  }
  // Bob joins the automatic siege the administrator forces.
  void Bob_Joins_An_Automatic_Siege(ProtocolClient& admin, ProtocolClient& bob) {
    admin.SendText("/WARSPOT");
    ASSERT_TRUE(Hear(admin, "War spot set.")) << Output();
    Next_Command_Allowed();
    admin.SendText("/AUTOWAR");
    ASSERT_TRUE(Hear_Start(bob, "An automatic seige has been started by the system")) << Output();
    bob.SendText("/WARJOIN");
    ASSERT_TRUE(Hear(bob, "You have been added to an auto-seige")) << Output();
  }
  // Warlord and Bob in the world, Bob in the automatic siege, and the world
  // saved since he joined it.
  void Saved_With_Bob_In_A_Siege(std::unique_ptr<ProtocolClient>& admin, std::unique_ptr<ProtocolClient>& bob) {
    ASSERT_NO_FATAL_FAILURE(Characters());
    StartServer(kSettings);
    admin = In_World("Root", "127.0.0.2", "Warlord");
    bob = In_World("Bobby", "127.0.0.3", "Bob");
    ASSERT_TRUE(admin && bob);
    ASSERT_NO_FATAL_FAILURE(Bob_Joins_An_Automatic_Siege(*admin, *bob));
    const int saved = OutputCount("Global: World saved");
    server.Command("save");
    ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << Output();
  }
};

TEST_F(SiegeRestartE2E, AStopEndsBothKindsOfSiegeAndEveryMemberGetsHisFeeBackAtHisNextEntry) {
  ASSERT_NO_FATAL_FAILURE(Characters());
  StartServer(kSettings);
  {
    auto admin = In_World("Root", "127.0.0.2", "Warlord");
    auto bob = In_World("Bobby", "127.0.0.3", "Bob");
    auto cid = In_World("Cidney", "127.0.0.4", "Cid");
    ASSERT_TRUE(admin && bob && cid);
    ASSERT_NO_FATAL_FAILURE(Bob_Joins_An_Automatic_Siege(*admin, *bob));
    Next_Command_Allowed();
    admin->SendText("/WARSTART");
    ASSERT_TRUE(Hear_Start(*admin, "A seige has been started by ")) << Output();
    Next_Command_Allowed();
    admin->SendText("/WARCOST 200");
    ASSERT_TRUE(Hear(*admin, "The cost to join this seige is now 200")) << Output();
    Next_Command_Allowed();
    admin->SendText("/WARADD Cid");
    ASSERT_TRUE(Hear(*admin, "Player added.")) << Output();
    ASSERT_TRUE(Hear(*cid, "You have been added to Warlord's seige")) << Output();
    // Everyone still in the world: the stop takes the characters out (the
    // owner first) and saves.
    ASSERT_EQ(server.Signal(SIGTERM), 0);
  }
  EXPECT_NE(Output().find("Sieges ended by the server's stop: 2"), std::string::npos) << Output();
  for (std::size_t i : {1u, 2u}) EXPECT_NE(Stored(i).WarID, 0) << "saved still marked: " << i;
  EXPECT_EQ(Gold_Of(Stored(1)), carried[1] - 500);
  EXPECT_EQ(Gold_Of(Stored(2)), carried[2] - 200);

  StartServer(kSettings);
  {
    auto bob = In_World("Bobby", "127.0.0.3", "Bob");
    auto cid = In_World("Cidney", "127.0.0.4", "Cid");
    ASSERT_TRUE(bob && cid);
    EXPECT_TRUE(Hear(*bob, kAutoFeeBack)) << Output();
    EXPECT_TRUE(Hear(*cid, kOwnedFeeBack)) << Output();
    bob->SendText("/WAR");
    EXPECT_TRUE(Hear_Start(*bob, "You are not in a seige.")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  for (std::size_t i : {1u, 2u}) {
    const PlayerRecord p = Stored(i);
    EXPECT_EQ(Gold_Of(p), carried[i]) << i;
    EXPECT_EQ(p.WarID, 0) << i;
  }

  // Given back once: a further entry tells nothing and pays nothing.
  StartServer(kSettings);
  {
    auto bob = In_World("Bobby", "127.0.0.3", "Bob");
    ASSERT_TRUE(bob);
    EXPECT_FALSE(Told_Before_A_Reply(*bob, kAutoFeeBack)) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Gold_Of(Stored(1)), carried[1]);
}

TEST_F(SiegeRestartE2E, ACrashAfterASaveGivesTheFeeBackFromTheSavedRecord) {
  {
    std::unique_ptr<ProtocolClient> admin, bob;
    ASSERT_NO_FATAL_FAILURE(Saved_With_Bob_In_A_Siege(admin, bob));
    ASSERT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
  }
  EXPECT_EQ(Gold_Of(Stored(1)), carried[1] - 500) << "the save holds the fee paid";

  StartServer(kSettings);
  {
    auto bob = In_World("Bobby", "127.0.0.3", "Bob");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(Hear(*bob, kAutoFeeBack)) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Gold_Of(Stored(1)), carried[1]);
  EXPECT_EQ(Stored(1).WarID, 0);
}

// The console's load gives back the last save as a start-up on its files
// would: the siege running in memory ends with the dropped moment, and its
// member is paid back at his next entry, as after a crash.
TEST_F(SiegeRestartE2E, ALoadEndsTheSiegesAsAStartUpWould) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Saved_With_Bob_In_A_Siege(admin, bob));
  server.Command("load");
  ASSERT_TRUE(WaitForOutput("Load: 2 characters left the world")) << Output();
  admin.reset();
  bob.reset();

  bob = In_World("Bobby", "127.0.0.3", "Bob");
  ASSERT_TRUE(bob);
  EXPECT_TRUE(Hear(*bob, kAutoFeeBack)) << Output();
  bob->SendText("/WAR");
  EXPECT_TRUE(Hear_Start(*bob, "You are not in a seige.")) << Output();
  bob.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Gold_Of(Stored(1)), carried[1]);
  EXPECT_EQ(Stored(1).WarID, 0);
}

// A siege that runs its course gives nothing back, also to a member who was
// away when it ended and enters after a restart.
TEST_F(SiegeRestartE2E, ASiegeStoppedInPlayKeepsTheFeeOfAMemberWhoWasAway) {
  ASSERT_NO_FATAL_FAILURE(Characters());
  StartServer(kSettings);
  {
    auto admin = In_World("Root", "127.0.0.2", "Warlord");
    auto cid = In_World("Cidney", "127.0.0.4", "Cid");
    ASSERT_TRUE(admin && cid);
    admin->SendText("/WARSTART");
    ASSERT_TRUE(Hear_Start(*admin, "A seige has been started by ")) << Output();
    Next_Command_Allowed();
    admin->SendText("/WARCOST 200");
    ASSERT_TRUE(Hear(*admin, "The cost to join this seige is now 200")) << Output();
    Next_Command_Allowed();
    admin->SendText("/WARADD Cid");
    ASSERT_TRUE(Hear(*cid, "You have been added to Warlord's seige")) << Output();
    cid.reset();
    // Away: his account logs on again only once his character has left.
    bool away = false;
    for (int tries = 0; tries < 100 && !away; ++tries) {
      away = Logged_On(Port(), "127.0.0.4", "Cidney", false) != nullptr;
      if (!away) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(away) << Output();
    Next_Command_Allowed();
    admin->SendText("/WARSTOP");
    ASSERT_TRUE(Hear_Start(*admin, "Your seige has ended.")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Stored(2).WarID, 0) << "the stored marks of the member away are cleared";

  StartServer(kSettings);
  {
    auto cid = In_World("Cidney", "127.0.0.4", "Cid");
    ASSERT_TRUE(cid);
    EXPECT_FALSE(Told_Before_A_Reply(*cid, kOwnedFeeBack)) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Gold_Of(Stored(2)), carried[2] - 200);
}

}  // namespace
