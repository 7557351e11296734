// The logon of the real server over loopback: accounts made and used, the
// refusals of the gate in their order, the lock-out, the limit of accounts
// online, logout, and client.dat as it lies on the disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "platform/clock.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/ban_files.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

namespace {

// Helpers shared by the logon tests. Ready connects from a chosen loopback address and completes
// the handshake. LoggedOn adds a successful logon. Accounts writes client.dat, and the tests call
// it before StartServer so the server starts with those accounts.
class LogonE2E : public ServerTest {
 protected:
  // A client from the address (127.x.y.z) through the handshake: it may log on.
  std::unique_ptr<ProtocolClient> Ready(const std::string& from) {
    // These are EXPECT checks, not ASSERT, so a failed connect or handshake is recorded but the
    // client is still returned to the caller.
    auto client = std::make_unique<ProtocolClient>();
    EXPECT_TRUE(client->Connect(Port(), from));
    EXPECT_TRUE(client->HandshakeAndInfo2()) << client->LastError();
    return client;
  }
  // A client from the address logged on to the account (created when asked).
  std::unique_ptr<ProtocolClient> LoggedOn(const std::string& from, const std::string& name,
                                           const std::string& password, bool create) {
    auto client = Ready(from);
    const auto answer = client->Logon(name, password, create);
    EXPECT_EQ(answer.reply, 255) << name << " " << ::testing::PrintToString(answer.Texts()) << Output();
    // After an accepted logon (reply 255) the server sends the online count. Receiving it here
    // means the caller's next Receive starts after it.
    EXPECT_TRUE(client->Receive()) << "the online count";
    return client;
  }
  void Accounts(const std::vector<StoredAccount>& accounts) {
    Write_Client_File(server.Folder().File("client.dat"), accounts);
  }
};

// Names are matched without regard to case or surrounding blanks, and so are passwords: "Secrets"
// fails only because it is longer. The log keeps the name as typed, trimmed, and the second
// connection is numbered 2.
TEST_F(LogonE2E, ANewAccountThenLogonsWithTheRightAndAWrongPassword) {
  StartServer();
  auto first = Ready("127.0.0.1");
  const auto created = first->Logon("Alice", "Secret", true, "alice@example.com");
  EXPECT_EQ(created.reply, 255);
  // No text messages come before the reply of a successful creation.
  EXPECT_TRUE(created.before.empty());
  const auto online = first->Receive();
  ASSERT_TRUE(online);
  EXPECT_EQ(online->As<clsPktClientList>().Name(), "1");
  EXPECT_TRUE(WaitForOutput("New client 'Alice'"));
  EXPECT_TRUE(WaitForOutput("Client 1 logged in as 'Alice' on IP: 127.0.0.1"));
  clsPktLogout logout;
  first->Send(logout);
  // The log pads the account name to a fixed width before the client number.
  EXPECT_TRUE(WaitForOutput("Client Alice                (1) logged out"));

  auto second = Ready("127.0.0.1");
  // A refused password leaves the same connection awaiting a logon, so the next Logon on it is
  // accepted.
  const auto wrong = second->Logon("alice", "Secrets");
  EXPECT_EQ(wrong.reply, 0);
  EXPECT_EQ(wrong.Texts(), std::vector<std::string>{"Sorry, bad password."});
  EXPECT_TRUE(WaitForOutput("Client 2 denied login! User=alice on IP: 127.0.0.1"));
  const auto right = second->Logon(" ALICE ", "sECRET");
  EXPECT_EQ(right.reply, 255);
  EXPECT_TRUE(WaitForOutput("Client 2 logged in as 'ALICE' on IP: 127.0.0.1"));
}

// The refusals in their order. Each case switches on its own condition and,
// where both can hold at once, the next one's too: the first text shows which
// check comes first.
struct Refusal {
  // Used in failure messages to tell which case failed.
  const char* name;
  // Server settings, one per line, given to StartServer.
  const char* settings;
  std::vector<StoredAccount> accounts;
  // Runs after the server starts and before the refused client connects. Clients it pushes into
  // the vector stay connected until the test ends.
  std::function<void(class LogonE2E&, std::vector<std::unique_ptr<ProtocolClient>>&)> before;
  const char* user;  // as typed
  bool create;
  const char* password;
  std::vector<std::string> texts;
  // The refused logon's trimmed name is checked in the log separately, in every case.
  const char* note;  // a log line the refusal leaves, or nullptr
  // Written into the server folder before the start. A case counts as banned when its accounts or
  // addresses list is non-empty.
  BanFiles bans = {};
};

// The network address every test client reports at the handshake.
const std::string kClientMachine = "00-11-22-33-44-55";

// An account modifier: Enabled = 0 on the stored record.
std::function<void(ClientRecord&)> Disabled() {
  return [](ClientRecord& c) { c.Enabled = 0; };
}
// Stamps the lockout with the current local time as a date serial.
std::function<void(ClientRecord&)> LockedOut() {
  return [](ClientRecord& c) { c.LockoutTime = SerialFromDate(platform::Clock().LocalNow()); };
}

// One instance per entry of Cases(), with the parameter used as the index.
class LogonRefusalE2E : public LogonE2E, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<Refusal>& Cases();
  std::unique_ptr<ProtocolClient> Holder(const std::string& from, const std::string& name) {
    // Every case stores its accounts with the password "pw", so this logon matches them.
    return LoggedOn(from, name, "pw", false);
  }
};

