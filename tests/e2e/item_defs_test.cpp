// The demo world's item.ini read by the real server at start-up, and a broken
// one stopping it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "core/server_state.h"
#include "testkit/server_process.h"

namespace {

constexpr std::size_t kItemDefRecordSize = 440;
// The conquest items keep the numbers the conquest rules name, so the table
// has gaps: it reaches the last section's number, and counts its sections.
constexpr std::size_t kDemoItems = 705;  // the last section of content/item.ini
constexpr std::size_t kDemoSections = 220;

TEST(ItemDefsEndToEnd, TheDemoWorldStartsWithItsItemsAndWritesItemdefDat) {
  ServerProcess server;
  server.UseDemoContent();
  ASSERT_TRUE(server.StartReady()) << server.Output();
  const std::string out = server.Output();
  EXPECT_NE(out.find("Item Count=" + std::to_string(kDemoSections)), std::string::npos) << out;
  EXPECT_NE(out.find("Fish Count : Shallow=3 : Medium=3 : Deep=2"), std::string::npos) << out;
  // Every line of the file is known and every name it uses is found.
  for (const char* complaint : {"unknown line", "unknown terrain", "modItemDef_ItemID failed", "modAnimation_ID unknown",
                               "unknown trap effect", "unknown fishdepth", "unknown ArmorSpot", "Error_modItem"}) {
    EXPECT_EQ(out.find(complaint), std::string::npos) << complaint << "\n" << out;
  }
  const std::string dat = server.Folder().Read("itemdef.dat");
  ASSERT_EQ(dat.size(), kDemoItems * kItemDefRecordSize);
  EXPECT_EQ(dat.substr(2, 30), "Gold Coin" + std::string(21, ' '));
  EXPECT_EQ(dat.substr(55 * kItemDefRecordSize + 2, 9), "Sign Post");
  EXPECT_EQ(dat.substr(64 * kItemDefRecordSize + 2, 17), "Minor Mana Potion");
  // The operator's lists are written beside it, each behind its header line.
  for (const char* list : {"item-weapon.csv", "item-food.csv", "item-armor.csv", "item-wand.csv"}) {
    const std::string text = server.Folder().Read(list);
    EXPECT_EQ(text.rfind("\"Name\",\"", 0), 0u) << list;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << list;
  }
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

TEST(ItemDefsEndToEnd, ABrokenItemIniStopsTheStartUp) {
  ServerProcess server;
  server.UseDemoContent();
  server.Folder().Write("item.ini", "ITEM=1\nNAME=Thing\nCLASS=GADGET\n");
  server.Start();
  EXPECT_EQ(server.WaitForExit(), kExitStartupFailed);
  const std::string out = server.Output();
  EXPECT_NE(out.find("Error_modItem_Init = Error 1001 : unknown CLASS= GADGET on item # =1 : stage = 2"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("CRITICAL ERROR!!! : WARNING!!!WARNING!!!! ITEM INIT FAILED!"), std::string::npos);
  EXPECT_NE(out.find("Start-up stopped: the items in "), std::string::npos);
  EXPECT_FALSE(server.Folder().Exists("itemdef.dat"));
}

}  // namespace
