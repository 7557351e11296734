/*
 * Tests account creation, both for a connection and for the operator (index -1). The fixture opens
 * one waiting connection, and Create reports true only when the result is Ready. Texts gathers the
 * text messages that connection received, AdminInWorld seats an administrator who hears the
 * notices, and CloseEvents counts the scheduled closes. Together they show what is stored, what
 * the connection is told, and when it is closed.
 */
#include "accounts/logon/new_client.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/password_hash.h"
#include "base/dates.h"
#include "core/time/game_time.h"
#include "platform/clock.h"
#include "players/player_record.h"

namespace {

class NewClientTest : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    slot = ConnectAwaitingLogon();
    // Anything sent on connecting is drained, so Texts later holds only the creation messages.
    Received(slot);
  }
  bool Create(const std::string& name, const std::string& password = "pw", const std::string& email = "a@b.c",
              std::int16_t index = -2) {
    // An index of -2 means the fixture's slot, so -1 stays free to mean the operator. The password
    // is hashed beforehand, as modMisc_Add_New_Client requires.
    return modMisc_Add_New_Client(index == -2 ? static_cast<std::int16_t>(slot) : index,
                                  Logon(name, password, true, email), Hashed(password)) == NewClient::Ready;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Out& o : Received(slot)) {
      // Only messages with id 41 are counted as texts.
      if (o.id == 41) texts.push_back(o.text);
    }
    return texts;
  }
  // An administrator in the world, who hears the notices.
  int AdminInWorld() {
    const int admin = ConnectAwaitingLogon("10.9.9.9");
    Received(admin);
    ClientAt(admin).ClientState = ClientInWorld;
    ClientAt(admin).PlayerIndex = 3;
    // Player 3 is marked in use and an administrator, and linked to the connection, so
    // administrator notices reach it.
    PlayerAt(3).InUse = -1;
    PlayerAt(3).Admin = -1;
    PlayerAt(3).ConnectionIndex = static_cast<std::int16_t>(admin);
    return admin;
  }
  int CloseEvents() const {
    int n = 0;
    // Only close events still in use are counted.
    for (const EventRecord& e : Events) n += e.InUse != 0 && e.EventType == Close_Connection ? 1 : 0;
    return n;
  }

  int slot = 0;
};

TEST_F(NewClientTest, AccountsAreAppendedNumberedAndCopiedIntoTheConnection) {
  ASSERT_TRUE(Create("Alice", "Secret", "alice@example.com"));
  ASSERT_TRUE(Create("Bob", "other"));
  ASSERT_EQ(StoredCount(), 2);
  const ClientRecord a = Stored(1);
  EXPECT_EQ(a.ClientName.Trimmed(), "Alice");
  EXPECT_EQ(a.RecordNumber, 1);
  EXPECT_EQ(Stored(2).RecordNumber, 2);
  EXPECT_EQ(a.Enabled, -1);
  EXPECT_EQ(a.Email.Trimmed(), "alice@example.com");
  EXPECT_DOUBLE_EQ(a.Created, platform::Now_Serial());
  EXPECT_DOUBLE_EQ(a.LastLogon, a.Created);
  // The clear password is not kept: the field is all blanks and only the hash matches.
  EXPECT_EQ(a.Password.Raw(), std::string(20, ' '));
  // Created as "Secret", the account matches "SECRET", so password matching ignores case.
  EXPECT_EQ(Password_Check(a, "SECRET"), PasswordCheck::Match);
  EXPECT_EQ(modMisc_Get_Client_Location("bob"), 2);
  EXPECT_TRUE(Logged("New client 'Alice'"));
  const ClientRecord& c = ClientAt(slot);
  EXPECT_EQ(c.ClientName.Trimmed(), "Bob");
  EXPECT_EQ(c.RecordNumber, 2);
  EXPECT_EQ(Password_Check(c, "other"), PasswordCheck::Match) << "the hash travels with the account";
  // Creating an account leaves the connection's own state alone.
  EXPECT_EQ(c.ClientState, ClientAwaitingLogon) << "connection fields are not touched";
  EXPECT_TRUE(Texts().empty());
}

