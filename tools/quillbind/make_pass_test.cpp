/*
 * Checks MakeFiles through whole passes in scratch folders: it builds lists with AddFile from
 * files written there, runs a pass and reads back the copies and MASTER2.DAT byte by byte at fixed
 * offsets. Passing tests check the captions, the copy headers, the list layout, the replaced and
 * deleted lists and the updated CompressedSize values. The MakeFailures fixture leaves an older
 * MASTER2.DAT, master.dat and a.txt.zlib in place, so a failing pass that wrote or deleted
 * anything shows up as a change. The last test compares passes on 1, 3 and 8 threads with files
 * compressed one after another.
 */
#include "make_pass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "compression.h"
#include "file_checksum.h"
#include "test_folder.h"
#include "tool_error.h"

namespace quillbind {
namespace {

using testing::Read16;
using testing::Read32;
using testing::TestFolder;
using testing::TextBytes;

// Records each caption in the order MakeFiles reports it; the sink captures this, so the Captions
// object must outlive the pass.
struct Captions {
  std::vector<std::string> seen;
  CaptionSink Sink() {
    return [this](std::string_view c) { seen.emplace_back(c); };
  }
};

TEST(MakeFiles, WritesACopyPerFileAndTheListInOrder) {
  TestFolder folder;
  const std::string a = folder.Write("src/a.txt", "0123456789");
  const Bytes b_bytes = testing::MixedContent(20000, 1);
  const std::string b = folder.Write("src/b.bin", b_bytes);
  FileList list;
  AddFile(list, a, "a.txt");
  AddFile(list, b, "b.bin");
  // Snapshot taken before the pass, which rewrites CompressedSize; the expected sizes, checksums
  // and times come from this copy.
  const FileList added = list;
  Captions captions;

  MakeFiles(list, "8", folder.Prefix(), 4, captions.Sink());

  EXPECT_EQ(captions.seen, (std::vector<std::string>{"Quillbind - Making Files", "Quillbind - Done"}));
  const Bytes a_copy = TestFolder::Read(folder / "a.txt.zlib");
  const Bytes b_copy = TestFolder::Read(folder / "b.bin.zlib");
  // A copy starts with the 32-bit uncompressed length: 10 for "0123456789" and 20000 for b.bin.
  EXPECT_EQ(Read32(a_copy, 0), 10);
  EXPECT_EQ(Read32(b_copy, 0), 20000);
  Bytes back(b_copy.begin() + 4, b_copy.end());
  // Only the bytes after the 4-byte length are zlib data; the known length 20000 is passed in.
  ASSERT_EQ(clsCompression().DecompressByteArray(back, 20000), Z_OK);
  EXPECT_EQ(back, b_bytes);

  const Bytes master = TestFolder::Read(folder / "MASTER2.DAT");
  // 4 header bytes, then 30 plus the name length per entry: "a.txt" and "b.bin" have 5 characters,
  // so each entry is 35 bytes and the total is 74.
  ASSERT_EQ(master.size(), 4u + 35 + 35);
  EXPECT_EQ(Read16(master, 0), 8);
  EXPECT_EQ(Read16(master, 2), 2);
  const struct {
    std::size_t at;
    const char* name;
    std::size_t copy_size;
    const MasterFileEntry& added;
  } entries[] = {{4, "a.txt", a_copy.size(), added.MasterFiles[0]},
                 {39, "b.bin", b_copy.size(), added.MasterFiles[1]}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& e = entries[i];
    // Offsets within an entry: name length at 0, name at 2..6, FileSize at 7, CompressedSize at
    // 11, Checksum at 15, Year at 19 and Milliseconds at 33, which is 19 plus 7 fields of 2 bytes.
    EXPECT_EQ(Read16(master, e.at), 5);
    EXPECT_EQ(std::string(master.begin() + e.at + 2, master.begin() + e.at + 7), e.name);
    EXPECT_EQ(Read32(master, e.at + 7), e.added.FileSize);
    EXPECT_EQ(Read32(master, e.at + 11), static_cast<std::int32_t>(e.copy_size));
    EXPECT_EQ(Read32(master, e.at + 15), e.added.Checksum);
    EXPECT_EQ(Read16(master, e.at + 19), e.added.FileTime.Year);
    EXPECT_EQ(Read16(master, e.at + 33), e.added.FileTime.Milliseconds);
    EXPECT_EQ(list.MasterFiles[i].CompressedSize, static_cast<std::int32_t>(e.copy_size));
  }
}

TEST(MakeFiles, WritesTheVersionFirst) {
  const struct {
    const char* text;
    unsigned char lo, hi;
  } cases[] = {{"12", 0x0C, 0x00}, {" 300 ", 0x2C, 0x01}, {"-1", 0xFF, 0xFF}};
  for (const auto& c : cases) {
    TestFolder folder;
    FileList list;
    AddFile(list, folder.Write("src/a.txt", "abc"), "a.txt");
    MakeFiles(list, c.text, folder.Prefix(), 1, [](std::string_view) {});
    const Bytes master = TestFolder::Read(folder / "MASTER2.DAT");
    EXPECT_EQ(Bytes(master.begin(), master.begin() + 4), (Bytes{c.lo, c.hi, 1, 0})) << c.text;
  }
}

TEST(MakeFiles, ReplacesALongerListAndDeletesTheOlderListsInAnyCase) {
  TestFolder folder;
  // A 1000-byte list makes sure the new 39-byte list replaces the old one outright and is not
  // written over its start.
  folder.Write("MASTER2.DAT", std::string(1000, 'x'));
  folder.Write("master.dat", "old");
  folder.Write("MASTER1.DAT", "old");
  // The expected names show that Master2.Dat is removed as well, while master3.dat is kept.
  folder.Write("Master2.Dat", "old");
  folder.Write("master3.dat", "kept");
  const std::string a = folder.Write("src/a.txt", "0123456789");
  FileList list;
  AddFile(list, a, "a.txt");

  MakeFiles(list, "8", folder.Prefix(), 2, [](std::string_view) {});

  const auto contents = folder.Contents();
  std::vector<std::string> names;
  for (const auto& [name, bytes] : contents) names.push_back(name);
  // Contents returns a std::map, so the names are sorted bytewise: uppercase "MASTER2.DAT" comes
  // before the lowercase names.
  EXPECT_EQ(names, (std::vector<std::string>{"MASTER2.DAT", "a.txt.zlib", "master3.dat"}));
  EXPECT_EQ(contents.at("MASTER2.DAT").size(), 4u + 35);
}

class MakeFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = folder_.Prefix();
    // These three files stand for the outputs of an earlier pass; a failed pass must neither
    // overwrite them nor delete them.
    folder_.Write("MASTER2.DAT", std::string(100, 'm'));
    folder_.Write("master.dat", "old list");
    folder_.Write("a.txt.zlib", "old copy");
    AddFile(list_, folder_.Write("src/a.txt", "0123456789"), "a.txt");
    AddFile(list_, folder_.Write("src/b.txt", "abc"), "b.txt");
    AddFile(list_, folder_.Write("src/c.txt", "def"), "c.txt");
  }

