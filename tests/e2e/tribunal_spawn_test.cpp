// A bought monster spawn on the real server: under TRIBUNALRULES a character
// on his own parcel buys a spawn point with gold; the tribunal's
// administrators find it in their task list and approve it by its number.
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

class TribunalSpawnE2E : public ServerTest {
 protected:
  // Reads the client's texts until one starts with start; the whole text, or
  // "" when it never came.
  static std::string Got(ProtocolClient& c, const std::string& start) {
    const auto in = Hear_Start(c, start);
    return in ? in->text : "";
  }
};

TEST_F(TribunalSpawnE2E, ABoughtMonsterSpawnIsListedAndApprovedByThreeAdministrators) {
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

  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{105, 105}, {101, 100}, {102, 100}, {103, 100}}));
  PlayerRecord settler;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, settler));
  settler.Level = 6;
  Give_Gold(settler, 1400);  // the land, then the spawn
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
  ASSERT_NE(Got(owner, "You have claimed the area 100,100 to 119,119"), "") << Output();
  AdvanceClock(1);  // past the pause the server asks between two texts of a connection
  owner.SendText("/BUYMONSTERSPAWN alpha boss, 20");
  // The price is ten times the level the server reckons for the monster.
  const std::string added = Got(owner, "Monster Spawn Added : ALPHA BOSS : costing ");
  ASSERT_NE(added, "") << Output();
  EXPECT_NE(added.find(" gold. It just needs Tribunal approval to become active."), std::string::npos) << added;

  in[1]->SendText("/TRIBUNALTASKS MONSTER");
  ASSERT_EQ(Got(*in[1], "Tribunal Task List"), "Tribunal Task List (MONSTERSPAWNS) :\r\n") << Output();
  const std::string task = Got(*in[1], "");  // the list's lines follow the heading at once
  ASSERT_NE(task.find("Monster Spawn : Alpha Boss : (105, 105, 0) : Time=20 : Owner=Homer"), std::string::npos)
      << task;
  const std::string number = task.substr(0, task.find(' '));

  for (std::size_t j = 1; j <= 3; ++j) {
    AdvanceClock(1);
    in[j]->SendText("/TRIBUNALAPPROVE " + number);
  }
  const std::string approved = "The monster spawn Alpha Boss at (105, 105) has been approved!";
  for (std::size_t j = 1; j <= 3; ++j) EXPECT_EQ(Got(*in[j], "The monster spawn "), approved) << names[j];
}

}  // namespace
