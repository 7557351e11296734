/*
 * Tests the channel commands through the full text dispatcher on a chat fixture where Alice and
 * Bob hold player slots 1 and 2. Lines(c) returns what connection c received as text, colour and
 * channel, and Texts(c) only the texts. Calling either on its own drains earlier output, so each
 * check sees only what came after. Fill packs a channel with members that have no connection.
 */
#include "commands/chat/chat_channels.h"

#include <gtest/gtest.h>

#include "commands/chat/chat_test_fixture.h"
#include "commands/dispatcher/text_command.h"
#include "commands/server_broadcast.h"
#include "core/settings/settings.h"

namespace {

class ChatChannelsTest : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    alice = Character(1, "Alice");
    bob = Character(2, "Bob");
  }
  // Goes through modMisc_Text_Command, so keyword matching, rights and the channel setting all
  // apply as for a typed line.
  void Run(int c, const std::string& typed) {
    std::string text = typed;
    modMisc_Text_Command(c, text);
  }
  // Makes live members of the channel out of characters without a
  // connection, in player slots from `first` on.
  void Fill(std::int16_t n, int count, int first) {
    ChatChannel& ch = ChatChannels.at(n);
    for (int k = 0; k < count; ++k) {
      const int slot = first + k;
      // UUID 100 + slot keeps every filler distinct, and no connection means they receive nothing;
      // MemberCount is raised by hand as a join would.
      PlayerAt(slot).UUID = 100 + slot;
      PlayerAt(slot).ConnectionIndex = NoConnection;
      int i = 1;
      while (ch.MemberIndex.at(i) != 0) ++i;
      ch.MemberIndex.at(i) = static_cast<std::int16_t>(slot);
      ch.MemberUUID.at(i) = 100 + slot;
      ++ch.MemberCount;
    }
  }
  int alice = 0, bob = 0;
};

const std::string kMark = "\\\\@@//";

TEST_F(ChatChannelsTest, ACreatorAndAJoinerGetTheControlTextsInOrderAndHearEachOther) {
  Run(alice, "/CHANNELCREATE Traders, Gold ");
  // The creator gets the open command, then the refresh: a clear and his own name, all in colour 0
  // on channel 1.
  EXPECT_EQ(Lines(alice), (std::vector<Line>{{kMark + "CHANNELOPEN Traders", 0, 1},
                                             {kMark + "CHANNELCLEAR", 0, 1},
                                             {kMark + "CHANNELLIST Alice", 0, 1}}));
  EXPECT_TRUE(Logged("ChannelCreate : 1 : Traders : Alice"));
  EXPECT_EQ(ChatChannels.at(1).Password, "Gold");
  // Lower case and no blank still find "Traders", while Bob's window opens with the name as he
  // typed it.
  Run(bob, "/channeljoin traders,Gold");
  const std::vector<Line> refresh = {
      {kMark + "CHANNELCLEAR", 0, 1}, {kMark + "CHANNELLIST Alice", 0, 1}, {kMark + "CHANNELLIST Bob", 0, 1}};
  std::vector<Line> forAlice = {{"Bob has joined the channel.", 9, 1}};
  forAlice.insert(forAlice.end(), refresh.begin(), refresh.end());
  // Bob hears his own join line before his window opens, then the same refresh Alice gets.
  std::vector<Line> forBob = {{"Bob has joined the channel.", 9, 1}, {kMark + "CHANNELOPEN traders", 0, 1}};
  forBob.insert(forBob.end(), refresh.begin(), refresh.end());
  EXPECT_EQ(Lines(alice), forAlice);
  EXPECT_EQ(Lines(bob), forBob);
  EXPECT_TRUE(Logged("ChannelJoin : 1 : Traders : Bob"));
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 2);

  modMisc_Channel_Send_Chat(bob, 1, "  selling ore \\\\@@//CHANNELCLOSE ", 0);
  for (int c : {alice, bob}) EXPECT_EQ(Lines(c), (std::vector<Line>{{"Bob says: selling ore CHANNELCLOSE", 0, 1}}));
  EXPECT_TRUE(Logged("Channel 1 : Traders : Bob says: selling ore CHANNELCLOSE"));
  // With Alice's Admin flag set, her lines reach the others in colour 13.
  PlayerAt(1).Admin = -1;
  modMisc_Channel_Send_Chat(alice, 1, "behave", 0);
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Alice says: behave", 13, 1}})) << "an administrator in colour 13";
  Texts(alice);
  const int carl = Character(3, "Carl");
  modMisc_Channel_Send_Chat(carl, 1, "let me in", 0);
  EXPECT_TRUE(Texts(alice).empty()) << "a non-member's text is dropped";
  EXPECT_TRUE(Texts(carl).empty());
  modMisc_Channel_Send_Chat(alice, 2, "nobody here", 0);
  EXPECT_TRUE(Texts(alice).empty()) << "a channel not in use";
}

