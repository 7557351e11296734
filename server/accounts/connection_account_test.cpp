#include "accounts/connection_account.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/password_hash.h"
#include "protocol/messages/handshake_messages.h"

namespace {

class ConnectionAccountTest : public AccountsTest {};

// The account as the connection holds it, field by field, so a mismatch
// names the field.
std::vector<std::string> AccountFields(const ClientRecord& c) {
  return {
      "ClientName=" + c.ClientName.Raw(),
      "Password=" + c.Password.Raw(),
      "Hash=" + std::string(Password_Check(c, "pw") == PasswordCheck::Match ? "pw" : "other"),
      "Email=" + c.Email.Raw(),
      "Enabled=" + std::to_string(c.Enabled),
      "Created=" + std::to_string(c.Created),
      "LastLogon=" + std::to_string(c.LastLogon),
      "LogonMinutes=" + std::to_string(c.LogonMinutes),
      "LockoutTime=" + std::to_string(c.LockoutTime),
      "RecordNumber=" + std::to_string(c.RecordNumber),
      "Perks=" + std::to_string(c.Perks),
      "Mod=" + std::to_string(c.Mod),
      "GlobalMuzzle=" + std::to_string(c.GlobalMuzzle),
  };
}

// A connection that held another account first (locked out once, with perks
// and rights) creates Alice; a fresh connection then logs on to Alice. Both
// must hold the same account, or the first would write the earlier account's
// values into Alice at its write-back.
TEST_F(ConnectionAccountTest, ANewAccountAndALogonToItGiveTheConnectionTheSameAccount) {
  Account("Old", "old", [](ClientRecord& c) {
    c.LockoutTime = 45000.5;
    c.LogonMinutes = 7;
    c.Perks = -1;
    c.Mod = -1;
    c.GlobalMuzzle = -1;
  });
  const int reused = LoggedOn("Old", "old", "10.0.0.1", false);
  clsPktLogout logout;
  Send(reused, logout);
  ASSERT_EQ(ClientAt(reused).ClientState, ClientAwaitingLogon);
  RecentClients_Recreate();  // else the address's earlier account blocks a second one from it
  ASSERT_EQ(Send(reused, Logon("Alice", "pw", true, "alice@example.com")).reply, 255);
  const ClientRecord created = ClientAt(reused);
  Client_Reset_Free(reused);  // Alice may be logged on only once

  const int fresh = LoggedOn("Alice", "pw", "10.0.0.2", false);
  EXPECT_EQ(AccountFields(created), AccountFields(ClientAt(fresh)));
}

}  // namespace
