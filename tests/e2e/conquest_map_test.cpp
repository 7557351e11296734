// A server started in conquest mode on a fresh data folder makes the conquest
// map as its world and saves it: the base rooms under the four corners and
// the flags on their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "base/checked_grid.h"
#include "base/checked_table.h"
#include "base/table_image.h"
#include "items/item_record.h"
#include "items/stores/item_record_image.h"
#include "testkit/server_fixture.h"
#include "world/stores/world_store_names.h"

namespace {

constexpr int kSide = 200;

// The demo world holds every item and troop the map maker uses, the base
// light among them; five flags of their own tell the flag places apart.
std::string Flag_Items() {
  std::string ini;
  for (int n = 901; n <= 905; ++n)
    ini += "\nITEM=" + std::to_string(n) + "\nNAME=Flag " + std::to_string(n) + "\nCLASS=NORMAL\n";
  return ini;
}

constexpr std::int16_t kDemoShipLight = 190;

class ConquestMapE2E : public ServerTest {};

TEST_F(ConquestMapE2E, AFreshConquestServerSavesBasesAndFlags) {
  server.UseDemoContent();
  server.Folder().Write("item.ini", server.Folder().Read("item.ini") + Flag_Items());
  server.Folder().Write("world.ini", server.Folder().Read("world.ini") +
                                         "\nMAPSIZE=200\nCONQUEST\nTEAMFLAG=901\nTEAMFLAG=902\nTEAMFLAG=903\n"
                                         "TEAMFLAG=904\nTEAMFLAG=905\n");
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);

  CheckedGrid<std::uint8_t> grass({0, kSide}, {0, kSide}, {0, 1});
  const std::string grassFile = server.Folder().Read(kGrassFile);
  ASSERT_EQ(grassFile.size(), grass.RawBytes().size()) << Output();
  std::copy(grassFile.begin(), grassFile.end(), grass.RawBytes().begin());
  for (const auto& [ox, oy] : {std::pair{25, 25}, std::pair{165, 25}, std::pair{25, 165}, std::pair{165, 165}}) {
    int floor = 0, inner = 0;
    for (int b = 0; b <= 10; ++b) {
      for (int c = 0; c <= 10; ++c) {
        floor += grass.at(ox + b, oy + c, 1) == 118;
        inner += grass.at(ox + b, oy + c, 1) == 108;
      }
    }
    EXPECT_EQ(floor, 96) << ox << "," << oy;
    EXPECT_EQ(inner, 25) << ox << "," << oy;
  }

  CheckedGrid<std::int32_t> mapItems({0, kSide}, {0, kSide}, {0, 1});
  const std::string layer = server.Folder().Read(kItemMapFile);
  ASSERT_EQ(layer.size(), mapItems.RawBytes().size());
  std::copy(layer.begin(), layer.end(), mapItems.RawBytes().begin());
  CheckedTable<ItemRecord> items(0);
  const std::string pool = server.Folder().Read(kItemFile);
  ReadTableImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(pool.data()), pool.size()), items,
                 kItemRecordSize, ReadRecord<ItemRecord>);
  auto itemAt = [&](int x, int y, int z) {
    const std::int32_t i = mapItems.at(x, y, z);
    return i > 0 && i <= items.Upper() ? items.at(i).ItemID : 0;
  };
  EXPECT_EQ(itemAt(30, 30, 0), 902);
  EXPECT_EQ(itemAt(170, 30, 0), 903);
  EXPECT_EQ(itemAt(170, 170, 0), 904);
  EXPECT_EQ(itemAt(30, 170, 0), 905);
  for (const auto& [x, y] :
       {std::pair{30, 100}, std::pair{100, 30}, std::pair{100, 100}, std::pair{100, 170}, std::pair{170, 100}}) {
    EXPECT_EQ(itemAt(x, y, 0), 901) << x << "," << y;
  }
  EXPECT_EQ(itemAt(25, 25, 1), kDemoShipLight) << "a light on a room's rim";
}

}  // namespace
