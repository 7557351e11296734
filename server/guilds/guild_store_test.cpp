/*
 * Checks guild.dat's byte layout and loading through modGuild_Init, from the record's size and
 * field offsets to a byte-for-byte round trip. It covers missing, empty, damaged and unreadable
 * files and how the table's size follows the stored count. It also checks lookups on the loaded
 * table: guilds by name, a character's rank, and the war matrix that modGuild_Calc_Guild_PK
 * builds. The tests write real files in the data folder and find moved-aside copies by their
 * "guild.dat." prefix.
 */
#include "guilds/guild_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_test_fixture.h"
#include "platform/data_folder.h"
#include "testkit/byte_patterns.h"

namespace {

class GuildStoreTest : public GuildTest {
 protected:
  static std::string Path() { return platform::DataPath(kGuildFile); }
  static void Write(const std::vector<std::uint8_t>& bytes) {
    std::ofstream(Path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file of that count followed by records slots, slot k named "Guild k".
  static std::vector<std::uint8_t> File(std::int32_t count, int records, int extra = 0) {
    ByteWriter out;
    out.I32(count);
    for (int k = 1; k <= records; ++k) {
      GuildRecord r;
      r.InUse = -1;
      r.Name.Assign("Guild " + std::to_string(k));
      WriteRecord(out, r);
    }
    std::vector<std::uint8_t> bytes = out.Take();
    bytes.resize(static_cast<std::size_t>(static_cast<long long>(bytes.size()) + extra));
    return bytes;
  }
  // Names in the data folder that begin with "guild.dat.", the copies a damaged file is moved to.
  static std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(platform::DataPath(""))) {
      const std::string n = e.path().filename().string();
      if (n.rfind(std::string(kGuildFile) + ".", 0) == 0) out.push_back(n);
    }
    return out;
  }
  static bool Empty(int from, int to) {
    for (int i = from; i <= to; ++i) {
      if (guild.at(i).InUse != 0) return false;
    }
    return true;
  }
};

// Offsets follow from the field sizes in order: 2 + 2 + 30 + 4 puts RankNames at 38. Arrays with
// bounds 0..500 take 2004 or 1002 bytes, which brings Members to 2724 and Bank to 8736.
TEST_F(GuildStoreTest, TheRecordHasItsStoredSizeAndOffsets) {
  GuildRecord r;
  r.Bank = -5;
  r.NoWar = -1;
  r.Tax = 0.125F;
  r.Members[0] = 7;
  r.Deposits[500] = 9;
  // ParcelX has bounds 1..100, so index 1 is its first entry, at 11386.
  r.ParcelX[1] = 3;
  r.NpcGoldEarned = 11;
  r.RankNames[10].Assign("General");
  const std::vector<std::uint8_t> image = RecordImage(r, kGuildRecordSize);
  ASSERT_EQ(image.size(), 13745u);
  EXPECT_EQ(LittleAt(image, 8736, 4), -5);
  EXPECT_EQ(LittleAt(image, 11362, 2), -1);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 11798, image.begin() + 11802), LittleBytes(0.125F));
  EXPECT_EQ(LittleAt(image, 2724, 4), 7);
  EXPECT_EQ(LittleAt(image, 8750 + 500 * 4, 4), 9);
  EXPECT_EQ(LittleAt(image, 11386, 2), 3);
  EXPECT_EQ(LittleAt(image, 11806, 4), 11);
  // A fixed text is stored padded with blanks to its width, 20 here.
  EXPECT_EQ(std::string(image.begin() + 38 + 10 * 20, image.begin() + 38 + 11 * 20), "General             ");

  // Every byte, the reserved ones included, comes back as it was read.
  const std::vector<std::uint8_t> pattern = Pattern(kGuildRecordSize, 3);
  ByteReader in(pattern);
  GuildRecord read;
  ReadRecord(in, read);
  EXPECT_EQ(RecordImage(read, kGuildRecordSize), pattern);
}

