/*
 * Tests the top-ten report by writing character records straight into player.dat and comparing the
 * TopTen.txt text that results. Store numbers the records from 1 in the given order, so earlier
 * rows win ties.
 */
#include "players/store/top_ten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/player_dat.h"

namespace {

struct Row {
  const char* account;
  const char* name;
  std::int16_t level, life, str;
  // Flags left at 0 keep a row counted; -1 in any of them excludes it.
  std::int16_t admin = 0, cheater = 0, reserved = 0;
};

class TopTenTest : public PlayersTest {
 protected:
  static void Store(const std::vector<Row>& rows) {
    PlayerDat file;
    std::int64_t n = 0;
    for (const Row& r : rows) {
      PlayerRecord p;
      p.ClientName.Assign(r.account);
      p.Name.Assign(r.name);
      p.Level = r.level;
      p.MaxLife = r.life;
      p.Strength = r.str;
      // Every record has WISDOM 3, so the WIS line names whichever counted record comes first.
      p.Wisdom = 3;
      p.Admin = r.admin;
      p.Cheater = r.cheater;
      p.Reserved1 = r.reserved;
      file.Write(++n, p);
    }
  }
  static std::string Report() {
    std::string text;
    // A report that cannot be read fails the test here.
    EXPECT_TRUE(platform::ReadTextFile(platform::DataPath("TopTen.txt"), text));
    return text;
  }
};

TEST_F(TopTenTest, TheStrongestOfEachValueTiesKeepingTheEarlier) {
  // First and Second tie at level 10, so First keeps it. Boss, Sly and Odd each carry one -1 flag,
  // and the rows with a blank account and a blank name are skipped, though their values top all
  // the others.
  Store({
      {"a", "First", 10, 50, 7},
      {"b", "Second", 10, 60, 9},
      {"c", "Boss", 99, 999, 99, -1},
      {"d", "Sly", 98, 998, 98, 0, -1},
      {"e", "Odd", 97, 997, 97, 0, 0, -1},
      {" ", "NoAccount", 96, 996, 96},
      {"f", " ", 95, 995, 95},
  });
  modPlayer_TopTen();
  EXPECT_EQ(Report(),
            "Max Level: First : 10\r\n"
            "Max Life: Second : 60\r\n"
            "Max Stamina:  : 0\r\n"
            "Max Mana:  : 0\r\n"
            "\r\n"
            "Max STR: Second : 9\r\n"
            "Max DEX:  : 0\r\n"
            "Max QUICK:  : 0\r\n"
            "Max INT:  : 0\r\n"
            "Max WIS: First : 3\r\n");
}

TEST_F(TopTenTest, OnlyAdministratorsStoredLeavesEveryHolderEmpty) {
  // With the only record excluded, every value stays 0 and no holder is named.
  Store({{"a", "Boss", 50, 500, 50, -1}});
  modPlayer_TopTen();
  const std::string report = Report();
  EXPECT_EQ(report.substr(0, report.find("\r\n")), "Max Level:  : 0");
  EXPECT_EQ(report.find("Boss"), std::string::npos);
}

}  // namespace