  // Runs a failing pass; the output folder and the list must be as before.
  void ExpectFailure(const std::string& version, const std::string& out) {
    // The sources live in src/, which Contents skips, so only the top level of the output folder
    // is compared.
    const auto before = folder_.Contents();
    const auto entries = list_.MasterFiles;
    Captions captions;
    // Four threads, so a failure can arise while other copies are still being compressed.
    EXPECT_THROW(MakeFiles(list_, version, out, 4, captions.Sink()), ToolError);
    EXPECT_EQ(folder_.Contents(), before);
    EXPECT_EQ(list_.MasterFiles, entries);
    // The first caption is shown, but "Done" never is.
    EXPECT_EQ(captions.seen, std::vector<std::string>{"Quillbind - Making Files"});
  }

  TestFolder folder_;
  std::string out_;
  FileList list_;
};

TEST_F(MakeFailures, ABadVersionWritesNothing) {
  // An empty string, text, a fraction, and 32768, which is one above the largest 16-bit signed
  // value.
  for (const char* version : {"", "abc", "8.5", "32768"}) ExpectFailure(version, out_);
}

TEST_F(MakeFailures, AMissingUnreadableOrEmptyFileWritesNothing) {
  // b.txt is made missing, then a folder, then an empty file; each state must fail on its own.
  const std::string b = list_.SourcePaths[1];
  std::filesystem::remove(b);
  ExpectFailure("8", out_);
  std::filesystem::create_directory(b);
  ExpectFailure("8", out_);
  std::filesystem::remove(b);
  folder_.Write("src/b.txt", "");
  ExpectFailure("8", out_);
}

