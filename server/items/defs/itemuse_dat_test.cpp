/*
 * Tests the itemuse.dat writer: the offset of each sampled field in one 453-byte record, the file
 * layout with hidden and spare rules, and that a failed write leaves the previous file in place.
 * Seven_Rules fills the shared rule table and TearDown empties it again, so no test sees rules
 * left by another.
 */
#include "items/defs/itemuse_dat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/byte_image.h"
#include "itemuse/itemuse_defs.h"
#include "testkit/world_fixture.h"

namespace {

class ItemUseDatTest : public WorldTest {
 protected:
  void TearDown() override {
    // Redim to 0 empties the shared rule table, so the next test starts with no rules.
    ItemUseDefs.Redim(0, false);
    WorldTest::TearDown();
  }
  // Seven rules as a read of seven blocks leaves them, with its ten spare indexes.
  void Seven_Rules() {
    // 17 indexes: rules 1 to 7 plus ten spares, all written, so the file holds 17 records.
    ItemUseDefs.Redim(17, false);
    for (int n = 1; n <= 7; ++n) {
      ItemUseDef& r = ItemUseDefs.at(n);
      r.Active = -1;
      r.ItemTool = static_cast<std::int16_t>(n);
      r.ItemFocus = 40;
    }
  }
  // Little-endian 16-bit read: bytes 0x05 0x00 give 5, bytes 0xFF 0xFF give -1.
  std::int16_t I16At(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
  }
};

TEST_F(ItemUseDatTest, EveryFieldSitsAtItsOffset) {
  ItemUseDef r;
  r.Active = -1;
  r.SuccessItem[9] = 77;
  r.SuccessMsg.Assign("You dig.");
  r.KeyFocus = 5;
  r.FocusSubType.Assign("ORE");
  r.Guild = 123456;
  r.Player[4] = -2;
  r.SetFocusData1 = 9;
  std::vector<std::uint8_t> out;
  Write_ItemUse_Record(out, r);
  ASSERT_EQ(out.size(), 453u);
  ByteReader at(out);
  EXPECT_EQ(at.I16(), -1);
  // Each Skip is the next offset minus where the last read ended: the read at 0 ends at 2, so
  // skipping 24 lands on 26.
  at.Skip(26 - 2);
  EXPECT_EQ(at.I16(), 77);  // the tenth product at 26
  at.Skip(130 - 28);
  // Text fields are padded with spaces to their full width: 8 letters plus 42 spaces make 50.
  EXPECT_EQ(at.Text(50), "You dig." + std::string(42, ' '));
  at.Skip(232 - 180);
  EXPECT_EQ(at.I16(), 5);
  at.Skip(292 - 234);
  EXPECT_EQ(at.Text(10), "ORE       ");
  at.Skip(318 - 302);
  EXPECT_EQ(at.I32(), 123456);
  at.Skip(400 - 322);
  EXPECT_EQ(at.I32(), -2);
  at.Skip(408 - 404);
  EXPECT_EQ(at.I16(), 9);
  // The last read ends at 410, and 453 - 410 leaves 43 bytes after it.
  EXPECT_EQ(at.Remaining(), 43u);
}

TEST_F(ItemUseDatTest, SevenRulesWithTheirSparesAndAHiddenRuleBlanked) {
  Seven_Rules();
  ItemUseDefs.at(3).Hidden = -1;
  modItemDef_Save_ItemUse();
  const std::string dat = folder.Read("itemuse.dat");
  ASSERT_EQ(dat.size(), 17u * 453);
  EXPECT_EQ(I16At(dat, 0), -1);
  // Record 1 starts at byte 0, so its Active is at 0 and its tool at 4.
  EXPECT_EQ(I16At(dat, 4), 1);  // rule 1's tool: index 0 is not written
  EXPECT_EQ(I16At(dat, 6 * 453 + 4), 7);
  // Rule 3 is the third record and starts at 2 * 453.
  EXPECT_EQ(dat.substr(2 * 453, 453), std::string(453, '\0'));
  EXPECT_EQ(dat.substr(7 * 453), std::string(10 * 453, '\0'));
  EXPECT_EQ(ItemUseDefs.at(3).Hidden, -1);  // the server keeps using it
}

TEST_F(ItemUseDatTest, AFailedWriteIsLoggedAndTheOldFileStays) {
  Seven_Rules();
  modItemDef_Save_ItemUse();
  const std::string before = folder.Read("itemuse.dat");
  // A directory at the temporary name makes that write fail, so the real file must not be
  // replaced.
  std::filesystem::create_directory(folder.File(".itemuse.dat.new"));
  ItemUseDefs.at(1).ItemTool = 99;
  modItemDef_Save_ItemUse();
  EXPECT_TRUE(Logged("Error_modItemDef_Save_ItemUse : ")) << Log();
  EXPECT_EQ(folder.Read("itemuse.dat"), before);
}

}  // namespace
