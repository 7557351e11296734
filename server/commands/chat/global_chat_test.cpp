/*
 * Tests the global chat, the exit notice and the secure trade chat through ChatFixture.
 * Character(slot, name) places a character at a connection, and `clock` drives GetTime. Lines and
 * Texts return what a connection has received, with and without colour and channel, and Logged
 * searches the log. Reading a connection's lines takes them away, so each check sees only what
 * arrived since the last read. Rights and settings are switched on by setting a PlayerRecord field
 * to -1.
 */
#include "commands/chat/global_chat.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"

namespace {

class GlobalChatTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    // The interval that every refusal below quotes; each test starts from it because SetUp sets it
    // again.
    Settings.GLOBALCHATDELAY = 60;
    hero = Character(1, "Hero");
    bob = Character(2, "Bob");
  }
  // Connection indexes returned by Character, not character slots.
  int hero = 0, bob = 0;
};

// Hero speaks at 0, then tries at 10, 10.5 and 11.5, leaving 50, 49.5 and 48.5 seconds. The
// half-seconds round to the even neighbour, giving 50 and 48. Another 48.5 brings the clock to
// exactly 60, and the line passes.
TEST_F(GlobalChatTest, PlayersWaitTheIntervalAndAreToldTheSecondsLeftRoundedToEven) {
  modMisc_Send_Player_Global(hero, " first");
  // Listeners get colour 9 on channel 0, the speaker hears his own line, and the line is logged.
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero globals:  first", 9, 0}}));
  EXPECT_EQ(Texts(hero), std::vector<std::string>{"Hero globals:  first"});
  EXPECT_TRUE(Logged("Hero globals:  first"));
  const std::pair<double, const char*> waits[] = {
      {10, "50"},
      {0.5, "50"},  // 49.5 goes to the even 50
      {1, "48"},    // 48.5 goes to the even 48
  };
  for (const auto& [step, left] : waits) {
    clock.Advance(step);
    modMisc_Send_Player_Global(hero, " again");
    // The refusal goes only to the speaker, in colour 6, and nothing reaches Bob.
    EXPECT_EQ(Lines(hero),
              (std::vector<Line>{
                  {std::string("Only One global message per 60 seconds allowed (") + left + " seconds left)", 6, 0}}));
    EXPECT_TRUE(Texts(bob).empty());
  }
  clock.Advance(48.5);
  modMisc_Send_Player_Global(hero, " at last");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Hero globals:  at last"});
}

// Each grant is a pointer to member, so the same steps run for Admin, SuperAdmin and Mod. Calling
// SetUp again starts each round from a clean world.
TEST_F(GlobalChatTest, StaffAreNeverHeldAndStillTalkWhileGlobalChatIsOff) {
  for (auto grant : {&PlayerRecord::Admin, &PlayerRecord::SuperAdmin, &PlayerRecord::Mod}) {
    SetUp();
    PlayerAt(1).*grant = -1;
    modMisc_Send_Player_Global(hero, " one");
    modMisc_Send_Player_Global(hero, " two");
    EXPECT_EQ(Texts(bob).size(), 2u);
    // A negative delay turns global chat off: the staff line still reaches Bob, while Bob himself
    // is told it is disabled.
    Settings.GLOBALCHATDELAY = -1;
    modMisc_Send_Player_Global(hero, " three");
    EXPECT_EQ(Texts(bob).size(), 1u);
    modMisc_Send_Player_Global(bob, " me too");
    EXPECT_EQ(Texts(bob), std::vector<std::string>{"Global chat is disabled"});
  }
}

