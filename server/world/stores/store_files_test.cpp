/*
 * Tests the store readers against a temporary data folder. Lookups ignore letter case, and length
 * mismatches and missing files raise errors that name the file. Pieces arrive in order, and
 * LoadStore appends the file name to a decoder's error while keeping its kind.
 */
#include "world/stores/store_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "testkit/temp_folder.h"

namespace {

class StoreFiles : public ::testing::Test {
 protected:
  // Each test reads from its own temporary folder; TearDown restores the default data folder.
  void SetUp() override { platform::SetDataFolder(folder.Path()); }
  void TearDown() override { platform::DataFolder_Init(); }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  TempFolder folder;
};

TEST_F(StoreFiles, ReadsCheckTheLengthAndNameTheFile) {
  folder.Write("Item.Dat", "12345");
  std::vector<std::uint8_t> five(5);
  // The file is written as Item.Dat but read as item.dat and ITEM.DAT, so the lookup must ignore
  // case.
  ReadStoreInto("item.dat", five);
  EXPECT_EQ(five, Bytes("12345"));
  EXPECT_EQ(ReadStoreFile("ITEM.DAT"), Bytes("12345"));

  struct Case {
    const char* name;
    std::size_t want;
    const char* error;
  } cases[] = {
      {"item.dat", 6, "Input past end of file : item.dat"},
      {"item.dat", 4, "Bad record length : item.dat"},  // a byte past what the store accounts for
      {"none.dat", 1, "File not found : none.dat"},
  };
  for (const Case& c : cases) {
    // Each case is tried both whole and in pieces, and both reads must raise the same message.
    std::vector<std::uint8_t> into(c.want, 7);
    try {
      ReadStoreInto(c.name, into);
      ADD_FAILURE() << c.name;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    bool taken = false;
    try {
      // The 4-byte case in pieces of 2 could be read in full, but the length check raises before
      // the first piece is handed on.
      ReadStoreInPieces(c.name, c.want, 2, [&taken](std::span<const std::uint8_t>) { taken = true; });
      ADD_FAILURE() << c.name;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_FALSE(taken) << "nothing is handed on before the length is known to suffice";
  }
}

TEST_F(StoreFiles, PiecesComeInOrderUpToTheBytesAsked) {
  folder.Write("mining.map", "abcdefg");
  std::string seen;
  std::vector<std::size_t> sizes;
  ReadStoreInPieces("mining.map", 7, 3, [&](std::span<const std::uint8_t> piece) {
    seen.append(piece.begin(), piece.end());
    sizes.push_back(piece.size());
  });
  EXPECT_EQ(seen, "abcdefg");
  // 7 bytes in pieces of 3, so the last piece carries only the one remaining byte.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));
}

TEST_F(StoreFiles, ADecodingErrorNamesTheFile) {
  folder.Write("x.dat", "ab");
  try {
    // The decoder's error has no file name, so LoadStore appends it and keeps the kind.
    LoadStore("x.dat", [](const std::vector<std::uint8_t>&) { RaiseError(ErrorKind::InputPastEnd); });
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(std::string(e.what()), "Input past end of file : x.dat");
    EXPECT_EQ(e.Kind(), ErrorKind::InputPastEnd);
  }
}

}  // namespace