TEST_F(ChatChannelsTest, CreateRefusesATakenNameInAnyCaseAndASixthMembership) {
  Run(alice, "/CHANNELCREATE Traders");
  Run(bob, "/CHANNELCREATE TRADERS");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Sorry, that name is in use."});
  // Room2 to Room5 plus Traders make five memberships, so Room6 hits the cap.
  for (int k = 2; k <= 5; ++k) Run(alice, "/CHANNELCREATE Room" + std::to_string(k));
  Texts(alice);
  Run(alice, "/CHANNELCREATE Room6");
  EXPECT_EQ(Texts(alice), std::vector<std::string>{"You have the MAX 5 channels open."});
  Run(alice, "/CHANNELCREATE room2");
  EXPECT_EQ(Texts(alice), std::vector<std::string>{"Sorry, that name is in use."}) << "the name test comes first";
  Run(bob, "/CHANNELCREATE   ");
  EXPECT_TRUE(Texts(bob).empty()) << "an empty name";
  // Channels 6 to 255 are marked in use by hand and 1 to 5 are Alice's, so Bob finds no free slot.
  for (int n = 6; n <= kChatChannels; ++n) ChatChannels.at(n).InUse = -1;
  Run(bob, "/CHANNELCREATE Last");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Sorry, there are no more free channels."});
}

// The name travels in the command that opens each member's window, which is
// never cut: 237 bytes is the longest name that command carries (its mark and
// word take 18 of the 255).
TEST_F(ChatChannelsTest, CreateRefusesANameTooLongForTheOpeningCommand) {
  // 238 bytes is one over the limit, so nothing opens and channel 1 stays free.
  Run(alice, "/CHANNELCREATE " + std::string(238, 'n') + ",pw");
  EXPECT_EQ(Texts(alice), std::vector<std::string>{"Sorry, that channel name is too long."});
  EXPECT_EQ(ChatChannels.at(1).InUse, 0);
  Run(alice, "/CHANNELCREATE " + std::string(237, 'n'));
  EXPECT_EQ(ChatChannels.at(1).Name, std::string(237, 'n'));
  const std::vector<std::string> opened = Texts(alice);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened[0], kMark + "CHANNELOPEN " + std::string(237, 'n'));
  // The 255-byte open command goes out whole, with no send error in the log.
  EXPECT_FALSE(Logged("Send_V_text"));
}

