// What administrators type, checked before anything is stored: account
// commands answer what they did, names no account or character may bear are
// refused with their reason, and numbers out of range or missing arguments
// are answered with a range or usage line, never an error in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"

namespace {

class AdminInputE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }

  // The first text that passes test, read for at most ten seconds: a text
  // that never comes fails the test instead of holding it while the server
  // keeps sending other messages.
  static std::optional<std::string> Text_Where(ProtocolClient& c, const std::function<bool(const std::string&)>& test) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      const auto in = c.Receive();
      if (!in) return std::nullopt;
      if (in->id == 41 && test(in->text)) return in->text;
    }
    return std::nullopt;
  }
  static bool Heard(ProtocolClient& c, const std::string& text) {
    return Text_Where(c, [&](const std::string& t) { return t == text; }).has_value();
  }
  static std::optional<std::string> Heard_Start(ProtocolClient& c, const std::string& start) {
    return Text_Where(c, [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  }

  // The answer of "CLIENTADD", made or refused.
  static std::optional<std::string> Add_Answer(ProtocolClient& c) {
    return Text_Where(c, [](const std::string& t) {
      return t.rfind("Client added", 0) == 0 || t.rfind("Cannot add client", 0) == 0;
    });
  }

  static bool Has_Control_Byte(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  }
};

TEST_F(AdminInputE2E, ARestrictedServerSaysTheAddedAccountWaitsAndShowsNoPadding) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("ULTRAADMIN=ROOT\nCLIENTRESTRICTED", admin, bob));

  admin->SendText("/CLIENTADD Fourth,pw123");
  EXPECT_EQ(Add_Answer(*admin), "Client added :  Fourth, disabled: it logs on once enabled with /CLIENTENABLE.")
      << Output();

  Next_Command_Allowed();
  admin->SendText("/CLIENTLIST");
  EXPECT_TRUE(Heard(*admin, "Disabled Client list: Fourth, : count=1")) << Output();

  // The account was made without an e-mail address: the answer ends there,
  // with none of the field's padding.
  Next_Command_Allowed();
  admin->SendText("/CLIENTENABLE Fourth");
  const auto enabled = Heard_Start(*admin, "Client : FOURTH : Enabled=True : Pass=");
  ASSERT_TRUE(enabled) << Output();
  EXPECT_EQ(enabled->size(), std::string("Client : FOURTH : Enabled=True : Pass=XXXXXX : Email=").size());
  EXPECT_EQ(enabled->substr(enabled->size() - 9), " : Email=");
  EXPECT_FALSE(Has_Control_Byte(*enabled));
}

TEST_F(AdminInputE2E, NamesNoAccountOrCharacterMayBearAreRefusedWithTheirReason) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("ULTRAADMIN=ROOT", admin, bob));

  const std::string bytes = "a logon name may not hold control characters, \" / or \\.";
  const struct {
    std::string name;
    std::string answer;
  } cases[] = {
      {std::string("Nul\0Name", 8), "Cannot add client :  Nul?Name, " + bytes},
      {"Two\r\nLines", "Cannot add client :  Two??Lines, " + bytes},
      {"Say\"Hi\"", "Cannot add client :  Say\"Hi\", " + bytes},
      {"Tab\tName", "Cannot add client :  Tab?Name, " + bytes},
      {"\\@@//Mark", "Cannot add client :  \\@@//Mark, " + bytes},
      {"../Up", "Cannot add client :  ../Up, " + bytes},
      {"ABCDEFGHIJKLMNOPQRSTU", "Cannot add client :  ABCDEFGHIJKLMNOPQRSTU, a logon name has at most 20 characters."},
      {"War", "Cannot add client :  War, you cannot make a logon name 'War'."},
      {"bob", "Cannot add client :  bob, name is already in use."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    admin->SendText("/CLIENTADD " + c.name + ",pw123");
    EXPECT_EQ(Add_Answer(*admin), c.answer) << Output();
    Next_Command_Allowed();
  }
  admin->SendText("/CLIENTLIST");
  EXPECT_TRUE(Heard(*admin, "Enabled Client list: Root, Bob, : count=2")) << "none of them was made";
  EXPECT_TRUE(Heard(*admin, "Disabled Client list: : count=0"));

  Next_Command_Allowed();
  admin->SendText("/EXCEPTION Two\r\nLines");
  EXPECT_TRUE(Heard(*admin, "Cannot add exception : TWO??LINES, " + bytes)) << Output();

  // A character's new name keeps to the rules of a new character's: digits
  // alone would read as a number.
  Next_Command_Allowed();
  admin->SendText("/RENAME walker, 9223372036854775808");
  EXPECT_TRUE(Heard(*admin, "You cannot use that name: a name needs a letter")) << Output();
  Next_Command_Allowed();
  admin->SendText("/RENAME walker, ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_TRUE(Heard(*admin, "You cannot use that name: a name has at most 20 characters")) << Output();
  Next_Command_Allowed();
  admin->SendText("/WHOIS walker");
  EXPECT_TRUE(Heard(*admin, "Client Name: Bob")) << "no padding after the account name";
  EXPECT_TRUE(Heard(*admin, "Player Name: Walker")) << "the character keeps his name";
}

TEST_F(AdminInputE2E, NumbersOutOfRangeAndMissingArgumentsAreAnsweredNotLogged) {
  std::unique_ptr<ProtocolClient> admin, bob;
  ASSERT_NO_FATAL_FAILURE(Start_With_Keeper_And_Walker("ULTRAADMIN=ROOT", admin, bob));

  const struct {
    const char* typed;
    const char* answer;
  } cases[] = {
      {"/LEVEL -2147483648", "Usage: /LEVEL [size, at most 50]"},
      {"/PLAYERVITAE walker, 9223372036854775808", "Vitae must be in range 10 to 100 : 9223372036854775808"},
      {"/PLAYERVITAE walker", "Usage: /PLAYERVITAE <name>, <percent from 10 to 100>"},
      {"/TEMPCHANGE 9223372036854775808", "Usage: /TEMPCHANGE <temperature from 0 to 255>"},
      {"/PASSWORD", "Usage: /PASSWORD <new password>"},
      {"/EMAIL", "Usage: /EMAIL <address>"},
      {"/CLIENTINFO", "Usage: /CLIENTINFO <account>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    admin->SendText(c.typed);
    EXPECT_TRUE(Heard(*admin, c.answer)) << Output();
    Next_Command_Allowed();
  }
  // The note of the last command comes after anything the commands logged.
  ASSERT_TRUE(WaitForOutput("@@ NOTE: /CLIENTINFO :: by Root at (")) << Output();
  EXPECT_EQ(Output().find("Error_"), std::string::npos) << Output();
}

}  // namespace
