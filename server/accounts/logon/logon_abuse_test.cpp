// Hostile clients at the logon: guessing names or passwords, many failures
// from one address, silent connections and floods of log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <string>
#include <vector>

#include "accounts/accounts_test_fixture.h"
#include "accounts/logon/logon_failures.h"
#include "accounts/logon/logon_gate.h"
#include "console/log_box.h"
#include "core/connections/logon_guard.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"

namespace {

// Every line logged, kept whole: the log box keeps itself short.
std::vector<std::string> g_lines;

void Keep_Line(std::string_view line) {
  g_lines.emplace_back(line);
  txtMessage_Append(line);
}

class LogonAbuseTest : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    g_lines.clear();
    SetLogBoxSink(&Keep_Line);
  }

  bool Open(int slot) { return sockets.State(slot) == platform::SocketState::Connected; }

  static const std::vector<std::string>& Lines() { return g_lines; }

  static long CountLines(const std::string& part) {
    return std::count_if(g_lines.begin(), g_lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // One connection from ip making failed logons until it is closed; the failures it made.
  int FailUntilClosed(const std::string& ip, int most = kMaxBadPasswords) {
    const int slot = ConnectAwaitingLogon(ip);
    int made = 0;
    while (Open(slot) && made < most) {
      Send(slot, Logon("Ghost", "pw"));
      ++made;
    }
    return made;
  }
};

TEST_F(LogonAbuseTest, EveryKindOfFailedLogonCountsAndTheFifthClosesTheConnection) {
  Account("Alice", "right");
  const struct {
    const char* what;
    const char* name;
    const char* password;
    const char* text;
  } cases[] = {
      {"bad password", "Alice", "wrong", "Sorry, bad password."},
      {"name without an account", "Ghost", "pw", "Sorry, bad username. You may need to create a new account."},
      {"blank name", "   ", "pw", kBlankLogonText},
  };
  std::string ip = "10.0.1.1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ip.back() = static_cast<char>(ip.back() + 1);
    const int slot = ConnectAwaitingLogon(ip);
    for (int n = 1; n <= kMaxBadPasswords; ++n) {
      ASSERT_TRUE(Open(slot)) << n;
      const Answer a = Send(slot, Logon(c.name, c.password));
      EXPECT_EQ(a.reply, 0);
      EXPECT_EQ(a.texts, std::vector<std::string>{c.text});
    }
    EXPECT_FALSE(Open(slot));
    EXPECT_TRUE(Logged("closed after 5 failed logons")) << Log();
  }
}

TEST_F(LogonAbuseTest, ABlankNameGetsTheBlankNameTextBeforeAnyOtherTest) {
  // Another connection without an account: a blank name once matched it as "logged in elsewhere".
  ConnectAwaitingLogon("10.0.0.7");
  const int slot = ConnectAwaitingLogon("10.0.0.8");
  for (const bool newUser : {false, true}) {
    const Answer a = Send(slot, Logon("    ", "pw", newUser));
    EXPECT_EQ(a.texts, std::vector<std::string>{kBlankLogonText});
  }
  EXPECT_EQ(StoredCount(), 0);
}

TEST_F(LogonAbuseTest, PastTwentyFailuresInAMinuteAnAddressHasItsNewConnectionsClosedUntilTheMinuteIsOver) {
  // 20 failures are allowed: the next connection is let in.
  for (int made = 0; made < kAddressFailuresPerMinute;) made += FailUntilClosed("10.0.0.9", kAddressFailuresPerMinute - made);
  const int twentyFirst = ConnectAwaitingLogon("10.0.0.9");
  ASSERT_TRUE(Open(twentyFirst));
  EXPECT_FALSE(Logged("failed logons from 10.0.0.9"));

  Send(twentyFirst, Logon("Ghost", "pw"));
  EXPECT_TRUE(Logged("NOTE: more than 20 failed logons from 10.0.0.9 in a minute; its new connections are closed until "
                     "the minute is over"));
  EXPECT_TRUE(Open(twentyFirst)) << "the connection that failed stays until its own fifth failure";
  const long connectedLines = CountLines("Client connected on");
  for (int n = 0; n < 3; ++n) {
    const int refused = sockets.Connect("10.0.0.9");
    EXPECT_FALSE(Open(refused)) << "closed at once";
  }
  EXPECT_EQ(CountLines("Client connected on"), connectedLines) << "a refused connection has no line of its own";
  EXPECT_TRUE(Open(ConnectAwaitingLogon("10.0.0.10"))) << "other addresses are not touched";

  clock.Advance(59);
  Logon_Guard_Pass();
  EXPECT_FALSE(Open(sockets.Connect("10.0.0.9")));
  clock.Advance(1);
  Logon_Guard_Pass();
  EXPECT_TRUE(Logged("NOTE: 4 connections from 10.0.0.9 were refused in the minute after its failed logons")) << Log();
  EXPECT_TRUE(Open(ConnectAwaitingLogon("10.0.0.9")));
}

