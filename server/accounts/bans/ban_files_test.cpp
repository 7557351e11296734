/*
 * Checks the ban record layout, an image round trip of a grown table, and that saves write at once
 * or not at all. The fixture points the data folder at a temporary folder and sends log lines to
 * the message box so they can be searched. TearDown clears World_Unsaveable and restores the
 * default data folder.
 */
#include "accounts/bans/ban_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/byte_image.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "platform/data_folder.h"
#include "testkit/byte_patterns.h"
#include "testkit/temp_folder.h"
#include "world/stores/world_save.h"

namespace {

// A record read from pattern bytes must write back to the same bytes. Fields are then checked at
// their offsets: IP 30..44, Forever 45, UUID 47, Info2Data1 81..110 and Reserved from 111.
TEST(BanFiles, RecordsKeepAllTheirBytesAndFieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> banBytes = Pattern(kBanRecordSize);
  const auto ban = PatternRecord<BanRecord>(kBanRecordSize, ReadRecord<BanRecord>);
  ByteWriter banOut;
  WriteRecord(banOut, ban);
  EXPECT_EQ(banOut.Bytes(), banBytes);
  EXPECT_EQ(ban.IP.Raw(), std::string(banBytes.begin() + 30, banBytes.begin() + 45));
  EXPECT_EQ(ban.Forever, LittleAt(banBytes, 45, 2));
  EXPECT_EQ(ban.UUID, LittleAt(banBytes, 47, 4));
  EXPECT_EQ(ban.Info2Data1.Raw(), std::string(banBytes.begin() + 81, banBytes.begin() + 111));
  EXPECT_EQ(ban.Reserved[0], banBytes[111]);

  const std::vector<std::uint8_t> exceptionBytes = Pattern(kIpExceptionRecordSize);
  const auto exception = PatternRecord<IpExceptionRecord>(kIpExceptionRecordSize, ReadRecord<IpExceptionRecord>);
  ByteWriter exceptionOut;
  WriteRecord(exceptionOut, exception);
  EXPECT_EQ(exceptionOut.Bytes(), exceptionBytes);
  EXPECT_EQ(exception.UUID, LittleAt(exceptionBytes, 22, 4));
}

TEST(BanFiles, ATableGrownToFortyIsStoredAndReadBackWhole) {
  TempBans.Redim(40, false);
  TempBans.at(40) = PatternRecord<BanRecord>(kBanRecordSize, ReadRecord<BanRecord>);
  const std::vector<std::uint8_t> image = TempBans_Image();
  // 5375 = 4 + 41 * 131: entries 0..40 of 131 bytes each, after 4 leading bytes.
  EXPECT_EQ(image.size(), 5375u);

  // The table is shrunk first so the read must restore the stored upper bound 40, not keep the
  // current 20.
  TempBans.Redim(20, false);
  Read_TempBans_Image(image);
  EXPECT_EQ(TempBans.Upper(), 40);
  EXPECT_EQ(TempBans.at(40), PatternRecord<BanRecord>(kBanRecordSize, ReadRecord<BanRecord>));
}

class BanFileSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    Log_Init();
    txtMessage_Clear();
    SetLogBoxSink(&txtMessage_Append);
    // IpBans is reset to 0..20, so a stored file is 4 + 21 * 131 bytes.
    IpBans.Redim(20, false);
  }
  void TearDown() override {
    World_Unsaveable = 0;
    platform::DataFolder_Init();
  }
  TempFolder folder;
};

TEST_F(BanFileSaves, AChangedTableIsWrittenAtOnce) {
  IpBans.at(3).InUse = -1;
  ASSERT_TRUE(Save_IpBans());
  const std::string stored = folder.Read("tempipban.dat");
  ASSERT_EQ(stored.size(), 4u + 21u * 131u);
  // Entry 3's InUse is the two little-endian bytes at 4 + 3 * 131.
  EXPECT_EQ(LittleAt(std::vector<std::uint8_t>(stored.begin(), stored.end()), 4 + 3 * 131, 2), -1);
}

TEST_F(BanFileSaves, NothingIsWrittenWhileAFailedLoadProtectsTheStores) {
  folder.Write("tempipban.dat", "old");
  // While World_Unsaveable is set, the save returns false, the old file keeps its contents and the
  // log names the file as not written.
  World_Unsaveable = -1;
  EXPECT_FALSE(Save_IpBans());
  EXPECT_EQ(folder.Read("tempipban.dat"), "old");
  EXPECT_NE(txtMessage_Text().find("tempipban.dat not written"), std::string::npos);
}

}  // namespace
