/*
 * Tests the muzzle commands on the moderation fixture, where Rook on connection 1 is the caller.
 * Each command runs inside Do, which clears what was sent and logged and then returns an Outcome,
 * so each check sees that one command only. Commands that toggle are run twice, where the first
 * pass sets the flag to -1 and the second lifts it to 0.
 */
#include "moderation/muzzles.h"

#include <gtest/gtest.h>

#include <array>

#include "accounts/store/client_dat.h"
#include "moderation/moderation_test_fixture.h"

namespace {

using Texts = std::vector<std::pair<int, std::string>>;

// Bob and Carl share one number for connection, slot and UUID: 2 and 3.
class MuzzleTest : public ModerationTest {
 protected:
  void SetUp() override {
    ModerationTest::SetUp();
    Player(2, 2, "Bob");
    Player(3, 3, "Carl");
  }
};

// Set, then lift: the caller, the target, the notice to everyone in the
// world, then the log line.
TEST_F(MuzzleTest, ChatAndGlobalMuzzlesAreToldToCallerTargetWorldAndLog) {
  // The name is typed in lower case but comes back upper-cased in every text, so "bob" is shown as
  // BOB.
  struct Case {
    void (*command)(std::int16_t, const std::string&);
    const char* text;
    std::int16_t PlayerRecord::*flag;
    std::array<std::string, 3> set;  // caller, target, notice
    std::string setLog;
    std::array<std::string, 3> lift;
    std::string liftLog;
  } cases[] = {
      {modMisc_Muzzle_Player, "/MUZZLE bob", &PlayerRecord::Muzzled,
       {"You Muzzled BOB", "You are Muzzled.", "BOB has been muzzled."}, "@@Rook MUZZLED BOB",
       {"You UN-Muzzled BOB", "You are UN-Muzzled.", "BOB has been un-muzzled."}, "@@Rook UN-MUZZLED BOB"},
      {modMisc_Global_Muzzle_Player, "/MUZZLEGLOBAL bob", &PlayerRecord::GlobalMuzzle,
       {"You Globally Muzzled BOB", "You are Globally Muzzled.", "BOB has been muzzled on globals."},
       "@@Rook GLOBALLY MUZZLED BOB",
       {"You UN Globally Muzzled BOB", "You are UN Globally Muzzled.", "BOB has been un-muzzled on globals."},
       "@@Rook UN GLOABLLY MUZZLED BOB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (const bool setting : {true, false}) {
      const auto& t = setting ? c.set : c.lift;
      const Outcome o = Do([&] { c.command(1, c.text); });
      EXPECT_EQ(PlayerAt(2).*c.flag, setting ? -1 : 0);
      // The caller's text comes first, then the target's, then the notice to each connection in
      // the world in order 1, 2, 3.
      EXPECT_EQ(o.texts, (Texts{{1, t[0]}, {2, t[1]}, {1, t[2]}, {2, t[2]}, {3, t[2]}}));
      // The notice is logged as "Global: " plus its text, before the command's own line.
      const std::vector<std::string> log = {"Global: " + t[2], setting ? c.setLog : c.liftLog};
      EXPECT_EQ(o.log, log);
    }
  }
}

// Each of these, including the bare keyword and the caller's own name, is expected to send and log
// nothing.
TEST_F(MuzzleTest, UnknownNamesAreSilentAndKeywordsAloneAnswerTheirUsage) {
  Creature(101, "Rat", 20, 20);
  for (const char* text : {"/MUZZLE nobody", "/MUZZLE rat", "/MUZZLE", "/MUZZLE rook"}) {
    SCOPED_TRACE(text);
    const Outcome o = Do([&] { modMisc_Muzzle_Player(1, text); });
    EXPECT_TRUE(o.texts.empty());
    EXPECT_TRUE(o.log.empty());
  }
  const Outcome global = Do([] { modMisc_Global_Muzzle_Player(1, "/MUZZLEGLOBAL nobody"); });
  EXPECT_TRUE(global.texts.empty() && global.log.empty());

  struct Case {
    void (*command)(std::int16_t, const std::string&);
    const char* text;
    const char* usage;
  } alone[] = {
      {modMisc_Muzzle_Post, "/MUZZLEPOST", "Usage: /MUZZLEPOST <name>"},
      {modMisc_Muzzle_Mail, "/MUZZLEMAIL", "Usage: /MUZZLEMAIL <name>"},
      {modMisc_Muzzle_Silent, "/MUZZLESILENT", "Usage: /MUZZLESILENT <name>"},
  };
  // These three commands answer the bare keyword with their usage line.
  for (const Case& c : alone) {
    SCOPED_TRACE(c.text);
    const Outcome o = Do([&] { c.command(1, c.text); });
    EXPECT_EQ(o.To(1), std::vector<std::string>{c.usage});
    EXPECT_TRUE(o.log.empty());
  }
}

TEST_F(MuzzleTest, OnlyTheAdministratorWhoLaidAGlobalMuzzleOrASuperAdministratorLiftsIt) {
  // Bob's account as client.dat holds it, record 1.
  ClientAt(2).RecordNumber = 1;
  {
    // Bob's account is stored as record 1 so that the muzzle written through to client.dat can be
    // read back.
    ClientDat file;
    file.Write(1, ClientAt(2));
  }
  // Reads Bob's 1504-byte account image and returns bytes 577 and 578. There the flag is expected
  // as 0xFF 0xFF when set (-1) and as 0 0 when lifted.
  auto stored_flag = [] {
    std::vector<std::uint8_t> image(1504);
    ClientDat file;
    file.ReadImages(1, image);
    return std::pair<int, int>{image[577], image[578]};
  };
  // Carl and Dan are administrators but not super administrators; only Rook is one.
  PlayerRecord& carl = PlayerAt(3);
  carl.Admin = -1;
  carl.AdminMarks = 1;
  Player(4, 4, "Dan").Admin = -1;
  PlayerAt(4).AdminMarks = 1;

  // Carl lays the muzzle, so GlobalMuzzleTime takes his UUID, 3.
  Do([] { modMisc_Global_Muzzle_Player(3, "/MUZZLEGLOBAL bob"); });
  EXPECT_EQ(PlayerAt(2).GlobalMuzzle, -1);
  EXPECT_EQ(PlayerAt(2).GlobalMuzzleTime, 3);
  EXPECT_EQ(ClientAt(2).GlobalMuzzle, -1);
  EXPECT_EQ(stored_flag(), (std::pair<int, int>{0xFF, 0xFF}));

  // Dan neither laid the muzzle nor is a super administrator. He is refused, the reply names Carl
  // from the directory, and nothing changes.
  const Outcome refused = Do([] { modMisc_Global_Muzzle_Player(4, "/MUZZLEGLOBAL bob"); });
  EXPECT_EQ(refused.texts, (Texts{{4, "Only @@ or Carl can unmuzzle this person"}}));
  EXPECT_EQ(PlayerAt(2).GlobalMuzzle, -1);
  EXPECT_EQ(PlayerAt(2).GlobalMuzzleTime, 3);

  Do([] { modMisc_Global_Muzzle_Player(3, "/MUZZLEGLOBAL bob"); });  // the one who laid it
  EXPECT_EQ(PlayerAt(2).GlobalMuzzle, 0);
  EXPECT_EQ(stored_flag(), (std::pair<int, int>{0, 0}));

  // Once GlobalMuzzle is 0 the check no longer applies, so Dan may lay the muzzle again.
  Do([] { modMisc_Global_Muzzle_Player(4, "/MUZZLEGLOBAL bob"); });  // a lifted muzzle anyone may lay
  EXPECT_EQ(PlayerAt(2).GlobalMuzzleTime, 4);
  Do([] { modMisc_Global_Muzzle_Player(1, "/MUZZLEGLOBAL bob"); });  // a super administrator lifts any
  EXPECT_EQ(PlayerAt(2).GlobalMuzzle, 0);
  EXPECT_EQ(PlayerAt(2).GlobalMuzzleTime, 1) << "the lifter's UUID";
}

TEST_F(MuzzleTest, PostAndMailMuzzlesAnswerTheirStateAndPostsGoEitherWay) {
  // Each call adds two posts for Bob (UUID 2) and one for Carl.
  auto give_posts = [] {
    for (const std::int32_t owner : {2, 3, 2}) {
      const int i = post.Take();
      post.at(i).InUse = -1;
      post.at(i).OwnerUUID = owner;
    }
  };
  auto posts_of = [](std::int32_t owner) {
    int n = 0;
    for (int i = 1; i <= post.Upper(); ++i) n += post.at(i).InUse != 0 && post.at(i).OwnerUUID == owner;
    return n;
  };
  // Fresh posts go in before each pass, so setting and lifting are both seen to delete Bob's two
  // posts. Carl's post from each pass stays, which makes 2 after the loop.
  for (const bool setting : {true, false}) {
    give_posts();
    const Outcome o = Do([] { modMisc_Muzzle_Post(1, "/MUZZLEPOST bob"); });
    EXPECT_EQ(PlayerAt(2).PostMuzzled, setting ? -1 : 0);
    EXPECT_EQ(o.To(1), (std::vector<std::string>{setting ? "Muzzle Post = True" : "Muzzle Post = False",
                                                 "2 posts deleted."}));
    EXPECT_EQ(posts_of(2), 0);
    EXPECT_EQ(o.To(2), std::vector<std::string>{}) << "the target is not told";
  }
  EXPECT_EQ(posts_of(3), 2);

  const Outcome mail = Do([] { modMisc_Muzzle_Mail(1, "/MUZZLEMAIL Carl"); });
  EXPECT_EQ(mail.texts, (Texts{{1, "Muzzle Mail = True"}}));
  EXPECT_EQ(PlayerAt(3).MailMuzzled, -1);
  EXPECT_TRUE(mail.log.empty());

  // A character in the world above slot 100 is found; one not in the world is not.
  Player(5, 130, "High");
  Stored(60, "Far", 1);
  EXPECT_EQ(Do([] { modMisc_Muzzle_Mail(1, "/MUZZLEMAIL high"); }).To(1),
            std::vector<std::string>{"Muzzle Mail = True"});
  // Far is known only to player.dat and the directory, so the lookup does not find him.
  EXPECT_EQ(Do([] { modMisc_Muzzle_Mail(1, "/MUZZLEMAIL far"); }).To(1),
            std::vector<std::string>{"Player not found : FAR"});
  EXPECT_EQ(Do([] { modMisc_Muzzle_Post(1, "/MUZZLEPOST far"); }).To(1),
            std::vector<std::string>{"Player not found : FAR"});
}

TEST_F(MuzzleTest, TheSilentMuzzleReachesStoredCharactersToo) {
  const Outcome online = Do([] { modMisc_Muzzle_Silent(1, "/MUZZLESILENT carl"); });
  EXPECT_EQ(PlayerAt(3).SilentMuzzled, -1);
  EXPECT_EQ(online.texts, (Texts{{1, "Muzzle Silent CARL => True"}}));
  EXPECT_EQ(online.log, std::vector<std::string>{"@@@ MUZZLESILENT NOTE: @@Rook on Carl = True"});

  // Stored writes a blank record 1 first, so Far sits in record 2.
  Stored(60, "Far", 2);
  for (const bool setting : {true, false}) {
    const Outcome o = Do([] { modMisc_Muzzle_Silent(1, "/MUZZLESILENT far"); });
    PlayerRecord read;
    PlayerDat file;
    file.Read(2, read);
    EXPECT_EQ(read.SilentMuzzled, setting ? -1 : 0);
    EXPECT_EQ(read.Level, 12) << "the rest of the record stays";
    const std::string word = setting ? "True" : "False";
    EXPECT_EQ(o.To(1), std::vector<std::string>{"Muzzle Silent FAR => " + word});
    EXPECT_EQ(o.log, std::vector<std::string>{"@@@ MUZZLESILENT NOTE: @@Rook on Far = " + word});
  }
  EXPECT_EQ(Do([] { modMisc_Muzzle_Silent(1, "/MUZZLESILENT nobody"); }).To(1),
            std::vector<std::string>{"Player not found : NOBODY"});

  // A record that cannot be read is not written back as a blank one.
  PlayerDirectory.at(60).RecordNo = 40;
  // Far's directory entry now points at record 40, past the two records in the file. The read
  // error is logged, no reply is sent, and nothing is written back.
  const Outcome unread = Do([] { modMisc_Muzzle_Silent(1, "/MUZZLESILENT far"); });
  EXPECT_TRUE(unread.texts.empty());
  EXPECT_EQ(unread.log, std::vector<std::string>{"Error_modPlayer_Get_Record : Bad record number"});
  EXPECT_EQ(Pending_Character_Count(), 1u) << "only the record changed before";
}

TEST_F(MuzzleTest, TheGlobalChatDelayIsHeldInBoundsForModeratorsOnly) {
  // For a moderator, values are held to 30..300 unless exactly -1, so -5 becomes 30. Super and
  // plain administrators keep the value typed. "soon", 40000 (outside -32768..32767) and
  // "/GLOBALDELAY " answer the usage line and leave 77.
  struct Case {
    const char* who;  // "mod", "super", "admin"
    const char* text;
    std::int16_t value;
    const char* notice;  // "" for none
  } cases[] = {
      {"mod", "/GLOBALDELAY 10", 30, "Global chat timeout set to 30 seconds"},
      {"mod", "/GLOBALDELAY 1000", 300, "Global chat timeout set to 300 seconds"},
      {"mod", "/GLOBALDELAY -1", -1, "Global chat has been turned off"},
      {"mod", "/GLOBALDELAY -5", 30, "Global chat timeout set to 30 seconds"},
      {"mod", "/GLOBALDELAY  120 ", 120, "Global chat timeout set to 120 seconds"},
      {"super", "/GLOBALDELAY 10", 10, "Global chat timeout set to 10 seconds"},
      {"super", "/GLOBALDELAY -5", -5, "Global chat has been turned off"},
      {"super", "/GLOBALDELAY 2.5", 2, "Global chat timeout set to 2 seconds"},
      {"admin", "/GLOBALDELAY 1000", 1000, "Global chat timeout set to 1000 seconds"},
      {"mod", "/GLOBALDELAY soon", 77, ""},
      {"super", "/GLOBALDELAY 40000", 77, ""},
      {"super", "/GLOBALDELAY ", 77, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " " + c.text);
    // Reset before each row so that an unchanged setting reads 77.
    Settings.GLOBALCHATDELAY = 77;
    const std::string who = c.who;
    Me().SuperAdmin = who == "super" ? -1 : 0;
    Me().Mod = who == "mod" ? -1 : 0;
    Me().Admin = who == "admin" ? -1 : 0;
    const Outcome o = Do([&] { modMisc_Set_Global_Delay(1, c.text); });
    EXPECT_EQ(Settings.GLOBALCHATDELAY, c.value);
    // The notice is checked on Bob's connection, 2, which gets every world notice.
    if (*c.notice != 0) {
      EXPECT_EQ(o.To(2), std::vector<std::string>{c.notice});
    } else {
      EXPECT_EQ(o.texts, (Texts{{1, "Usage: /GLOBALDELAY [seconds] (-1 turns global chat off)"}}));
      EXPECT_TRUE(o.log.empty());
    }
  }
  Settings.GLOBALCHATDELAY = 45;
  // The bare keyword is 12 characters long, so it only shows the setting.
  const Outcome shown = Do([] { modMisc_Set_Global_Delay(1, "/GLOBALDELAY"); });
  EXPECT_EQ(shown.texts, (Texts{{1, "Global Chat Delay = 45"}}));
  EXPECT_EQ(Settings.GLOBALCHATDELAY, 45);
}

}  // namespace