// Built once, on the first call. INSTANTIATE_TEST_SUITE_P calls it at registration for the count,
// so the expected ban dates are computed from the day the test binary starts. Order matters: a
// case also switches on the next case's condition where it can, for example "duplicate address"
// also bans BOB by name.
const std::vector<Refusal>& LogonRefusalE2E::Cases() {
  static const std::vector<Refusal> cases = {
      {"duplicate address",
       "ALLOWDUPIPCLIENTS=0\nBANCLIENT=BOB",
       {{"Bob", "pw", nullptr}},
       [](LogonE2E& t, auto& others) { others.push_back(static_cast<LogonRefusalE2E&>(t).Ready("127.0.0.5")); },
       " bob ",
       false,
       "pw",
       {"Sorry, only one client per IP allowed."},
       "NOTE: dup IP not allowed in on bob"},
      {"name ban", "BANCLIENT=BOB", {{"Bob", "pw", nullptr}}, nullptr, " bob ", false, "pw", {"Sorry, you are banned."},
       "BANNOTE: bob tried to log in", BanFiles{{{1, Test_Ban("bob", -1)}}, {}, {}}},
      {"temporary name ban", "", {{"Bob", "pw", nullptr}}, nullptr, " bob ", false, "pw",
       {"Sorry, you are banned up to and including " + ShortDateText(platform::Today_Serial() + 1)},
       "TEMPBANNOTE: bob tried to log in",
       BanFiles{{{2, Test_Ban("BOB", 1)}}, {{1, Test_Ban("*unknown*", -1, "", kClientMachine)}}, {}}},
      {"machine ban", "", {{"Bob", "pw", nullptr}}, nullptr, " bob ", false, "pw", {"Sorry, you are MAC banned."},
       "TEMPMACBANNOTE: bob tried to log in",
       BanFiles{{}, {{1, Test_Ban("*unknown*", 3, "127.0.0.5")}, {5, Test_Ban("*unknown*", 3, "", kClientMachine)}}, {}}},
      {"address ban",
       "",
       {{"Bob", "pw", nullptr}},
       [](LogonE2E& t, auto& others) {
         // Bob online from another address also makes "logged in once" true, so the address ban's
         // text shows it is checked first.
         others.push_back(static_cast<LogonRefusalE2E&>(t).Holder("127.0.0.9", "Bob"));
       },
       " bob ",
       false,
       "pw",
       {"Sorry, you are banned up to and including " + ShortDateText(platform::Today_Serial()),
        "You might be banned on accident since the ban system also works off IP address header.",
        "Please send email to OPERATOR@EXAMPLE.COM if you feel this banning is in error."},
       "TEMPIPBANNOTE: bob tried to log in",
       BanFiles{{}, {{1, Test_Ban("*unknown*", 0, "127.0.0.5")}}, {}}},
      {"logged in once",
       "MAXALLOWEDCLIENTS=0",
       {{"Bob", "pw", nullptr}},
       [](LogonE2E& t, auto& others) {
         // With MAXALLOWEDCLIENTS=0 and Bob already online, the server-full condition holds as
         // well; the expected text shows the logged-in-once check comes before it.
         others.push_back(static_cast<LogonRefusalE2E&>(t).Holder("127.0.0.9", "Bob"));
       },
       " bob ",
       false,
       "pw",
       {"Sorry, you may only be logged in once."},
       nullptr},
      {"administrators only",
       "ADMINONLY\nMAXALLOWEDCLIENTS=-1",
       {{"Bob", "pw", nullptr}},
       nullptr,
       " bob ",
       false,
       "pw",
       {"Sorry, currently only Admins may login.\r\nTry back later."},
       "NOTE: ADMIN ONLY rejected : bob"},
      {"server full",
       "MAXALLOWEDCLIENTS=-1",
       {{"Bob", "pw", Disabled()}},
       nullptr,
       " bob ",
       false,
       "pw",
       {"Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later."},
       "NOTE: MAX Clients exceeded!"},
      {"a new account named War", "", {{"War", "pw", nullptr}}, nullptr, " war ", true, "pw",
       {"Sorry, you cannot make a logon name 'War'."}, nullptr},
      {"a new account under a name in use", "", {{"Bob", "pw", nullptr}}, nullptr, " bob ", true, "pw",
       {"Sorry, name is already in use."}, nullptr},
      {"not approved",
       "PERKSLOGINONLY",
       {{"Bob", "pw", Disabled()}},
       nullptr,
       " bob ",
       false,
       "pw",
       {"Sorry, your account is not yet enabled/approved.",
        "Please quit the program and either wait for your approval in email or send email to OPERATOR@EXAMPLE.COM"},
       nullptr},
      {"perks only", "PERKSLOGINONLY\nLOGONTIMELIMIT=30", {{"Bob", "pw", LockedOut()}}, nullptr, " bob ", false, "pw",
       {"Sorry, only perks players may login."}, nullptr},
      {"bad password", "", {{"Bob", "pw", nullptr}}, nullptr, " bob ", false, "wrong", {"Sorry, bad password."}, nullptr},
      {"bad username", "", {{"Bob", "pw", nullptr}}, nullptr, "Nobody", false, "pw",
       {"Sorry, bad username. You may need to create a new account."},
       "WARNING_modMisc_Check_Client_logon : using old look up"},
  };
  return cases;
}