TEST_F(GuildStoreTest, AMissingOrEmptyFileGivesAHundredEmptySlots) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty file" : "no file");
    std::filesystem::remove(Path());
    if (empty) Write({});
    // A guild set before start-up must be gone afterwards, since the table is reset before
    // reading.
    Live(3, "Stale");
    modGuild_Init();
    EXPECT_EQ(guild.Upper(), 100);
    EXPECT_TRUE(Empty(1, 100));
    EXPECT_EQ(modGuild_Get_UUID("Stale"), 0);
    const std::optional<std::vector<std::uint8_t>> image = Guilds_Save_Image();
    ASSERT_TRUE(image.has_value());
    // 4 count bytes plus 100 records of 13745 bytes make 1374504.
    EXPECT_EQ(image->size(), 1374504u);
    EXPECT_EQ(LittleAt(*image, 0, 4), 100);
    EXPECT_TRUE(Aside().empty());
  }
}

TEST_F(GuildStoreTest, TheTableHasAtLeastAHundredSlotsAndGrowsToTheStoredCount) {
  const struct {
    std::int32_t count;
    int upper;
  } cases[] = {{0, 100}, {40, 100}, {100, 100}, {250, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Write(File(c.count, c.count));
    modGuild_Init();
    EXPECT_EQ(guild.Upper(), c.upper);
    if (c.count > 0) {
      EXPECT_EQ(guild.at(c.count).Name.Trimmed(), "Guild " + std::to_string(c.count));
    }
    EXPECT_TRUE(Empty(c.count + 1, guild.Upper()));
    const std::vector<std::uint8_t> image = Guilds_Image();
    EXPECT_EQ(LittleAt(image, 0, 4), c.upper);
    EXPECT_EQ(image.size(), 4 + static_cast<std::size_t>(c.upper) * kGuildRecordSize);
  }
  EXPECT_TRUE(Aside().empty());
}

TEST_F(GuildStoreTest, SavingAndLoadingGivesTheSameTable) {
  Guilds_Reset();
  // Reset leaves 100 slots and Grow(20) makes 120, so slot 120 is the last and the bound must
  // survive the round trip.
  guild.Grow(20);
  for (int id : {1, 57, 120}) {
    GuildRecord& g = guild.at(id);
    const std::vector<std::uint8_t> pattern = Pattern(kGuildRecordSize, static_cast<unsigned>(id));
    ByteReader in(pattern);
    ReadRecord(in, g);
  }
  const std::vector<std::uint8_t> image = Guilds_Image();
  Write(image);
  Guilds_Reset();
  modGuild_Init();
  EXPECT_EQ(guild.Upper(), 120);
  EXPECT_EQ(Guilds_Image(), image);
}

TEST_F(GuildStoreTest, AFileThatDoesNotFitItsCountGoesAsideAndTheTableStartsEmpty) {
  // Each case breaks the length rule another way; the last is too short even for the 4-byte count.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"one byte short", File(2, 2, -1)},
      {"one byte over", File(2, 2, 1)},
      {"count above the records", File(3, 2)},
      {"negative count", File(-1, 0)},
      {"shorter than the count", {0x02, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    world.Clear();
    modGuild_Init();
    EXPECT_EQ(guild.Upper(), 100);
    EXPECT_TRUE(Empty(1, 100));
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(Logged("Error_modGuild_Init : ")) << c.what;
    EXPECT_TRUE(Logged("guild.dat was moved to ")) << c.what;
    // The damaged file is out of the way: the next save writes a whole table.
    EXPECT_TRUE(Guilds_Save_Image().has_value());
    // The copy is removed so that the next case again finds exactly one.
    std::filesystem::remove(platform::DataPath(Aside()[0]));
  }
}

TEST_F(GuildStoreTest, AFileThatCannotBeReadGoesAsideToo) {
  std::filesystem::remove(Path());
  // A directory at the file's path cannot be read as a file; it is moved aside like a damaged
  // file, hence remove_all.
  std::filesystem::create_directories(Path() + "/unreadable");
  world.Clear();
  modGuild_Init();
  EXPECT_EQ(guild.Upper(), 100);
  EXPECT_FALSE(std::filesystem::exists(Path()));
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_TRUE(Logged("guild.dat was moved to "));
  std::filesystem::remove_all(platform::DataPath(Aside()[0]));
}

TEST_F(GuildStoreTest, FindingAGuildByName) {
  Live(2, "Red Hand");
  Live(4, "Old Oak").Disbanded = -1;
  Live(5, "Twins").Disbanded = -1;
  Live(6, "Twins");
  Live(7, "Elm").Disbanded = -1;
  Live(8, "Elm Row");
  Live(9, "Elm");
  // Names match regardless of case and surrounding blanks, but only whole. Disbanded guilds are
  // skipped, so of two guilds named Twins or Elm the live one is found.
  const struct {
    const char* typed;
    std::int32_t found;
  } cases[] = {
      {"Red Hand", 2},   {"  red hAND   ", 2}, {"Old Oak", 0}, {"twins", 6},
      {"Elm", 9},        {"", 0},              {"Red", 0},     {"Red Hand Two", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(modGuild_Get_UUID(c.typed), c.found) << c.typed;
  // With the disbanded one after the live one, the live one still wins.
  Live(10, "Red Hand").Disbanded = -1;
  EXPECT_EQ(modGuild_Get_UUID("Red Hand"), 2);
}

TEST_F(GuildStoreTest, ACharactersRankInHisGuild) {
  GuildRecord& g = Live(3, "Red Hand", 1);
  Member(g, 1, 4);  // the owner also stands in a member entry
  Member(g, 2, 0);
  Member(g, 4, 7);
  Member(g, 4, 2);  // only the first entry counts
  // The owner gets 10 despite his own member entry, and a UUID listed twice takes its first entry.
  // An unlisted UUID gives 0, as do guild numbers 0, 101 and -4, none of them logging an error.
  const struct {
    std::int32_t uuid;
    std::int32_t guildID;
    std::int16_t rank;
  } cases[] = {{1, 3, 10}, {2, 3, 0}, {4, 3, 7}, {5, 3, 0}, {1, 0, 0}, {1, 101, 0}, {1, -4, 0}};
  for (const auto& c : cases) {
    PlayerRecord& p = Walker(1, "Ash", 30, 30);
    p.UUID = c.uuid;
    p.GuildID = c.guildID;
    EXPECT_EQ(modGuild_Get_Rank(1), c.rank) << c.uuid << " in " << c.guildID;
  }
  EXPECT_FALSE(Logged("Error_modGuild_Get_Rank"));
}

TEST_F(GuildStoreTest, TheWarMatrixFollowsTheWarListsAndTheTargetsNoWar) {
  GuildRecord& three = Live(3, "Three");
  three.NoWar = -1;  // its own NoWar plays no part in its wars
  three.Wars[4] = 7;
  three.Wars[5] = 9;
  three.Wars[6] = 500;  // names no slot of the table
  three.Wars[7] = -2;
  Live(7, "Seven").NoWar = 0;
  Live(9, "Nine").NoWar = -1;  // stands aside: nobody is at war with it
  guild.at(12).Wars[100] = 3;
  modGuild_Calc_Guild_PK();
  // The matrix spans 0 to the table's bound, 100, in both dimensions.
  ASSERT_EQ(GuildWarMatrix.Dimensions(), 2);
  for (int d : {1, 2}) {
    EXPECT_EQ(GuildWarMatrix.Range(d).First, 0);
    EXPECT_EQ(GuildWarMatrix.Range(d).Last, 100);
  }
  // A cell is true only when the first guild lists the second in Wars and the second has not set
  // NoWar. War entries that name no slot, such as 500 and -2, are skipped without an error.
  const struct {
    std::int32_t a, b;
    bool war;
  } cases[] = {{3, 7, true},  {7, 3, false},   {3, 9, false},   {12, 3, false}, {0, 7, false},
               {3, 0, false}, {3, 101, false}, {101, 3, false}, {-1, 3, false}};
  for (const auto& c : cases) EXPECT_EQ(Guild_At_War(c.a, c.b), c.war) << c.a << ", " << c.b;
  // Guild 3 takes part again: the cells against it change only at the next rebuild.
  guild.at(3).NoWar = 0;
  EXPECT_FALSE(Guild_At_War(12, 3));
  modGuild_Calc_Guild_PK();
  EXPECT_TRUE(Guild_At_War(12, 3));
  EXPECT_FALSE(Logged("Error_modGuild_Calc_Guild_PK"));
  // A slot added since the last rebuild lies outside the matrix.
  guild.Grow(20);
  guild.at(110).Wars[0] = 7;
  EXPECT_FALSE(Guild_At_War(110, 7));
}

}  // namespace
