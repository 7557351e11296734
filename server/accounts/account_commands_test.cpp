/*
 * Drives the password and email commands through a connection that the accounts fixture has logged
 * on, then checks the reply texts, the record in client.dat and the live record. The password hash
 * is made off the loop. Tests call Change to wait for that work, or call the command directly and
 * run FinishPasswordWork themselves to see the state in between. Received drains a slot's replies,
 * so each read sees only what came since the last one.
 */
#include "accounts/account_commands.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/connection_account.h"
#include "accounts/store/client_record_image.h"
#include "accounts/store/password_hash.h"
#include "platform/worker_pool.h"

namespace {

class AccountCommandsTest : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // Alice is the first account the fixture makes, so she is record 1, which Stored(1) reads.
    // Draining her logon replies leaves later reads with only the commands' answers.
    slot = LoggedOn("Alice", "first");
    Received(slot);
  }
  std::vector<Out> Replies() { return Received(slot); }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Out& o : Received(slot)) texts.push_back(o.text);
    return texts;
  }
  // Types the command and lets its hash come back.
  void Change(const std::string& text) {
    modMisc_Change_Password(static_cast<std::int16_t>(slot), text);
    FinishPasswordWork();
  }
  // The record's bytes as written to client.dat, so a search can prove that a plain password never
  // reached the file.
  std::string FileText() const {
    const auto image = ClientRecordImage(Stored(1));
    return std::string(image.begin(), image.end());
  }

  int slot = 0;
};

TEST_F(AccountCommandsTest, ANewPasswordIsStoredHashedAndNeverRepeated) {
  Change("/PASSWORD NewSecret");
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Password changed to : ");
  // The checks pass for "newsecret" and "NEWSECRET" though "NewSecret" was typed, so the
  // comparison ignores case. The reply stops at its colon instead of echoing the password.
  EXPECT_EQ(Password_Check(Stored(1), "newsecret"), PasswordCheck::Match);
  EXPECT_EQ(Password_Check(Stored(1), "first"), PasswordCheck::NoMatch);
  EXPECT_EQ(Password_Check(ClientAt(slot), "NEWSECRET"), PasswordCheck::Match);
  EXPECT_EQ(FileText().find("NewSecret"), std::string::npos);
  EXPECT_EQ(FileText().find("NEWSECRET"), std::string::npos);
  EXPECT_EQ(Log().find("NewSecret"), std::string::npos);
}

TEST_F(AccountCommandsTest, PasswordTextIsTakenAfterTenCharactersAndCutToTwenty) {
  // "/PASSWORD" is 9 characters, so the tenth is the separator whatever it is. The colon case
  // keeps "colon", "two blanks" matches though its value begins with a blank, and the 40-character
  // value matches on its first 20.
  struct Case {
    const char* text;
    const char* logsOnWith;
  } cases[] = {
      {"/PASSWORD  two blanks", "two blanks"},
      {"/PASSWORD:colon", "colon"},
      {"/PASSWORD 12345678901234567890-and-more", "12345678901234567890"},
  };
  // Each case overwrites the one before on the same account.
  for (const Case& k : cases) {
    Change(k.text);
    EXPECT_EQ(Password_Check(Stored(1), k.logsOnWith), PasswordCheck::Match) << k.text;
  }
}

TEST_F(AccountCommandsTest, NoPasswordOrTooShortATextChangesNothing) {
  const auto before = ClientRecordImage(Stored(1));
  // "/PASSWORD" alone is one short of the 10 characters the value follows, so only the usage comes
  // back and no hash work starts.
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD");
  EXPECT_FALSE(Logged("Error_modMisc_Change_Password")) << "a keyword alone is answered, not logged";
  const auto usage = Replies();
  ASSERT_EQ(usage.size(), 1u);
  EXPECT_EQ(usage[0].text, "Usage: /PASSWORD <new password>");
  // Four blanks pass the length check but make a blank password, which is refused before any work
  // starts. The image check then shows that neither call wrote the record.
  Change("/PASSWORD    ");
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Sorry, a password may not be blank.");
  EXPECT_EQ(ClientRecordImage(Stored(1)), before);
  EXPECT_EQ(Password_Check(ClientAt(slot), "first"), PasswordCheck::Match);
}

// The hash is made off the loop: the player's other requests are served
// meanwhile, and the answer comes once the hash is stored.
TEST_F(AccountCommandsTest, OtherRequestsAreServedWhileTheNewPasswordIsHashed) {
  // Called directly, so the hash is left outstanding: one work item, no reply yet, and the file
  // still on "first".
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD NewSecret");
  EXPECT_EQ(platform::Work_Outstanding(), 1u);
  EXPECT_TRUE(Replies().empty());
  EXPECT_EQ(Password_Check(Stored(1), "first"), PasswordCheck::Match) << "nothing is written before the hash";
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL a@b.c");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Email changed to : a@b.c"});

  FinishPasswordWork();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Password changed to : "});
  EXPECT_EQ(Password_Check(Stored(1), "newsecret"), PasswordCheck::Match);
  // Finish_Change saves the live record, which already holds the new address, so the earlier email
  // write is kept.
  EXPECT_EQ(Stored(1).Email.Trimmed(), "a@b.c") << "the address written meanwhile stays";
}

