/*
 * Tests the chat guards, the swear filter, ancient garbling and the local say, whisper, yell and
 * emote relays on the in-world fixture. Each character is given a connection and a player slot,
 * and Texts(c) reads back what that connection was sent. A bare call to Texts(c) discards earlier
 * texts, so that the next check sees only what the step under test sent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "commands/chat/chat_guards.h"
#include "commands/chat/local_chat.h"
#include "commands/chat/swear_filter.h"
#include "core/settings/settings.h"
#include "handlers/in_world_test_fixture.h"
#include "players/store/player_directory.h"

namespace {

using ChatTest = InWorldTest;

TEST_F(ChatTest, SwearFilterMasksEveryOccurrenceInAnyCase) {
  Settings.SwearFilterOn = -1;
  // Empty words are skipped. Every match becomes the 4-character "!@#$" whatever its length, so
  // "CAT" in "Concatenate" gives "Con!@#$enate".
  Settings.SwearWords = {"", "CAT", "", "DARN"};
  const std::pair<const char*, const char*> cases[] = {
      {"Concatenate", "Con!@#$enate"}, {"catcat", "!@#$!@#$"}, {"Oh DaRn it", "Oh !@#$ it"}, {"", ""},
      {"darnation", "!@#$ation"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(modMisc_Chat_Filter(in), out) << in;
  // The mask itself contains "$", so the filter must not match the "$" it just wrote, or it would
  // never end.
  Settings.SwearWords = {"", "$"};
  EXPECT_EQ(modMisc_Chat_Filter("$5 or $6"), "!@#$5 or !@#$6") << "a word inside the mask still ends";
  Settings.SwearFilterOn = 0;
  EXPECT_EQ(modMisc_Chat_Filter("cat"), "cat") << "no SWEAR= line: unchanged";
}

TEST_F(ChatTest, SwearFilterRestartsAfterEachReplacement) {
  Settings.SwearFilterOn = -1;
  Settings.SwearWords = {"", "AB"};
  // "AABB" holds one "AB". After the replacement the text "A!@#$B" has no "AB" left to find.
  EXPECT_EQ(modMisc_Chat_Filter("AABB"), "A!@#$B");
  Settings.SwearWords = {"", "XY", "#$Z"};
  // "XYZ" becomes "!@#$Z", then "#$Z" is found across the mask and that match becomes a second
  // mask, giving "!@!@#$".
  EXPECT_EQ(modMisc_Chat_Filter("XYZ"), "!@!@#$") << "later words see earlier masks";
}

TEST_F(ChatTest, AncientGarblingKeepsPunctuationAndDrawsCapitals) {
  random.Push(0.5);   // 12.5 rounds to 12: M
  random.Push(0.02);  // 0.5 rounds to 0: A
  random.Push(0.06);  // 1.5 rounds to 2: C
  random.Push(0.999);
  // The fixture draws 0.5 first, then ours.
  EXPECT_EQ(Garble_Ancient("h1, x-9!"), "MM, A-C!");
}

TEST_F(ChatTest, SpamGuardWarnsAtTheThirdRepeatAndBootsAtTheSixth) {
  Settings.SPAMCOUNT = 3;
  const int c = Connection(ClientInWorld);
  for (int send = 1; send <= 6; ++send) {
    // Odd sends carry blanks, so this also checks that trimming makes them count as the same line.
    EXPECT_FALSE(modMisc_Spam_Chat(c, send % 2 ? " buy " : "buy", 0)) << send;
    const auto texts = Texts(c);
    // The warning must be absent on sends 1 to 3 and present from send 4 on, when the count
    // reaches SPAMCOUNT.
    EXPECT_EQ(!texts.empty() && texts.back() == "SPAM WARNING! Stop spamming!", send >= 4) << send;
  }
  // The 7th send brings the count to 6, twice SPAMCOUNT, so this call boots the client and reports
  // the line dropped.
  EXPECT_TRUE(modMisc_Spam_Chat(c, "buy", 0));
  EXPECT_TRUE(Logged("AUTO BOOT SPAMMER : Hero"));
  EXPECT_NE(ClientAt(c).ClientState, ClientInWorld);
}

TEST_F(ChatTest, SpamGuardCountsOnlyTheSameLineInTheSameCase) {
  const int c = Connection(ClientInWorld);
  // "Buy" and "buy" alternate, so each send resets the count and no warning is ever sent.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(modMisc_Spam_Chat(c, i % 2 ? "Buy" : "buy", 0));
  EXPECT_TRUE(Texts(c).empty());
  PlayerAt(1).Admin = -1;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(modMisc_Spam_Chat(c, "same", 0)) << "administrators may repeat";
}

TEST_F(ChatTest, IgnoreListHoldsTwentyFiveAndToggles) {
  const int c = Connection(ClientInWorld);
  PlayerDirectory.Redim(30, false);
  // Thirty entries named P1 to P30. The 25 adds below use lower case, so they also test the
  // case-insensitive lookup.
  for (int i = 1; i <= 30; ++i) PlayerDirectory.at(i).Name.Assign(std::string("P").append(std::to_string(i)));
  PlayerDirectory.at(30).Deleted = -1;
  for (int i = 1; i <= 25; ++i) modMisc_Ignore_Player(c, std::string("/IGNORE p").append(std::to_string(i)));
  Texts(c);
  modMisc_Ignore_Player(c, "/IGNORE P26");
  EXPECT_EQ(Texts(c), std::vector<std::string>{"You have the MAX 25 already ignored."});
  modMisc_Ignore_Player(c, "/IGNORE P30");
  EXPECT_EQ(Texts(c), std::vector<std::string>{"Player not found"}) << "only a deleted character bears it";
  // Taking P2 off frees entry 2, so the P26 added next must land there rather than on a later
  // entry.
  modMisc_Ignore_Player(c, "/IGNORE p2");
  EXPECT_EQ(Texts(c), std::vector<std::string>{"You have un-ignored P2"});
  modMisc_Ignore_Player(c, "/IGNORE p26");
  EXPECT_EQ(Texts(c), std::vector<std::string>{"You have ignored P26"});
  EXPECT_EQ(PlayerAt(1).Ignore.at(2), 26) << "the freed entry is filled first";
  // Only entries 1 and 2 remain, which hold P1 and P26, so the list shows exactly those two, in
  // entry order.
  for (int i = 3; i <= 25; ++i) PlayerAt(1).Ignore.at(i) = 0;
  modMisc_Disp_Ignore_List(c);
  EXPECT_EQ(Texts(c), std::vector<std::string>{"You are ignoring: P1, P26. Total = 2 of 25 possible"});
}

TEST_F(ChatTest, SpeechReachesTwentyOneCellsOnTheLevelAndNotAnIgnoringListener) {
  const int speaker = Connection(ClientInWorld, 1);
  const int edge = Connection(ClientInWorld, 2, "Edge");
  const int beyond = Connection(ClientInWorld, 3, "Beyond");
  const int above = Connection(ClientInWorld, 4, "Above");
  const int ignoring = Connection(ClientInWorld, 5, "Ignoring");
  // The speaker's UUID 7 is placed in an arbitrary entry (9) of the listener's list, since Ignores
  // scans all 25.
  PlayerAt(1).UUID = 7;
  PlayerAt(2).Ypos = 71;
  PlayerAt(3).Xpos = 72;
  PlayerAt(4).Zpos = 1;
  PlayerAt(5).Ignore.at(9) = 7;
  // The control marks are stripped before the line is sent, so both speaker and listener get "hi
  // PROFILE LAY".
  modMisc_Send_Player_Chat(speaker, 1, "hi @@\\\\//PROFILE LAY", 0, 0);
  EXPECT_EQ(Texts(speaker), std::vector<std::string>{"Hero says: hi PROFILE LAY"});
  EXPECT_EQ(Texts(edge), std::vector<std::string>{"Hero says: hi PROFILE LAY"});
  EXPECT_TRUE(Texts(beyond).empty());
  EXPECT_TRUE(Texts(above).empty());
  EXPECT_TRUE(Texts(ignoring).empty());
  // The administrator flag lets speech pass ignore lists, but the emote below still obeys them.
  PlayerAt(1).Admin = -1;
  modMisc_Send_Player_Chat(speaker, 1, "listen", 0, 0);
  EXPECT_EQ(Texts(ignoring).size(), 1u) << "an administrator's speech passes the ignore list";
  modMisc_Send_Emote(speaker, "waves");
  EXPECT_TRUE(Texts(ignoring).empty()) << "his emote does not";
}

TEST_F(ChatTest, YellCostsStaminaAndWhisperReachesSeven) {
  const int speaker = Connection(ClientInWorld, 1);
  const int seven = Connection(ClientInWorld, 2, "Seven");
  const int eight = Connection(ClientInWorld, 3, "Eight");
  // Whisper reaches 57 but not 58 on X, and the yell below reaches 58.
  PlayerAt(2).Xpos = 57;
  PlayerAt(3).Xpos = 58;
  modMisc_Send_Player_Whisper(speaker, "psst");
  EXPECT_EQ(Texts(seven), std::vector<std::string>{"Hero whispers: psst"}) << Log();
  EXPECT_TRUE(Texts(eight).empty());
  // One point of stamina pays for exactly one yell; the second yell finds 0 and is refused.
  PlayerAt(1).Stamina = 1;
  modMisc_Send_Player_Yell(speaker, "hey");
  EXPECT_EQ(PlayerAt(1).Stamina, 0);
  EXPECT_EQ(Texts(eight), std::vector<std::string>{"Hero yells: hey"});
  Texts(speaker);
  modMisc_Send_Player_Yell(speaker, "again");
  EXPECT_EQ(Texts(speaker), std::vector<std::string>{"You need STAMINA to yell"});
}

// A line the client lets through (up to 255 bytes) is heard whole once the
// name stands before it: in as many texts as it needs, each as full as it
// may be.
TEST_F(ChatTest, ALongLineIsHeardWholeInPieces) {
  const int speaker = Connection(ClientInWorld, 1);
  const int near = Connection(ClientInWorld, 2, "Near");
  struct Case {
    const char* kind;
    std::function<void(const std::string&)> say;
    std::string head;
  };
  const std::vector<Case> cases = {
      {"say", [&](const std::string& t) { modMisc_Send_Player_Chat(speaker, 1, t, 0, 0); }, "Hero says: "},
      {"whisper", [&](const std::string& t) { modMisc_Send_Player_Whisper(speaker, t); }, "Hero whispers: "},
      {"yell", [&](const std::string& t) { modMisc_Send_Player_Yell(speaker, t); }, "Hero yells: "},
      {"emote", [&](const std::string& t) { modMisc_Send_Emote(speaker, t); }, "Hero "},
  };
  for (const Case& c : cases) {
    // The heads are 11 ("says"), 15 ("whispers"), 12 ("yells") and 5 ("emote") bytes. 238 bytes
    // plus any head fits in 255, while 255 plus any head needs a second text, e.g. 11 + 255 = 266
    // gives 255 and 11.
    for (const std::size_t length : {238u, 255u}) {
      SCOPED_TRACE(std::string(c.kind) + " of " + std::to_string(length));
      // Stamina is refilled so every yell is allowed.
      PlayerAt(1).Stamina = 10;
      // The same typed text repeats across kinds, so the stored last line is cleared to keep the
      // spam guard from counting those repeats.
      ClientAt(speaker).LastChat.Assign("");
      const std::string typed(length, static_cast<char>('a' + length % 26));
      c.say(typed);
      const std::vector<std::string> heard = Texts(near);
      const std::string line = c.head + typed;
      if (line.size() <= 255) {
        EXPECT_EQ(heard, std::vector<std::string>{line}) << Log();
      } else {
        // The typed word has no blank: a cut after the short head would leave the
        // first text nearly empty, so it is cut at the full 255 instead.
        EXPECT_EQ(heard, (std::vector<std::string>{line.substr(0, 255), line.substr(255)})) << Log();
      }
      Texts(speaker);
    }
  }
  // No send error may have been logged by any of the splits.
  EXPECT_EQ(Log().find("Error: Send_V_text"), std::string::npos) << Log();
}

TEST_F(ChatTest, MuzzledSpeakersAreToldAndPassedOutOnesAreSilent) {
  const int c = Connection(ClientInWorld);
  PlayerAt(1).Muzzled = -1;
  modMisc_Send_Player_Chat(c, 1, "hello", 0, 0);
  EXPECT_EQ(Texts(c), std::vector<std::string>{"You are muzzled."});
  modMisc_Send_Emote(c, "waves");
  // A muzzled emote is dropped without even the muzzle notice.
  EXPECT_TRUE(Texts(c).empty()) << "the emote itself says nothing";
  PlayerAt(1).Muzzled = 0;
  PlayerAt(1).GlobalMuzzle = -1;
  EXPECT_FALSE(modMisc_Muzzled(1, "x", 0)) << "a global muzzle leaves local chat open";
  EXPECT_TRUE(modMisc_Muzzled(1, "x", -1));
  // Muzzled is off again and the global muzzle does not touch local chat, so the silence here
  // comes only from being passed out.
  PlayerAt(1).PassedOut = 1;
  Texts(c);
  modMisc_Send_Player_Chat(c, 1, "hello", 0, 0);
  EXPECT_TRUE(Texts(c).empty());
}

}  // namespace
