/*
 * Tests the private tell commands. SetUp puts Hero in player slot 1 and Bob in slot 2, and each
 * test calls the senders directly or through modMisc_Text_Command. The checks then read what each
 * connection received and what was logged. Reading a connection's output also empties it, which is
 * why some T() results are discarded, so each expectation sees only what arrived since the last
 * read.
 */
#include "commands/chat/tells.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"

namespace {

class TellsTest : public ChatFixture {
 protected:
  // Character returns the connection of a new character in the given slot; the checks below show
  // Hero with UUID 101 and Bob with 102.
  void SetUp() override {
    ChatFixture::SetUp();
    hero = Character(1, "Hero");
    bob = Character(2, "Bob");
  }
  // The texts alone.
  std::vector<std::string> T(int c) { return Texts(c); }
  int hero = 0, bob = 0;
};

TEST_F(TellsTest, TheNameEndsAtTheCommaAndOneCharacterAfterItIsDropped) {
  // One typed tell and what each side sees; an empty heard string means neither side gets
  // anything.
  struct Case {
    const char* typed;
    const char* heard;  // what Bob gets, "" for nothing
    const char* echo;   // what Hero gets, "" for nothing
  };
  // The name must equal a whole character name in any letter case ("Bobby" fails, "bOB" passes),
  // "Bob,hi" loses its "h", an empty name or message sends nothing, and the last case shows "\\",
  // "@@" and "//" stripped from the message.
  const Case cases[] = {
      {"Bob, hi", "Hero tells you: hi", "You tell Bob : hi"},
      {"bOB, hi there", "Hero tells you: hi there", "You tell bOB : hi there"},
      {"Bob,hi", "Hero tells you: i", "You tell Bob : i"},
      {"Bob hi", "", ""},
      {"Bob,", "", ""},
      {"Bob, ", "", ""},
      {", hi", "", ""},
      {"Bobby, hi", "", ""},
      {"Bob, a\\\\@@//CHANNELCLOSE", "Hero tells you: aCHANNELCLOSE", "You tell Bob : aCHANNELCLOSE"},
  };
  for (const Case& k : cases) {
    modMisc_Send_Player_Tell(hero, k.typed);
    const auto heard = Lines(bob);
    const auto echo = Lines(hero);
    if (*k.heard == 0) {
      EXPECT_TRUE(heard.empty()) << k.typed;
      EXPECT_TRUE(echo.empty()) << k.typed;
      continue;
    }
    EXPECT_EQ(heard, (std::vector<Line>{{k.heard, 10, 0}})) << k.typed;
    EXPECT_EQ(echo, (std::vector<Line>{{k.echo, 10, 0}})) << k.typed;
  }
  // The log and the echo keep the name as typed. One tell sets both directions: Hero retells to
  // Bob's connection under UUID 102, and Bob replies to Hero's under 101.
  EXPECT_TRUE(Logged("Hero tells bOB : hi there"));
  EXPECT_EQ(PlayerAt(1).ReTellIndex, bob);
  EXPECT_EQ(PlayerAt(1).ReTellUUID, 102);
  EXPECT_EQ(PlayerAt(2).ReplyIndex, hero);
  EXPECT_EQ(PlayerAt(2).ReplyUUID, 101);
}

// The name "server" echoes and logs but reaches no one; the retell partner becomes -9999, and a
// retell to it logs as "SERVER".
TEST_F(TellsTest, ATellToTheServerGoesToTheLogAndSoDoesTheRetell) {
  modMisc_Send_Player_Tell(hero, "server, is anyone there");
  EXPECT_EQ(T(hero), std::vector<std::string>{"You tell server : is anyone there"});
  EXPECT_TRUE(Logged("Hero tells server : is anyone there"));
  EXPECT_EQ(PlayerAt(1).ReTellIndex, -9999);
  modMisc_Send_Player_ReTell(hero, "hello?");
  EXPECT_EQ(T(hero), std::vector<std::string>{"You tell SERVER : hello?"});
  EXPECT_TRUE(Logged("Hero tells SERVER : hello?"));
  EXPECT_TRUE(T(bob).empty());
}

// A retell without a partner does nothing, not even an echo. Bob's reply is what gives Hero a
// reply partner, so Hero's own reply then reaches Bob.
TEST_F(TellsTest, RetellAndReplyFollowTheCharacterNotTheConnection) {
  modMisc_Send_Player_ReTell(hero, "nobody told yet");
  EXPECT_TRUE(T(hero).empty());
  modMisc_Send_Player_Tell(hero, "Bob, hi");
  T(hero);
  T(bob);
  modMisc_Send_Player_Reply(bob, "hello back");
  EXPECT_EQ(T(hero), std::vector<std::string>{"Bob tells you: hello back"});
  EXPECT_EQ(T(bob), std::vector<std::string>{"You tell Hero : hello back"});
  modMisc_Send_Player_Reply(hero, "and again");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: and again"});
  modMisc_Send_Player_ReTell(hero, "once more");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: once more"});
  EXPECT_EQ(T(hero), (std::vector<std::string>{"You tell Bob : and again", "You tell Bob : once more"}));
  EXPECT_TRUE(Logged("Hero tells Bob : once more"));

  // Bob leaves; Carl enters on Bob's connection and player slot.
  PlayerAt(2).UUID = 103;
  // Same connection, new UUID: retell and reply are both dropped silently and both partners reset
  // to connection 0, UUID 0.
  PlayerAt(2).Name.Assign("Carl");
  modMisc_Send_Player_ReTell(hero, "still there?");
  modMisc_Send_Player_Reply(hero, "still there?");
  EXPECT_TRUE(T(bob).empty());
  EXPECT_TRUE(T(hero).empty());
  EXPECT_EQ(PlayerAt(1).ReTellIndex, 0);
  EXPECT_EQ(PlayerAt(1).ReTellUUID, 0);
  EXPECT_EQ(PlayerAt(1).ReplyIndex, 0);
  EXPECT_EQ(PlayerAt(1).ReplyUUID, 0);

  // A connection that holds no character at all is as stale.
  modMisc_Send_Player_Tell(hero, "Carl, hi");
  // A partner connection holding no player slot is stale too, so the retell clears it.
  ClientAt(bob).PlayerIndex = -1;
  modMisc_Send_Player_ReTell(hero, "gone?");
  EXPECT_EQ(PlayerAt(1).ReTellIndex, 0);
}

// DISABLETELL refuses a player's tell and retell, yet tells to an administrator or super
// administrator still pass, as do the administrator's own tell and retell and the reply to him.
TEST_F(TellsTest, DisabledTellsStillConnectPlayersWithAdministrators) {
  Settings.DISABLETELL = -1;
  modMisc_Send_Player_Tell(hero, "Bob, hi");
  EXPECT_EQ(T(hero), std::vector<std::string>{"Sorry, /tell is disabled"});
  EXPECT_TRUE(T(bob).empty());
  modMisc_Send_Player_ReTell(hero, "hi");
  EXPECT_EQ(T(hero), std::vector<std::string>{"Sorry, /retell is disabled"});

  PlayerAt(2).Admin = -1;
  modMisc_Send_Player_Tell(hero, "Bob, help");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: help"}) << "a player may tell an administrator";
  modMisc_Send_Player_Tell(bob, "Hero, coming");
  EXPECT_EQ(T(hero), (std::vector<std::string>{"You tell Bob : help", "Bob tells you: coming"}));
  modMisc_Send_Player_Reply(hero, "thanks");
  EXPECT_EQ(T(bob), (std::vector<std::string>{"You tell Hero : coming", "Hero tells you: thanks"}))
      << "the reply to an administrator goes through";
  modMisc_Send_Player_ReTell(bob, "welcome");
  EXPECT_EQ(T(hero), (std::vector<std::string>{"You tell Bob : thanks", "Bob tells you: welcome"}))
      << "an administrator may retell";

  PlayerAt(2).Admin = 0;
  PlayerAt(2).SuperAdmin = -1;
  T(bob);
  modMisc_Send_Player_Tell(hero, "Bob, and you");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: and you"}) << "so may a super administrator";
}

// Hero's UUID in Bob's ignore list blocks each kind with its own refusal, except an
// administrator's tell.
TEST_F(TellsTest, IgnoreListsAndTheTellSwitchBindEachKindItsOwnWay) {
  // No one has told Hero, so the reply partner is set by hand.
  PlayerAt(1).ReplyIndex = static_cast<std::int16_t>(bob);
  PlayerAt(1).ReplyUUID = 102;
  PlayerAt(2).Ignore.at(3) = 101;
  struct Case {
    std::int16_t admin;  // Hero's Admin flag
    void (*send)(std::int16_t, const std::string&);
    const char* text;
    const char* refusal;  // "" when Bob hears it
  };
  // Order matters: the administrator's tell in the second case makes Bob the retell partner for
  // the third.
  const Case cases[] = {
      {0, modMisc_Send_Player_Tell, "Bob, hi", "This player is ignoring your /tells"},
      {-1, modMisc_Send_Player_Tell, "Bob, hi", ""},
      {-1, modMisc_Send_Player_ReTell, "hi", "This player is ignoring your /tells"},
      {-1, modMisc_Send_Player_Reply, "hi", "This player is ignoring your /reply"},
  };
  for (const Case& k : cases) {
    PlayerAt(1).Admin = k.admin;
    k.send(hero, k.text);
    const auto echo = T(hero);
    if (*k.refusal != 0) {
      EXPECT_EQ(echo, std::vector<std::string>{k.refusal}) << k.text;
      EXPECT_TRUE(T(bob).empty()) << k.text;
    } else {
      EXPECT_EQ(T(bob).size(), 1u) << k.text;
    }
  }
  // The switch against tells: administrators pass it, and a reply never meets it.
  PlayerAt(2).Ignore.at(3) = 0;
  // These refusals drop the "your" of the ignore-list refusals.
  PlayerAt(2).IgnoreTell = -1;
  PlayerAt(1).Admin = 0;
  modMisc_Send_Player_Tell(hero, "Bob, hi");
  EXPECT_EQ(T(hero), std::vector<std::string>{"This player is ignoring /tells"});
  modMisc_Send_Player_ReTell(hero, "hi");
  EXPECT_EQ(T(hero), std::vector<std::string>{"This player is ignoring /retell"});
  modMisc_Send_Player_Reply(hero, "hi");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: hi"});
  // Admin is still 0, so SuperAdmin alone lets the retell through.
  PlayerAt(1).SuperAdmin = -1;
  modMisc_Send_Player_ReTell(hero, "boss");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: boss"});
}

// The muzzled sender sees his echo while Bob gets nothing. Only the UltraAdmin holder gets the raw
// typed text, in other numbers; the super administrator does not.
TEST_F(TellsTest, ASilentlyMuzzledSenderSeesHisEchoAndOnlyUltrasTheCopy) {
  const int ultra = Character(3, "Overseer");
  const int super = Character(4, "Boss");
  PlayerAt(3).SuperAdmin = -1;
  PlayerAt(3).UltraAdmin = -1;
  PlayerAt(4).SuperAdmin = -1;
  PlayerAt(1).SilentMuzzled = -1;
  modMisc_Send_Player_Tell(hero, "Bob, psst");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"You tell Bob : psst", 10, 0}}));
  EXPECT_TRUE(T(bob).empty());
  EXPECT_EQ(Lines(ultra), (std::vector<Line>{{"Hero (tell) silent: Bob, psst", 4, 0}}));
  EXPECT_TRUE(T(super).empty());
  EXPECT_EQ(PlayerAt(2).ReplyIndex, hero) << "Bob may still answer";
  // A name matching nobody gives no echo, but the copy still goes out.
  modMisc_Send_Player_Tell(hero, "Nobody, psst");
  EXPECT_TRUE(T(hero).empty());
  EXPECT_EQ(T(ultra), std::vector<std::string>{"Hero (tell) silent: Nobody, psst"}) << "a name matching nobody";
  modMisc_Send_Player_ReTell(hero, "again");
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: again"}) << "a retell ignores the silent muzzle";
}

