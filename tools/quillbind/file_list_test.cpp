/*
 * Checks that AddFile records size, checksum and write time in the order files are added. It also
 * checks that each kind of failure leaves both arrays unchanged with its expected error number,
 * and that the list stops at 32767 entries.
 */
#include "file_list.h"

#include <gtest/gtest.h>

#include "file_checksum.h"
#include "file_time.h"
#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::TestFolder;

TEST(AddFile, TakesSizeChecksumAndLastWriteTimeNowInAddingOrder) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "0123456789");
  const std::string b = folder.Write("sub/b.bin", Bytes{0, 0, 0, 0x80});
  FileList list;
  AddFile(list, a, "a.txt");
  AddFile(list, b, "b.bin");
  // The same path again under another name: one file may stand more than once.
  AddFile(list, a, "again.txt");

  ASSERT_EQ(list.FileCount(), 3);
  EXPECT_EQ(list.SourcePaths, (std::vector<std::string>{a, b, a}));
  const MasterFileEntry& first = list.MasterFiles[0];
  EXPECT_EQ(first.FileName, "a.txt");
  EXPECT_EQ(first.FileSize, 10);
  // AddFile never sets the compressed size, so it stays 0.
  EXPECT_EQ(first.CompressedSize, 0);
  EXPECT_EQ(first.Checksum, FileChecksum(a));
  EXPECT_EQ(first.FileTime, Get_File_Time(a, kLastWriteTime));
  EXPECT_NE(first.FileTime, SystemTime{});
  EXPECT_EQ(list.MasterFiles[1].FileSize, 4);
  // 00 00 00 80 is one negative word, so the checksum is -1, the same value an unreadable file
  // gives.
  EXPECT_EQ(list.MasterFiles[1].Checksum, -1);
  EXPECT_EQ(list.MasterFiles[2].FileName, "again.txt");
}

TEST(AddFile, AFailedAddLeavesTheListAsItWas) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  std::filesystem::create_directory(folder / "dir");
  const struct {
    std::string path;
    std::string name;
    ErrorNumber number;
  } cases[] = {
      {folder / "missing.txt", "missing.txt", ErrorNumber::FileNotFound},
      {folder / "a.txt/x", "x", ErrorNumber::PathNotFound},
      {folder / "dir", "dir", ErrorNumber::PathFileAccess},
      {a, "", ErrorNumber::BadFileName},
      {a, "../a.txt", ErrorNumber::BadFileName},
      {a, std::string("a\0b", 3), ErrorNumber::BadFileName},
      {a, "..\\..\\esc", ErrorNumber::BadFileName},
      {a, "..", ErrorNumber::BadFileName},
      {a, "say \"hi\".txt", ErrorNumber::BadFileName},
      {a, "two\nlines", ErrorNumber::BadFileName},
  };
  FileList list;
  AddFile(list, a, "a.txt");
  const FileList before = list;
  for (const auto& c : cases) {
    try {
      AddFile(list, c.path, c.name);
      ADD_FAILURE() << c.path << " as " << c.name;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), c.number) << e.what();
    }
    EXPECT_EQ(list.MasterFiles, before.MasterFiles);
    EXPECT_EQ(list.SourcePaths, before.SourcePaths);
  }
}

TEST(AddFile, TheListStopsAtTheLargestSixteenBitCount) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  FileList list;
  // The arrays are filled with default entries instead of real files, so one real add reaches the
  // limit.
  list.MasterFiles.resize(kMaxFileCount - 1);
  list.SourcePaths.resize(kMaxFileCount - 1);
  AddFile(list, a, "a.txt");
  EXPECT_EQ(list.FileCount(), 32767);
  // The 32768th add throws before the file is read, and neither array grows.
  EXPECT_THROW(AddFile(list, a, "a.txt"), ToolError);
  EXPECT_EQ(list.MasterFiles.size(), kMaxFileCount);
  EXPECT_EQ(list.SourcePaths.size(), kMaxFileCount);
}

}  // namespace
}  // namespace quillbind