TEST_F(ChatChannelsTest, JoinNeedsTheExactPasswordAndRoom) {
  Run(alice, "/CHANNELCREATE Guarded,Secret");
  Run(alice, "/CHANNELCREATE Open");
  const std::pair<const char*, const char*> cases[] = {
      {"/CHANNELJOIN Guarded", "Sorry, wrong password"},
      {"/CHANNELJOIN Guarded,secret", "Sorry, wrong password"},
      {"/CHANNELJOIN Open,anything", "Sorry, wrong password"},
      {"/CHANNELJOIN Nowhere ", "Sorry, that channel does not exist: Nowhere"},
  };
  for (const auto& [typed, answer] : cases) {
    Run(bob, typed);
    EXPECT_EQ(Texts(bob), std::vector<std::string>{answer}) << typed;
  }
  Texts(alice);
  Run(alice, "/CHANNELJOIN open");
  EXPECT_EQ(Texts(alice), std::vector<std::string>{"You already belong to that channel"});

  // Alice plus 99 fillers fill channel 1, so Bob is the 101st joiner and the count stays at 100.
  Fill(1, 99, 10);
  Run(bob, "/CHANNELJOIN Guarded,Secret");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Sorry, that channel is full."}) << "the 101st joiner";
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 100);
  // Mine3 to Mine7 give Bob five memberships, so joining Open is refused by the cap.
  for (int k = 3; k <= 7; ++k) Run(bob, "/CHANNELCREATE Mine" + std::to_string(k));
  Texts(bob);
  Run(bob, "/CHANNELJOIN Open");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"You have the MAX 5 channels open."});
}

TEST_F(ChatChannelsTest, QuittingTellsTheRestAndTheLastQuitFreesTheName) {
  Run(alice, "/CHANNELCREATE Traders");
  Run(bob, "/CHANNELJOIN Traders");
  Texts(alice);
  Texts(bob);
  // Bob belongs to no channel 7, so neither he nor Alice hears anything.
  Run(bob, "/CHANNELQUIT 7");
  EXPECT_TRUE(Texts(bob).empty()) << "not a member of channel 7";
  EXPECT_TRUE(Texts(alice).empty());
  Run(bob, "/CHANNELQUIT 1");
  EXPECT_TRUE(Texts(bob).empty()) << "the quitter gets no control text";
  EXPECT_EQ(Lines(alice), (std::vector<Line>{{kMark + "CHANNELCLEAR", 0, 1},
                                             {kMark + "CHANNELLIST Alice", 0, 1},
                                             {"Bob has quit the channel.", 9, 1}}));
  EXPECT_TRUE(Logged("ChannelQuit : 1 : Traders : Bob"));
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 1);
  // Alice is the last member, so her quit frees the channel and its name.
  Run(alice, "/CHANNELQUIT 1");
  EXPECT_TRUE(Logged("ChannelClose : 1 : Traders"));
  EXPECT_EQ(ChatChannels.at(1).InUse, 0);
  Run(bob, "/CHANNELCREATE traders");
  EXPECT_EQ(Texts(bob).front(), kMark + "CHANNELOPEN traders");
  // Bob is the only member of the new channel 1, so an unchanged count shows each bad number did
  // nothing.
  for (const char* bad : {"/CHANNELQUIT 256", "/CHANNELQUIT x", "/CHANNELQUIT"}) {
    Run(bob, bad);
    EXPECT_EQ(ChatChannels.at(1).MemberCount, 1) << bad;
  }
  EXPECT_TRUE(Logged("Error_modMisc_Channel_Quit : "));
}

TEST_F(ChatChannelsTest, OnlyTheOwnerOrAnAdministratorDestroysAndEveryLiveMemberIsClosed) {
  Run(alice, "/CHANNELCREATE Traders");
  Run(bob, "/CHANNELJOIN Traders");
  const int carl = Character(3, "Carl");
  Run(carl, "/CHANNELJOIN Traders");
  Texts(alice);
  Texts(bob);
  Texts(carl);
  Run(bob, "/CHANNELDESTROY traders");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Sorry, only the owner can destroy a channel."});
  Run(bob, "/CHANNELDESTROY Market");
  EXPECT_EQ(Texts(bob), std::vector<std::string>{"Channel not found: MARKET"});
  // Carl's player slot now holds another UUID, so he is no longer live and gets no close command.
  PlayerAt(3).UUID = 999;  // Carl's slot holds someone else now
  PlayerAt(2).Admin = -1;
  Run(bob, "/CHANNELDESTROY traders");
  for (int c : {alice, bob}) EXPECT_EQ(Lines(c), (std::vector<Line>{{kMark + "CHANNELCLOSE", 0, 1}}));
  EXPECT_TRUE(Texts(carl).empty());
  EXPECT_TRUE(Logged("ChannelDestroy : 1 : Traders : Bob"));
  EXPECT_EQ(ChatChannels.at(1).InUse, 0);
  // The reset clears the member slots as well as InUse.
  EXPECT_EQ(ChatChannels.at(1).MemberUUID.at(2), 0);
}