TEST_P(LogonRefusalE2E, TheFirstCheckThatRefusesSpeaks) {
  const Refusal& k = Cases()[static_cast<std::size_t>(GetParam())];
  // Only the accounts and addresses lists decide whether ban files are written.
  const bool banned = !k.bans.accounts.empty() || !k.bans.addresses.empty();
  // The first start creates the world, and SIGTERM must end it with status 0 before the ban files
  // go into its folder.
  if (banned) {  // the bans are read with the world: make one first
    StartServer(k.settings);
    ASSERT_EQ(server.Signal(SIGTERM), 0);
    Write_Ban_Files(server.Folder().Path(), k.bans);
  }
  // Written after any first run, so this client.dat is the one the second start reads.
  Accounts(k.accounts);
  StartServer(k.settings);
  std::vector<std::unique_ptr<ProtocolClient>> others;
  if (k.before) k.before(*this, others);
  auto client = Ready("127.0.0.5");
  const auto answer = client->Logon(k.user, k.password, k.create);
  EXPECT_EQ(answer.reply, 0) << k.name;
  EXPECT_EQ(answer.Texts(), k.texts) << k.name;
  // Every text sent before the refusal's reply must carry colour 0.
  for (const auto& in : answer.before) EXPECT_EQ(in.color, 0u) << k.name << ": colour 1 is black";
  if (k.note != nullptr) {
    EXPECT_TRUE(WaitForOutput(k.note)) << k.name << Output();
  }
  // The log names the user with blanks trimmed, so " bob " appears as "bob".
  EXPECT_TRUE(WaitForOutput("denied login! User=" + TrimBlanks(k.user) + " on IP: 127.0.0.5")) << k.name;
  // Still awaiting a logon: another one is taken.
  const auto again = client->Logon("Fresh", "pw", true);
  // Any reply shows the connection still takes a logon; whether it is accepted does not matter
  // here.
  EXPECT_TRUE(again.reply.has_value()) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Gate, LogonRefusalE2E,
                         ::testing::Range(0, static_cast<int>(LogonRefusalE2E::Cases().size())));

