#include "accounts/account_commands.h"

#include <gtest/gtest.h>

#include "accounts/accounts_test_fixture.h"
#include "accounts/store/client_record_image.h"
#include "accounts/store/password_hash.h"

namespace {

class AccountCommandsTest : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    slot = LoggedOn("Alice", "first");
    Received(slot);
  }
  std::vector<Out> Replies() { return Received(slot); }
  std::string FileText() const {
    const auto image = ClientRecordImage(Stored(1));
    return std::string(image.begin(), image.end());
  }

  int slot = 0;
};

TEST_F(AccountCommandsTest, ANewPasswordIsStoredHashedAndNeverRepeated) {
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD NewSecret");
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Password changed to : ");
  EXPECT_EQ(Password_Check(Stored(1), "newsecret"), PasswordCheck::Match);
  EXPECT_EQ(Password_Check(Stored(1), "first"), PasswordCheck::NoMatch);
  EXPECT_EQ(Password_Check(ClientAt(slot), "NEWSECRET"), PasswordCheck::Match);
  EXPECT_EQ(FileText().find("NewSecret"), std::string::npos);
  EXPECT_EQ(FileText().find("NEWSECRET"), std::string::npos);
  EXPECT_EQ(Log().find("NewSecret"), std::string::npos);
}

TEST_F(AccountCommandsTest, PasswordTextIsTakenAfterTenCharactersAndCutToTwenty) {
  struct Case {
    const char* text;
    const char* logsOnWith;
  } cases[] = {
      {"/PASSWORD  two blanks", "two blanks"},
      {"/PASSWORD:colon", "colon"},
      {"/PASSWORD 12345678901234567890-and-more", "12345678901234567890"},
  };
  for (const Case& k : cases) {
    modMisc_Change_Password(static_cast<std::int16_t>(slot), k.text);
    EXPECT_EQ(Password_Check(Stored(1), k.logsOnWith), PasswordCheck::Match) << k.text;
  }
}

TEST_F(AccountCommandsTest, NoPasswordOrTooShortATextChangesNothing) {
  const auto before = ClientRecordImage(Stored(1));
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD");
  EXPECT_TRUE(Logged("Error_modMisc_Change_Password : Invalid procedure call or argument"));
  EXPECT_TRUE(Replies().empty());
  modMisc_Change_Password(static_cast<std::int16_t>(slot), "/PASSWORD    ");
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Sorry, a password may not be blank.");
  EXPECT_EQ(ClientRecordImage(Stored(1)), before);
  EXPECT_EQ(Password_Check(ClientAt(slot), "first"), PasswordCheck::Match);
}

TEST_F(AccountCommandsTest, EmailIsStoredAsTypedAndRepeatedWhole) {
  const std::string address = std::string(" ") + std::string(120, 'x');
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL" + std::string(" ") + address);
  const auto out = Replies();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Email changed to : " + address);
  EXPECT_EQ(Stored(1).Email.Raw(), address.substr(0, 100));
  EXPECT_EQ(Password_Check(Stored(1), "first"), PasswordCheck::Match) << "the whole record was written";
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL");
  EXPECT_TRUE(Logged("Error_modMisc_Change_Email : Invalid procedure call or argument"));
}

TEST_F(AccountCommandsTest, AChangeThatCannotBeWrittenIsTakenBack) {
  ClientAt(slot).RecordNumber = 0;
  modMisc_Change_Email(static_cast<std::int16_t>(slot), "/EMAIL new@x.y");
  EXPECT_TRUE(Logged("Error_modMisc_Change_Email : client.dat could not be written"));
  EXPECT_EQ(ClientAt(slot).Email.Trimmed(), "");
  EXPECT_TRUE(Replies().empty());
}

}  // namespace
