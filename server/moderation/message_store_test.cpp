/*
 * Exercises MessageStore against real files in the test data folder. It covers where Take places
 * entries as the table grows, how freed records are reused, the size of a fresh save, stored
 * counts above and below the initial size, and damaged, unreadable, missing or empty files.
 * Rule_File builds a well-formed image of a given count.
 */
#include "moderation/message_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "core/log/log.h"
#include "moderation/message_records.h"
#include "platform/data_folder.h"
#include "testkit/byte_patterns.h"
#include "testkit/transport_fixture.h"

namespace {

class MessageStoreFileTest : public TransportTest {
 protected:
  static std::string Path(const std::string& name) { return platform::DataPath(name); }
  static std::vector<std::uint8_t> File(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(Path(name), bytes);
    return bytes;
  }
  static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(Path(name), bytes));
  }
  // A file of count records, record i having InUse -1 and a mark of i.
  static std::vector<std::uint8_t> Rule_File(std::int32_t count) {
    ByteWriter out;
    out.I32(count);
    for (int i = 1; i <= count; ++i) {
      RuleRecord r;
      r.InUse = -1;
      r.AuthorUUID = i;
      WriteRecord(out, r);
    }
    return out.Take();
  }
};

// Marks every record in use, so the next Take has to grow the table.
template <class R>
void Fill(MessageStore<R>& store) {
  for (int i = 1; i <= store.Upper(); ++i) store.at(i).InUse = -1;
}

// The new record after growth lies half a step below the new bound; the
// records growth added before it are taken next.
TEST_F(MessageStoreFileTest, AFullTableGrowsAndFillsFromHalfAStepBelowItsNewBound) {
  struct Case {
    const char* store;
    int initial, step, first, firstUpper, second;
  };
  // mail: full at 10, grows to 20 and returns 20 - 10/2 = 15, then 11. rules: step 5 gives 15 - 2
  // = 13 with integer halving. appeals: 150 - 25 = 125, then 101.
  const Case cases[] = {
      {"mail", 10, 10, 15, 20, 11},
      {"rules", 10, 5, 13, 15, 11},
      {"appeals", 100, 50, 125, 150, 101},
  };
  for (const Case& c : cases) {
    MessageStore<RuleRecord> store("x.dat", kRuleRecordSize, c.initial, c.step);
    Fill(store);
    const int first = store.Take();
    store.at(first).InUse = -1;
    EXPECT_EQ(first, c.first) << c.store;
    EXPECT_EQ(store.Upper(), c.firstUpper) << c.store;
    EXPECT_EQ(store.Take(), c.second) << c.store;
  }
}

TEST_F(MessageStoreFileTest, AFreedRecordIsTakenBeforeAnyLaterOne) {
  MessageStore<MailRecord> store("mail.dat", kMailRecordSize, 10, 10);
  Fill(store);
  store.Take();  // grows to 20
  // Free moves the first-free mark down from 11 to 4; once 4 is taken again, the scan passes the
  // filled records to reach 11.
  store.Free(4);
  EXPECT_EQ(store.at(4).InUse, 0);
  EXPECT_EQ(store.Take(), 4);
  store.at(4).InUse = -1;
  EXPECT_EQ(store.Take(), 11);
}

template <class R>
std::size_t Fresh_Save(const char* file, std::size_t size, int initial, int step) {
  MessageStore<R> store(file, size, initial, step);
  store.Load("test");
  store.Save();
  std::vector<std::uint8_t> bytes;
  platform::ReadWholeFile(platform::DataPath(file), bytes);
  EXPECT_EQ(LittleAt(bytes, 0, 4), initial) << file;
  return bytes.size();
}

TEST_F(MessageStoreFileTest, AFreshSaveWritesTheCountAndTheInitialRecords) {
  // Each size is the 4-byte count plus the initial records: 4 + 10 x 353 = 3534, 4 + 100 x 642 =
  // 64204, and so on.
  EXPECT_EQ(Fresh_Save<MailRecord>("mail.dat", kMailRecordSize, 10, 10), 3534u);
  EXPECT_EQ(Fresh_Save<AppealRecord>("appeal.dat", kAppealRecordSize, 100, 50), 64204u);
  EXPECT_EQ(Fresh_Save<HistoryEntry>("history.dat", kHistoryEntrySize, 100, 50), 41404u);
  EXPECT_EQ(Fresh_Save<PostRecord>("post.dat", kPostRecordSize, 10, 10), 3564u);
  EXPECT_EQ(Fresh_Save<RuleRecord>("rules.dat", kRuleRecordSize, 10, 5), 3074u);
}

TEST_F(MessageStoreFileTest, AStoredCountAboveTheInitialSizeLoadsWhole) {
  Write("rules.dat", Rule_File(17));
  MessageStore<RuleRecord> rules("rules.dat", kRuleRecordSize, 10, 5);
  rules.Load("modRule_Init");
  ASSERT_EQ(rules.Upper(), 17);
  EXPECT_EQ(rules.at(17).AuthorUUID, 17);
  rules.Save();
  // All seventeen records are written back byte for byte, none added or dropped.
  EXPECT_EQ(File("rules.dat"), Rule_File(17)) << "written back as read";
}

