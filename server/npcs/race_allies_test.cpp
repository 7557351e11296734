/*
 * Checks the race alliance store and the ALLY and FIXALLY commands through the command line of the
 * race fixture. Each test starts from monster kinds of known categories (two of 12, two of 7, one
 * of 8, one of 9) and characters 2 to 5, Dave being deleted. Tests read the alliance table
 * directly after typing a command, so the replies and the stored entries are checked together.
 */
#include "npcs/race_allies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npcs/race_test_fixture.h"

namespace {

class RaceAlliesTest : public RaceTest {
 protected:
  // The fixture's orc roles are switched off first, so that the word ORC can reach only the two
  // kinds given category 12 here.
  void SetUp() override {
    RaceTest::SetUp();
    // The orc roles of the fixture hold no category: out of the way of ORC.
    for (std::int16_t n = kMale; n <= kChild; ++n) MonsterDefs.at(n).Active = 0;
    Kind(10, "Great Orc").Catagory = 12;
    Kind(11, "Orc Shaman").Catagory = 12;
    Kind(12, "Wolf").Catagory = 7;
    Kind(13, "Dire Wolf").Catagory = 7;
    Kind(14, "Twentycharactername1").Catagory = 9;  // fills the whole field
    Kind(15, "Bear").Catagory = 8;
    Character(2, "Alice");
    Character(3, "Bob");
    Character(4, "Carol");
    Character(5, "Dave").Deleted = -1;
  }
  // Puts a live directory entry with this name under uuid, so the ALLY command can find it as a
  // player.
  DirectoryEntry& Character(std::int32_t uuid, const std::string& name) {
    DirectoryEntry& e = PlayerDirectory.at(uuid);
    e.InUse = -1;
    e.Name.Assign(name);
    return e;
  }
  // Only the last reply is kept, since each ALLY toggle answers with a single line.
  std::string Ally(const std::string& args) {
    Type("/ally " + args);
    const std::vector<std::string> r = Replies();
    return r.empty() ? "" : r.back();
  }
};

// A fresh store is 2 + 5 × 1603 = 8017 bytes: the 16-bit count 5, low byte first, then five
// entries. Each case writes a file with count c.count and reads it back; counts of 0, 3 and 5 all
// come back as five entries, and 7 as seven. Reserved[1000] checks that the last byte of each
// entry survives the round trip.
TEST_F(RaceAlliesTest, AFreshTableSavesFiveEmptyEntriesAndCountsUpToFiveMeanFive) {
  modMonster_Init_Ally();
  EXPECT_EQ(RaceAllies.Upper(), 5);
  Save_Race_Allies();
  const std::vector<std::uint8_t> file = Read("raceally.dat");
  ASSERT_EQ(file.size(), 8017u);
  EXPECT_EQ(file[0], 5);
  EXPECT_EQ(file[1], 0);

  const struct {
    std::int16_t count;
    int entries;
  } cases[] = {{0, 5}, {3, 5}, {5, 5}, {7, 7}};
  for (const auto& c : cases) {
    CheckedTable<RaceAlly> stored(1);
    stored.Redim(c.count, false);
    for (int j = 1; j <= c.count; ++j) {
      stored.at(j).Catagory = static_cast<std::int16_t>(j + 20);
      stored.at(j).Reserved[1000] = static_cast<std::uint8_t>(j);
    }
    std::vector<std::uint8_t> bytes = Race_Ally_Image(stored);
    // The count is set by hand so that the file announces exactly the number of entries it holds
    // in every case.
    bytes[0] = static_cast<std::uint8_t>(c.count);
    Write("raceally.dat", bytes);
    modMonster_Init_Ally();
    ASSERT_EQ(RaceAllies.Upper(), c.entries) << c.count;
    for (int j = 1; j <= c.entries; ++j) {
      EXPECT_EQ(RaceAllies.at(j).Catagory, j <= c.count ? j + 20 : 0) << c.count << " entry " << j;
      EXPECT_EQ(RaceAllies.at(j).Reserved[1000], j <= c.count ? j : 0) << "reserved bytes come back as read";
    }
  }
  // The last round trip writes back exactly what it read.
  const std::vector<std::uint8_t> seven = Read("raceally.dat");
  Save_Race_Allies();
  EXPECT_EQ(Read("raceally.dat"), seven);
}

// The four damaged files are one byte short, a count of 0x7F07 entries, a count of -1, and a
// single byte. Each one must give five free entries, leave exactly one moved-aside copy and log
// the failure.
TEST_F(RaceAlliesTest, AFileThatDoesNotHoldWhatItsCountSaysIsMovedAsideForFiveEmptyEntries) {
  CheckedTable<RaceAlly> stored(1, 7);
  stored.at(1).Catagory = 4;
  std::vector<std::uint8_t> bytes = Race_Ally_Image(stored);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),
      [&] {
        auto b = bytes;
        b[1] = 0x7F;  // a count of thousands
        return b;
      }(),
      [&] {
        auto b = bytes;
        b[0] = 0xFF;
        b[1] = 0xFF;
        return b;
      }(),
      {0x05},
  };
  for (const auto& b : damaged) {
    // Copies moved aside by an earlier case are removed first, so the count of one checks this
    // case alone.
    for (const std::string& n : Files("raceally.dat")) std::remove(platform::DataPath(n).c_str());
    Write("raceally.dat", b);
    world.Clear();
    modMonster_Init_Ally();
    EXPECT_EQ(RaceAllies.Upper(), 5) << b.size();
    EXPECT_EQ(RaceAllies.at(1).Catagory, 0) << b.size();
    EXPECT_EQ(Files("raceally.dat.").size(), 1u) << b.size();
    EXPECT_TRUE(Logged("modMonster_Init_Ally : raceally.dat cannot be read")) << b.size();
  }
}

