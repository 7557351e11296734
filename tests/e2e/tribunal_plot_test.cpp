// The tribunal on the real server: under TRIBUNALRULES a character claims
// the parcel he stands on and asks for it to become PLOT land; three
// administrators, members of the tribunal by right, hear the request and
// each claim the parcel for PLOT; the third claim carries it out and the
// former owner is paid the land's prestige.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

class TribunalPlotE2E : public ServerTest {};

TEST_F(TribunalPlotE2E, ThreeAdministratorsClaimTheRequestedParcelAndTheOwnerIsPaid) {
  const std::string settings = "TRIBUNALRULES\nADMIN=JUDGEA\nADMIN=JUDGEB\nADMIN=JUDGEC";
  const std::vector<std::string> accounts = {"Settler", "JudgeA", "JudgeB", "JudgeC"};
  // An administrator's character carries "Admin" in its name.
  const std::vector<std::string> names = {"Homer", "AdminAster", "AdminBrand", "AdminCorra"};
  StartServer(settings);
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  std::vector<StoredAccount> stored;
  for (const std::string& a : accounts) stored.push_back({a, "pw", nullptr});
  Write_Client_File(server.Folder().File("client.dat"), stored);
  StartServer(settings);
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    auto c = Logged_On(Port(), "127.0.0." + std::to_string(i + 1), accounts[i], false);
    ASSERT_TRUE(c) << accounts[i];
    ASSERT_TRUE(Create_Character(*c, names[i])) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  // Everyone on parcel (5, 5); the settler may claim it.
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{100, 100}, {101, 100}, {102, 100}, {103, 100}}));
  PlayerRecord settler;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, settler));
  settler.Level = 6;
  Give_Gold(settler, 1000);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, settler));

  StartServer(settings);
  std::vector<std::unique_ptr<ProtocolClient>> in;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    in.push_back(Logged_On(Port(), "127.0.0." + std::to_string(i + 1), accounts[i], false));
    ASSERT_TRUE(in.back()) << accounts[i];
    ASSERT_TRUE(Enter_World(*in.back(), names[i])) << Output();
  }
  ProtocolClient& owner = *in[0];
  owner.SendText("/LANDCLAIM");
  ASSERT_TRUE(Hear(owner, "You have claimed the area 100,100 to 119,119 at a cost of 1000")) << Output();
  AdvanceClock(1);  // past the pause the server asks between two texts of a connection
  owner.SendText("/REQUESTPLOT");
  EXPECT_TRUE(Hear(owner, "You have request this land become PLOT!")) << Output();
  const std::string request = "The land at (110, 110) owned by Homer has been requested for PLOT.";
  for (std::size_t j = 1; j <= 3; ++j) EXPECT_TRUE(Hear(*in[j], request)) << names[j];

  in[1]->SendText("/TRIBUNALPLOTCLAIM");
  EXPECT_TRUE(Hear(*in[1], "2 more approvals needed to claim as PLOT.")) << Output();
  in[2]->SendText("/tribunalplotclaim");
  EXPECT_TRUE(Hear(*in[2], "1 more approvals needed to claim as PLOT.")) << Output();
  in[3]->SendText("/TRIBUNALPLOTCLAIM");
  EXPECT_TRUE(Hear(owner, "You received 1000 prestige points!")) << Output();
  for (std::size_t j = 1; j <= 3; ++j) EXPECT_TRUE(Hear(*in[j], "The land (110, 110) has been claimed for PLOT!"));

  AdvanceClock(1);
  owner.SendText("/PRESTIGE");
  EXPECT_TRUE(Hear(owner, "Prestige: 1000")) << Output();
}

}  // namespace