// The operator's "/RT" lines are passed whole with retell set.
TEST_F(TellsTest, TheOperatorTellsByNameAndRetellsTheSameCharacterOnly) {
  modMisc_Send_Server_Tell("/RT nobody yet", true);
  EXPECT_TRUE(T(bob).empty());
  modMisc_Send_Server_Tell("bob, hi", false);
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Server tells you: hi", 10, 0}}));
  EXPECT_TRUE(Logged("Server tells bob : hi"));
  EXPECT_EQ(ServerTellIndex, bob);
  modMisc_Send_Server_Tell("/RT again", true);
  EXPECT_EQ(T(bob), std::vector<std::string>{"Server tells you: again"});
  // The retell logs the stored name "Bob", not the typed "bob".
  EXPECT_TRUE(Logged("Server tells Bob : again"));
  modMisc_Send_Server_Tell("Nobody, hi", false);
  EXPECT_EQ(ServerTellIndex, bob) << "a name matching nobody changes nothing";

  // Only the UUID changes, and that is enough for the retell to send nothing and clear
  // ServerTellIndex.
  PlayerAt(2).UUID = 103;
  modMisc_Send_Server_Tell("/RT still there", true);
  EXPECT_TRUE(T(bob).empty()) << "the connection holds another character now";
  EXPECT_EQ(ServerTellIndex, 0);
}

