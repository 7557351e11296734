/*
 * Checks modPlayer_Export against the data folder PlayersTest provides. An empty store yields only
 * the column line. Each written player.dat record yields one line in record order, a never-written
 * record is skipped, and older contents of player.csv are replaced.
 */
#include "players/store/player_export.h"

#include <gtest/gtest.h>

#include <string>

#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/player_dat.h"

namespace {

// Must equal the column line modPlayer_Export writes, including the closing CRLF.
const std::string kColumns =
    "\"ClientName\",\"PlayerName\",\"Perks\",\"Deaths\",\"Kills\",\"Level\",\"MaxLife\",\"MaxStamina\","
    "\"MaxMana\",\"Strength\",\"Dexterity\",\"Quickness\",\"Intelligence\",\"Wisdom\",\"TotalExp\","
    "\"Melee Defense\",\"Unarmed\",\"Dagger\",\"Sword\",\"Axe\",\"Mace\",\"Spear\",\"Staff\",\"Flail\","
    "\"Missle Def\",\"Bow\",\"X-Bow\",\"Cast Spell\",\"Mag Def\",\"Mana Conv\"\r\n";

class PlayerExportTest : public PlayersTest {};

TEST_F(PlayerExportTest, AnEmptyStoreGivesTheColumnLineOnly) {
  modPlayer_Export();
  EXPECT_EQ(folder.Read("player.csv"), kColumns);
}

TEST_F(PlayerExportTest, OneLinePerWrittenRecord) {
  PlayerRecord a;
  a.ClientName.Assign("acc");
  a.Name.Assign("Alpha");
  a.Perks = -1;
  a.Deaths = 3;
  a.Kills = 70000;
  a.Level = 9;
  a.MaxLife = -2;
  a.TotalExp = 123456;
  for (int n = 1; n <= 17; ++n) a.Skill(n).Raised = static_cast<std::int16_t>(n);
  a.Skill(1).Base = 10;
  PlayerRecord b = a;
  b.Perks = 0;
  b.Name.Assign("Beta");
  {
    PlayerDat file;
    file.Write(1, a);
    file.Write(2, PlayerRecord{});  // never written: no line
    file.Write(3, b);
  }
  folder.Write("player.csv", "old contents");
  modPlayer_Export();
  // This tail is shared by both lines because b copies a. It holds 3 deaths, 70000 kills, level 9,
  // MaxLife -2, seven zero stats and 123456 exp, then Base+Raised of skills 1..12, 15, 16 and 17,
  // so skill 1 gives 10+1=11 and each other skill gives its own number.
  const std::string tail = ",3,70000,9,-2,0,0,0,0,0,0,0,123456,11,2,3,4,5,6,7,8,9,10,11,12,15,16,17\r\n";
  // Names are blank-padded to 20 characters; Perks -1 prints as #TRUE# and 0 as #FALSE#.
  EXPECT_EQ(folder.Read("player.csv"), kColumns + "\"acc                 \",\"Alpha               \",#TRUE#" + tail +
                                           "\"acc                 \",\"Beta                \",#FALSE#" + tail);
}

}  // namespace