// With GLOBALREQUIRESPERKS set, the refused attempt at 10 quotes 60 seconds, and the line passes
// at 70, 60 seconds after that attempt. At 69.5 the 0.5 seconds left round to the even 0.
TEST_F(GlobalChatTest, WithoutPerksAPlayerWaitsTwiceButAnEarlyAttemptPullsTheTimeBack) {
  Settings.GLOBALREQUIRESPERKS = -1;
  modMisc_Send_Player_Global(hero, " at 0");
  clock.Advance(10);
  modMisc_Send_Player_Global(hero, " at 10");
  EXPECT_EQ(Texts(hero).back(), "Only One global message per 60 seconds allowed (60 seconds left)");
  clock.Advance(59.5);
  modMisc_Send_Player_Global(hero, " at 69.5");
  EXPECT_EQ(Texts(hero).back(), "Only One global message per 60 seconds allowed (0 seconds left)");
  clock.Advance(0.5);
  // This read is discarded only to empty Bob's lines, so the next check sees just the line sent at
  // 70.
  Texts(bob);
  modMisc_Send_Player_Global(hero, " at 70");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Hero globals:  at 70"});
  // With perks one interval is enough.
  PlayerAt(2).Perks = -1;
  modMisc_Send_Player_Global(bob, " perks");
  clock.Advance(60);
  modMisc_Send_Player_Global(bob, " perks again");
  EXPECT_EQ(Texts(hero).back(), "Bob globals:  perks again");
}

// IgnoreGlobal hides even an administrator's line. An entry in Grudge's Ignore list hides Hero's
// plain line but not his administrator line, which comes in colour 13 instead of 9.
TEST_F(GlobalChatTest, ListenersWhoIgnoreDoNotHearAndAnAdministratorSpeaksInBlue) {
  const int deaf = Character(3, "Deaf");
  const int grudge = Character(4, "Grudge");
  PlayerAt(3).IgnoreGlobal = -1;
  PlayerAt(4).Ignore.at(25) = 101;
  modMisc_Send_Player_Global(hero, " hi all");
  EXPECT_TRUE(Texts(deaf).empty());
  EXPECT_TRUE(Texts(grudge).empty());
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero globals:  hi all", 9, 0}}));
  PlayerAt(1).Admin = -1;
  modMisc_Send_Player_Global(hero, " listen");
  EXPECT_TRUE(Texts(deaf).empty());
  EXPECT_EQ(Lines(grudge), (std::vector<Line>{{"Hero globals:  listen", 13, 0}}))
      << "an administrator passes ignore lists";
}

// The watcher is reached through Bob's ShadowConnection and gets the line once. When Bob ignores
// global chat, the watcher gets nothing either. The 60 seconds clear Hero's delay.
TEST_F(GlobalChatTest, AShadowingAdministratorHearsTheLineOnceThroughHisTarget) {
  const int watcher = Character(3, "Watcher");
  PlayerAt(3).SuperAdmin = -1;
  PlayerAt(3).ShadowedBy = 2;
  PlayerAt(2).ShadowConnection = static_cast<std::int16_t>(watcher);
  modMisc_Send_Player_Global(hero, " once");
  EXPECT_EQ(Texts(watcher), std::vector<std::string>{"Hero globals:  once"});
  PlayerAt(2).IgnoreGlobal = -1;
  clock.Advance(60);
  modMisc_Send_Player_Global(hero, " not at all");
  EXPECT_TRUE(Texts(watcher).empty()) << "the shadowed player does not hear it";
}

// A silently muzzled speaker sees his line as if it went out. Others get nothing, and each Ultra
// gets the "(global) silent" copy in colour 4.
TEST_F(GlobalChatTest, ASilentlyMuzzledSpeakerHearsHimselfAndUltrasGetTheCopy) {
  const int ultra = Character(3, "Overseer");
  PlayerAt(3).SuperAdmin = -1;
  PlayerAt(3).UltraAdmin = -1;
  PlayerAt(1).SilentMuzzled = -1;
  modMisc_Send_Player_Global(hero, " secret");
  EXPECT_EQ(Texts(hero), std::vector<std::string>{"Hero globals:  secret"});
  EXPECT_TRUE(Texts(bob).empty());
  EXPECT_EQ(Lines(ultra), (std::vector<Line>{{"Hero (global) silent:  secret", 4, 0}}));
}