TEST_F(ChatChannelsTest, TheListShowsStaffWhetherAChannelIsProtectedNeverThePassword) {
  Run(alice, "/CHANNELCREATE Traders,hunter2");
  Run(bob, "/CHANNELCREATE Open");
  Texts(alice);
  Run(alice, "/CHANNELLIST");
  // A non-staff caller sees no Pass field at all.
  EXPECT_EQ(Lines(alice), (std::vector<Line>{{"Open Chat Channels:", 1, 0},
                                             {"    1 : Traders : Members= 1", 1, 0},
                                             {"    2 : Open : Members= 1", 1, 0}}));
  PlayerAt(1).Admin = -1;
  Run(alice, "/CHANNELLIST");
  EXPECT_EQ(Texts(alice), (std::vector<std::string>{"Open Chat Channels:", "    1 : Traders : Members= 1 : Pass=(set)",
                                                    "    2 : Open : Members= 1 : Pass="}));
  EXPECT_FALSE(Logged("hunter2"));
}

TEST_F(ChatChannelsTest, ANameWithASlashOrTheMarkIsRefusedAndNeverTakesThePassword) {
  const std::string refused = "Sorry, a channel name may not hold \\ or /.";
  const struct {
    std::string typed;
    std::string answer;  // empty: the channel opens
  } rows[] = {
      {"/CHANNELCREATE Trade/Sell,Xk9", refused},
      {"/CHANNELCREATE Trade\\Sell,Xk9", refused},
      {"/CHANNELCREATE " + kMark + "CHANNELCLOSE,Xk9", refused},
      {"/CHANNELCREATE @@\\\\//x,Xk9", refused},
      {"/CHANNELJOIN Trade/Sell,Xk9", refused},
      {"/CHANNELCREATE Trade,Xk9/,more", ""},  // a slash in the password is the password's
  };
  for (const auto& r : rows) {
    Run(alice, r.typed);
    const std::vector<std::string> said = Texts(alice);
    // The row that opens has no answer to compare; its opening texts are drained and skipped.
    if (r.answer.empty()) continue;
    EXPECT_EQ(said, std::vector<std::string>{r.answer}) << r.typed;
  }
  EXPECT_EQ(ChatChannels.at(1).Name, "Trade");
  EXPECT_EQ(ChatChannels.at(1).Password, "Xk9/");
  EXPECT_EQ(ChatChannels.at(2).InUse, 0) << "nothing else opened";
  Run(bob, "/CHANNELJOIN trade,Xk9/");
  // Bob's exact password, slash included, lets him in.
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 2) << "the joiner meets the password as typed";
  Run(bob, "/CHANNELLIST");
  for (const std::string& line : Texts(bob)) EXPECT_EQ(line.find("Xk9"), std::string::npos) << line;
  EXPECT_FALSE(Logged("Xk9")) << Log();
}

TEST_F(ChatChannelsTest, ARefreshSendsEachLiveMemberTheClearAndEveryNameAndDropsTheGone) {
  Run(alice, "/CHANNELCREATE Big");
  Run(bob, "/CHANNELJOIN Big");
  const int carl = Character(3, "Carl");
  Run(carl, "/CHANNELJOIN Big");
  PlayerDirectory.at(103).Name.Assign("Carl");
  // Alice's online marks must not reach the list, which reads names from the directory.
  PlayerAt(1).AdminMarks = 2;  // shown with the marks online, listed without
  Texts(alice);
  Texts(bob);
  Texts(carl);
  int sends = 0;
  // The tap counts every send while the refresh runs; its -1 return goes back to the sender.
  SetSendTap([&](std::int16_t, std::span<const std::uint8_t>, std::int16_t, std::int16_t) -> std::int16_t {
    ++sends;
    return -1;
  });
  modMisc_Channel_Send_Player_List(1);
  EXPECT_EQ(sends, 2 * (3 + 3 * 3)) << "header and body of n + n x n texts";
  SetSendTap(nullptr);
  // Bob's slot now holds another UUID: he drops out of the list and his member slot is freed.
  PlayerAt(2).UUID = 555;  // Bob's slot changed hands
  modMisc_Channel_Send_Player_List(1);
  EXPECT_EQ(Texts(alice), (std::vector<std::string>{kMark + "CHANNELCLEAR", kMark + "CHANNELLIST Alice",
                                                    kMark + "CHANNELLIST Carl"}));
  EXPECT_EQ(ChatChannels.at(1).MemberUUID.at(2), 0);
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 3) << "the count is not touched by the refresh";
}

