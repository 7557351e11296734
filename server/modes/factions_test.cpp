/*
 * Tests the faction store and faction ranking. The store cases cover the byte layout of one
 * faction record and how modFaction_Init loads the data-folder file: no file gives five free
 * slots, a count above five grows the table, and a damaged file is moved aside. They also check
 * that the file name's case is kept on save. The ranking cases cover how modFaction_Process orders
 * members, how colours are set and which numbers count as troops. The helpers build file images
 * with ByteWriter and read little-endian fields back, and TearDown removes faction.dat so each
 * store case starts from a folder without it.
 */
#include "modes/factions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "modes/faction_test_fixture.h"
#include "platform/data_folder.h"
#include "testkit/scripted_random.h"

namespace {

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int k = width - 1; k >= 0; --k) v = (v << 8) | b.at(at + static_cast<std::size_t>(k));
  return v;
}

// Writes a 32-bit count and then records in-use records. The count may differ from records, so
// damaged files can be built. Record i is named "Faction i" and has LeaderUUID i; a non-empty
// firstName replaces the name of record 1 only.
std::vector<std::uint8_t> File_Image(std::int32_t count, int records, const std::string& firstName = "") {
  ByteWriter out;
  out.I32(count);
  for (int i = 1; i <= records; ++i) {
    FactionRecord r;
    r.InUse = -1;
    r.Name.Assign(i == 1 && !firstName.empty() ? firstName : "Faction " + std::to_string(i));
    r.LeaderUUID = i;
    WriteRecord(out, r);
  }
  return out.Take();
}