TEST_F(LogonAbuseTest, FailuresOfAnEarlierMinuteDoNotAddUp) {
  for (int made = 0; made < kAddressFailuresPerMinute;) made += FailUntilClosed("10.0.0.9", kAddressFailuresPerMinute - made);
  clock.Advance(60);
  FailUntilClosed("10.0.0.9", 1);
  EXPECT_TRUE(Open(ConnectAwaitingLogon("10.0.0.9")));
  EXPECT_FALSE(Logged("failed logons from 10.0.0.9 in a minute"));
}

TEST_F(LogonAbuseTest, AConnectionHasTenSecondsForItsVersionAndAMinuteToLogOn) {
  const int silent = sockets.Connect("10.0.0.20");      // not even a version byte
  const int handshaken = ConnectAwaitingLogon("10.0.0.21");  // sends a byte now and then, never a logon
  const int loggedOn = LoggedOn("Alice", "pw", "10.0.0.22");
  const int loggedOut = LoggedOn("Bert", "pw", "10.0.0.23");
  clsPktLogout logout;
  Send(loggedOut, logout);
  ASSERT_EQ(ClientAt(loggedOut).ClientState, ClientAwaitingLogon);

  clock.Advance(9.5);
  Logon_Guard_Pass();
  EXPECT_TRUE(Open(silent));
  clock.Advance(0.5);
  Logon_Guard_Pass();
  EXPECT_FALSE(Open(silent));
  EXPECT_TRUE(Logged("NOTE: connection " + std::to_string(silent) +
                     " closed: no version within 10 seconds of connecting, IP: 10.0.0.20"))
      << Log();
  EXPECT_TRUE(Open(handshaken));

  clock.Advance(49.5);
  Logon_Guard_Pass();
  EXPECT_TRUE(Open(handshaken));
  clock.Advance(0.5);
  Logon_Guard_Pass();
  EXPECT_FALSE(Open(handshaken));
  EXPECT_TRUE(Logged("NOTE: connection " + std::to_string(handshaken) +
                     " closed: not logged on within 60 seconds of connecting, IP: 10.0.0.21"))
      << Log();
  EXPECT_TRUE(Open(loggedOn)) << "logged-on connections keep the limits of the settings";
  EXPECT_TRUE(Open(loggedOut)) << "so does one that logged on once and out again";
}

// Idle connections from many addresses hold at most half of the slots: each
// new one beyond that closes the oldest that has not logged on, one that has
// not even sent its version first; players keep theirs.
TEST_F(LogonAbuseTest, ConnectionsNotLoggedOnHoldAtMostHalfTheSlots) {
  auto ip = [](int n) { return "10.1." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1); };
  const int player = LoggedOn("Alice", "pw", "10.0.0.2");
  const int talker = ConnectAwaitingLogon("10.0.0.3");  // sent its version, the oldest stranger
  std::vector<int> idle;
  for (int n = 0; n < kMostStrangers - 1; ++n) {
    clock.Advance(0.01);
    idle.push_back(sockets.Connect(ip(n)));
  }
  int strangers = 0;
  for (int i = 1; i <= kMaxConnections; ++i) strangers += Open(i) && i != player ? 1 : 0;
  ASSERT_EQ(strangers, kMostStrangers);

  // The next ones close the oldest silent connections, in turn.
  for (int n = 0; n < 3; ++n) {
    clock.Advance(0.01);
    const int fresh = sockets.Connect(ip(1000 + n));
    EXPECT_TRUE(Open(fresh));
    EXPECT_FALSE(Open(idle[static_cast<std::size_t>(n)]) && idle[static_cast<std::size_t>(n)] != fresh) << n;
  }
  EXPECT_TRUE(Open(talker)) << "one that sent its version goes after every silent one";
  EXPECT_TRUE(Open(player));
  EXPECT_TRUE(Logged("connections had not logged on, IP: " + ip(0))) << Log();

  // A real client still gets a slot, logs on and keeps it.
  const int real = LoggedOn("Bert", "pw", "10.0.0.4");
  EXPECT_TRUE(Open(real));
  for (int n = 0; n < 60; ++n) sockets.Connect(ip(2000 + n));
  EXPECT_TRUE(Open(real));
  EXPECT_TRUE(Open(player));
  strangers = 0;
  for (int i = 1; i <= kMaxConnections; ++i) strangers += Open(i) && i != player && i != real ? 1 : 0;
  EXPECT_EQ(strangers, kMostStrangers);
}

