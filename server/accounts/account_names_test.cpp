/*
 * Checks Account_Name_Fault on names that fit and on names refused for length or for a barred
 * byte, each compared by its exact reason text.
 */
#include "accounts/account_names.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountNames, OnlyANameThatFitsAndBreaksNothingIsTaken) {
  const std::string bytes = "a logon name may not hold control characters, \" / or \\.";
  // 20 characters fit and 21 do not. "caf\xE9" passes because its last byte is above 0x7F. The NUL
  // case is built with its length, so the bytes after the NUL stay in the string.
  const struct {
    std::string name;
    std::string fault;
  } cases[] = {
      {"Bob", ""},
      {"Sir Bob the 3rd", ""},
      {"O'Neil-x_y.z", ""},
      {"ABCDEFGHIJKLMNOPQRST", ""},
      {"caf\xE9", ""},  // a letter of the client's code page
      {"", "the logon name may not be blank."},
      {"ABCDEFGHIJKLMNOPQRSTU", "a logon name has at most 20 characters."},
      {std::string("a\0b", 3), bytes},
      {"a\r\nb", bytes},
      {"a\tb", bytes},
      {"a\x7F", bytes},
      {"say \"hi\"", bytes},
      {"\\@@//x", bytes},
      {"../etc", bytes},
  };
  for (const auto& c : cases) EXPECT_EQ(Account_Name_Fault(c.name), c.fault) << '"' << c.name << '"';
}

}  // namespace
