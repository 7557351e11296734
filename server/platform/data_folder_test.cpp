/*
 * Exercises the data folder helpers against a fresh temporary folder per test: path joining,
 * case-insensitive lookup, the folder lock, whole-file and batched atomic writes, the rights of
 * what the helpers create, and the folder helpers. The fixture points the data folder at that
 * temporary folder and resets it with DataFolder_Init afterwards, so a lock or folder one test
 * leaves set never reaches the next.
 */
#include "platform/data_folder.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testkit/temp_folder.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder_Init();
    // The trailing slash is added on purpose; PathsJoinTheFolderWithASlash checks that
    // DataFolder() drops it.
    SetDataFolder(folder_ + "/");
  }

  // Releases the lock too, so a test that fails while holding it does not make the next test's
  // AcquireDataFolderLock fail.
  void TearDown() override { DataFolder_Init(); }

  void Put(const std::string& name, const std::string& text) { temp_.Write(name, text); }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  // The marker makes a failed read show up as a mismatch instead of quietly equalling an expected
  // empty string.
  static std::string Contents(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return "<unreadable>";
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder temp_;
  // temp_ is declared first, so it is built before folder_ reads its path; swapping the two
  // members would read an unbuilt object.
  const std::string folder_ = temp_.Path();
};

TEST_F(DataFolderTest, PathsJoinTheFolderWithASlash) {
  EXPECT_EQ(DataFolder(), folder_) << "the trailing slash is dropped";
  EXPECT_EQ(DataPath("client.dat"), folder_ + "/client.dat");
  EXPECT_EQ(DataPath("log/20240101.log"), folder_ + "/log/20240101.log");
  EXPECT_EQ(DataPath("/etc/hosts"), "/etc/hosts");
  SetDataFolder("");
  EXPECT_EQ(DataPath("client.dat"), "client.dat");
}

TEST_F(DataFolderTest, FilesAreFoundWhateverTheirCase) {
  Put("Item.ini", "items");
  Put("Log/Server.LOG", "log");
  Put("a.txt", "lower");
  Put("A.txt", "upper");
  // The last two cases name nothing that exists, so the answer falls back to DataPath(name),
  // including under a sub-folder that is itself missing.
  const struct {
    const char* asked;
    std::string found;
  } cases[] = {
      {"Item.ini", folder_ + "/Item.ini"},
      {"ITEM.INI", folder_ + "/Item.ini"},
      {"log/server.log", folder_ + "/Log/Server.LOG"},
      {"LOG/Server.LOG", folder_ + "/Log/Server.LOG"},
      {"a.txt", folder_ + "/a.txt"},  // the exact spelling wins
      {"a.TXT", folder_ + "/A.txt"},  // else the first in name order
      {"monster.ini", folder_ + "/monster.ini"},
      {"nolog/server.log", folder_ + "/nolog/server.log"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFileCaseInsensitive(c.asked), c.found) << c.asked;
}

TEST_F(DataFolderTest, OnlyOneHolderOfTheFolderLock) {
  std::string reason;
  ASSERT_TRUE(AcquireDataFolderLock(&reason)) << reason;
  // A second acquire by the holder succeeds without a second lock file or a changed pid line.
  EXPECT_TRUE(AcquireDataFolderLock()) << "taking it again is harmless";
  EXPECT_EQ(Contents(DataPath("server.lock")), std::to_string(::getpid()) + "\n");

  // Another open of the file stands for another server: its lock is refused.
  const int other = ::open(DataPath("server.lock").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  // flock locks belong to the open file description, so this separate open conflicts with the
  // server's lock even inside one process; once the server releases, the same call succeeds.
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ReleaseDataFolderLock();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  // And while the other holds it, the server's own attempt says why it failed.
  EXPECT_FALSE(AcquireDataFolderLock(&reason));
  EXPECT_NE(reason.find("another server"), std::string::npos) << reason;
  EXPECT_NE(reason.find(folder_), std::string::npos) << reason;
  ::close(other);
  // Closing the other descriptor drops its lock, which lets the server take the folder again.
  EXPECT_TRUE(AcquireDataFolderLock(&reason)) << reason;
}

TEST_F(DataFolderTest, DeletingTheLockFileLetsNoSecondHolderIn) {
  std::string reason;
  ASSERT_TRUE(AcquireDataFolderLock(&reason)) << reason;
  ASSERT_TRUE(fs::remove(DataPath("server.lock")));
  // A second server would lock a fresh file of the same name; the folder's own lock stops it.
  const int fresh = ::open(DataPath("server.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fresh, 0);
  // The recreated file is a new inode with no lock on it, so locking it succeeds; only the lock on
  // the folder itself still stands.
  EXPECT_EQ(::flock(fresh, LOCK_EX | LOCK_NB), 0);
  ::close(fresh);
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  EXPECT_NE(::flock(folder, LOCK_EX | LOCK_NB), 0);
  ReleaseDataFolderLock();
  // The test now holds the folder lock itself, so the server's attempt below must fail on the
  // folder, with this exact reason.
  ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);

  EXPECT_FALSE(AcquireDataFolderLock(&reason));
  EXPECT_EQ(reason, "another server is running on the data folder " + folder_ + " (the folder is locked)");
  ::close(folder);
}

TEST_F(DataFolderTest, AtomicWriteReplacesTheWholeFileAndKeepsItsPermissions) {
  const std::string path = DataPath("world.ini");
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("first")));
  // fs::permissions replaces by default, leaving 0640; the rewrite below must keep exactly that.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("second")));
  EXPECT_EQ(Contents(path), "second");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ListFolder(folder_), std::vector<std::string>{"world.ini"}) << "no temporary file is left";
}