TEST_F(MakeFailures, AnOutputFolderThatCannotBeWrittenIsAnError) {
  // The first prefix names a folder that does not exist. The second names an existing file,
  // a.txt.zlib, as if it were a folder.
  ExpectFailure("8", folder_ / "missing/");
  ExpectFailure("8", folder_ / "a.txt.zlib/");
}

TEST_F(MakeFailures, AListTheUpdaterCannotUseWritesNothing) {
  const FileList three = list_;
  // A list with no entries is an error.
  list_ = FileList{};
  ExpectFailure("8", out_);

  // Two different files under one name: only one copy can be fetched.
  list_ = three;
  AddFile(list_, folder_.Write("other/a.txt", "another a.txt"), "a.txt");
  ExpectFailure("8", out_);

  // The client's folder does not tell letter case apart.
  list_ = three;
  AddFile(list_, folder_.Write("other/B.TXT", "another b.txt"), "B.TXT");
  ExpectFailure("8", out_);

  // A name built into the list by other means than AddFile.
  list_ = three;
  list_.MasterFiles[1].FileName = "..\\..\\esc";
  ExpectFailure("8", out_);
}

TEST_F(MakeFailures, TheErrorNamesBothFilesOfOneName) {
  const std::string other = folder_.Write("other/a.txt", "another a.txt");
  AddFile(list_, other, "a.txt");
  try {
    MakeFiles(list_, "8", out_, 4, [](std::string_view) {});
    FAIL();
  } catch (const ToolError& e) {
    // Both source paths appear in list order, the earlier entry first.
    EXPECT_EQ(e.NumberedText(), "\"a.txt\" is listed for two different files, " +
                                    list_.SourcePaths[0] + " and " + other +
                                    ": only one of them can be published under it; MASTER2.DAT "
                                    "is left as it was");
  }
}

TEST(MakeFiles, TheSameFileListedTwiceIsPublishedTwice) {
  TestFolder folder;
  const std::string a = folder.Write("src/a.txt", "0123456789");
  FileList list;
  std::filesystem::create_directory(folder / "out");
  AddFile(list, a, "a.txt");
  // The path is spelled differently but names the same file, so listing it as A.TXT is no clash of
  // two different files.
  AddFile(list, folder / "src/../src/a.txt", "A.TXT");
  AddFile(list, a, "a.txt");
  MakeFiles(list, "8", folder.Prefix() + "out/", 2, [](std::string_view) {});
  // All three entries are published, so the count is 3.
  EXPECT_EQ(Read16(TestFolder::Read(folder / "out/MASTER2.DAT"), 2), 3);
  EXPECT_EQ(TestFolder::Read(folder / "out/a.txt.zlib"), TestFolder::Read(folder / "out/A.TXT.zlib"));
}

