/*
 * Tests the who list, the arrival notice and the kill and death counts through the chat fixture.
 * Characters are placed in chosen slots, and their connections are made in the order of the calls.
 * Expected lines are built by List.
 */
#include "commands/info/players_online.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "commands/info/kill_counts.h"

namespace {

class PlayersOnlineTest : public ChatFixture {
 protected:
  // The who list as the asker reads it: the header, one line per name, the count.
  static std::vector<Line> List(const std::vector<std::string>& names, int count) {
    std::vector<Line> out = {{"Players in world:\r\n", 1, 0}};
    for (const std::string& n : names) out.push_back({" " + n, 1, 0});
    out.push_back({"\r\nPlayers online: " + std::to_string(count) + "\r\n", 1, 0});
    return out;
  }
};

// The list follows connection order, not slot order. The entering "Newbie" is skipped. An
// administrator asker sees each level in parentheses after the name and marks.
TEST_F(PlayersOnlineTest, TheListFollowsTheConnectionsAndShowsLevelsToAnAdmin) {
  // Connections in this order: Cid (slot 7), Ann (slot 2), an entering
  // character (slot 3), Bob (slot 5); the list follows the connections.
  const int cid = Character(7, "Cid");
  const int ann = Character(2, "Ann");
  const int entering = Connection(ClientEnteringWorld, 3, "Newbie");
  const int bob = Character(5, "Bob");
  PlayerAt(7).Level = 12;
  PlayerAt(7).AdminMarks = 1;  // an administrator's name carries its marks
  PlayerAt(2).Level = 3;
  PlayerAt(5).Level = 40;

  modMisc_Send_Players_Online(static_cast<std::int16_t>(ann), false);
  EXPECT_EQ(Lines(ann), List({"@Cid", "Ann", "Bob"}, 3));
  EXPECT_TRUE(Logged("Players Online: 3"));

  PlayerAt(2).Admin = -1;
  modMisc_Send_Players_Online(static_cast<std::int16_t>(ann), false);
  EXPECT_EQ(Lines(ann), List({"@Cid(12)", "Ann(3)", "Bob(40)"}, 3));
  for (const int other : {cid, entering, bob}) EXPECT_TRUE(Texts(other).empty()) << "no notice without notify";
}

// Asker is slot 1, and slots 2..5 hold Plain, Deaf, Ultra and Hidden in that order. Deaf ignores
// notices, Ultra has both ultra and super flags, and Hidden's client is secret.
TEST_F(PlayersOnlineTest, SecretAccountsAndWhoHearsOfAnArrival) {
  enum Who { Plain, Deaf, Ultra, Hidden };
  const char* const names[] = {"Plain", "Deaf", "Ultra", "Hidden"};
  struct Case {
    const char* what;
    bool askerUltra;
    bool askerSecret;
    bool notify;
    std::vector<std::string> listed;
    bool told[4];  // Plain, Deaf, Ultra, Hidden
  };
  // A secret asker is missing from his own list, since his client is secret and he is no ultra.
  // Hidden still hears a plain arrival.
  const Case cases[] = {
      {"a plain arrival", false, false, true, {"Asker", "Plain", "Deaf", "Ultra"}, {true, false, true, true}},
      {"an ultra arrival sees secret accounts", true, false, true, {"Asker", "Plain", "Deaf", "Ultra", "Hidden"},
       {true, false, true, true}},
      {"a secret arrival is told to ultras alone and misses himself", false, true, true, {"Plain", "Deaf", "Ultra"},
       {false, false, true, false}},
      {"the list asked for tells nobody", false, false, false, {"Asker", "Plain", "Deaf", "Ultra"}, {}},
  };
  for (const Case& k : cases) {
    SetUp();
    const int asker = Character(1, "Asker");
    int others[4];
    for (int i = 0; i < 4; ++i) others[i] = Character(static_cast<std::int16_t>(i + 2), names[i]);
    PlayerAt(2 + Deaf).IgnoreNotices = -1;
    PlayerAt(2 + Ultra).UltraAdmin = -1;
    PlayerAt(2 + Ultra).SuperAdmin = -1;
    ClientAt(others[Hidden]).Secret = -1;
    if (k.askerUltra) PlayerAt(1).UltraAdmin = PlayerAt(1).SuperAdmin = -1;
    if (k.askerSecret) ClientAt(asker).Secret = -1;

    modMisc_Send_Players_Online(static_cast<std::int16_t>(asker), k.notify);
    EXPECT_EQ(Lines(asker), List(k.listed, static_cast<int>(k.listed.size()))) << k.what;
    for (int i = 0; i < 4; ++i) {
      const auto got = Lines(others[i]);
      if (k.told[i]) {
        // The notice comes in colour 9.
        EXPECT_EQ(got, (std::vector<Line>{{"Asker has entered the world.", 9, 0}})) << k.what << ": " << names[i];
      } else {
        EXPECT_TRUE(got.empty()) << k.what << ": " << names[i];
      }
    }
  }
}

// Each reply reads its two counters straight from the character record.
TEST_F(PlayersOnlineTest, KillsAndDeathsAreTheCharactersOwnCounts) {
  const int c = Character(1, "Hero");
  PlayerRecord& p = PlayerAt(1);
  p.Kills = 41;
  p.PlayerKills = 2;
  p.Deaths = 7;
  p.PKDeaths = 3;
  modMisc_Send_Player_Kills(static_cast<std::int16_t>(c));
  modMisc_Send_Player_Deaths(static_cast<std::int16_t>(c));
  EXPECT_EQ(Lines(c), (std::vector<Line>{{"You have killed 41 monsters and 2 players.", 9, 0},
                                         {"You have died 7 times and 3 have been by players.", 9, 0}}));
}

// Without a character the two counts send nothing. The who list has already sent its header when
// the lookup fails, so no count line and no "Players Online" log follow.
TEST_F(PlayersOnlineTest, AConnectionWithoutACharacterEndsInEachErrorLine) {
  const int c = Connection(ClientLoggedOn);
  modMisc_Send_Player_Kills(static_cast<std::int16_t>(c));
  modMisc_Send_Player_Deaths(static_cast<std::int16_t>(c));
  EXPECT_TRUE(Texts(c).empty());
  modMisc_Send_Players_Online(static_cast<std::int16_t>(c), true);
  EXPECT_EQ(Lines(c), (std::vector<Line>{{"Players in world:\r\n", 1, 0}})) << "nothing after the error";
  for (const char* line : {"Error: modMisc_Send_Player_Kills", "Error: modMisc_Send_Player_Deaths",
                           "Error: modMisc_Send_Players_Online"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_FALSE(Logged("Players Online: "));
}

}  // namespace