// Through the dispatcher, the short and long keywords each leave just the message; Bob's second
// reply is Hero's last text.
TEST_F(TellsTest, PlayerCommandsCutTheirKeywordsAndTestTheRightMuzzle) {
  const std::pair<const char*, const char*> cases[] = {
      {"/T Bob, one", "Hero tells you: one"},
      {"/tell Bob, two", "Hero tells you: two"},
      {"/RT three", "Hero tells you: three"},
      {"/RETELL four", "Hero tells you: four"},
  };
  for (const auto& [typed, heard] : cases) {
    std::string text = typed;
    modMisc_Text_Command(hero, text);
    EXPECT_EQ(T(bob), std::vector<std::string>{heard}) << typed;
  }
  for (const char* typed : {"/R five", "/REPLY six"}) {
    std::string text = typed;
    modMisc_Text_Command(bob, text);
  }
  EXPECT_EQ(T(hero).back(), "Bob tells you: six");
  T(bob);
  // A global muzzle leaves tells open; the chat muzzle closes them.
  PlayerAt(1).GlobalMuzzle = -1;
  std::string text = "/T Bob, still";
  modMisc_Text_Command(hero, text);
  EXPECT_EQ(T(bob), std::vector<std::string>{"Hero tells you: still"});
  // The chat muzzle stops the tell before Bob, and Hero is told why.
  PlayerAt(1).Muzzled = -1;
  T(hero);
  text = "/T Bob, muzzled";
  modMisc_Text_Command(hero, text);
  EXPECT_TRUE(T(bob).empty());
  EXPECT_EQ(T(hero), std::vector<std::string>{"You are muzzled."});
}

}  // namespace