// A race word matches a monster name only where a blank follows it within the name field. "ORC "
// is found in "GREAT ORC", but "Twentycharactername1" fills the field and has no blank after it. A
// race with a category but no entry answers "No entries".
TEST_F(RaceAlliesTest, TheRaceWordFindsItsCategoryOnlyWithABlankAfterItInTheNameField) {
  EXPECT_EQ(Ally("orc, alice"), "ALICE added to ally list for ORC");  // GREAT ORC: category 12
  EXPECT_EQ(RaceAllies.at(1).Catagory, 12);
  EXPECT_EQ(RaceAllies.at(1).AllyUUID.at(1), 2);
  EXPECT_EQ(Ally("Twentycharactername1, alice"), "Race not found: TWENTYCHARACTERNAME1");
  EXPECT_EQ(Ally("wolf, bear"), "BEAR added to enemy list for WOLF");  // WOLF then blanks
  EXPECT_EQ(RaceAllies.at(2).Catagory, 7);
  EXPECT_EQ(RaceAllies.at(2).EnemyCatagory.at(1), 8);
  EXPECT_EQ(Ally("orc, nobody"), "Player/monster not found: NOBODY");
  EXPECT_EQ(Ally("orc, dave"), "Player/monster not found: DAVE");  // deleted characters are not found
  EXPECT_EQ(Ally("troll, alice"), "Race not found: TROLL");
  EXPECT_EQ(Ally("bear"), "No entries for BEAR");
  Type("/ally");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /ally <race> [, <playername>] | [, <monstername>]"});
}

// A second ALLY on the same player removes it, and the last player of the list moves into the
// hole: Alice 2, Bob 3, Carol 4 become 4, 3, 0. Monsters are toggled by category, so Dire Wolf
// removes the entry Wolf added. The listing names every kind of that category.
TEST_F(RaceAlliesTest, APlayerAddedTwiceIsRemovedAndTheLastOfTheListFillsTheHole) {
  EXPECT_EQ(Ally("orc, alice"), "ALICE added to ally list for ORC");
  EXPECT_EQ(Ally("orc, bob"), "BOB added to ally list for ORC");
  EXPECT_EQ(Ally("orc, carol"), "CAROL added to ally list for ORC");
  EXPECT_EQ(Ally("orc, alice"), "ALICE removed from ally list for ORC");
  const RaceAlly& e = RaceAllies.at(1);
  EXPECT_EQ(e.AllyUUID.at(1), 4);  // Carol moved into the hole
  EXPECT_EQ(e.AllyUUID.at(2), 3);
  EXPECT_EQ(e.AllyUUID.at(3), 0);
  EXPECT_EQ(Ally("orc, wolf"), "WOLF added to enemy list for ORC");
  EXPECT_EQ(Ally("orc, dire wolf"), "DIRE WOLF removed from enemy list for ORC");  // the same category
  EXPECT_EQ(e.EnemyCatagory.at(1), 0);

  EXPECT_EQ(Ally("orc, wolf"), "WOLF added to enemy list for ORC");
  Type("/ally orc");
  EXPECT_EQ(Replies(), (std::vector<std::string>{"ORC race player ally list: Carol, Bob, ",
                                                 "ORC race monster enemy list: Wolf, Dire Wolf, "}));
}