// The dispatcher runs the GlobalMuzzle test for both /G and /global. The last command shows the
// control marks removed from the text before it goes out. The clock advance clears the delay left
// by the earlier line.
TEST_F(GlobalChatTest, TheCommandRowsTestTheGlobalMuzzle) {
  PlayerAt(1).GlobalMuzzle = -1;
  std::string text = "/G hello";
  modMisc_Text_Command(hero, text);
  EXPECT_EQ(Texts(hero), std::vector<std::string>{"You are muzzled."});
  EXPECT_TRUE(Texts(bob).empty());
  PlayerAt(1).GlobalMuzzle = 0;
  text = "/global hello";
  modMisc_Text_Command(hero, text);
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Hero globals:  hello"});
  text = "/G a\\\\@@//CHANNELCLOSE";
  clock.Advance(60);
  modMisc_Text_Command(hero, text);
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Hero globals:  aCHANNELCLOSE"});
}

// Bob hears the notice in colour 9 and the Ultra also gets it. The leaver and a character with
// IgnoreNotices get nothing. With the client's Secret set, only the Ultra hears it, and
// NoConnection sends nothing at all.
TEST_F(GlobalChatTest, TheExitNoticeSkipsTheLeaverThoseIgnoringNoticesAndHidesSecretAccounts) {
  const int quiet = Character(3, "Quiet");
  const int ultra = Character(4, "Overseer");
  PlayerAt(3).IgnoreNotices = -1;
  PlayerAt(4).SuperAdmin = -1;
  PlayerAt(4).UltraAdmin = -1;
  modMisc_Send_Player_Exit_Msg(hero);
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero has left the world.", 9, 0}}));
  EXPECT_EQ(Texts(ultra).size(), 1u);
  EXPECT_TRUE(Texts(hero).empty());
  EXPECT_TRUE(Texts(quiet).empty());
  ClientAt(hero).Secret = -1;
  modMisc_Send_Player_Exit_Msg(hero);
  EXPECT_TRUE(Texts(bob).empty());
  EXPECT_EQ(Texts(ultra), std::vector<std::string>{"Hero has left the world."});
  modMisc_Send_Player_Exit_Msg(NoConnection);
  EXPECT_TRUE(Texts(ultra).empty());
}

// The partner is found through TradeUUID even at slot 110, outside the connection range. The
// trimmed line goes in colour 2 to the partner and the speaker despite Muzzled, and is logged with
// both names. A bare keyword, a zero TradeUUID or a partner slot without a connection sends
// nothing.
TEST_F(GlobalChatTest, SecureTradeChatReachesThePartnerThenTheSpeakerWhateverTheMuzzle) {
  // Bob's character stands in a slot past the connections' range.
  PlayerAt(110) = PlayerAt(2);
  PlayerAt(2) = PlayerRecord{};
  ClientAt(bob).PlayerIndex = 110;
  PlayerAt(1).TradeUUID = 102;
  PlayerAt(1).Muzzled = -1;
  modMisc_Send_Secure_Trade_Chat(hero, "/SECURECHAT  deal? ");
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero says: deal?", 2, 0}}));
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Hero says: deal?", 2, 0}}));
  EXPECT_TRUE(Logged("SECURECHAT(Hero to Bob) : Hero says: deal?"));
  modMisc_Send_Secure_Trade_Chat(hero, "/SECURECHAT");
  EXPECT_TRUE(Texts(bob).empty()) << "too short";
  PlayerAt(1).TradeUUID = 0;
  modMisc_Send_Secure_Trade_Chat(hero, "/SECURECHAT no partner");
  EXPECT_TRUE(Texts(hero).empty());
  PlayerAt(1).TradeUUID = 102;
  PlayerAt(110).ConnectionIndex = NoConnection;
  modMisc_Send_Secure_Trade_Chat(hero, "/SECURECHAT gone");
  EXPECT_TRUE(Texts(hero).empty()) << "a slot without its connection is no partner";
}

}  // namespace