// What the helpers make is the owner's alone under the usual umask too: a new
// file, a new folder with its parents, the lock file. A file they replace
// keeps the rights it had (a content file the operator copied in), but for
// one written owner-only, which is narrowed.
TEST_F(DataFolderTest, WhatTheHelpersMakeIsTheOwnersAloneAndAReplacedFileKeepsItsRights) {
  // Under umask 022 a plain create would give 0644 and 0755, so the 0600 and 0700 expected below
  // show the helpers set the modes themselves.
  const mode_t oldMask = ::umask(022);
  Put("content.ini", "the operator's");
  Put("accounts.csv", "old");
  fs::permissions(DataPath("content.ini"), fs::perms(0664), fs::perm_options::replace);
  fs::permissions(DataPath("accounts.csv"), fs::perms(0644), fs::perm_options::replace);
  std::string reason;
  // Order matters: copy.dat copies the 0664 content.ini yet is new, so it gets 0600; the
  // "old-world" entry makes nothing and checks the parent the previous entry created.
  const struct {
    const char* name;
    std::function<bool()> make;
    unsigned mode;
  } cases[] = {
      {"new.dat", [] { return WriteFileAtomic(DataPath("new.dat"), std::string_view("new")); }, 0600},
      {"copy.dat", [] { return CopyFile(DataPath("content.ini"), DataPath("copy.dat")); }, 0600},
      {"content.ini", [] { return WriteFileAtomic(DataPath("content.ini"), std::string_view("rewritten")); }, 0664},
      {"accounts.csv", [] { return WriteFileAtomic(DataPath("accounts.csv"), std::string_view("new"), true); }, 0600},
      {"old-world/deeper", [] { return EnsureFolder(DataPath("old-world/deeper")); }, 0700},
      {"old-world", [] { return true; }, 0700},
      {"server.lock", [&] { return AcquireDataFolderLock(&reason); }, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make()) << LastFileError() << reason;
    // perms::mask also covers the set-id and sticky bits, so none of those may appear either.
    EXPECT_EQ(fs::status(DataPath(c.name)).permissions() & fs::perms::mask, fs::perms(c.mode));
  }
  ReleaseDataFolderLock();
  ::umask(oldMask);
}

// Each fault makes the write fail part-way; the old file must survive intact.
TEST_F(DataFolderTest, AFailedAtomicWriteLeavesTheOldFile) {
  struct Fault {
    const char* name;
    std::function<bool()> apply;  // false: cannot be staged here
    std::function<void()> undo;
  };
  // The limit in force before the test, restored by the first fault's undo.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const Fault faults[] = {
      {"the file outgrows the process's file size limit",
       [] {
         // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
         // test process.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small{};
         ::getrlimit(RLIMIT_FSIZE, &small);
         // 1000 bytes lets the 600-byte old file be written but stops the 5000-byte new one
         // part-way.
         small.rlim_cur = 1000;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&] {
         ::setrlimit(RLIMIT_FSIZE, &saved);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      {"the folder is not writable",
       [&] {
         fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
         // Root ignores the mode and can still write, so the fault then reports it cannot be
         // staged and is skipped.
         return ::access(folder_.c_str(), W_OK) != 0;  // root writes anyway
       },
       [&] { fs::permissions(folder_, fs::perms::owner_all); }},
  };
  const std::string path = DataPath("player.dat");
  const std::string old(600, 'o');
  int stagedCount = 0;
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view(old)));
    const bool staged = fault.apply();
    const bool written = staged && WriteFileAtomic(path, std::string_view(std::string(5000, 'n')));
    // Undone before the checks, so reading the file and listing the folder are not themselves hit
    // by the fault.
    fault.undo();
    if (!staged) continue;
    ++stagedCount;
    EXPECT_FALSE(written);
    EXPECT_FALSE(LastFileError().empty());
    EXPECT_EQ(Contents(path), old);
    // The listing also shows no temporary file survived the failure.
    EXPECT_EQ(ListFolder(folder_), std::vector<std::string>{"player.dat"});
  }
  // At least one fault must have applied, or the test proved nothing.
  EXPECT_GE(stagedCount, 1);
  // A missing parent folder is not created by the write.
  EXPECT_FALSE(WriteFileAtomic(folder_ + "/missing/player.dat", std::string_view("x")));
}