TEST_F(NewClientTest, ANameInUseInAnyCaseOrPaddingIsRefused) {
  ASSERT_TRUE(Create("Alice"));
  // The first account's messages, if any, are drained before the refusals are checked.
  Received(slot);
  for (const char* name : {"ALICE", " alice ", "aLiCe"}) {
    EXPECT_FALSE(Create(name)) << name;
    EXPECT_EQ(Texts(), std::vector<std::string>{"Sorry, name is already in use."}) << name;
  }
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(NewClientTest, BlankNamesAndPasswordsAndAdministratorNamesMakeNoAccount) {
  // The leading blank entry cannot match, because blank names are refused anyway.
  Settings.SuperAdminList = {"", "BOSS"};
  struct Case {
    const char* name;
    const char* password;
    const char* text;
  } cases[] = {
      {"", "pw", "Sorry, the logon name and the password may not be blank."},
      {"   ", "pw", "Sorry, the logon name and the password may not be blank."},
      {"Carol", "", "Sorry, the logon name and the password may not be blank."},
      {"Carol", "    ", "Sorry, the logon name and the password may not be blank."},
      {"boss", "pw", "Sorry, that logon name is reserved."},
  };
  for (const Case& k : cases) {
    EXPECT_FALSE(Create(k.name, k.password)) << k.name;
    EXPECT_EQ(Texts(), std::vector<std::string>{k.text}) << k.name;
  }
  EXPECT_EQ(StoredCount(), 0);
  // The operator may take a reserved name, and an empty email is accepted.
  EXPECT_TRUE(Create("boss", "pw", "", -1)) << "the operator makes administrators' accounts";
}

TEST_F(NewClientTest, ANameNoAccountMayBearIsRefusedWithItsReason) {
  const std::string bytes = "Sorry, a logon name may not hold control characters, \" / or \\.";
  const struct {
    std::string name;
    std::string text;
  } cases[] = {
      {"a\r\nb", bytes},
      {std::string("a\0b", 3), bytes},
      {"\\@@//", bytes},
      {"../x", bytes},
      {"war", "Sorry, you cannot make a logon name 'War'."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Create(c.name)) << c.name;
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text}) << c.name;
    // Name faults and 'War' bind the operator too.
    EXPECT_FALSE(Create(c.name, "pw", "", -1)) << "nor may an administrator give it: " << c.name;
  }
  EXPECT_EQ(StoredCount(), 0);
}

TEST_F(NewClientTest, RestrictedAccountsWaitForApprovalAndTheConnectionIsClosedLater) {
  Settings.CLIENTRESTRICTED = -1;
  const int admin = AdminInWorld();
  // False here means Waiting: the account is stored but disabled.
  EXPECT_FALSE(Create("Dave"));
  EXPECT_EQ(Stored(1).Enabled, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Logon created but it needs the approval of an admin.",
                         "You should get an email within 2-3 days with a new password.",
                         "If you do not get your password in that time, then you may email OWNER@EXAMPLE.COM."}));
  const auto notice = Received(admin);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].text, "Notice: Approval needed for : Dave");
  // Exactly one close is scheduled; 9.9 seconds is too early and 10.1 closes the socket.
  ASSERT_EQ(CloseEvents(), 1);
  clock.Advance(9.9);
  modEvent_Process_Events();
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Connected);
  clock.Advance(0.2);
  modEvent_Process_Events();
  EXPECT_EQ(sockets.State(slot), platform::SocketState::Closed);
}

TEST_F(NewClientTest, PerksOnlyCreatesTheAccountButLetsNobodyIn) {
  Settings.PERKSLOGINONLY = -1;
  const int admin = AdminInWorld();
  // The name and email are trimmed in the notice. The account stays enabled, but perks-only makes
  // it wait.
  EXPECT_FALSE(Create(" Erin ", "pw", " erin@example.com "));
  EXPECT_EQ(Stored(1).Enabled, -1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Logon created but only perks players may login.",
                                               "If you donated for perks then please email OWNER@EXAMPLE.COM"}));
  EXPECT_EQ(Received(admin).at(0).text, "Notice: Perks approval needed for : Erin : erin@example.com");
  EXPECT_EQ(CloseEvents(), 1);
}

TEST_F(NewClientTest, AnAccountMadeByAnAdministratorTouchesNoConnection) {
  Settings.CLIENTRESTRICTED = -1;
  const int admin = AdminInWorld();
  const ClientRecord before = ClientAt(slot);
  // With index -1 the connection is untouched and no close is scheduled, yet administrators are
  // still told.
  EXPECT_FALSE(Create("Frank", "pw", "", -1));
  EXPECT_EQ(ClientAt(slot).ClientName, before.ClientName);
  EXPECT_EQ(CloseEvents(), 0);
  EXPECT_EQ(Received(admin).at(0).text, "Notice: Approval needed for : Frank");
}

}  // namespace
