/*
 * Checks the "Auto" rules from the outside: IsSkippedByAuto against a table of names,
 * FolderFileNames against a folder holding hidden, nested, pipe and linked entries, and
 * AddToolFolder for repeated runs, empty files and names that cannot be listed. Each test builds
 * its own TestFolder, so no state passes between them.
 */
#include "auto_add.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::TestFolder;

TEST(IsSkippedByAuto, SkipsTheToolDllsListsCopiesAndTheFixedNamesInAnyCase) {
  // Only the exact program name is skipped, so "quillbind.sh" is kept. ".zlib" alone still ends
  // with the skipped extension, so it is skipped.
  const struct {
    const char* name;
    bool skipped;
  } cases[] = {
      {"quillbind", true},      {"QuillBind", true},     {"quillbind.sh", false},
      {"zlib1.dll", true},      {"ZLIB1.DLL", true},     {"msvbvm60.Dll", true},
      {"list.qbf", true},       {"List.QBF", true},      {"a.txt.zlib", true},
      {"B.ZLIB", true},         {"MASTER2.DAT", true},   {"master2.dat", true},
      {"Master1.Dat", true},    {"master.dat", true},    {"ip.txt", true},
      {"IP.TXT", true},         {"client.exe", false},   {"readme.txt", false},
      {"master3.dat", false},   {"mymaster.dat", false}, {"ip.txt.bak", false},
      {"zlib", false},          {"dll", false},          {"a.qbf.txt", false},
      {"xip.txt", false},       {".zlib", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSkippedByAuto(c.name, "quillbind"), c.skipped) << c.name;
}

TEST(FolderFileNames, ListsVisibleRegularFilesSortedRegardlessOfCase) {
  TestFolder folder;
  for (const char* name : {"b.txt", "A.txt", "c.BIN", "a.txt", ".hidden", "sub/inner.txt"}) {
    folder.Write(name, "x");
  }
  ::mkfifo((folder / "pipe").c_str(), 0600);
  // The link to a regular file is kept because is_regular_file follows the link. The link to
  // "nowhere" fails that check and is dropped.
  std::filesystem::create_symlink(folder / "b.txt", folder / "link.txt");
  std::filesystem::create_symlink(folder / "nowhere", folder / "broken.txt");
  // "A.txt" and "a.txt" upper-case alike, so the byte order breaks the tie and puts "A" first.
  // ".hidden", the "sub" folder, the pipe and the broken link are all left out.
  EXPECT_EQ(FolderFileNames(folder.Path()),
            (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "c.BIN", "link.txt"}));
  EXPECT_THROW(FolderFileNames(folder / "missing"), ToolError);
}

TEST(AddToolFolder, AddsEveryEligibleFileAgainOnEachRun) {
  TestFolder folder;
  for (const char* name : {"client.exe", "readme.txt", "quillbind", "zlib.dll", "list.qbf",
                           "data.bin.zlib", "Master2.dat", "IP.txt"}) {
    folder.Write(name, "content");
  }
  FileList list;
  AddToolFolder(list, folder.Path(), "quillbind");
  AddToolFolder(list, folder.Path(), "quillbind");
  // Two runs give four entries, since nothing already in the list is dropped. "zlib.dll",
  // "list.qbf", "data.bin.zlib", "Master2.dat", "IP.txt" and the tool itself are skipped.
  ASSERT_EQ(list.FileCount(), 4);
  const std::string names[] = {"client.exe", "readme.txt", "client.exe", "readme.txt"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.MasterFiles[i].FileName, names[i]);
    EXPECT_EQ(list.SourcePaths[i], folder.Path() + "/" + names[i]);
  }
}

TEST(AddToolFolder, LeavesOutEmptyFiles) {
  TestFolder folder;
  folder.Write("empty.log", "");
  folder.Write("readme.txt", "hello");
  FileList list;
  AddToolFolder(list, folder.Path(), "quillbind");
  ASSERT_EQ(list.FileCount(), 1);
  EXPECT_EQ(list.MasterFiles[0].FileName, "readme.txt");
}

// Every bad name sorts after "a.txt" in upper case, so "a.txt" is added before the throw and must
// still be there.
TEST(AddToolFolder, RefusesAFileWhoseNameCannotBeListed) {
  for (const char* name : {"say \"hi\".txt", "two\nlines.txt", "bell\a.txt", "back\\slash.txt"}) {
    TestFolder folder;
    folder.Write("a.txt", "first");
    folder.Write(name, "content");
    FileList list;
    try {
      AddToolFolder(list, folder.Path(), "quillbind");
      ADD_FAILURE() << name;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), ErrorNumber::BadFileName) << name;
    }
    EXPECT_EQ(list.FileCount(), 1) << "what was added before stays: " << name;
  }
}

}  // namespace
}  // namespace quillbind