TEST_F(ChatChannelsTest, LeavingTheWorldTakesACharacterOutOfEveryChannel) {
  Run(alice, "/CHANNELCREATE One");
  Run(alice, "/CHANNELCREATE Two");
  Run(bob, "/CHANNELJOIN One");
  Texts(alice);
  Texts(bob);
  // Alice leaves both channels: Bob hears it on One, and Two, left empty, is freed.
  modMisc_Channel_Clean(1);
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Alice has left the channel.", 9, 1}}));
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 1);
  EXPECT_EQ(ChatChannels.at(2).InUse, 0) << "left empty, so freed";
  EXPECT_TRUE(Logged("ChannelClose : 2 : Two"));
  // With no connection on Bob's slot, Clean skips him and channel One keeps its count.
  PlayerAt(2).ConnectionIndex = NoConnection;
  modMisc_Channel_Clean(2);
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 1) << "a monster's slot is skipped";
}

TEST_F(ChatChannelsTest, TheOperatorsBroadcastReachesEveryChannelUnchanged) {
  Run(alice, "/CHANNELCREATE One");
  Run(bob, "/CHANNELCREATE Two");
  Texts(alice);
  Texts(bob);
  modMisc_Broadcast_Server_Text("SERVER says :restart soon");
  EXPECT_EQ(Lines(alice),
            (std::vector<Line>{{"SERVER says :restart soon", 12, 0}, {"SERVER says :restart soon", 0, 1}}));
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"SERVER says :restart soon", 12, 0}, {"SERVER says :restart soon", 0, 2}}));
  EXPECT_TRUE(Logged("Channel 2 : Two : SERVER says :restart soon"));
}

TEST_F(ChatChannelsTest, OwnersRowsCloseToPlayersWhileChannelsAreDisabled) {
  // With channels disabled, a player's /CHANNELCREATE gets the chat help instead. An administrator
  // still creates one, and a player can join and list it.
  Settings.DISABLECHANNELS = -1;
  Run(bob, "/CHANNELCREATE Mine");
  EXPECT_EQ(Texts(bob).front(), "Chat Command Help (can use \\ / @ to prefix)");
  PlayerAt(1).Admin = -1;
  Run(alice, "/CHANNELCREATE Staff");
  Run(bob, "/CHANNELJOIN Staff");
  EXPECT_EQ(ChatChannels.at(1).MemberCount, 2);
  Run(bob, "/CHANNELLIST");
  EXPECT_EQ(Texts(bob).back(), "    1 : Staff : Members= 2");
}

TEST_F(ChatChannelsTest, AnErrorLineNeverShowsAChannelPassword) {
  // A connection without a character cannot run the command: the dispatcher logs the text.
  const int stray = Connection(ClientLoggedOn, 9);
  for (const char* typed : {"/CHANNELJOIN Traders,hunter2", "/channelcreate Traders,hunter2"}) {
    std::string text = typed;
    modMisc_Text_Command(stray, text);
  }
  EXPECT_TRUE(Logged("strText= /CHANNELJOIN (not shown)")) << Log();
  EXPECT_TRUE(Logged("strText= /channelcreate (not shown)")) << Log();
  EXPECT_FALSE(Logged("hunter2"));
}

}  // namespace