TEST_F(MessageStoreFileTest, ASmallerStoredCountLeavesTheRestOfTheInitialRecordsFree) {
  Write("rules.dat", Rule_File(3));
  MessageStore<RuleRecord> rules("rules.dat", kRuleRecordSize, 10, 5);
  rules.Load("modRule_Init");
  EXPECT_EQ(rules.Upper(), 10);
  EXPECT_EQ(rules.at(3).AuthorUUID, 3);
  // Records 4 to 10 come from the initial size and are free.
  EXPECT_EQ(rules.Take(), 4);
}

TEST_F(MessageStoreFileTest, AFileWhoseLengthDoesNotFitItsCountIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The short file lacks one byte, hugeCount's top count byte makes it claim far more records than
  // follow, and {1, 0} is too short to hold the count at all.
  std::vector<std::uint8_t> shortFile = Rule_File(12);
  shortFile.resize(shortFile.size() - 1);
  std::vector<std::uint8_t> longFile = Rule_File(12);
  longFile.push_back(0);
  std::vector<std::uint8_t> hugeCount = Rule_File(2);
  hugeCount[3] = 0x7f;
  const Case cases[] = {
      {"a record cut short", shortFile},
      {"bytes past the last record", longFile},
      {"a count far past the file", hugeCount},
      {"a negative count", {0xff, 0xff, 0xff, 0xff}},
      {"less than the count itself", {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes rules.dat and any earlier dated copies, so exactly one aside file can match per
    // case.
    for (const std::string& name : platform::ListFolder(platform::DataPath("."))) {
      if (name.rfind("rules.dat", 0) == 0) std::remove(Path(name).c_str());
    }
    Write("rules.dat", c.bytes);
    MessageStore<RuleRecord> rules("rules.dat", kRuleRecordSize, 10, 5);
    rules.Load("modRule_Init");
    EXPECT_EQ(rules.Upper(), 10);
    EXPECT_EQ(rules.Take(), 1);
    EXPECT_TRUE(Logged("Error_modRule_Init : ")) << Log();
    EXPECT_TRUE(Logged("rules.dat was moved to ")) << Log();
    int aside = 0;
    for (const std::string& name : platform::ListFolder(platform::DataPath("."))) {
      if (name.rfind("rules.dat.", 0) == 0 && File(name) == c.bytes) ++aside;
    }
    EXPECT_EQ(aside, 1) << "the damaged file is kept under a dated name";
    std::vector<std::uint8_t> left;
    EXPECT_FALSE(platform::ReadWholeFile(Path("rules.dat"), left)) << "nothing in its place";
  }
}

// The world save writes what Save_Image gives: a file the store could not
// read, or could not move aside, is held out of it, so no empty table is
// written over what the file may still hold; a later whole load frees it.
TEST_F(MessageStoreFileTest, AFileThatCannotBeReadIsHeldOutOfTheSaveUntilALoadSucceeds) {
  MessageStore<RuleRecord> rules("rules.dat", kRuleRecordSize, 10, 5);
  ASSERT_TRUE(rules.Save_Image());
  // A folder named rules.dat exists but cannot be read as a file, so Load raises and leaves the
  // store held.
  std::filesystem::create_directories(Path("rules.dat/unreadable"));
  EXPECT_ANY_THROW(rules.Load("modRule_Init"));
  EXPECT_FALSE(rules.Save_Image());
  EXPECT_TRUE(Logged("rules.dat could not be read and was not moved aside; it is not written over")) << Log();
  std::filesystem::remove_all(Path("rules.dat"));
  // With the folder gone Load finds no file, succeeds and releases the hold.
  rules.Load("modRule_Init");
  const auto image = rules.Save_Image();
  ASSERT_TRUE(image);
  // 4 + 10 x 307 = 3074 bytes, the initial table.
  EXPECT_EQ(image->size(), 4 + 10 * kRuleRecordSize);
}

TEST_F(MessageStoreFileTest, AMissingOrEmptyFileGivesTheInitialFreeRecords) {
  MessageStore<PostRecord> posts("post.dat", kPostRecordSize, 10, 10);
  posts.Load("modPost_Init");
  EXPECT_EQ(posts.Upper(), 10);
  // An empty file gives the initial table just as a missing one does, and Load's Reset clears the
  // mark set on record 2.
  Write("post.dat", {});
  posts.at(2).InUse = -1;
  posts.Load("modPost_Init");
  EXPECT_EQ(posts.Upper(), 10);
  EXPECT_EQ(posts.at(2).InUse, 0);
  // Neither case moves a file aside or logs an error.
  EXPECT_FALSE(Logged("Error_")) << Log();
}

}  // namespace
