/*
 * Drives each administrator query through the shared moderation fixture, capturing through Do what
 * each connection is sent and what the error guard logs. The caller on connection 1 is Rook, whose
 * shown name carries "@@" marks, and the player slots run to 200. Each test sets up slots,
 * directory entries or stored records, then compares the exact reply lines, including cases that
 * stop with an error and send nothing.
 */
#include "moderation/player_queries.h"

#include <gtest/gtest.h>

#include "guilds/guild_records.h"
#include "moderation/moderation_test_fixture.h"
#include "monsters/monster_defs.h"
#include "players/store/player_store.h"

namespace {

using Lines = std::vector<std::string>;

class QueriesTest : public ModerationTest {
 protected:
  // A test resizes the guild table, so it is emptied again before the shared teardown.
  void TearDown() override {
    guild.Redim(0, false);
    ModerationTest::TearDown();
  }
};

TEST_F(QueriesTest, WhoisTellsAnOnlineCharacterFromHisSlotAndConnection) {
  PlayerRecord& bob = Player(2, 2, "Bob", 30, 31);
  bob.Level = 7;
  bob.Muzzled = bob.PK = -1;
  // 0.95 prints as 0.95 here, and 1.0 prints later as 1, with no trailing zeros.
  bob.Vitae = 0.95f;
  PlayerDirectory.at(2).Perks = -1;
  const Lines six = {"Client Name: Bobacct",
                     "Client IP: 10.1.0.2",
                     "Player Name: Bob",
                     "Player Level: 7 , Perks:True",
                     "Player Location: 30, 31, 0",
                     "Admin:False  Muzzled:True  Chained:False  Cheater:False  PK:True  Vitae:0.95"};
  EXPECT_EQ(Do([] { modMisc_Whois_Player(1, "/WHOIS bob"); }).To(1), six);

  guild.Redim(3, false);
  guild.at(2).Name.Assign("Wolves");
  bob.GuildID = 2;
  bob.Vitae = 1.0f;
  Lines seven = six;
  // The guild line sits at index 5, between the location and the flags; "BOB" shows that the name
  // match ignores case.
  seven.insert(seven.begin() + 5, "Guild: Wolves");
  seven.back() = "Admin:False  Muzzled:True  Chained:False  Cheater:False  PK:True  Vitae:1";
  EXPECT_EQ(Do([] { modMisc_Whois_Player(1, "/WHOIS BOB"); }).To(1), seven);
}

TEST_F(QueriesTest, WhoisOfAStoredCharacterReadsPlayerDatAndTheDirectory) {
  Stored(60, "Far", 2, "Faraway");
  const Lines far = {"Client Name: Faraway",
                     "Client IP: 10.9.8.7",
                     "Player Name: Far",
                     "Player Level: 12 , Perks:False",
                     "Player Location: 11, 12, 1",
                     "Admin:False  Muzzled:False  Chained:False  Cheater:False  PK:False  Vitae:0.95"};
  EXPECT_EQ(Do([] { modMisc_Whois_Player(1, "/WHOIS far"); }).To(1), far);

  // Rook typed without his marks: not his slot, but his stored record.
  Stored(1, "Rook", 3, "Rookery");
  // Typed without the marks, the caller is not matched in his slot, so his stored record's address
  // and location are shown instead.
  const Lines rook = Do([] { modMisc_Whois_Player(1, "/WHOIS rook"); }).To(1);
  ASSERT_EQ(rook.size(), 6u);
  EXPECT_EQ(rook[1], "Client IP: 10.9.8.7");
  EXPECT_EQ(rook[4], "Player Location: 11, 12, 1");

  // The echoed name comes back upper-cased.
  EXPECT_EQ(Do([] { modMisc_Whois_Player(1, "/WHOIS nobody"); }).To(1), Lines{"Player not found: NOBODY"});

  // A record number beyond player.dat is never read.
  PlayerDirectory.at(60).RecordNo = 40;
  // An out-of-range record number stops inside the guard: nothing is sent and the single error
  // line is logged.
  const Outcome beyond = Do([] { modMisc_Whois_Player(1, "/WHOIS far"); });
  EXPECT_TRUE(beyond.texts.empty());
  EXPECT_EQ(beyond.log, Lines{"Error_modMisc_Whois_Player"});
}

TEST_F(QueriesTest, ClientInfoListsTheCharactersOfAnAccount) {
  Know(20, "Anna", "Family");
  // The trailing blank and the case both differ from the typed account, yet the entry still
  // matches.
  Know(21, "Ben", "family ");
  Know(22, "Old", "Family").Deleted = -1;
  Know(23, "Other", "Elsewhere");
  Know(24, "Cleo", "FAMILY").InUse = 0;  // in use or not, listed
  // Old is deleted and left out, while Cleo is not in use yet still listed; the order follows
  // UUID.
  EXPECT_EQ(Do([] { modMisc_Client_Info(1, "/CLIENTINFO family"); }).To(1),
            Lines{"FAMILY has the following players: Anna, Ben, Cleo"});
  EXPECT_EQ(Do([] { modMisc_Client_Info(1, "/CLIENTINFO nobody"); }).To(1), Lines{"Client NOBODY NOT found"});
  // Empty and blank arguments both get the usage line and log nothing.
  for (const char* alone : {"/CLIENTINFO", "/CLIENTINFO   "}) {
    const Outcome o = Do([&] { modMisc_Client_Info(1, alone); });
    EXPECT_EQ(o.To(1), Lines{"Usage: /CLIENTINFO <account>"}) << alone;
    EXPECT_TRUE(o.log.empty()) << alone;
  }
}

TEST_F(QueriesTest, UuidByNothingANameOrANumber) {
  Know(30, "Deleted", "x").Deleted = -1;
  Know(31, "Dana", "y").InUse = 0;
  struct Case {
    const char* text;
    Lines said;
    bool error;
  } cases[] = {
      {"/UUID", {"Player Rook UUID= 1"}, false},
      {"/UUID dana", {"Player Dana UUID= 31"}, false},
      {"/UUID 31", {"Player Dana UUID= 31"}, false},
      {"/UUID 0", {"Player name not found."}, false},
      {"/UUID deleted", {"Player name not found."}, false},
      {"/UUID nobody", {"Player name not found."}, false},
      {"/UUID 5000", {}, true},
      {"/UUID -3", {}, true},
  };
  // Each case checks the reply lines and whether the guard logged its error. 5000 and -3 fail in
  // the directory lookup and send nothing, while 0 and a deleted name get only the not-found line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome o = Do([&] { modMisc_Disp_UUID(1, c.text); });
    EXPECT_EQ(o.To(1), c.said);
    EXPECT_EQ(o.log, c.error ? Lines{"Error_modMisc_Disp_UUID"} : Lines{});
  }
}

