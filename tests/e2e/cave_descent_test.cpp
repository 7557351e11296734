// A character on the real server walks onto a cave entrance laid into the
// stored world and comes out underground: the step takes him to level 1 and
// the world state he is sent is the dark one of the caves.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/checked_grid.h"
#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/item_record.h"
#include "items/stores/item_record_image.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kMapSize = 500;  // the demo world's MAPSIZE
constexpr int kSide = kMapSize + 1;
constexpr int kStartX = 100, kStartY = 100;
constexpr std::int16_t kCaveDown = 60;  // past the demo's own items

std::size_t Cell(int x, int y) { return static_cast<std::size_t>(x + y * kSide); }

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

class CaveDescentE2E : public ServerTest {
 protected:
  // Lays one item on (x, y) of the surface of the stored world.
  void Lay_Item(std::int16_t itemID, int x, int y) {
    CheckedTable<ItemRecord> items(0);
    ReadTableImage(Bytes(server.Folder().Read(kItemFile)), items, kItemRecordSize, ReadRecord<ItemRecord>);
    CheckedGrid<std::int32_t> mapItems({0, kMapSize}, {0, kMapSize}, {0, 1});
    const std::string layer = server.Folder().Read(kItemMapFile);
    ASSERT_EQ(layer.size(), mapItems.RawBytes().size());
    std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
    ASSERT_EQ(mapItems.at(x, y, 0), 0) << "the cell is free";
    items.Redim(items.Upper() + 1, true);
    const std::int32_t slot = items.Upper();
    ItemRecord item;
    item.ItemID = itemID;
    item.Xpos = static_cast<std::int16_t>(x);
    item.Ypos = static_cast<std::int16_t>(y);
    item.Quantity = 1;
    items.at(slot) = item;
    mapItems.at(x, y, 0) = slot;
    server.Folder().Write(kItemFile, Text(TableImage(items, kItemRecordSize, WriteRecord<ItemRecord>)));
    server.Folder().Write(kItemMapFile, Text(mapItems.RawBytes()));
  }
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
  server.Folder().Write("item.ini", items + "\nITEM=60\nNAME=Cave Down\nCLASS=CAVEDOWN\n\nITEM=61\nNAME=cave exit\n"
                                            "CLASS=CAVEUP\n");
  // Anyone may dig the first way down, so the cell below opens.
  server.Folder().Write("world.ini", server.Folder().Read("world.ini") + "\nUSABLEUNCLAIMEDLAND\n");
  Level_Ground_East();
  Lay_Item(kCaveDown, kStartX + 1, kStartY);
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