TEST_F(DataFolderTest, ABatchReplacesTheFilesOnlyWhenCommitted) {
  Put("a.dat", "old a");
  {
    // Dropped at the end of the block without Commit; the destructor must remove both temporary
    // files.
    FileBatch batch;
    ASSERT_TRUE(batch.Add(DataPath("a.dat"), Bytes("new a")));
    ASSERT_TRUE(batch.Add(DataPath("b.dat"), Bytes("new b")));
    EXPECT_EQ(Contents(DataPath("a.dat")), "old a");
  }
  EXPECT_EQ(Contents(DataPath("a.dat")), "old a");
  EXPECT_EQ(ListFolder(folder_), std::vector<std::string>{"a.dat"}) << "an abandoned batch leaves no file behind";

  FileBatch batch;
  ASSERT_TRUE(batch.Add(DataPath("a.dat"), Bytes("new a")));
  ASSERT_TRUE(batch.Add(DataPath("b.dat"), Bytes("new b")));
  ASSERT_TRUE(batch.Commit()) << LastFileError();
  EXPECT_EQ(Contents(DataPath("a.dat")), "new a");
  EXPECT_EQ(Contents(DataPath("b.dat")), "new b");
  EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST_F(DataFolderTest, AFileThatCannotBeReplacedStopsTheBatchBeforeAnythingIsReplaced) {
  Put("a.dat", "old a");
  // A folder named b.dat makes that path something other than a file.
  fs::create_directory(DataPath("b.dat"));
  const struct {
    const char* second;
    const char* reason;
  } cases[] = {
      {"b.dat", "b.dat: it is not a file"},
      {"a.dat", "a.dat: it is already in the batch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    {
      FileBatch batch;
      ASSERT_TRUE(batch.Add(DataPath("a.dat"), Bytes("new a")));
      EXPECT_FALSE(batch.Add(DataPath(c.second), Bytes("new b")));
      EXPECT_NE(LastFileError().find(c.reason), std::string::npos) << LastFileError();
      // After one refusal the batch takes no more files, even valid ones, and its commit fails.
      EXPECT_FALSE(batch.Add(DataPath("c.dat"), Bytes("new c"))) << "a failed batch takes nothing more";
      EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(Contents(DataPath("a.dat")), "old a");
    // The folder b.dat remains and no temporary file from the first Add is left.
    EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"a.dat", "b.dat"}));
  }
}

TEST_F(DataFolderTest, FolderHelpers) {
  ASSERT_TRUE(EnsureFolder(DataPath("backup/2024/01")));
  EXPECT_TRUE(EnsureFolder(DataPath("backup/2024/01"))) << "an existing folder is fine";
  Put("client.dat", "accounts");
  Put("b.txt", "");
  ASSERT_TRUE(CopyFile(DataPath("client.dat"), DataPath("backup/2024/01/client.dat"), true));
  EXPECT_EQ(Contents(DataPath("backup/2024/01/client.dat")), "accounts");
  EXPECT_EQ(fs::status(DataPath("backup/2024/01/client.dat")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(CopyFile(DataPath("nothing.dat"), DataPath("backup/nothing.dat")));
  // Name order puts "b.txt" before "backup" because '.' sorts before 'a'.
  EXPECT_EQ(ListFolder(folder_), (std::vector<std::string>{"b.txt", "backup", "client.dat"}));
  EXPECT_TRUE(ListFolder(DataPath("nowhere")).empty());
  Put("file", "");
  // The parent is a file, so the folder cannot be created and the call reports false.
  EXPECT_FALSE(EnsureFolder(DataPath("file/sub")));
}

}  // namespace

}  // namespace platform