TEST_F(LogonE2E, TheLockOutNamesTheMinutesLeft) {
  // Locked out two minute boundaries before the minute the test starts in.
  const LocalDateTime start = platform::Clock().LocalNow();
  // Truncating to the minute, then subtracting 2/1440 of a day (two minutes), puts the lockout
  // exactly two minute boundaries back. For example, a start at 10:05:40 gives 10:03:00.
  LocalDateTime locked = start;
  locked.Second = locked.Millisecond = 0;
  const double lockedAt = SerialFromDate(locked) - 2.0 / 1440;
  Accounts({{"Bob", "pw", [&](ClientRecord& c) { c.LockoutTime = lockedAt; }}});
  StartServer("LOGONTIMELIMIT=30");
  auto client = Ready("127.0.0.5");
  const auto answer = client->Logon("bob", "pw");
  const LocalDateTime end = platform::Clock().LocalNow();
  EXPECT_EQ(answer.reply, 0);
  ASSERT_EQ(answer.Texts().size(), 2u);
  EXPECT_EQ(answer.Texts()[1], "Please try back later.");
  const std::string three = "Sorry, your account is locked out for about 3 minutes";
  const std::string two = "Sorry, your account is locked out for about 2 minutes";
  // Comparing hour and minute tells whether a minute boundary passed between start and end; only
  // then is "2 minutes" also accepted.
  if (start.Minute == end.Minute && start.Hour == end.Hour) {
    EXPECT_EQ(answer.Texts()[0], three);
  } else {  // a minute boundary passed while the test ran: either reading is right
    EXPECT_TRUE(answer.Texts()[0] == three || answer.Texts()[0] == two) << answer.Texts()[0];
  }
  EXPECT_TRUE(WaitForOutput("LOGONTIMELIMIT_BLOCK : bob"));
}

// Each account logs on from its own address, because an address another account just used is
// blocked (see the test below). The limit of 2 still admits a third account and refuses only the
// fourth.
TEST_F(LogonE2E, WithTwoAllowedAThirdAccountLogsOnAndAFourthIsRefused) {
  StartServer("MAXALLOWEDCLIENTS=2");
  auto a = LoggedOn("127.0.0.1", "Anna", "pw", true);
  auto b = LoggedOn("127.0.0.2", "Bert", "pw", true);
  auto c = LoggedOn("127.0.0.3", "Cleo", "pw", true);
  auto d = Ready("127.0.0.4");
  const auto refused = d->Logon("Dirk", "pw", true);
  EXPECT_EQ(refused.reply, 0);
  EXPECT_EQ(refused.Texts(),
            std::vector<std::string>{"Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later."});
}

TEST_F(LogonE2E, LogoutReturnsToTheLogonAndANewLogonWorks) {
  StartServer();
  auto client = LoggedOn("127.0.0.1", "Anna", "pw", true);
  clsPktLogout logout;
  client->Send(logout);
  ASSERT_TRUE(WaitForOutput("Client Anna                 (1) logged out"));
  // Only a connection awaiting its logon takes one.
  const auto again = client->Logon("anna", "PW");
  EXPECT_EQ(again.reply, 255);
  EXPECT_TRUE(WaitForOutputCount("Client 1 logged in as", 2));
}

