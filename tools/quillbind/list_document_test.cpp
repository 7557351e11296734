/*
 * Tests the list document: the exact bytes saved, the leniency of loading, which error numbers
 * stop a load and how many entries it leaves added, and that a refused save leaves the earlier
 * file untouched.
 */
#include "list_document.h"

#include <gtest/gtest.h>

#include "file_checksum.h"
#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::TestFolder;
using testing::TextBytes;

TEST(ListDocument, SavesCountAndQuotedPairsAndLoadsBackWithFreshValues) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "0123456789");
  // A comma inside the name is harmless because saved fields are quoted.
  const std::string b = folder.Write("b, with comma.bin", Bytes{1, 2, 3});
  FileList saved;
  AddFile(saved, a, "a.txt");
  AddFile(saved, b, "b, with comma.bin");
  SaveFileList(saved, folder / "list.qbf");

  EXPECT_EQ(TestFolder::Read(folder / "list.qbf"),
            TextBytes("2\r\n\"" + a + "\",\"a.txt\"\r\n\"" + b + "\",\"b, with comma.bin\"\r\n"));

  // Rewriting the source after saving shows that loading takes fresh size and checksum rather than
  // anything stored: the new text is 32 bytes.
  folder.Write("a.txt", "changed since the list was saved");
  FileList loaded;
  LoadFileList(loaded, folder / "list.qbf");
  ASSERT_EQ(loaded.FileCount(), 2);
  EXPECT_EQ(loaded.SourcePaths, saved.SourcePaths);
  EXPECT_EQ(loaded.MasterFiles[0].FileName, "a.txt");
  EXPECT_EQ(loaded.MasterFiles[0].FileSize, 32);
  EXPECT_EQ(loaded.MasterFiles[0].Checksum, FileChecksum(a));
  EXPECT_NE(loaded.MasterFiles[0].Checksum, saved.MasterFiles[0].Checksum);
  // The unchanged second file yields an entry equal to the saved one.
  EXPECT_EQ(loaded.MasterFiles[1], saved.MasterFiles[1]);

  // Loading adds after what is listed; nothing is emptied first.
  LoadFileList(loaded, folder / "list.qbf");
  EXPECT_EQ(loaded.FileCount(), 4);
}

TEST(ListDocument, ReadsLenientlyWhatTheFormAllows) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  const struct {
    const char* what;
    std::string text;
    // The LF-only case shows blanks around the count and fields, a blank line between lines, and a
    // last line without a line end all being accepted.
    int count;
  } cases[] = {
      {"count 0 adds nothing", "0\r\n", 0},
      {"blank lines after a count of 0", "0\r\n\r\n \r\n", 0},
      {"LF only, blanks, blank lines", " 2 \n\n \"" + a + "\" , \"x\"\n\"" + a + "\",\"y\"", 2},
      {"bare fields", "1\r\n" + a + ",a.txt\r\n", 1},
  };
  for (const auto& c : cases) {
    folder.Write("list.qbf", c.text);
    FileList list;
    LoadFileList(list, folder / "list.qbf");
    EXPECT_EQ(list.FileCount(), c.count) << c.what;
  }
}