// Entry 1 holds 100 allies and 100 enemies. Adding Alice then opens entry 3, the first free one,
// with category 12, skipping entry 2 of category 7. Removal searches every entry of the category.
// When the enemy list is full there is no reply and nothing is stored.
TEST_F(RaceAlliesTest, AFullAllyListGoesOnInAFreeEntryWhileAFullEnemyListIsSilent) {
  RaceAlly& e = RaceAllies.at(1);
  e.Catagory = 12;
  for (int k = 1; k <= 100; ++k) {
    e.AllyUUID.at(k) = 100 + k;
    e.EnemyCatagory.at(k) = static_cast<std::int16_t>(100 + k);
  }
  RaceAllies.at(2).Catagory = 7;  // another race's entry is passed over
  EXPECT_EQ(Ally("orc, alice"), "ALICE added to ally list for ORC");
  EXPECT_EQ(RaceAllies.at(3).Catagory, 12);
  EXPECT_EQ(RaceAllies.at(3).AllyUUID.at(1), 2);
  EXPECT_EQ(Ally("orc, alice"), "ALICE removed from ally list for ORC");  // found in the second entry
  EXPECT_EQ(RaceAllies.at(3).AllyUUID.at(1), 0);

  Type("/ally orc, bear");
  EXPECT_TRUE(Replies().empty());
  EXPECT_EQ(RaceAllies.at(3).EnemyCatagory.at(1), 0);
}

// Thirty names of 13 characters each, behind the 27-character heading, pass 200 characters. The
// line is then cut and continued on lines that start with four blanks. An ally of -1 names no
// character, so the listing fails and answers with the usage.
TEST_F(RaceAlliesTest, ListsAreSplitPastTwoHundredCharactersAndAnAllOfListAnswersTheUsage) {
  RaceAlly& e = RaceAllies.at(1);
  e.Catagory = 12;
  for (int k = 1; k <= 30; ++k) {
    Character(10 + k, "Character" + std::to_string(10 + k));
    e.AllyUUID.at(k) = 10 + k;
  }
  Type("/ally orc");
  const std::vector<std::string> lines = Replies();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("ORC race player ally list: Character11, ", 0), 0u);
  EXPECT_GT(lines[0].size(), 200u);
  EXPECT_LT(lines[0].size(), 220u);
  EXPECT_EQ(lines[1].rfind("    Character", 0), 0u);
  std::string all;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) all += lines[i];
  for (int k = 11; k <= 40; ++k) EXPECT_NE(all.find("Character" + std::to_string(k) + ", "), std::string::npos);
  EXPECT_EQ(lines.back(), "ORC race monster enemy list: ");

  // Every player (-1) names no character to list: the usage comes back and the error is logged.
  e.AllyUUID.at(31) = -1;
  Type("/ally orc");
  EXPECT_EQ(Replies().back(), "Usage: /ally <race> [, <playername>] | [, <monstername>]");
  EXPECT_TRUE(Logged("Error_modMonster_Ally_Command : Subscript out of range"));
}

// FIXALLY needs "index, category" with both numeric and an index from 1 to the table's upper bound
// of 5. Each refused form gets the usage and a logged error, and leaves entry 2 unchanged. The
// listing shows only categories above 0.
TEST_F(RaceAlliesTest, FixAllySetsAnEntrysCategoryOrListsTheEntriesInUse) {
  EXPECT_TRUE(Type("/fixally 3, 12"));
  EXPECT_EQ(Replies(), std::vector<std::string>{"Fixed... Index= 3 : catagory= 12"});
  EXPECT_EQ(RaceAllies.at(3).Catagory, 12);
  RaceAllies.at(5).Catagory = -2;  // not above 0: not listed
  Type("/fixally");
  EXPECT_EQ(Replies(), std::vector<std::string>{"Ally List (index, catagory): (3, 12), "});
  for (const char* bad : {"/fixally 3 12", "/fixally x, 12", "/fixally 6, 1", "/fixally 0, 1", "/fixally 2, y"}) {
    world.Clear();
    Type(bad);
    EXPECT_EQ(Replies(), std::vector<std::string>{"Usage: /fixally [<index>, catagory]"}) << bad;
    EXPECT_TRUE(Logged("Error_modMonster_Ally_Fix : ")) << bad;
  }
  EXPECT_EQ(RaceAllies.at(2).Catagory, 0);
}

}  // namespace
