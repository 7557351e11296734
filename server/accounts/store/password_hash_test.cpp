/*
 * Exercises the password hashing on ClientRecord. It covers case-blind matching of a hashed
 * password, refusal of blank passwords, conversion of clear records, the 20-character cut, renewal
 * of hashes made with other costs, copying the password field, and the master password setting.
 */
#include "accounts/store/password_hash.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>

#include "accounts/store/client_record_image.h"
#include "core/settings/settings.h"

namespace {

// The whole stored image as text, so a test can search it for any trace of the clear password.
std::string Image_Text(const ClientRecord& c) {
  const auto image = ClientRecordImage(c);
  return std::string(image.begin(), image.end());
}

TEST(PasswordHash, AHashedRecordHoldsNoClearPasswordAndMatchesInAnyCase) {
  ClientRecord c;
  c.Password.Assign("old");
  ASSERT_TRUE(Password_Set(c, "  Swordfish "));
  EXPECT_TRUE(Password_Is_Hashed(c));
  EXPECT_FALSE(Password_Is_Clear(c));
  EXPECT_EQ(c.Password.Raw(), std::string(20, ' '));
  const std::string image = Image_Text(c);
  EXPECT_EQ(image.find("SWORDFISH"), std::string::npos);
  EXPECT_EQ(image.find("Swordfish"), std::string::npos);
  // The image must begin its Reserved block with the marker, followed by libsodium's Argon2id
  // string prefix.
  EXPECT_EQ(image.substr(kClientReservedOffset, 15), std::string("PWH1$argon2id$v"));

  struct Case {
    const char* typed;
    PasswordCheck result;
  } cases[] = {
      {"swordfish", PasswordCheck::Match},   {"SWORDFISH", PasswordCheck::Match},
      {" SwOrDfIsH  ", PasswordCheck::Match}, {"swordfis", PasswordCheck::NoMatch},
      {"swordfish!", PasswordCheck::NoMatch}, {"", PasswordCheck::NoMatch},
      {"   ", PasswordCheck::NoMatch},
  };
  for (const Case& k : cases) EXPECT_EQ(Password_Check(c, k.typed), k.result) << k.typed;
}

TEST(PasswordHash, BlankPasswordsAreNeverSetAndNeverMatch) {
  ClientRecord c;
  EXPECT_FALSE(Password_Set(c, ""));
  EXPECT_FALSE(Password_Set(c, "    "));
  EXPECT_FALSE(Password_Is_Hashed(c));
  c.Password.Assign("");  // a record whose clear password is blank
  // Both sides are blank, yet neither matches, because a blank typed key is rejected first.
  EXPECT_EQ(Password_Check(c, ""), PasswordCheck::NoMatch);
  EXPECT_EQ(Password_Check(c, " "), PasswordCheck::NoMatch);
}

TEST(PasswordHash, AClearPasswordMatchesUntilItIsConverted) {
  ClientRecord c;
  c.Password.Assign("Secret");
  EXPECT_TRUE(Password_Is_Clear(c));
  EXPECT_EQ(Password_Check(c, "secret"), PasswordCheck::MatchNeedsUpdate);
  EXPECT_EQ(Password_Check(c, "secrets"), PasswordCheck::NoMatch);
  ASSERT_TRUE(Password_Convert(c));
  EXPECT_FALSE(Password_Is_Clear(c));
  EXPECT_EQ(Image_Text(c).find("Secret"), std::string::npos);
  EXPECT_EQ(Password_Check(c, "SECRET"), PasswordCheck::Match);
  // After conversion the record is no longer clear, so a second conversion changes nothing and
  // returns false.
  EXPECT_FALSE(Password_Convert(c)) << "nothing left to convert";
}

TEST(PasswordHash, OnlyTheFirstTwentyCharactersCount) {
  ClientRecord c;
  // 25 characters are given and only the first 20 are hashed, so typing just those 20 matches.
  ASSERT_TRUE(Password_Set(c, "12345678901234567890EXTRA"));
  EXPECT_EQ(Password_Check(c, "12345678901234567890"), PasswordCheck::Match);
}

TEST(PasswordHash, AHashOfOtherCostsMatchesAndAsksForRenewal) {
  ClientRecord c;
  ASSERT_TRUE(Password_Set(c, "pw"));
  char weaker[crypto_pwhash_STRBYTES] = {};
  // This hash uses an ops limit of 1 and 8 MiB of memory instead of 2 and 16 MiB. It is made of
  // the already upper-cased "PW" and written at offset 4, just behind the marker.
  ASSERT_EQ(crypto_pwhash_str_alg(weaker, "PW", 2, 1, 8192 * 1024, crypto_pwhash_ALG_ARGON2ID13), 0);
  std::memcpy(c.Reserved.data() + 4, weaker, sizeof weaker);
  EXPECT_EQ(Password_Check(c, "pw"), PasswordCheck::MatchNeedsUpdate);
}

TEST(PasswordHash, CopyCarriesTheHashAsAnAccountField) {
  ClientRecord account, connection;
  ASSERT_TRUE(Password_Set(account, "pw"));
  // Index 600 lies past the hash block, so Password_Copy must not carry it.
  account.Reserved[600] = 9;  // beyond the hash: not the password's
  Password_Copy(account, connection);
  EXPECT_EQ(Password_Check(connection, "PW"), PasswordCheck::Match);
  EXPECT_EQ(connection.Reserved[600], 0);
}

TEST(PasswordHash, MasterPasswordIsOffWhenEmptyAndMatchesExactly) {
  // Resets the settings, so MASTERPASSWORD starts empty and the feature is off.
  Settings_Init();
  EXPECT_FALSE(Master_Password_Matches(""));
  Settings.MASTERPASSWORD = "OPENSESAME";
  EXPECT_TRUE(Master_Password_Matches("OPENSESAME"));
  EXPECT_TRUE(Master_Password_Matches("  OPENSESAME "));
  // Blanks around the typed text are forgiven, but a change of case or a missing letter is not.
  EXPECT_FALSE(Master_Password_Matches("opensesame"));
  EXPECT_FALSE(Master_Password_Matches("OPENSESAM"));
  EXPECT_FALSE(Master_Password_Matches(""));
  Settings_Init();
}

}  // namespace