TEST_F(LogonE2E, ALogonFromAnAddressAnotherAccountJustUsedIsBlockedAndClosed) {
  StartServer();
  auto anna = LoggedOn("127.0.0.6", "Anna", "pw", true);
  auto other = Ready("127.0.0.6");
  const auto blocked = other->Logon("Bert", "pw", true);
  EXPECT_EQ(blocked.reply, 0);
  EXPECT_TRUE(other->WaitForClose());
  EXPECT_TRUE(WaitForOutput("WARNING_Recent_Client_Blocked : Bert"));
}

// Reads the whole file as raw bytes.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(LogonE2E, ClientDatHoldsWholeNumberedRecordsAndNoPasswordAnywhere) {
  StartServer();
  const std::vector<std::string> secrets = {"Zebra42Quartz", "Yak77Marble", "guessOne", "guessTwo", "guessThree",
                                            "guessFour",     "guessFive"};
  std::string replies;
  // Gathers the raw bytes and text of every message that came before a reply, so passwords can be
  // looked for in them.
  auto keep = [&](const ProtocolClient::Answer& a) {
    for (const auto& in : a.before) replies += std::string(in.bytes.begin(), in.bytes.end()) + in.text;
  };
  auto anna = Ready("127.0.0.1");
  keep(anna->Logon("Anna", secrets[0], true));
  auto list = anna->Receive();
  ASSERT_TRUE(list);
  replies += std::string(list->bytes.begin(), list->bytes.end());
  auto bert = Ready("127.0.0.2");
  keep(bert->Logon("Bert", secrets[1], true));
  clsPktLogout logout;
  anna->Send(logout);  // her record goes back to client.dat
  ASSERT_TRUE(WaitForOutput("(1) logged out"));
  auto guesser = Ready("127.0.0.3");
  // Five wrong passwords, guessOne to guessFive, for Anna's account from a third connection.
  for (int n = 2; n < 7; ++n) keep(guesser->Logon("Anna", secrets[static_cast<std::size_t>(n)]));
  EXPECT_TRUE(guesser->WaitForClose()) << "closed after the fifth bad password";
  EXPECT_TRUE(WaitForOutput("NOTE: connection 3 closed after 5 failed logons, last User=Anna on IP: 127.0.0.3"));
  EXPECT_EQ(server.Signal(SIGTERM), 0);

  const std::string file = ReadAll(server.Folder().File("client.dat"));
  // Exactly two records of 1504 bytes: Anna's and Bert's. The failed guesses add none.
  ASSERT_EQ(file.size(), 2u * 1504u);
  // Reads four bytes as a little-endian int32, the last byte most significant. Bytes 01 00 00 00
  // give 1.
  const auto at = [&](std::size_t offset) {
    std::int32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(file[offset + static_cast<std::size_t>(i)]);
    return v;
  };
  // Each record holds its number at offset 499 within the record, and the numbers follow the order
  // the accounts were created.
  EXPECT_EQ(at(499), 1);
  EXPECT_EQ(at(1504 + 499), 2);
  // The name starts at the first byte of its record.
  EXPECT_EQ(file.substr(1504, 4), "Bert");

  std::string logs = Output();
  for (const auto& entry : std::filesystem::directory_iterator(server.Folder().File("log"))) {
    logs += ReadAll(entry.path().string());
  }
  // The secret is a copy, so upper-casing it changes only this loop's value. Each password is
  // looked for as typed and in ASCII upper case, in client.dat, in the console output together
  // with every log file, and in the replies.
  for (std::string secret : secrets) {
    for (int upper = 0; upper < 2; ++upper) {
      if (upper) secret = UCaseAscii(secret);
      EXPECT_EQ(file.find(secret), std::string::npos) << secret;
      EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
      EXPECT_EQ(replies.find(secret), std::string::npos) << secret;
    }
  }
}

}  // namespace
