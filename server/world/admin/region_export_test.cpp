/*
 * Drives the export and import commands with typed text on the administrator fixture and checks
 * the files, replies and tables afterwards. The cases are a round trip that carries a square from
 * the fixture's home cell to (40, 40), a smaller export replacing the files whole, usage replies
 * for bad names and squares, counting of records that do not fit, and growth of a full spawn
 * table. The helpers read and write export files directly and move the administrator, whose cell
 * sets the import corner.
 */
#include "world/admin/region_export.h"

#include <fstream>
#include <iterator>

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "items/defs/item_defs.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "monsters/monster_spawns.h"
#include "platform/data_folder.h"
#include "world/admin/admin_tools_test_support.h"

namespace {

constexpr std::int16_t kStone = 45;

class RegionExportTest : public AdminToolsTest {
 protected:
  void SetUp() override {
    AdminToolsTest::SetUp();
    world.Definition(kStone).Name.Assign("Stone");
  }
  // Builds the same path as the command's file naming.
  static std::string Path(const std::string& name, const char* part) {
    return platform::DataPath("export/" + name + "-" + part + ".export.map");
  }
  // Returns the whole file as bytes; a missing file gives an empty vector.
  static std::vector<std::uint8_t> File(const std::string& name, const char* part) {
    std::ifstream in(Path(name, part), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Lets a test hand-make an export file.
  static void Write(const std::string& name, const char* part, const std::vector<std::uint8_t>& bytes) {
    platform::EnsureFolder(platform::DataPath("export"));
    std::ofstream out(Path(name, part), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Moves the administrator's presence mark as well as his position; the import corner follows
  // Admin().Xpos and Ypos.
  void Stand(int x, int y) {
    Presence_Map(Admin().Xpos, Admin().Ypos, 0) = 0;
    Admin().Xpos = static_cast<std::int16_t>(x);
    Admin().Ypos = static_cast<std::int16_t>(y);
    Presence_Map(x, y, 0) = 2;
  }
  // Counts every item table entry with the stone id, whether on the map or not.
  static int Stones() {
    int n = 0;
    for (const ItemRecord& i : Items) n += i.ItemID == kStone;
    return n;
  }
};

TEST_F(RegionExportTest, ASquareTravelsWithItsItemsSpawnsAndSurface) {
  // Offset (3, 3), the far corner of a size 3 square. Its owner and creator must be reset on
  // import while Data1 survives.
  const std::int32_t far = world.Item(kStone, kX + 3, kY + 3);
  Items.at(far).OwnerUUID = 9;
  Items.at(far).CreatorUUID = 9;
  Items.at(far).Data1 = 17;
  world.Item(kStone, kX - 1, kY);  // just outside
  ItemSpawns.at(1).ItemID = kStone;
  ItemSpawns.at(1).Xpos = kX + 1;
  ItemSpawns.at(1).Ypos = kY + 2;
  // MonsterIndex 12 must come back as 0 after import.
  MonsterSpawns.at(1) = MonsterSpawnRecord{};
  MonsterSpawns.at(1).Active = -1;
  MonsterSpawns.at(1).MonsterNo = 4;
  MonsterSpawns.at(1).Xpos = kX + 2;
  MonsterSpawns.at(1).Ypos = kY;
  MonsterSpawns.at(1).MonsterIndex = 12;
  // Offset (1, 0) is surface byte 1 * 4 + 0 = 4, and offset (0, 3) is byte 3.
  Grass_Map(kX + 1, kY, 0) = 7;
  Grass_Map(kX, kY + 3, 0) = 120;

  Type("/EXPORTMAP town, 3");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Map exported: town : 3"});
  // Each file holds a single record; a size of 3 gives 4 * 4 = 16 surface bytes.
  EXPECT_EQ(File("town", "item").size(), 139u);
  EXPECT_EQ(File("town", "itemspawn").size(), 137u);
  EXPECT_EQ(File("town", "monsterspawn").size(), 123u);
  const std::vector<std::uint8_t> surface = File("town", "surface");
  ASSERT_EQ(surface.size(), 16u);
  EXPECT_EQ(surface[4], 7) << "column by column, y fastest";
  EXPECT_EQ(surface[3], 120);
  const std::vector<std::uint8_t> item = File("town", "item");
  EXPECT_EQ(item[2], 3) << "offsets, not map positions";
  EXPECT_EQ(item[4], 3);

  // The square now spans 40..43 on both axes.
  Stand(40, 40);
  // Offset (3, 3) lands here, so this stone is removed before the imported one is laid.
  world.Item(kStone, 43, 43);  // replaced by the imported one
  world.Item(kStone, 41, 41);  // cleared first
  Type("/IMPORTMAP town, 3");
  const std::vector<std::string> got = Replies();
  ASSERT_EQ(got.size(), 3u);
  // The clear command's reply, with the same size.
  EXPECT_EQ(got[0], "Items/spawns cleared: 3");
  EXPECT_EQ(got[1], "Map imported: town : 3");
  EXPECT_EQ(got[2], "Records skipped: 0");
  ASSERT_NE(MapItems(43, 43, 0), 0);
  const ItemRecord& landed = Items.at(MapItems(43, 43, 0));
  EXPECT_EQ(landed.Data1, 17);
  EXPECT_EQ(landed.OwnerUUID, 0);
  EXPECT_EQ(landed.CreatorUUID, 0);
  EXPECT_EQ(landed.Xpos, 43);
  // No stored item has offset (1, 1), so the cleared cell stays empty.
  EXPECT_EQ(MapItems(41, 41, 0), 0);
  // Far and just-outside at home, plus the one at (43, 43).
  EXPECT_EQ(Stones(), 3) << "the two at home and the one imported";
  EXPECT_EQ(Grass_Map(41, 40, 0), 7);
  EXPECT_EQ(Grass_Map(40, 43, 0), 120);
  bool spawn = false;
  // Starts at 2 because entry 1 still holds the home spawn.
  for (int k = 2; k <= ItemSpawns.Upper(); ++k) {
    const ItemSpawnRecord& s = ItemSpawns.at(k);
    if (s.ItemID == kStone && s.Xpos == 41 && s.Ypos == 42) spawn = s.Owner.Trimmed() == "0";
  }
  EXPECT_TRUE(spawn);
  // Entry 1 is active, so the import takes entry 2.
  const MonsterSpawnRecord& m = MonsterSpawns.at(2);
  EXPECT_EQ(m.MonsterNo, 4);
  EXPECT_EQ(m.Xpos, 42);
  EXPECT_EQ(m.NextSpawn, 1);
  EXPECT_EQ(m.MonsterIndex, 0);
}

TEST_F(RegionExportTest, ASmallerExportReplacesTheFilesWhole) {
  world.Item(kStone, kX, kY);
  world.Item(kStone, kX + 2, kY);
  // Both stones lie in a size 2 square; size 0 keeps only the corner one.
  Type("/EXPORTMAP spot, 2");
  EXPECT_EQ(File("spot", "item").size(), 2 * 139u);
  Type("/EXPORTMAP spot, 0");
  EXPECT_EQ(Replies().back(), "Map exported: spot : 0");
  EXPECT_EQ(File("spot", "item").size(), 139u);
  EXPECT_EQ(File("spot", "surface").size(), 1u);
  // No monster spawn was present, yet the file is rewritten empty.
  EXPECT_EQ(File("spot", "monsterspawn").size(), 0u);
}

TEST_F(RegionExportTest, BadNamesAndSquaresGetTheUsageText) {
  // In turn: no name, path characters, no size, a non-number, 33 characters, and a square past the
  // map edge.
  for (const char* text : {"/EXPORTMAP", "/EXPORTMAP ../x, 2", "/EXPORTMAP a/b, 2", "/EXPORTMAP town",
                           "/EXPORTMAP town, many", "/EXPORTMAP abcdefghijklmnopqrstuvwxyz0123456, 1",
                           "/EXPORTMAP edge, 45"}) {
    SCOPED_TRACE(text);
    Type(text);
    EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /exportmap <name>, <size>"});
  }
  // None of the refused commands wrote a file.
  EXPECT_TRUE(platform::ListFolder(platform::DataPath("export")).empty());

  world.Item(kStone, kX + 1, kY + 1);
  // A bad name and a name without files must both leave the square uncleared.
  for (const char* text : {"/IMPORTMAP ../x, 2", "/IMPORTMAP nothing, 2"}) {
    SCOPED_TRACE(text);
    Type(text);
    EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /importmap <name>, <size>"});
  }
  EXPECT_NE(MapItems(kX + 1, kY + 1, 0), 0) << "nothing was cleared for a name without files";
}

TEST_F(RegionExportTest, ImportSkipsAndCountsRecordsThatDoNotFit) {
  ByteWriter out(0);
  auto record = [&](int dx, int dy, int z) {
    ItemRecord r;
    r.ItemID = kStone;
    r.Quantity = 1;
    r.Xpos = static_cast<std::int16_t>(dx);
    r.Ypos = static_cast<std::int16_t>(dy);
    r.Zpos = static_cast<std::int16_t>(z);
    WriteRecord(out, r);
  };
  // Offsets (1, 1) and (2, 2) land; the three marked ones are counted, and the 50 trailing bytes
  // are neither read nor counted.
  record(1, 1, 0);
  record(5, 0, 0);    // outside a square of 2
  record(-1, 0, 0);   // outside
  record(0, 1, 2);    // no such level
  record(2, 2, 0);
  std::vector<std::uint8_t> bytes = out.Take();
  bytes.resize(bytes.size() + 50, 0);  // a cut last record
  Write("odd", "item", bytes);
  Type("/IMPORTMAP odd, 2");
  const std::vector<std::string> got = Replies();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "Records skipped: 3");
  EXPECT_NE(MapItems(kX + 1, kY + 1, 0), 0);
  EXPECT_NE(MapItems(kX + 2, kY + 2, 0), 0);
  EXPECT_EQ(Stones(), 2);
}

TEST_F(RegionExportTest, AFullSpawnTableGrowsByTwentyAndFillsTheMiddleOfTheNewEntries) {
  ItemSpawnRecord r;
  r.ItemID = kStone;
  r.Xpos = 1;
  r.Ypos = 0;
  // One spawn record image of 137 bytes at offset (1, 0).
  Write("spawn", "itemspawn", RecordImage(r, 137));
  // All 30 entries are busy, so Free_Entry must grow the table to 50 and hand out entry 40.
  ItemSpawns.Redim(30, false);
  for (int k = 1; k <= 30; ++k) {
    ItemSpawns.at(k).ItemID = 99;
    ItemSpawns.at(k).Xpos = 1;
  }
  Type("/IMPORTMAP spawn, 2");
  EXPECT_EQ(ItemSpawns.Upper(), 50);
  EXPECT_EQ(ItemSpawns.at(40).ItemID, kStone);
  EXPECT_EQ(ItemSpawns.at(40).Xpos, kX + 1);
}

}  // namespace