TEST_F(QueriesTest, TheCountsClassifyEverySlot) {
  // Definitions 1 and 3 are active and 2 is not, so only Rat and Merchant get a line.
  MonsterDefs.Redim(3, false);
  MonsterDefs.at(1).Active = -1;
  MonsterDefs.at(1).Name.Assign("Rat");
  MonsterDefs.at(3).Active = -1;
  MonsterDefs.at(3).Name.Assign("Merchant");
  Player(2, 2, "Bob");
  Player(3, 150, "Late");  // a character among the monsters' slots
  Creature(101, "Rat", 20, 20);
  Creature(102, "Rat", 21, 20);
  // Marking Monsters entry 2 as coming from a spawn makes one Rat spawned and leaves the other
  // wild.
  Monsters.at(2).FromSpawn = -1;
  Creature(103, "Pet", 22, 20, 5, 0, 2);  // a kind not defined
  Creature(104, "Trader", 23, 20, 5, 9, 3);
  const Outcome players = Do([] { modMisc_Player_Count(1); });
  // Rook, Bob and Late are players; the tamed trader is monster, tame and trader at once.
  EXPECT_EQ(players.To(1), Lines{"PlayerCount=3, MonsterCount=4, TameCount=2, TraderCount=1, EmptyCount=193, "
                                 "TotalCount=200, Ubound(Player)=200"});
  // Here tame and trader split, so the tamed trader counts only as a trader. The Pet's kind has no
  // line, so the kind lines total 3 of the 4 monsters.
  const Outcome monsters = Do([] { modMisc_Monster_Count(1); });
  EXPECT_EQ(monsters.To(1), (Lines{"MonsterCount=4 : Wild=1 : Spawn=1 : Tame=1 : Trader=1", "2 : Rat", "1 : Merchant"}));
  EXPECT_TRUE(monsters.log.empty()) << "the character above slot 100 is passed over";
}