TEST_F(MakeFailures, TheErrorNamesTheFirstFailingFileInListOrder) {
  // c.txt is removed as well as b.txt, but b.txt comes first in the list, so the error must name
  // b.txt whichever thread fails first.
  std::filesystem::remove(list_.SourcePaths[2]);
  std::filesystem::remove(list_.SourcePaths[1]);
  try {
    MakeFiles(list_, "8", out_, 4, [](std::string_view) {});
    FAIL();
  } catch (const ToolError& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::FileNotFound);
    EXPECT_NE(std::string(e.what()).find("b.txt"), std::string::npos) << e.what();
  }
}

// Source files of a list whose outcome depends on the order of compressing:
// an entry reading the copy a later entry replaces, and an entry reading the
// copy an earlier one just wrote; one file listed twice under one name writes
// its copy twice.
FileList OrderSensitiveList(const TestFolder& folder) {
  // Entry 0 reads out/f5.zlib before the f5 entry rewrites it, so its copy must hold the stale
  // text. "reads-new-f3" is listed after f3, so it must read the new copy.
  const std::string out = folder.Prefix() + "out/";
  folder.Write("out/f5.zlib", "stale copy of f5");
  folder.Write("out/f3.zlib", "stale copy of f3");
  FileList list;
  AddFile(list, out + "f5.zlib", "reads-old-f5");
  for (unsigned i = 0; i < 24; ++i) {
    const std::string name = std::string(1, 'f').append(std::to_string(i));
    // Sizes are 1000 + 7919 * i, for example 183137 bytes for f23, so the threads get uneven
    // amounts of work.
    AddFile(list, folder.Write("src/" + name, testing::MixedContent(1000 + 7919 * i, i)), name);
  }
  const std::string dup = folder.Write("src/dup", "the source listed twice as dup");
  AddFile(list, dup, "dup");
  AddFile(list, out + "f3.zlib", "reads-new-f3");
  AddFile(list, dup, "dup");
  // 1 + 24 + 3 = 28 entries.
  return list;
}

TEST(MakeFiles, OnSeveralThreadsWritesWhatOneAfterAnotherWrites) {
  // The reference: every file compressed one after another, straight into place.
  TestFolder reference;
  const FileList ref_list = OrderSensitiveList(reference);
  std::vector<std::int32_t> ref_sizes;
  for (std::size_t i = 0; i < ref_list.MasterFiles.size(); ++i) {
    const std::string out = reference.Prefix() + "out/" + ref_list.MasterFiles[i].FileName + ".zlib";
    // The reference compresses each entry in list order straight to its final name with zlib's
    // default level, -1.
    ASSERT_EQ(clsCompression().CompressFile(ref_list.SourcePaths[i], out, -1), Z_OK);
    ref_sizes.push_back(static_cast<std::int32_t>(std::filesystem::file_size(out)));
  }
  const auto expected = TestFolder::Read(reference / "out/dup.zlib");
  // The dup source text has 30 characters, so the copy's length header reads 30.
  EXPECT_EQ(Read32(expected, 0), 30);

  for (const unsigned threads : {1u, 3u, 8u}) {
    TestFolder folder;
    FileList list = OrderSensitiveList(folder);
    MakeFiles(list, "8", folder.Prefix() + "out/", threads, [](std::string_view) {});
    for (std::size_t i = 0; i < list.MasterFiles.size(); ++i) {
      EXPECT_EQ(list.MasterFiles[i].CompressedSize, ref_sizes[i]) << threads << " threads, entry " << i;
    }
    // Each file the reference wrote, including the stale-source and duplicate copies, must match
    // byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(reference / "out")) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(TestFolder::Read(folder / ("out/" + name)), TestFolder::Read(entry.path().string()))
          << threads << " threads, " << name;
    }
    const Bytes master = TestFolder::Read(folder / "out/MASTER2.DAT");
    EXPECT_EQ(Read16(master, 2), static_cast<int>(list.MasterFiles.size()));
  }
}

}  // namespace
}  // namespace quillbind
