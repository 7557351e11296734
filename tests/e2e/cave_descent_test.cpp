// A character on the real server walks onto a cave entrance laid into the
// stored world and comes out underground: the step takes him to level 1 and
// the world state he is sent is the dark one of the caves.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

#include "items/item_record.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kMapSize = 500;  // the demo world's MAPSIZE
constexpr int kSide = kMapSize + 1;
constexpr int kStartX = 100, kStartY = 100;
constexpr std::int16_t kCaveDown = 706;  // past the demo's own items

std::size_t Cell(int x, int y) { return static_cast<std::size_t>(x + y * kSide); }

class CaveDescentE2E : public ServerTest {
 protected:
  // The cell east of the start as walkable as the start itself.
  void Level_Ground_East() {
    std::string grass = server.Folder().Read("grass.map");
    std::string elevation = server.Folder().Read("elevation.map");
    std::string water = server.Folder().Read("surfacewater.map");
    ASSERT_GE(grass.size(), Cell(kSide - 1, kSide - 1) + 1);
    grass[Cell(kStartX + 1, kStartY)] = grass[Cell(kStartX, kStartY)];
    elevation[Cell(kStartX + 1, kStartY)] = elevation[Cell(kStartX, kStartY)];
    water[Cell(kStartX + 1, kStartY)] = 0;
    server.Folder().Write("grass.map", grass);
    server.Folder().Write("elevation.map", elevation);
    server.Folder().Write("surfacewater.map", water);
  }
};

TEST_F(CaveDescentE2E, WalkingOntoACaveEntranceTakesTheCharacterUnderground) {
  StartServer();
  auto first = Logged_On(Port(), "127.0.0.1", "Alice", true);
  ASSERT_TRUE(first);
  ASSERT_TRUE(Create_Character(*first, "Hero")) << Output();
  first.reset();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  const std::string items = server.Folder().Read("item.ini");
  server.Folder().Write("item.ini", items + "\nITEM=706\nNAME=Cave Down\nCLASS=CAVEDOWN\n\nITEM=707\nNAME=cave exit\n"
                                            "CLASS=CAVEUP\n");
  // Anyone may dig the first way down, so the cell below opens.
  server.Folder().Write("world.ini", server.Folder().Read("world.ini") + "\nUSABLEUNCLAIMEDLAND\n");
  Level_Ground_East();
  ASSERT_TRUE(Lay_Stored_Item(server.Folder(), kMapSize, kCaveDown, kStartX + 1, kStartY));
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto hero = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(hero);
  ASSERT_TRUE(Enter_World(*hero, "Hero")) << Output();
  const auto got = Walk_Step(*hero, 6);
  ASSERT_EQ(Step_Result(got), 0) << Output();
  bool dark = false;
  for (const auto& in : got) {
    if (in.id == 22 && in.As<clsPktWorldState>().Dark() == 1) dark = true;
  }
  EXPECT_TRUE(dark) << "the world state of the caves\n" << Output();

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(OutputCount("Error_modItem_Step_Onto_Item"), 0) << Output();
  PlayerRecord back;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, back));
  EXPECT_EQ(back.Zpos, 1);
  EXPECT_EQ(back.Xpos, kStartX + 1);
}

}  // namespace
