/*
 * Runs logon messages through the gate and checks who gets in, what each refusal says and logs,
 * and what an accepted logon changes. A parameterised test turns on every check from a given
 * position onward, so each reply proves which check comes first. The other tests cover which
 * checks administrators skip, how the lock-out counts minutes, the master password, the barred
 * name 'War', the fallback lookup when the name index misses, hashing a clear password, and the
 * online and capacity counts. Cases that loop reset the fixture's sockets, connection records,
 * settings and both ban tables between runs, so no setting carries into the next case.
 */
#include "accounts/logon/logon_gate.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/logon/new_client.h"
#include "accounts/store/client_record_image.h"
#include "accounts/store/password_hash.h"
#include "base/dates.h"
#include "platform/clock.h"

namespace {

// The waiting connection and the address ban share this address, so the ban in the precedence test
// matches the connection being tested.
constexpr const char* kAddress = "10.0.0.7";

class LogonGateTest : public AccountsTest {
 protected:
  // A connection from the address with the account on it, as after a logon.
  int Holding(const std::string& name, const std::string& ip) {
    const int slot = ConnectAwaitingLogon(ip);
    // State and name are set directly, without passing the gate, so the account counts as held by
    // another connection.
    ClientAt(slot).ClientState = ClientLoggedOn;
    ClientAt(slot).ClientName.Assign(name);
    return slot;
  }
  // InUse and Forever take -1, the true value these records use. The name is stored as given, so
  // callers test the gate's case folding by passing lower or upper case.
  static BanRecord Forever(const std::string& name, const std::string& ip = "") {
    BanRecord b;
    b.InUse = -1;
    b.Forever = -1;
    b.Name.Assign(name);
    // Without an address the IP field is left untouched, so the ban can only match by name.
    if (!ip.empty()) b.IP.Assign(ip);
    return b;
  }
};

// Case k switches on its own condition and every later one: the first text
// shows which check comes first.
struct Refusal {
  const char* name;
  std::vector<std::string> texts;
};

// Entry k holds the exact texts of the k-th check in the gate's order and is indexed by the test
// parameter. Several lines of one reply appear as several strings.
const std::vector<Refusal>& Refusals() {
  static const std::vector<Refusal> r = {
      {"duplicate address", {"Sorry, only one client per IP allowed."}},
      {"name ban", {"Sorry, you are banned."}},
      {"temporary name ban", {"Sorry, you are banned forever."}},
      {"machine ban", {"Sorry, you are MAC banned."}},
      {"address ban",
       {"Sorry, you are banned forever.",
        "You might be banned on accident since the ban system also works off IP address header.",
        "Please send email to OWNER@EXAMPLE.COM if you feel this banning is in error."}},
      {"logged in once", {"Sorry, you may only be logged in once."}},
      {"administrators only", {"Sorry, currently only Admins may login.\r\nTry back later."}},
      {"server full", {"Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later."}},
      {"not approved",
       {"Sorry, your account is not yet enabled/approved.",
        "Please quit the program and either wait for your approval in email or send email to OWNER@EXAMPLE.COM"}},
      {"perks only", {"Sorry, only perks players may login."}},
      {"locked out", {"Sorry, your account is locked out for about 5 minutes", "Please try back later."}},
      {"bad password", {"Sorry, bad password."}},
  };
  return r;
}

// The parameter is the position of the first check that is switched on.
class GatePrecedence : public LogonGateTest, public ::testing::WithParamInterface<int> {};

TEST_P(GatePrecedence, TheFirstCheckThatRefusesSpeaks) {
  const int from = GetParam();
  // For from = 4, checks 4 to 11 are set up and 0 to 3 are not, so the reply must be the
  // address-ban texts: the address ban comes before checks 5 to 11.
  auto on = [&](int k) { return k >= from; };
  Account("Bob", "right", [&](ClientRecord& c) {
    if (on(8)) c.Enabled = 0;
    // A lock-out time of zero means no lock-out, whatever LOGONTIMELIMIT is.
    c.LockoutTime = on(10) ? platform::Now_Serial() : 0;
  });
  if (on(0)) {
    Settings.ALLOWDUPIPCLIENTS = 0;
    // An earlier connection from the same address makes the tested one a duplicate once duplicates
    // are disallowed.
    ConnectAwaitingLogon(kAddress);
  }
  // The list holds the name in capitals while the logon sends " bob ", so the name-ban match must
  // ignore case and padding.
  if (on(1)) Settings.BannedClients = {"", "BOB"};
  if (on(2)) TempBans(1) = Forever("bob");
  // The holding connection uses another address, so it cannot set off the duplicate-address check.
  if (on(5)) Holding("Bob", "10.0.0.99");
  if (on(6)) Settings.ADMINONLY = -1;
  // A limit of -1 makes the server full even when nobody is logged on.
  if (on(7)) Settings.MAXALLOWEDCLIENTS = -1;
  if (on(9)) Settings.PERKSLOGINONLY = -1;
  if (on(10)) Settings.LOGONTIMELIMIT = 30;
  // The tested slot connects after any duplicate or holding connection has taken its own slot.
  const int slot = ConnectAwaitingLogon(kAddress);
  // Both of these belong to the tested connection or its address, so they can only be set after it
  // exists.
  if (on(3)) ClientAt(slot).MacBanned = -1;
  // The ban's name is "*unknown*", so it matches this connection by address alone.
  if (on(4)) IpBans(2) = Forever("*unknown*", kAddress);

  const Answer a = Send(slot, Logon(" bob ", on(11) ? "wrong" : "RIGHT"));
  EXPECT_EQ(a.texts, Refusals()[static_cast<std::size_t>(from)].texts) << Refusals()[from].name;
  EXPECT_EQ(a.reply, 0);
  // Every refusal line is sent in the colour Rgb(1).
  for (std::int32_t color : a.colors) EXPECT_EQ(color, Rgb(1));
  // A refusal leaves the connection awaiting a logon, so it may try again.
  EXPECT_EQ(ClientAt(slot).ClientState, ClientAwaitingLogon);
}

// Range(0, 12) runs 0 to 11, one run per entry of Refusals().
INSTANTIATE_TEST_SUITE_P(Gate, GatePrecedence, ::testing::Range(0, 12));

TEST_F(LogonGateTest, EachRefusalLogsItsNote) {
  struct Case {
    std::function<void(int slot)> setUp;
    const char* note;
  } cases[] = {
      {[&](int) {
         Settings.ALLOWDUPIPCLIENTS = 0;
         ConnectAwaitingLogon(kAddress);
       },
       "NOTE: dup IP not allowed in on bob"},
      {[&](int) { Settings.BannedClients = {"BOB"}; }, "BANNOTE: bob tried to log in"},
      {[&](int) { TempBans(1) = Forever("BOB"); }, "TEMPBANNOTE: bob tried to log in"},
      {[&](int slot) { ClientAt(slot).MacBanned = -1; }, "TEMPMACBANNOTE: bob tried to log in"},
      {[&](int) { IpBans(1) = Forever("bob"); }, "TEMPIPBANNOTE: bob tried to log in"},
      {[&](int) { Settings.ADMINONLY = -1; }, "NOTE: ADMIN ONLY rejected : bob"},
      {[&](int) { Settings.MAXALLOWEDCLIENTS = -1; }, "NOTE: MAX Clients exceeded!"},
      {[&](int) { Settings.LOGONTIMELIMIT = 1; }, "LOGONTIMELIMIT_BLOCK : bob"},
  };
  // The lock-out time is set to now, so only the case that sets a LOGONTIMELIMIT is locked out.
  Account("Bob", "pw", [](ClientRecord& c) { c.LockoutTime = platform::Now_Serial(); });
  for (const Case& k : cases) {
    sockets.Reset();
    // Fresh sockets and connection records give each case the same slot. Without this, an extra
    // connection from an earlier case would trigger the duplicate-address check.
    Clients_Init();
    const int slot = ConnectAwaitingLogon(kAddress);
    k.setUp(slot);
    // The log notes carry the name trimmed, as typed, in lower case.
    EXPECT_EQ(Send(slot, Logon(" bob ", "pw")).reply, 0) << k.note;
    EXPECT_TRUE(Logged(k.note)) << k.note;
    ResetSettings();
    // Redimensioning both ban tables keeps a ban set by one case out of the next.
    TempBans.Redim(20, false);
    IpBans.Redim(20, false);
  }
}

TEST_F(LogonGateTest, AnAdministratorPassesSomeChecksButNotOthers) {
  struct Case {
    const char* condition;
    std::function<void(int slot)> setUp;
    bool passes;
  } cases[] = {
      {"duplicate address", [&](int) { Settings.ALLOWDUPIPCLIENTS = 0; ConnectAwaitingLogon(kAddress); }, true},
      {"administrators only", [&](int) { Settings.ADMINONLY = -1; }, true},
      {"server full", [&](int) { Settings.MAXALLOWEDCLIENTS = -1; }, true},
      {"machine ban", [&](int slot) { ClientAt(slot).MacBanned = -1; }, true},
      {"address ban", [&](int) { IpBans(1) = Forever("BOSS"); }, true},
      {"perks only", [&](int) { Settings.PERKSLOGINONLY = -1; }, true},
      {"name ban", [&](int) { Settings.BannedClients = {"BOSS"}; }, false},
      {"temporary name ban", [&](int) { TempBans(1) = Forever("boss"); }, false},
      {"logged in once", [&](int) { Holding("Boss", "10.0.0.99"); }, false},
      {"locked out", [&](int) { Settings.LOGONTIMELIMIT = 5; }, false},
  };
  Account("Boss", "pw", [](ClientRecord& c) { c.LockoutTime = platform::Now_Serial(); });
  for (const Case& k : cases) {
    sockets.Reset();
    Clients_Init();
    // ResetSettings at the end of each case clears the administrator list, so it is set again
    // every time.
    Settings.AdminList = {"BOSS"};
    const int slot = ConnectAwaitingLogon(kAddress);
    k.setUp(slot);
    // A reply of 255 means accepted and 0 means refused.
    EXPECT_EQ(Send(slot, Logon("boss", "pw")).reply, k.passes ? 255 : 0) << k.condition;
    ResetSettings();
    TempBans.Redim(20, false);
    IpBans.Redim(20, false);
  }
  Settings.AdminList = {"BOSS"};
  const int slot = ConnectAwaitingLogon("10.0.0.50");
  // Being an administrator does not bypass the password check.
  EXPECT_EQ(Send(slot, Logon("boss", "wrong")).texts, std::vector<std::string>{"Sorry, bad password."});
}

// The expected texts fit a clock at 12:00:00 that day. The time left is 5 minus the minute
// boundaries between the lock-out and now, counted in either direction. A lock-out at 11:57:00
// crosses 3 boundaries and leaves 2; 11:56:59 crosses 4 and leaves 1; 11:59:59 crosses 1 and
// leaves 4; 12:02:00 crosses 2 ahead and leaves 3; 11:55:00 leaves none and logs on.
TEST_F(LogonGateTest, TheLockOutCountsMinuteBoundaries) {
  struct Case {
    LocalDateTime lockedOut;
    std::int16_t limit;
    // A limit of 0 turns the lock-out off, even for a lock-out made this minute.
    const char* text;  // nullptr: logs on
  } cases[] = {
      {FakeClock::At(2011, 3, 15, 12, 0, 0), 30, "Sorry, your account is locked out for about 5 minutes"},
      {FakeClock::At(2011, 3, 15, 11, 57, 0), 30, "Sorry, your account is locked out for about 2 minutes"},
      {FakeClock::At(2011, 3, 15, 11, 56, 59), 30, "Sorry, your account is locked out for about 1 minutes"},
      {FakeClock::At(2011, 3, 15, 11, 59, 59), 30, "Sorry, your account is locked out for about 4 minutes"},
      {FakeClock::At(2011, 3, 15, 12, 2, 0), 30, "Sorry, your account is locked out for about 3 minutes"},
      {FakeClock::At(2011, 3, 15, 11, 55, 0), 30, nullptr},
      {FakeClock::At(2011, 3, 15, 12, 0, 0), 0, nullptr},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Each case gets a fresh account name and address, so no held-account or duplicate-address
    // check interferes.
    const std::string name = "Locked" + std::to_string(++n);
    Account(name, "pw", [&](ClientRecord& c) { c.LockoutTime = SerialFromDate(k.lockedOut); });
    Settings.LOGONTIMELIMIT = k.limit;
    const int slot = ConnectAwaitingLogon("10.1.0." + std::to_string(n));
    const Answer a = Send(slot, Logon(name, "pw"));
    if (k.text == nullptr) {
      EXPECT_EQ(a.reply, 255) << name;
    } else {
      EXPECT_EQ(a.texts, (std::vector<std::string>{k.text, "Please try back later."})) << name;
    }
  }
}

TEST_F(LogonGateTest, TheMasterPasswordOpensAnyAccountOnlyInCapitalsAndIsNoted) {
  Settings.MASTERPASSWORD = "MASTERKEY";
  Account("Carol", "own");
  const int slot = ConnectAwaitingLogon();
  // The master password is compared case for case, unlike account passwords.
  EXPECT_EQ(Send(slot, Logon("carol", "masterkey")).texts, std::vector<std::string>{"Sorry, bad password."});
  // The same slot can retry because the refusal left it awaiting a logon.
  EXPECT_EQ(Send(slot, Logon("carol", "MASTERKEY")).reply, 255);
  EXPECT_TRUE(Logged("NOTE: master password used on account carol"));
  // The note names the account but neither form of the master password reaches the log.
  EXPECT_EQ(Log().find("MASTERKEY"), std::string::npos);
  EXPECT_EQ(Log().find("masterkey"), std::string::npos);
}

TEST_F(LogonGateTest, TheNameWarCannotBeMade) {
  // The third argument asks for a new account. 'War' is barred in any case and with any padding.
  for (const char* name : {"war", " War ", "WAR"}) {
    const int slot = ConnectAwaitingLogon();
    EXPECT_EQ(Send(slot, Logon(name, "pw", true)).texts,
              std::vector<std::string>{"Sorry, you cannot make a logon name 'War'."})
        << name;
    sockets.Reset();
    // Each attempt starts from a fresh slot.
    Clients_Init();
  }
  const int slot = ConnectAwaitingLogon();
  // Only the whole name is barred; a longer name that begins with it is made.
  EXPECT_EQ(Send(slot, Logon("Warrior", "pw", true)).reply, 255);
}

TEST_F(LogonGateTest, AnAccountTheIndexMissesIsFoundTheOldWay) {
  Account("Dora", "pw");
  Account("Eve", "pw");
  ClientIndex_Init();  // as if both were added after the index was built
  const int slot = ConnectAwaitingLogon();
  EXPECT_EQ(Send(slot, Logon("eve", "pw")).reply, 255);
  // The fallback scan still finds the record and logs this warning.
  EXPECT_TRUE(Logged("WARNING_modMisc_Check_Client_logon : using old look up"));

  modMisc_Add_Client_To_List("FRED");  // stands for record 1, which is Dora's
  modMisc_Add_Client_To_List("GREG");  // stands for record 2, which is Eve's
  modMisc_Add_Client_To_List("HUGO");  // stands for record 3, which is not there
  // The index points each name at a record that is another account's or absent. The stored name
  // must agree with the name given, so both lookups end in 'bad username'.
  for (const char* name : {"fred", "hugo"}) {
    const int other = ConnectAwaitingLogon("10.0.0.2");
    EXPECT_EQ(Send(other, Logon(name, "pw")).texts,
              std::vector<std::string>{"Sorry, bad username. You may need to create a new account."})
        << name;
  }
}

TEST_F(LogonGateTest, AClearPasswordIsHashedAtTheFirstGoodLogon) {
  Account("Gina", "unused", [](ClientRecord& c) {
    // A cleared Reserved field with text in Password makes Password_Is_Clear true for this record.
    c.Reserved = {};
    c.Password.Assign("Plain");
  });
  const int wrong = ConnectAwaitingLogon("10.0.0.2");
  EXPECT_EQ(Send(wrong, Logon("gina", "nope")).reply, 0);
  EXPECT_TRUE(Password_Is_Clear(Stored(1))) << "a failed logon changes nothing";
  const int slot = ConnectAwaitingLogon();
  // The stored clear text is "Plain", so the comparison ignores case.
  ASSERT_EQ(Send(slot, Logon("gina", "PLAIN")).reply, 255);
  const ClientRecord stored = Stored(1);
  EXPECT_TRUE(Password_Is_Hashed(stored));
  // Once hashed, the password field is 20 blanks.
  EXPECT_EQ(stored.Password.Raw(), std::string(20, ' '));
  const auto image = ClientRecordImage(stored);
  // The clear text appears nowhere in the stored record's bytes.
  EXPECT_EQ(std::string(image.begin(), image.end()).find("Plain"), std::string::npos);
  EXPECT_EQ(Password_Check(ClientAt(slot), "plain"), PasswordCheck::Match);
}

TEST_F(LogonGateTest, TheServerFillsUpToMaxAllowedClientsNotCountingTheNewcomer) {
  Settings.MAXALLOWEDCLIENTS = 2;
  Settings.AdminList = {"ROOT"};
  Account("Root", "pw");
  LoggedOn("Root", "pw", "10.0.0.9", false);  // administrators are not counted
  LoggedOn("A", "pw", "10.0.0.1");
  LoggedOn("B", "pw", "10.0.0.2");
  // With two counted clients and a limit of 2, the next one still gets in. Only a count already
  // above the limit refuses, since the newcomer is not counted.
  ConnectAwaitingLogon("10.0.0.8");  // a connection without an account is not counted either
  EXPECT_EQ(modMisc_Client_Count(), 2);
  LoggedOn("C", "pw", "10.0.0.3");
  const int fourth = ConnectAwaitingLogon("10.0.0.4");
  // After three counted clients, 3 exceeds 2 and the fourth is refused.
  EXPECT_EQ(Send(fourth, Logon("D", "pw", true)).texts,
            std::vector<std::string>{"Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later."});
}

TEST_F(LogonGateTest, SecretAccountsAreLeftOutOfTheOnlineCount) {
  // The leading blank entry matches no account.
  Settings.SecretClients = {"", "HIDDEN"};
  LoggedOn("One", "pw", "10.0.0.1");
  LoggedOn("Hidden", "pw", "10.0.0.2");
  const int slot = ConnectAwaitingLogon("10.0.0.3");
  const Answer a = Send(slot, Logon("Two", "pw", true));
  // The online count covers the first account and the newcomer but not the secret one: 2.
  EXPECT_EQ(a.lastOnline, "2");
  // Slot 2 is the secret account's connection.
  EXPECT_NE(ClientAt(2).Secret, 0);
  EXPECT_EQ(ClientAt(1).Secret, 0);
}

TEST_F(LogonGateTest, DuplicateAddressesCountOnlyWhenNotAllowed) {
  const int first = ConnectAwaitingLogon("10.0.0.5");
  const int second = ConnectAwaitingLogon("10.0.0.5");
  // Duplicates are only counted when ALLOWDUPIPCLIENTS is 0.
  EXPECT_FALSE(modMisc_Dup_IP(static_cast<std::int16_t>(second))) << "allowed by default";
  Settings.ALLOWDUPIPCLIENTS = 0;
  EXPECT_TRUE(modMisc_Dup_IP(static_cast<std::int16_t>(second)));
  ClientAt(first).ClientState = ClientFree;
  // A freed slot no longer counts toward the duplicate.
  EXPECT_FALSE(modMisc_Dup_IP(static_cast<std::int16_t>(second)));
}

}  // namespace