TEST_F(QueriesTest, PlayerActiveTogglesTheRecordAndTheDirectory) {
  Player(2, 2, "Bob");
  const Outcome on = Do([] { modMisc_Player_Active(1, "/PLAYERACTIVE bob"); });
  EXPECT_EQ(on.To(1), Lines{"Active = True"});
  // An online character is toggled in his slot, and the directory entry follows.
  EXPECT_EQ(PlayerAt(2).Active, -1);
  EXPECT_EQ(PlayerDirectory.at(2).Active, -1);

  Stored(60, "Far", 1);
  // Two calls on the stored Far toggle the flag on, then off, and each result is read back from
  // the store.
  for (const bool setting : {true, false}) {
    const Outcome o = Do([] { modMisc_Player_Active(1, "/PLAYERACTIVE far"); });
    EXPECT_EQ(o.To(1), Lines{setting ? "Active = True" : "Active = False"});
    PlayerRecord read;
    ASSERT_TRUE(modPlayer_Get_Record(60, read));
    EXPECT_EQ(read.Active, setting ? -1 : 0);
    EXPECT_EQ(PlayerDirectory.at(60).Active, setting ? -1 : 0);
  }
  // The not-found text has a blank before the colon, unlike the WHOIS reply.
  EXPECT_EQ(Do([] { modMisc_Player_Active(1, "/PLAYERACTIVE nobody"); }).To(1), Lines{"Player not found : NOBODY"});
  // A record that cannot be read changes nothing, the directory included.
  PlayerDirectory.at(60).RecordNo = 40;
  const Outcome unread = Do([] { modMisc_Player_Active(1, "/PLAYERACTIVE far"); });
  EXPECT_TRUE(unread.texts.empty());
  // Still 0 from the last toggle: the failed read left the directory as it was.
  EXPECT_EQ(PlayerDirectory.at(60).Active, 0);
  const Outcome alone = Do([] { modMisc_Player_Active(1, "/PLAYERACTIVE"); });
  EXPECT_EQ(alone.To(1), Lines{"Usage: /PLAYERACTIVE <name>"});
  EXPECT_TRUE(alone.log.empty());
}

TEST_F(QueriesTest, ShadowRefusalsAndTheirOrder) {
  Player(2, 2, "Bob");
  Player(3, 3, "Carl");
  // Dan, a super-admin, makes the fifth call and is still refused, because Bob is already watched.
  Player(4, 4, "Dan").SuperAdmin = -1;
  struct Case {
    std::int16_t caller;
    const char* text;
    const char* said;
  } cases[] = {
      {1, "/SHADOW", "You are not shadowing anyone"},
      {1, "/SHADOW nobody", "Player not found: NOBODY"},
      {1, "/SHADOW @@rook", "You cannot shadow yourself"},
      {1, "/SHADOW bob", "Shadowing BOB"},
      {4, "/SHADOW bob", "Player is already being shadowed"},
      {1, "/SHADOW carl", "You are already shadowing"},
  };
  // The cases run in order on shared state, so the successful shadow of Bob sets up the last two
  // refusals.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome o = Do([&] { modMisc_Shadow(c.caller, c.text); });
    ASSERT_FALSE(o.To(c.caller).empty());
    EXPECT_EQ(o.To(c.caller).back(), c.said);
  }
  // Only Bob's link and the caller's link are set; Carl stays unwatched.
  EXPECT_EQ(PlayerAt(2).ShadowConnection, 1);
  EXPECT_EQ(Me().ShadowedBy, 2);
  EXPECT_EQ(PlayerAt(3).ShadowConnection, 0);

  // Alone it ends the shadow without a word and gives the caller his own view.
  world.Clear();
  modMisc_Shadow(1, "/SHADOW");
  const auto view = world.SentTo(1);
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(view.front(), view_test::Start());
  // Ending a shadow sends no text line, only the caller's map.
  EXPECT_TRUE(Take().texts.empty());
  EXPECT_EQ(PlayerAt(2).ShadowConnection, 0);
  EXPECT_EQ(Me().ShadowedBy, 0);
}

}  // namespace