// One change at a time: a second one while the first is under way is refused,
// so what the file holds is always what the player was last told.
TEST_F(AccountCommandsTest, ASecondChangeWhileOneIsUnderWayIsRefused) {
  // The second arrives while the first's ticket is still set, so its only answer is the refusal.
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD second");
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD third");
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Your last password change is still being made; send the new one once it is answered."});
  FinishPasswordWork();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Password changed to : "});
  EXPECT_EQ(Password_Check(Stored(1), "second"), PasswordCheck::Match);
  EXPECT_EQ(Password_Check(Stored(1), "third"), PasswordCheck::NoMatch);

  // The ticket is cleared once the first answer has come, so the same text is now taken.
  Change("/PASSWORD third");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Password changed to : "});
  EXPECT_EQ(Password_Check(Stored(1), "third"), PasswordCheck::Match);
}

// The hash is stored only for the logon that asked, over the password it had
// then: whatever happened meanwhile, the account keeps what it holds.
TEST_F(AccountCommandsTest, AChangeWhoseLogonOrAccountChangedMeanwhileIsDropped) {
  // A fast logon on the connection, as the gate makes it: the account as the file holds it.
  const auto backIn = [](int s, std::int32_t recordNo) {
    Copy_Account(Stored(recordNo), ClientAt(s), 0);
    ClientAt(s).ClientState = ClientLoggedOn;
  };
  struct Case {
    const char* what;
    std::function<void(int s, std::int32_t recordNo)> meanwhile;
    std::vector<std::string> told;  // on the slot, after the meanwhile
    const char* stored;             // the password the account then holds
  } cases[] = {
      {"logged out, then in again on the same connection",
       [&](int s, std::int32_t recordNo) {
         // After the logout the answer finds its change forgotten and is dropped without a word,
         // although backIn logs the same account on again.
         clsPktLogout logout;
         ArriveFramed(s, logout);
         ASSERT_EQ(ClientAt(s).ClientState, ClientAwaitingLogon);
         backIn(s, recordNo);
       },
       {},
       "first"},
      {"connection closed and the slot taken by another one on the account",
       [&](int s, std::int32_t recordNo) {
         // The new connection gets the same slot, as the assert checks, but it is another
         // connection, so the answer is dropped silently.
         sockets.PeerCloses(s);
         ASSERT_EQ(ConnectAwaitingLogon("10.0.0.7"), s);
         backIn(s, recordNo);
       },
       {},
       "first"},
      {"password set by an administrator",
       [&](int s, std::int32_t recordNo) {
         // The new hash goes to both the file and the live record, so the logon is unchanged but
         // the password differs from the one the change began over. This is the only case told
         // why.
         ClientRecord c = Stored(recordNo);
         Password_Copy(Hashed("admin"), c);
         ClientDat().Write(recordNo, c);
         Password_Copy(c, ClientAt(s));
       },
       {"Your password was not changed: your account was changed meanwhile."},
       "admin"},
  };
  int n = 0;
  for (const Case& k : cases) {
    ++n;
    // Each case has its own account, so a change that lands wrongly in one case cannot be mistaken
    // for another case's record.
    const int s = LoggedOn("Case" + std::to_string(n), "first", "10.0.0." + std::to_string(10 + n));
    const std::int32_t recordNo = ClientAt(s).RecordNumber;
    Received(s);
    // The command is typed before the meanwhile step and the hash is let back only after it, so
    // Finish_Change meets the changed connection. The Received between them drains what the
    // meanwhile itself sent.
    modMisc_Change_Password(static_cast<std::int16_t>(s), "/PASSWORD mine");
    k.meanwhile(s, recordNo);
    Received(s);
    FinishPasswordWork();
    std::vector<std::string> told;
    for (const Out& o : Received(s)) told.push_back(o.text);
    EXPECT_EQ(told, k.told) << k.what;
    EXPECT_EQ(Password_Check(Stored(recordNo), k.stored), PasswordCheck::Match) << k.what;
    EXPECT_EQ(Password_Check(Stored(recordNo), "mine"), PasswordCheck::NoMatch) << k.what;
    EXPECT_EQ(Password_Check(ClientAt(s), "mine"), PasswordCheck::NoMatch) << k.what;
  }
}

TEST_F(AccountCommandsTest, EmailIsStoredAsTypedAndRepeatedWhole) {
  // A leading blank plus 120 letters. Cutting the 7-character prefix "/EMAIL " leaves the leading
  // blank in the value. The reply repeats all 121 characters, while the stored field keeps only
  // the first 100.
  const std::string address = std::string(" ") + std::string(120, 'x');
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL" + std::string(" ") + address);
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Email changed to : " + address);
  EXPECT_EQ(Stored(1).Email.Raw(), address.substr(0, 100));
  EXPECT_EQ(Password_Check(Stored(1), "first"), PasswordCheck::Match) << "the whole record was written";
  // "/EMAIL" is 6 characters, one short of the prefix, so this is the usage case.
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL");
  EXPECT_FALSE(Logged("Error_modMisc_Change_Email")) << "a keyword alone is answered, not logged";
  const auto usage = Replies();
  ASSERT_EQ(usage.size(), 1u);
  EXPECT_EQ(usage[0].text, "Usage: /EMAIL <address>");
}

TEST_F(AccountCommandsTest, AChangeThatCannotBeWrittenIsTakenBack) {
  // Record number 0 makes the save fail. The address goes back to the empty one Alice logged on
  // with, the failure is logged under the command's name, and the player gets no reply.
  ClientAt(slot).RecordNumber = 0;
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL new@x.y");
  EXPECT_TRUE(Logged("Error_modMisc_Change_Email : client.dat could not be written"));
  EXPECT_EQ(ClientAt(slot).Email.Trimmed(), "");
  EXPECT_TRUE(Replies().empty());
}

}  // namespace
