/*
 * These tests drive modMisc_Boot_Player from connection 1 and judge each boot by three results:
 * which sockets are still connected, which connections received a fresh view start message, and
 * what the caller is told and what is logged. The cases cover a character found by name, an
 * account with no character found by its logon name, refusals under either name, and unknown names
 * or a bare keyword.
 */
#include "moderation/boot_player.h"

#include <gtest/gtest.h>

#include <functional>

#include "moderation/moderation_test_fixture.h"

namespace {

class BootTest : public ModerationTest {
 protected:
  // A connection counts as booted once its socket has left the Connected state.
  bool Open(int c) { return sockets.State(c) == platform::SocketState::Connected; }
  // Did connection c get a view window (its start message) since the last look?
  bool Got_View(const std::vector<SentMessage>& sent, int c) {
    // Only the exact view start message counts; any other traffic to the same connection is
    // ignored.
    for (const SentMessage& m : sent) {
      if (m.connection == c && m.bytes == view_test::Start()) return true;
    }
    return false;
  }
};

TEST_F(BootTest, ACharacterInTheWorldIsBootedAndEveryClientGetsItsViewAgain) {
  Player(2, 2, "Bob");
  // The watcher stands away from the booted character, so a view reaching him shows the update
  // goes to the whole world.
  Player(3, 3, "Watcher", 31, 31);
  // Clearing first means Got_View sees only what this boot sent.
  world.Clear();
  modMisc_Boot_Player(1, "/BOOT bob");
  const std::vector<SentMessage> sent = world.sent;
  const Outcome o = Take();
  EXPECT_FALSE(Open(2));
  EXPECT_TRUE(Open(3));
  EXPECT_EQ(PlayerAt(2).InUse, 0) << "the close took him out of the world";
  EXPECT_TRUE(Got_View(sent, 1));
  EXPECT_TRUE(Got_View(sent, 3));
  // The answer and log carry the name as typed and upper-cased, not as the character spells it.
  EXPECT_EQ(o.To(1).back(), "Booted BOB");
  EXPECT_TRUE(o.Logs("@@Rook booted BOB"));
}

TEST_F(BootTest, AnAccountStillChoosingItsCharacterIsBootedByItsAccountName) {
  sockets.Open(5, "10.1.0.5");
  ClientAt(5).ClientState = ClientLoggedOn;
  ClientAt(5).ClientName.Assign("Chooser");
  // With no character the name lookup misses, so only the account-name match against ClientName
  // can find this connection.
  ClientAt(5).PlayerIndex = -1;
  // The doubled and trailing blanks are dropped before matching, giving "CHOOSER".
  const Outcome o = Do([] { modMisc_Boot_Player(1, "/BOOT  chooser "); });
  EXPECT_FALSE(Open(5));
  EXPECT_EQ(o.To(1), std::vector<std::string>{"Booted CHOOSER"});
  EXPECT_TRUE(o.Logs("@@Rook booted CHOOSER"));
}

TEST_F(BootTest, SecretClientsAndAdministratorsAreDeniedByEitherName) {
  struct Case {
    const char* why;
    std::function<void(PlayerRecord&)> make;
    const char* text;
  } cases[] = {
      {"secret client by name", [](PlayerRecord&) { ClientAt(2).Secret = -1; }, "/BOOT bob"},
      {"secret client by account", [](PlayerRecord&) { ClientAt(2).Secret = -1; }, "/BOOT bobacct"},
      {"super administrator by name", [](PlayerRecord& p) { p.SuperAdmin = -1, p.AdminMarks = 2; }, "/BOOT @@bob"},
      {"super administrator by account", [](PlayerRecord& p) { p.SuperAdmin = -1, p.AdminMarks = 2; },
       "/BOOT BOBACCT"},
      {"administrator by name", [](PlayerRecord& p) { p.Admin = -1, p.AdminMarks = 1; }, "/BOOT @bob"},
      {"administrator by account", [](PlayerRecord& p) { p.Admin = -1, p.AdminMarks = 1; }, "/BOOT bobacct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from blank records so the previous case's Secret or admin flag cannot carry
    // over.
    ClientAt(2) = ClientRecord{};
    PlayerAt(2) = BlankPlayer;
    PlayerRecord& bob = Player(2, 2, "Bob");
    c.make(bob);
    const Outcome o = Do([&] { modMisc_Boot_Player(1, c.text); });
    EXPECT_TRUE(Open(2));
    EXPECT_EQ(o.texts, (std::vector<std::pair<int, std::string>>{{1, "Denied"}}));
  }
}

TEST_F(BootTest, NobodyOfThatNameAndTheKeywordAlone) {
  Player(2, 2, "Bob");
  Creature(101, "Rat", 20, 20);
  for (const char* text : {"/BOOT nobody", "/BOOT rat"}) {
    SCOPED_TRACE(text);
    const Outcome o = Do([&] { modMisc_Boot_Player(1, text); });
    EXPECT_EQ(o.To(1), std::vector<std::string>{"Player not found to boot"});
  }
  for (const char* text : {"/BOOT", "/BOOT "}) {
    SCOPED_TRACE(text);
    const Outcome alone = Do([&] { modMisc_Boot_Player(1, text); });
    EXPECT_EQ(alone.To(1), std::vector<std::string>{"Usage: /BOOT <name>"});
    // The usage answer comes before any lookup, so nothing is logged.
    EXPECT_TRUE(alone.log.empty());
  }
  EXPECT_TRUE(Open(2));
}

}  // namespace
