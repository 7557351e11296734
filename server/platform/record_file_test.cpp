/*
 * Tests RecordFile and CutPartialRecord on files in a fresh temporary folder: numbering and
 * appending, how a partial tail is counted, read and written around, the failures of an open and
 * of a write cut short by a full disk, the owner-only mode a store gets from RecordFile or
 * ApplyRecordPatch, and the copy and cut of a partial tail.
 */
#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/record_patch.h"
#include "testkit/full_disk.h"
#include "testkit/temp_folder.h"

namespace platform {

namespace {

// Records of 8 bytes keep the expected file contents short enough to spell out in each test.
constexpr std::size_t kLength = 8;

class RecordFileTest : public ::testing::Test {
 protected:
  static std::vector<std::uint8_t> Record(char fill) { return std::vector<std::uint8_t>(kLength, fill); }

  TempFolder folder_;
  // Declared after folder_, so folder_ is built first and can name the file.
  const std::string path_ = folder_.File("client.dat");
};

TEST_F(RecordFileTest, RecordsAreNumberedFromOneAndAppendedInTurn) {
  RecordFile file;
  ASSERT_TRUE(file.Open(path_, kLength)) << file.LastError();
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_TRUE(file.Write(1, Record('a')));
  EXPECT_TRUE(file.Write(2, Record('b')));
  EXPECT_TRUE(file.Write(1, Record('A')));
  // With 2 records only record 3 can append; record 4 would leave a gap.
  EXPECT_FALSE(file.Write(4, Record('d'))) << "no holes";
  EXPECT_FALSE(file.Write(0, Record('z')));
  EXPECT_FALSE(file.Write(3, std::vector<std::uint8_t>(kLength - 1, 'c'))) << "wrong length";
  EXPECT_TRUE(file.Flush());
  file.Close();

  // Opening again keeps what is there.
  ASSERT_TRUE(file.Open(path_, kLength));
  EXPECT_EQ(file.RecordCount(), 2);
  std::vector<std::uint8_t> got(kLength);
  ASSERT_TRUE(file.Read(1, got));
  EXPECT_EQ(got, Record('A'));
  ASSERT_TRUE(file.Read(2, got));
  EXPECT_EQ(got, Record('b'));
  EXPECT_FALSE(file.Read(3, got));
  EXPECT_FALSE(file.Read(0, got));
  EXPECT_FALSE(file.LastError().empty());
}

TEST_F(RecordFileTest, APartialLastRecordIsNeitherCountedNorWrittenOver) {
  // Two whole 8-byte records and a 5-byte tail: 21 bytes, 2 records.
  folder_.Write("client.dat", std::string(kLength, 'a') + std::string(kLength, 'b') + "tail!");
  RecordFile file;
  ASSERT_TRUE(file.Open(path_, kLength));
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_TRUE(file.HasPartialRecord());
  EXPECT_EQ(file.FileLength(), 2 * static_cast<std::int64_t>(kLength) + 5);

  std::vector<std::uint8_t> got(kLength);
  EXPECT_TRUE(file.Read(2, got));
  EXPECT_FALSE(file.Read(3, got));
  // Record 3 would append over the tail, so it is refused with a message naming the partial
  // record.
  EXPECT_FALSE(file.Write(3, Record('c')));
  EXPECT_NE(file.LastError().find("partial"), std::string::npos) << file.LastError();
  EXPECT_TRUE(file.Write(2, Record('B')));
  EXPECT_TRUE(file.Flush());
  EXPECT_EQ(folder_.Read("client.dat"), std::string(kLength, 'a') + std::string(kLength, 'B') + "tail!");
}

TEST_F(RecordFileTest, OpenFailsWhereNoFileCanBe) {
  RecordFile file;
  // The folder named here does not exist, so the open fails and every later call fails as not
  // open.
  EXPECT_FALSE(file.Open(folder_.File("missing/client.dat"), kLength));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.LastError().empty());
  std::vector<std::uint8_t> got(kLength);
  EXPECT_FALSE(file.Read(1, got));
  EXPECT_FALSE(file.Write(1, Record('a')));
}

TEST_F(RecordFileTest, AnAppendThatFailsIsTakenBackAndTheNextOneWorks) {
  RecordFile file;
  ASSERT_TRUE(file.Open(path_, kLength));
  ASSERT_TRUE(file.Write(1, Record('a')));
  {
    // Room for half a record more: the write is cut short, then refused.
    const FullDisk full(kLength + kLength / 2);
    EXPECT_FALSE(file.Write(2, Record('b')));
    EXPECT_FALSE(file.LastError().empty());
    // Only the 8 bytes of record 1 remain: the cut-short append was truncated back to where it
    // began.
    EXPECT_EQ(file.FileLength(), static_cast<std::int64_t>(kLength)) << "no half record is left behind";
    EXPECT_FALSE(file.HasPartialRecord());
  }
  EXPECT_TRUE(file.Write(2, Record('b'))) << file.LastError();
  EXPECT_EQ(folder_.Read("client.dat"), std::string(kLength, 'a') + std::string(kLength, 'b'));
}

// The account and character stores are the owner's alone, under the usual
// umask too: when made, and when an older server left them readable by others,
// whether opened as records or written by a save's record patch.
TEST_F(RecordFileTest, TheStoreIsTheOwnersAloneMadeOrLeftOpenBefore) {
  namespace fs = std::filesystem;
  // Under umask 022 a new file would be readable by others, so a resulting 0600 shows the writers
  // narrow the mode themselves.
  const mode_t oldMask = ::umask(022);
  const std::string patch = folder_.File("player.dat.patch");
  // A patch of one write: eight 'p' bytes at offset 0.
  const std::vector<std::uint8_t> image = RecordPatchImage({{0, Record('p')}});
  folder_.Write("player.dat.patch", std::string(image.begin(), image.end()));
  const std::vector<std::pair<const char*, std::function<bool()>>> writers = {
      {"RecordFile",
       [&] {
         RecordFile file;
         return file.Open(path_, kLength) && file.Write(1, Record('a'));
       }},
      {"ApplyRecordPatch",
       [&] {
         std::string error;
         return ApplyRecordPatch(patch, path_, error);
       }},
  };
  for (const auto& [writer, write] : writers) {
    for (const bool leftOpen : {false, true}) {
      SCOPED_TRACE(std::string(writer) + (leftOpen ? ", left readable by all" : ", made"));
      // Each case starts without the file, so the made case creates it.
      fs::remove(path_);
      if (leftOpen) {
        folder_.Write("client.dat", std::string(kLength, 'x'));
        // Readable and writable by all before the writer runs.
        fs::permissions(path_, fs::perms(0666), fs::perm_options::replace);
      }
      EXPECT_TRUE(write());
      EXPECT_EQ(fs::status(path_).permissions() & fs::perms::mask, fs::perms(0600));
    }
  }
  ::umask(oldMask);
}

TEST_F(RecordFileTest, APartialLastRecordIsCopiedAsideAndCutOff) {
  const std::string damaged = std::string(kLength, 'a') + "tail!";
  folder_.Write("client.dat", damaged);
  std::string kept;
  std::string error;
  ASSERT_TRUE(CutPartialRecord(path_, kLength, kept, error)) << error;
  EXPECT_EQ(folder_.Read("client.dat"), std::string(kLength, 'a'));
  // Nine is the length of ".partial-", so the kept name is the store's path followed by that word.
  EXPECT_EQ(kept.substr(0, path_.size() + 9), path_ + ".partial-");
  EXPECT_EQ(folder_.Read(kept.substr(kept.rfind('/') + 1)), damaged);

  // A second cut in the same second keeps its own copy.
  folder_.Write("client.dat", damaged);
  std::string second;
  ASSERT_TRUE(CutPartialRecord(path_, kLength, second, error)) << error;
  // The same content again gives a distinct name, from a later stamp or a numbered suffix.
  EXPECT_NE(second, kept);
  EXPECT_FALSE(CutPartialRecord(folder_.File("missing.dat"), kLength, kept, error));
}

}  // namespace

}  // namespace platform
