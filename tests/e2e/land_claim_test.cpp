// Land on the real server: a character of level 6 with 1000 gold claims the
// parcel he stands on, lists it, and the world save writes him into
// landownermap.dat and landowner.txt; after a restart he gives the parcel to
// another character, and the next save holds the new owner.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

// A parcel is 20 by 20 cells, so 500 / 20 gives 25 parcels to a row.
constexpr int kParcelsPerRow = 25;  // the demo world's MAPSIZE 500

class LandClaimE2E : public ServerTest {
 protected:
  // landownermap.dat holds one 83-byte record per parcel, row by row. The owner is read from the
  // record's first four bytes, with the byte at +3 the most significant. A missing or too short
  // file gives -999. Example: column 3, row 2 starts at 83 * 53 = 4399.
  std::int32_t Stored_Owner(int column, int row) {
    const std::string map = server.Folder().Read("landownermap.dat");
    const std::size_t at = 83u * static_cast<std::size_t>(row * kParcelsPerRow + column);
    if (map.size() < at + 4) return -999;
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(map[at + static_cast<std::size_t>(k)]);
    return static_cast<std::int32_t>(v);
  }
};

TEST_F(LandClaimE2E, ACharacterClaimsListsAndGivesHisParcel) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bob"}, {"Settler", "Heir"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  PlayerRecord settler, heir;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, settler));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, heir));
  // Both characters are raised to level 6, and Settler gets 1000 gold, the cost the claim reply
  // names.
  settler.Level = 6;
  Give_Gold(settler, 1000);
  heir.Level = 6;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, settler));
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 1, heir));
  // Example: Xpos 47 and Ypos 130 give column 2 and row 6, so area is "40,120 to 59,139".
  const int column = settler.Xpos / 20, row = settler.Ypos / 20;
  const std::string area = std::to_string(20 * column) + "," + std::to_string(20 * row) + " to " +
                           std::to_string(20 * column + 19) + "," + std::to_string(20 * row + 19);

  StartServer();
  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Enter_World(*c, "Settler")) << Output();
    const std::string claimed = "You have claimed the area " + area + " at a cost of 1000";
    c->SendText("/LANDCLAIM");
    EXPECT_TRUE(Hear(*c, claimed)) << Output();
    const std::string total = "You have a total of 1 land parsels owned and may claim up to 2";
    AdvanceClock(1);  // past the pause the server asks between two texts of a connection
    c->SendText("/landlist");
    EXPECT_EQ(Texts_Until(*c, [&](const std::string& t) { return t == total; }),
              (std::vector<std::string>{"You own:", area, total}));
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // The stop's save must have written the owner's UUID into the parcel's record.
  EXPECT_EQ(Stored_Owner(column, row), settler.UUID);
  // The whole file is one line: the account name, the character and the parcel's corner.
  EXPECT_EQ(server.Folder().Read("landowner.txt"), settler.ClientName.Trimmed() + " : Settler(" +
                                                       std::to_string(20 * column) + ", " + std::to_string(20 * row) +
                                                       ")\r\n");

  StartServer();
  auto giver = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(giver);
  ASSERT_TRUE(Enter_World(*giver, "Settler")) << Output();
  auto taker = Logged_On(Port(), "127.0.0.2", "Bob", false);
  ASSERT_TRUE(taker);
  ASSERT_TRUE(Enter_World(*taker, "Heir")) << Output();
  const std::string given = "You give land parsel (" + area + ") to Heir";
  // The lower-case name still reaches Heir, as the reply shows.
  giver->SendText("/LANDGIVE heir");
  EXPECT_TRUE(Hear(*giver, given));
  const std::string gift = "Settler gives you land parsel (" + area + ")";
  EXPECT_TRUE(Hear(*taker, gift));
  // Both connections are closed before the stop that saves the new owner.
  giver.reset();
  taker.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Stored_Owner(column, row), heir.UUID);
  EXPECT_EQ(server.Folder().Read("landowner.txt").rfind(heir.ClientName.Trimmed() + " : Heir(", 0), 0u);
}

}  // namespace
