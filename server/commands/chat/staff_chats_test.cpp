/*
 * Tests who may send and read the staff chats, the server notice through the admin chat, the Ultra
 * copy of a silently muzzled yell, and plot chat. Each table case rebuilds the world with SetUp,
 * puts one listener of each rank at slots 1 to 5 and the sender at slot 6, and then checks the
 * recipients, the colour, the sender's own copy, the log and the LastActionTime stamp.
 */
#include "commands/chat/staff_chats.h"

#include <gtest/gtest.h>

#include "commands/admin_chat.h"
#include "commands/chat/chat_test_fixture.h"
#include "commands/chat/local_chat.h"
#include "commands/dispatcher/text_command.h"

namespace {

using StaffChatsTest = ChatFixture;

// Ranks for Grant; Ultra also carries SuperAdmin.
enum Rights { Plain, Moderator, Adm, Super, Ultra };

// Every right is set, not just the granted one, so a slot reused from an earlier case keeps no old
// rank.
void Grant(PlayerRecord& p, Rights r) {
  p.Mod = r == Moderator ? -1 : 0;
  p.Admin = r == Adm ? -1 : 0;
  p.SuperAdmin = r == Super || r == Ultra ? -1 : 0;
  p.UltraAdmin = r == Ultra ? -1 : 0;
}

TEST_F(StaffChatsTest, WhoMaySendAndWhoReadsTheAdminAndModChats) {
  // One listener of each rank; the sender is a sixth character.
  const Rights ranks[] = {Plain, Moderator, Adm, Super, Ultra};
  struct Case {
    const char* typed;
    Rights sender;
    const char* line;  // "" when nothing is sent
    bool reaches[5];   // Plain, Moderator, Adm, Super, Ultra
  };
  // "/A" needs Adm or Super and is read by Adm and up; "/M" is sent and read by Moderator and up.
  // A Plain character never sends or reads either.
  const Case cases[] = {
      {"/A hi", Plain, "", {}},
      {"/A hi", Moderator, "", {}},
      {"/A hi", Adm, "Sender adminsays:  hi", {false, false, true, true, true}},
      {"/A hi", Super, "Sender adminsays:  hi", {false, false, true, true, true}},
      {"/M hi", Plain, "", {}},
      {"/M hi", Moderator, "Sender modsays:  hi", {false, true, true, true, true}},
      {"/M hi", Adm, "Sender modsays:  hi", {false, true, true, true, true}},
      {"/M hi", Super, "Sender modsays:  hi", {false, true, true, true, true}},
  };
  for (const Case& k : cases) {
    SetUp();
    int listeners[5];
    for (int r = 0; r < 5; ++r) {
      listeners[r] = Character(static_cast<std::int16_t>(r + 1), "L" + std::to_string(r));
      Grant(PlayerAt(r + 1), ranks[r]);
    }
    const int sender = Character(6, "Sender");
    Grant(PlayerAt(6), k.sender);
    // Moves the clock so that LastActionTime equals GetTime only when the send stamped it.
    clock.Advance(5);
    std::string text = k.typed;
    modMisc_Text_Command(sender, text);
    const bool sent = *k.line != 0;
    // The admin chat arrives in colour 12, the mod chat in colour 4.
    const int color = k.typed[1] == 'A' ? 12 : 4;
    for (int r = 0; r < 5; ++r) {
      const auto got = Lines(listeners[r]);
      if (k.reaches[r]) {
        EXPECT_EQ(got, (std::vector<Line>{{k.line, color, 0}})) << k.typed << " from " << k.sender << " to " << r;
      } else {
        EXPECT_TRUE(got.empty()) << k.typed << " from " << k.sender << " to " << r;
      }
    }
    EXPECT_EQ(Texts(sender).size(), sent ? 1u : 0u) << "whoever may send reads his own line";
    if (sent) {
      EXPECT_TRUE(Logged(k.line)) << k.typed;
    }
    EXPECT_EQ(PlayerAt(6).LastActionTime == GetTime(), sent) << k.typed;
  }
}

// Index 0 sends a notice: it reaches administrators as given, is logged and stamps nobody. An
// empty notice sends nothing.
TEST_F(StaffChatsTest, AServerNoticeReachesAdministratorsAsItIsAndStampsNobody) {
  const int admin = Character(1, "Admin");
  const int player = Character(2, "Player");
  PlayerAt(1).Admin = -1;
  modMisc_Send_Admin_Chat(0, "Notice: Approval needed for : Newbie", 12);
  EXPECT_EQ(Lines(admin), (std::vector<Line>{{"Notice: Approval needed for : Newbie", 12, 0}}));
  EXPECT_TRUE(Texts(player).empty());
  EXPECT_TRUE(Logged("Notice: Approval needed for : Newbie"));
  EXPECT_EQ(PlayerAt(1).LastActionTime, 0);
  modMisc_Send_Admin_Chat(0, "", 12);
  EXPECT_TRUE(Texts(admin).empty());
}

// Each Ultra gets "(yell) silent" in colour 4 and an Admin gets nothing. The yeller sees his own
// yell as if it had gone out.
TEST_F(StaffChatsTest, ASilentlyMuzzledYellIsCopiedToEachUltraOnly) {
  const int yeller = Character(1, "Loud");
  const int ultra1 = Character(2, "Eye");
  const int ultra2 = Character(3, "Ear");
  const int admin = Character(4, "Admin");
  for (int s : {2, 3}) {
    PlayerAt(s).SuperAdmin = -1;
    PlayerAt(s).UltraAdmin = -1;
  }
  PlayerAt(4).Admin = -1;
  PlayerAt(1).SilentMuzzled = -1;
  modMisc_Send_Player_Yell(yeller, "hey");
  for (int c : {ultra1, ultra2}) {
    EXPECT_EQ(Lines(c), (std::vector<Line>{{"Loud (yell) silent: hey", 4, 0}}));
  }
  EXPECT_TRUE(Texts(admin).empty());
  EXPECT_EQ(Texts(yeller), std::vector<std::string>{"Loud yells: hey"});
}

// Plot chat passes IgnoreNotices and IgnoreGlobal, comes in colour 18 with the keyword in any
// case, and is logged. A bare keyword sends nothing.
TEST_F(StaffChatsTest, PlotChatTellsEveryoneTheTextAloneAndLogsIt) {
  const int teller = Character(1, "Bard");
  const int quiet = Character(2, "Quiet");
  PlayerAt(2).IgnoreNotices = -1;
  PlayerAt(2).IgnoreGlobal = -1;
  const std::pair<const char*, const char*> cases[] = {
      {"/PLOTCHAT The gates open.", "The gates open."},
      {"/plotchat night falls", "night falls"},
      {"/PC A storm", "A storm"},
  };
  for (const auto& [line, text] : cases) {
    modMisc_Plot_Chat(teller, line);
    for (int c : {teller, quiet}) EXPECT_EQ(Lines(c), (std::vector<Line>{{text, 18, 0}})) << line;
    EXPECT_TRUE(Logged(std::string("PLOTCHAT: ") + text));
  }
  modMisc_Plot_Chat(teller, "/PC");
  modMisc_Plot_Chat(teller, "/PLOTCHAT");
  EXPECT_TRUE(Texts(quiet).empty()) << "too short for its keyword";
  // Super administrators tell the story with the commands.
  PlayerAt(1).SuperAdmin = -1;
  for (const char* typed : {"/PC Dawn breaks.", "@plotchat Dawn breaks."}) {
    std::string text = typed;
    modMisc_Text_Command(teller, text);
    EXPECT_EQ(Texts(quiet), std::vector<std::string>{"Dawn breaks."}) << typed;
    EXPECT_TRUE(Logged(std::string("@@ NOTE: ") + typed + " :: by Acct1")) << typed;
  }
}

}  // namespace