// With every slot taken, a new connection closes the oldest that has not
// logged on rather than being refused.
TEST_F(LogonAbuseTest, ANewConnectionToFullSlotsClosesTheOldestNotLoggedOn) {
  std::vector<int> players;
  for (int n = 0; n < kMaxConnections - 10; ++n) {
    players.push_back(LoggedOn("P" + std::to_string(n), "pw", "10.2." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1)));
  }
  FinishPasswordWork();
  std::vector<int> idle;
  for (int n = 0; n < 10; ++n) {
    clock.Advance(0.01);
    idle.push_back(sockets.Connect("10.3.0." + std::to_string(n + 1)));
  }
  const int fresh = sockets.Connect("10.4.0.1");
  ASSERT_GE(fresh, 1);
  EXPECT_TRUE(Open(fresh));
  EXPECT_EQ(fresh, idle[0]) << "it takes the slot of the oldest";
  for (const int p : players) EXPECT_TRUE(Open(p));
}

// With every slot held by logged-on connections, a newcomer closes the one
// that has stayed out of the world longest once that is over a minute: never
// one in the world, and one back from the world counts from its return; a
// logout and a new logon on the same connection do not start it again.
TEST_F(LogonAbuseTest, ANewConnectionToSlotsFullOfLoggedOnConnectionsClosesTheLongestOutOfTheWorldAfterAMinute) {
  std::vector<int> held;
  for (int n = 0; n < kMaxConnections; ++n) {
    clock.Advance(0.01);
    held.push_back(LoggedOn("P" + std::to_string(n), "pw", "10.5." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1)));
  }
  FinishPasswordWork();
  auto enter = [](int slot) {
    ClientAt(slot).ClientState = ClientInWorld;
    Logon_Guard_Entered_World(static_cast<std::int16_t>(slot));
  };
  enter(held[0]);
  enter(held[1]);
  enter(held[2]);
  clock.Advance(30);
  ClientAt(held[2]).ClientState = ClientLoggedOn;  // back at the character list
  Logon_Guard_Left_World(static_cast<std::int16_t>(held[2]));
  clock.Advance(29);
  EXPECT_EQ(sockets.Connect("10.6.0.1"), 0) << "nobody has been out of the world for a minute yet";
  for (const int h : held) EXPECT_TRUE(Open(h));

  // Logging out and in again does not make a connection young.
  clsPktLogout logout;
  ArriveFramed(held[3], logout);
  EXPECT_EQ(Send(held[3], Logon("P3", "pw")).reply, 255);

  clock.Advance(2);
  const int fresh = sockets.Connect("10.6.0.2");
  EXPECT_EQ(fresh, held[3]) << "it takes the slot of the one out of the world longest";
  EXPECT_TRUE(Logged("NOTE: connection " + std::to_string(held[3]) +
                     " closed for a new one: every slot was taken and it had stayed out of the world for 61 seconds"))
      << Log();
  // The next newcomer finds the one after it, not the young stranger before it.
  const int next = sockets.Connect("10.6.0.3");
  EXPECT_EQ(next, held[4]);
  EXPECT_TRUE(Open(fresh));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Open(held[static_cast<std::size_t>(i)])) << i;
}

TEST_F(LogonAbuseTest, IdenticalLinesOfStrangersPastAHundredInAMinuteAreSummedUp) {
  const int slot = ConnectAwaitingLogon("10.0.0.30");
  const std::size_t before = Lines().size();
  for (int n = 0; n < 10000; ++n) {
    pktLogon logon = Logon("Ghost", "pw");
    ArriveFramed(slot, logon);
    sockets.Take(slot);
    ClientAt(slot).BadPasswords = 0;  // the same connection goes on failing
  }
  ASSERT_TRUE(Open(slot));
  const std::string denied = "Client " + std::to_string(slot) + " denied login! User=Ghost on IP: 10.0.0.30";
  const std::string lookup = "WARNING_modMisc_Check_Client_logon : using old look up";
  EXPECT_EQ(CountLines(denied), kLimitedLinesPerMinute);
  EXPECT_EQ(CountLines(lookup), kLimitedLinesPerMinute);
  // Each kind of line is there at most 100 times; the address's block adds one line.
  EXPECT_LE(Lines().size() - before, 2u * kLimitedLinesPerMinute + 1) << Log();

  clock.Advance(60);
  Limited_Log_Pass();
  EXPECT_TRUE(Logged("NOTE: 9900 more lines in that minute were not logged, like : " + denied)) << Log();
  EXPECT_TRUE(Logged("NOTE: 9900 more lines in that minute were not logged, like : " + lookup));
  EXPECT_LE(Lines().size() - before, 2u * (kLimitedLinesPerMinute + 1) + 1);
  pktLogon again = Logon("Ghost", "pw");
  ArriveFramed(slot, again);
  EXPECT_EQ(CountLines(denied), kLimitedLinesPerMinute + 2) << "a new minute logs again (the summary names the line too)";
}

}  // namespace
