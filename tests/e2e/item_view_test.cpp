// A character entering the demo world on the real server is shown the item
// lying beside him: the view window the entry sends holds the item's location
// message, with its definition, its pool slot and its window cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "items/item_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/character_steps.h"
#include "testkit/protocol_client.h"
#include "testkit/stored_items.h"
#include "testkit/temp_folder.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kSide = 500;  // the demo world's MAPSIZE
constexpr int kStartX = 100, kStartY = 100;
constexpr std::int16_t kLongSword = 4;  // ITEM=4 of content/item.ini

// A new character's window is centred: 15 columns by 13 rows, he stands in
// column 7, row 6.
constexpr int kOwnColumn = 7, kOwnRow = 6;

// world.ini with every new character starting at (x, y, 0): the drawing among
// start places is off and the one place left is that.
std::string PinnedStart(const std::string& ini, int x, int y) {
  std::string out;
  std::size_t from = 0;
  while (from < ini.size()) {
    std::size_t end = ini.find('\n', from);
    if (end == std::string::npos) end = ini.size();
    const std::string line = ini.substr(from, end - from);
    if (line.rfind("STARTPLACE=", 0) != 0 && line.rfind("USESTARTPLACE", 0) != 0) out += line + "\n";
    from = end + 1;
  }
  return out + "STARTPLACE=" + std::to_string(x) + "," + std::to_string(y) + ",0\n";
}

class ItemViewE2E : public CharacterServerTest {};

TEST_F(ItemViewE2E, EnteringBesideAnItemShowsItInTheViewWindow) {
  // The server makes the world and stores it when stopped; the item and the
  // start place go into the stored world before the second start.
  StartServer();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  server.Folder().Write("world.ini", PinnedStart(server.Folder().Read("world.ini"), kStartX, kStartY));
  const std::int32_t sword = Lay_Stored_Item(server.Folder(), kSide, kLongSword, kStartX + 1, kStartY, 1);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto alice = LoggedOn("127.0.0.1", "Alice", true);
  pktCreate hero = NewCharacter("Hero");
  ASSERT_EQ(Send_For_Reply(*alice, hero), 255) << Output();
  ASSERT_EQ(Enter(*alice, "Hero"), Entered());

  std::vector<clsPktItemLocation> shown;
  for (const auto& m : Enter_Final(*alice)) {
    if (m.id == 19 && m.As<clsPktItemLocation>().Index() == sword) shown.push_back(m.As<clsPktItemLocation>());
  }
  ASSERT_EQ(shown.size(), 1u) << "the sword's location message in the view window\n" << Output();
  EXPECT_EQ(shown[0].ItemID(), kLongSword);
  EXPECT_EQ(shown[0].spot(), 1) << "on the map";
  EXPECT_EQ(shown[0].Xpos(), kOwnColumn + 1) << "the column right of the character";
  EXPECT_EQ(shown[0].Ypos(), kOwnRow) << "the character's row";
  EXPECT_EQ(shown[0].Quantity(), 1);
}

}  // namespace