// Makes bytes the whole content of the named data-folder file, truncating any earlier content.
void Write_File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(platform::DataPath(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files of the data folder whose names start with prefix.
std::vector<std::string> Files_Starting(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(platform::DataPath(""))) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can only match at the start, so this is a prefix test; "faction.dat"
    // also catches every longer name that begins with it.
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

class FactionStoreTest : public FactionTest {
 protected:
  // Only the lowercase name is removed here; cases that make other names remove them themselves.
  void TearDown() override {
    std::filesystem::remove(platform::DataPath("faction.dat"));
    FactionTest::TearDown();
  }
};

// Every field gets a distinct value, and each one's offset, width and little-endian value is
// checked in the 1462-byte image. The image is then read into a fresh record and written again, so
// the round trip must be byte-exact.
TEST_F(FactionStoreTest, TheRecordIsItsStoredImageFieldByField) {
  FactionRecord r;
  r.InUse = -1;
  r.Name.Assign("Red Hand");
  r.HomeX = 30;
  r.HomeY = 50;
  r.RankUUIDs(1) = 7;
  r.RankUUIDs(100) = 9;
  r.MemberCount = 3;
  r.TroopCount = 4;
  r.LandCount = 2;
  r.Image = 77;
  r.LeaderUUID = 70000;
  r.ColorRed = 200;
  r.ColorGreen = 100;
  r.ColorBlue = 5;
  r.Spare.front() = 1;
  r.Spare.back() = 0xAB;
  const std::vector<std::uint8_t> image = RecordImage(r, kFactionRecordSize);
  ASSERT_EQ(image.size(), 1462u);
  // One row per field: name, byte offset, width and expected value. RankUUIDs(1) at 56 and
  // RankUUIDs(100) at 452 are 99 four-byte steps apart (56 + 99 * 4 = 452). The name occupies
  // bytes 2..51 and is padded with blanks. The spare bytes run from 474 to 1461, which is 988
  // bytes.
  const struct {
    const char* field;
    std::size_t at;
    int width;
    std::uint32_t value;
  } fields[] = {
      {"InUse", 0, 2, 0xFFFF},   {"Name", 2, 1, 'R'},         {"Name padding", 51, 1, ' '},
      {"HomeX", 52, 2, 30},      {"HomeY", 54, 2, 50},        {"RankUUIDs(1)", 56, 4, 7},
      {"RankUUIDs(100)", 452, 4, 9}, {"MemberCount", 456, 2, 3}, {"TroopCount", 458, 2, 4},
      {"LandCount", 460, 2, 2},  {"Image", 462, 2, 77},       {"LeaderUUID", 464, 4, 70000},
      {"ColorRed", 468, 2, 200}, {"ColorGreen", 470, 2, 100}, {"ColorBlue", 472, 2, 5},
      {"Spare(1)", 474, 1, 1},   {"Spare(988)", 1461, 1, 0xAB},
  };
  // The field name is streamed with a failure so the mismatch names its field.
  for (const auto& f : fields) EXPECT_EQ(Le(image, f.at, f.width), f.value) << f.field;
  FactionRecord back;
  ReadRecordImage(image, kFactionRecordSize, back);
  EXPECT_EQ(RecordImage(back, kFactionRecordSize), image);
  // The shared blank record's name must still be unset after records were built and read back.
  EXPECT_TRUE(FactionRecordBlank.Name.NeverSet());
}

// With no file, init yields slots 1..5, all free, and creates an empty file. The save image still
// holds five blank records: 4 + 5 * 1462 = 7314 bytes, with a count of 5.
TEST_F(FactionStoreTest, AFreshFolderGivesFiveFreeSlotsAndAnEmptyFile) {
  std::filesystem::remove(platform::DataPath("faction.dat"));
  modFaction_Init();
  ASSERT_EQ(Factions.Upper(), 5);
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(Factions.at(f).InUse, 0);
  ASSERT_TRUE(std::filesystem::exists(platform::DataPath("faction.dat")));
  EXPECT_EQ(std::filesystem::file_size(platform::DataPath("faction.dat")), 0u);
  const auto saved = Factions_Save_Image();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->size(), 7314u);
  EXPECT_EQ(Le(*saved, 0, 4), 5u);
}

// Counts 0, 3 and 5 all give five slots, with slots past the count free; a count of 12 gives
// twelve. The save writes the table's upper bound as its count and every record byte unchanged.
TEST_F(FactionStoreTest, TheCountSetsTheTableAboveFiveAndEveryByteComesBack) {
  const struct {
    std::int32_t count;
    int upper;
  } cases[] = {{0, 5}, {3, 5}, {5, 5}, {12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<std::uint8_t> bytes = File_Image(c.count, c.count, "  Red Hand  ");
    // Skips the 4 count bytes and lands on offset 474 of record 1, its first spare byte.
    if (c.count > 0) bytes.at(4 + 474) = 0x5A;  // a spare byte of the first record
    Write_File("faction.dat", bytes);
    modFaction_Init();
    ASSERT_EQ(Factions.Upper(), c.upper);
    for (int f = 1; f <= c.upper; ++f) EXPECT_EQ(Factions.at(f).InUse, f <= c.count ? -1 : 0) << f;
    if (c.count == 0) continue;
    EXPECT_EQ(Factions.at(1).Name.Value(), "  Red Hand");
    EXPECT_EQ(Factions.at(c.count).LeaderUUID, c.count);
    const std::vector<std::uint8_t> saved = *Factions_Save_Image();
    EXPECT_EQ(Le(saved, 0, 4), static_cast<std::uint32_t>(c.upper));
    // The comparison starts at 4 because counts 0 and 3 are saved as 5. The three-iterator
    // std::equal compares only as far as bytes reaches, so the blank slots appended after count 3
    // are not compared.
    EXPECT_TRUE(std::equal(bytes.begin() + 4, bytes.end(), saved.begin() + 4)) << "the records come back unchanged";
  }
}

// Each damaged file must produce a log line giving the announced count against the file size. The
// file must end up moved aside under one name starting "faction.dat.", with its size kept. A fresh
// five-slot table must follow, and that table must still save.
TEST_F(FactionStoreTest, ADamagedFileIsMovedAsideAndTheTableStartsFresh) {
  // Announces 4 records but holds only 3, so it is 4 + 3 * 1462 bytes.
  std::vector<std::uint8_t> shortOfRecords = File_Image(4, 3);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"a negative count", File_Image(-1, 0)},
      {"a count past 100,000", File_Image(100001, 1)},
      {"more records announced than held", shortOfRecords},
      {"too short for a count", {7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file and any aside copy from the previous case so exactly one aside copy exists
    // afterwards.
    for (const std::string& old : Files_Starting("faction.dat")) std::filesystem::remove(platform::DataPath(old));
    Write_File("faction.dat", c.bytes);
    world.Clear();
    modFaction_Init();
    EXPECT_TRUE(Logged("Error_modFaction_Init : faction.dat announces "));
    // The log names the file's byte count, for example 2 for the {7, 0} case.
    EXPECT_TRUE(Logged(" in " + std::to_string(c.bytes.size()) + " bytes"));
    EXPECT_FALSE(std::filesystem::exists(platform::DataPath("faction.dat")));
    const std::vector<std::string> aside = Files_Starting("faction.dat.");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(platform::DataPath(aside.front())), c.bytes.size());
    ASSERT_EQ(Factions.Upper(), 5);
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(Factions.at(f).InUse, 0);
    EXPECT_TRUE(Factions_Save_Image().has_value()) << "the saves go on with the fresh table";
  }
  // Removes the last case's aside copy, which TearDown's single removal would miss.
  for (const std::string& old : Files_Starting("faction.dat")) std::filesystem::remove(platform::DataPath(old));
}

// A file found under another case is loaded and saved back under that same name, not beside it in
// lowercase. Once it is gone, Faction_File_Name gives "Faction.dat".
TEST_F(FactionStoreTest, TheFileIsFoundInAnyCaseAndSavedUnderTheNameItHas) {
  Write_File("FACTION.DAT", File_Image(6, 6));
  modFaction_Init();
  EXPECT_EQ(Factions.Upper(), 6);
  EXPECT_EQ(Faction_File_Name(), "FACTION.DAT");
  EXPECT_FALSE(std::filesystem::exists(platform::DataPath("faction.dat"))) << "no second file in another case";
  std::filesystem::remove(platform::DataPath("FACTION.DAT"));
  EXPECT_EQ(Faction_File_Name(), "Faction.dat");
}

using FactionRankingTest = FactionTest;

// Bob (level 30), Cid (20) and Ann (10) are ranked highest first, and the list ends with 0. Ann is
// the leader and reports rank 1 though she is placed third; Bob also reports 1 and Cid 2.
TEST_F(FactionRankingTest, MembersRankByLevelWithOnlineLevelsAndTheLeaderIsAlwaysFirst) {
  ScriptedRandom draws{0.0};
  Faction(1, "Red", 1);
  Member(1, "Ann", 1, 30, 30, 10);
  Member(2, "Bob", 1, 31, 30, 30);
  Member(3, "Cid", 1, 32, 30, 20);
  modFaction_Process();
  EXPECT_EQ(Factions.at(1).RankUUIDs(1), 2);
  EXPECT_EQ(Factions.at(1).RankUUIDs(2), 3);
  EXPECT_EQ(Factions.at(1).RankUUIDs(3), 1);
  EXPECT_EQ(Factions.at(1).RankUUIDs(4), 0);
  EXPECT_EQ(modFaction_Get_Rank(1), 1) << "the leader, third by level";
  EXPECT_EQ(modFaction_Get_Rank(2), 1);
  EXPECT_EQ(modFaction_Get_Rank(3), 2);

  // An online character counts with the level he has now; the directory follows him.
  PlayerAt(3).Level = 40;
  // Raising Cid's level to 40 puts him first, the directory takes his new level, and Bob drops to
  // rank 2.
  modFaction_Process();
  EXPECT_EQ(Factions.at(1).RankUUIDs(1), 3);
  EXPECT_EQ(PlayerDirectory.at(3).Level, 40);
  EXPECT_EQ(modFaction_Get_Rank(2), 2);

  // A member the ranking has not placed yet is unlisted.
  Member(4, "Dee", 1, 33, 30, 50);
  // Dee joins after the last ranking, so she is unlisted and gets 32000.
  EXPECT_EQ(modFaction_Get_Rank(4), 32000);
  // No faction names no slot: rank 0 and the error line.
  Member(5, "Eve", 0);
  // Clears earlier output so the error line found belongs to this call.
  world.Clear();
  EXPECT_EQ(modFaction_Get_Rank(5), 0);
  EXPECT_TRUE(Logged("Error_modFaction_Get_Rank : "));
}

// Ann and Bob share level 10, so a scripted draw decides their order: 0.9 puts Bob first, while
// 0.5 and 0.1 keep Ann first. Exactly one draw is taken for the one comparison.
TEST_F(FactionRankingTest, EqualLevelsAreOrderedByADrawAtEveryPlacePassed) {
  const struct {
    double draw;
    std::int32_t first;
  } cases[] = {{0.9, 2}, {0.5, 1}, {0.1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    ScriptedRandom draws{c.draw};
    Faction(1, "Red", 1);
    Known(1, "Ann", "A").FactionID = 1;
    Known(2, "Bob", "B").FactionID = 1;
    PlayerDirectory.at(1).Level = PlayerDirectory.at(2).Level = 10;
    modFaction_Process();
    EXPECT_EQ(Factions.at(1).RankUUIDs(1), c.first);
    // 3 - first is the other of UUIDs 1 and 2.
    EXPECT_EQ(Factions.at(1).RankUUIDs(2), 3 - c.first);
    EXPECT_EQ(draws.Used(), 1u) << "one draw for the one place passed";
  }
}

// Bob names faction 9, which has no slot, so an error is logged, yet factions 1 and 2 are still
// ranked. The deleted Cid is skipped, so faction 2 lists only Dee. The stale entry 5 of faction 1
// is cleared.
TEST_F(FactionRankingTest, AnEntryNamingNoSlotIsLoggedAndTheRestAreStillRanked) {
  Faction(1, "Red", 1);
  Faction(2, "Blue", 4);
  Known(1, "Ann", "A").FactionID = 1;
  Known(2, "Bob", "B").FactionID = 9;
  Known(3, "Cid", "C", true).FactionID = 2;  // deleted: never ranked
  Known(4, "Dee", "D").FactionID = 2;
  Factions.at(1).RankUUIDs(5) = 77;  // a stale ranking goes
  world.Clear();
  modFaction_Process();
  EXPECT_TRUE(Logged("Error_modFaction_Process : "));
  EXPECT_EQ(Factions.at(1).RankUUIDs(1), 1);
  EXPECT_EQ(Factions.at(1).RankUUIDs(5), 0);
  EXPECT_EQ(Factions.at(2).RankUUIDs(1), 4);
  EXPECT_EQ(Factions.at(2).RankUUIDs(2), 0);
}

// Factions 1..22 get fixed colours, four of which are sampled here. Faction 23 takes one draw per
// channel: 0.0, 0.5 and 0.999 give red 0, green 128 and blue 255.
TEST_F(FactionRankingTest, ColoursAreFixedUpTo22AndDrawnBeyond) {
  // Grows the table to 23 slots so that slot 23 exists.
  Factions.Redim(23, false);
  const struct {
    std::int16_t faction;
    std::int16_t red, green, blue;
  } fixed[] = {{1, 200, 0, 0}, {7, 200, 200, 0}, {18, 200, 200, 200}, {22, 100, 100, 200}};
  for (const auto& c : fixed) {
    modFaction_Set_Color(c.faction);
    const FactionRecord& f = Factions.at(c.faction);
    EXPECT_EQ(std::vector<int>({f.ColorRed, f.ColorGreen, f.ColorBlue}), std::vector<int>({c.red, c.green, c.blue}))
        << c.faction;
  }
  ScriptedRandom draws{0.0, 0.5, 0.999};
  modFaction_Set_Color(23);
  const FactionRecord& f = Factions.at(23);
  EXPECT_EQ(std::vector<int>({f.ColorRed, f.ColorGreen, f.ColorBlue}), std::vector<int>({0, 128, 255}));
}

TEST_F(FactionRankingTest, TroopsAreTheFactionTroopLinesOnly) {
  // The zero entries stand for empty lines, so 0 must never count as a troop.
  Settings.FactionTroops = {0, 12, 0, 40};
  EXPECT_TRUE(modFaction_Is_Troop(12));
  EXPECT_TRUE(modFaction_Is_Troop(40));
  EXPECT_FALSE(modFaction_Is_Troop(13));
  EXPECT_FALSE(modFaction_Is_Troop(0)) << "an empty line names no troop";
}

}  // namespace