TEST(ListDocument, AnErrorStopsLoadingAndKeepsWhatWasAdded) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  const std::string entry = "\"" + a + "\",\"a.txt\"\r\n";
  const struct {
    const char* what;
    std::string text;
    ErrorNumber number;
    // Entries kept after the error: a count of 3 with two entries adds both, then runs past the
    // end; a stray line counts as a third entry line against a count of 1, so it is refused before
    // anything is added.
    int added;
  } cases[] = {
      {"empty document", "", ErrorNumber::InputPastEnd, 0},
      {"count is text", "two\r\n" + entry, ErrorNumber::TypeMismatch, 0},
      {"count too large", "40000\r\n" + entry, ErrorNumber::Overflow, 0},
      {"fewer lines than counted", "3\r\n" + entry + entry, ErrorNumber::InputPastEnd, 2},
      {"missing file stops there", "3\r\n" + entry + "\"" + (folder / "gone.txt") + "\",\"gone.txt\"\r\n" + entry,
       ErrorNumber::FileNotFound, 1},
      {"unclosed quote", "1\r\n\"" + a + ",a.txt\r\n", ErrorNumber::TypeMismatch, 0},
      {"one field only", "2\r\n" + entry + "\"" + a + "\"\r\n", ErrorNumber::TypeMismatch, 1},
      {"three fields", "1\r\n\"" + a + "\",\"a\",\"b\"\r\n", ErrorNumber::TypeMismatch, 0},
      {"a name leaving the output folder", "1\r\n\"" + a + "\",\"../a.txt\"\r\n",
       ErrorNumber::BadFileName, 0},
      {"a name leaving the client's folder", "2\r\n" + entry + "\"" + a + "\",\"..\\..\\esc\"\r\n",
       ErrorNumber::BadFileName, 1},
      {"a name with a control byte", "1\r\n\"" + a + "\",\"a\x01.txt\"\r\n", ErrorNumber::BadFileName, 0},
      {"a negative count", "-5\r\n" + entry, ErrorNumber::InvalidArgument, 0},
      {"a negative count alone", "-3\r\n", ErrorNumber::InvalidArgument, 0},
      {"more entries than counted", "1\r\n" + entry + entry + entry, ErrorNumber::InvalidArgument, 0},
      {"an entry after a count of 0", "0\r\n" + entry, ErrorNumber::InvalidArgument, 0},
      {"a stray line after the entries", "1\r\n" + entry + "garbage\r\n", ErrorNumber::InvalidArgument, 0},
  };
  for (const auto& c : cases) {
    folder.Write("list.qbf", c.text);
    FileList list;
    try {
      LoadFileList(list, folder / "list.qbf");
      ADD_FAILURE() << c.what;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.what << ": " << e.what();
    }
    // A fresh list per case makes FileCount exactly the entries this load added before it threw.
    EXPECT_EQ(list.FileCount(), c.added) << c.what;
  }

  FileList list;
  // An unreadable path throws too; its error number is not pinned here.
  EXPECT_THROW(LoadFileList(list, folder / "no-such-list.qbf"), ToolError);
}

TEST(ListDocument, SavingReplacesAWholeFileOrRefusesWhatCannotBeQuoted) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  const std::string quoted = folder.Write("say \"hi\".txt", "abc");
  // A 500-byte file first, so the exact bytes afterwards show the save replaced the whole file
  // rather than writing over its start.
  folder.Write("list.qbf", std::string(500, 'x'));

  FileList one;
  AddFile(one, a, "a.txt");
  SaveFileList(one, folder / "list.qbf");
  EXPECT_EQ(TestFolder::Read(folder / "list.qbf"), TextBytes("1\r\n\"" + a + "\",\"a.txt\"\r\n"));

  FileList bad_path;
  // The path holds double quotes, which the document cannot carry; the name itself is plain.
  AddFile(bad_path, quoted, "say-hi.txt");
  // A name the list would not take, as a list built by other means might hold.
  FileList bad_name = one;
  bad_name.MasterFiles[0].FileName = "..\\esc";
  for (const FileList* bad : {&bad_path, &bad_name}) {
    EXPECT_THROW(SaveFileList(*bad, folder / "list.qbf"), ToolError);
    // FormatListDocument throws before ReplaceFile runs, so the previous document stays byte for
    // byte.
    EXPECT_EQ(TestFolder::Read(folder / "list.qbf"), TextBytes("1\r\n\"" + a + "\",\"a.txt\"\r\n"));
  }
  // A missing folder makes the write itself fail.
  EXPECT_THROW(SaveFileList(one, folder / "no-such-folder/list.qbf"), ToolError);
}

}  // namespace
}  // namespace quillbind
