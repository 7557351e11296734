/*
 * Drives modMisc_Text_Command through a fixture connection and checks what each rights level gets
 * back: the note logged by the interpreter that took the text, the fifteen help lines, the
 * filtered text and reply, or the error line. The table tests call SetUp() again at each turn and
 * grant rights with Grant, so each case starts from the fixture's state with only its own rights
 * set.
 */
#include "commands/dispatcher/text_command.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "handlers/in_world_test_fixture.h"
#include "world/stores/nature_stores.h"

namespace {

using TextCommandTest = InWorldTest;

// Rights levels that Grant can set; Ultra also sets SuperAdmin.
enum Rights { Plain, Adm, Mod, Super, Ultra };

// Writes all four flags every time, so no case keeps a right from an earlier one; -1 marks a flag
// as set and 0 clears it.
void Grant(PlayerRecord& p, Rights r) {
  p.Admin = r == Adm ? -1 : 0;
  p.Mod = r == Mod ? -1 : 0;
  p.SuperAdmin = r == Super || r == Ultra ? -1 : 0;
  p.UltraAdmin = r == Ultra ? -1 : 0;
}

// Each case expects either the note of the interpreter that took the text, or the help list in
// place of any note.
TEST_F(TextCommandTest, InterpretersAnswerInTheirOrder) {
  struct Case {
    Rights rights;
    const char* text;
    const char* note;  // the note of the interpreter that took it, "" for none
    bool help;
  };
  const Case cases[] = {
      {Ultra, "/ban", "@@ NOTE: /ban :: by Acct1 at (50, 50)", false},
      {Super, "\\BAN", "@@ NOTE: \\BAN :: by Acct1 at (50, 50)", false},
      {Super, "/IPOK", "@@ NOTE: /IPOK :: by Acct1", false},
      {Adm, "@Ban", "@ ADMIN_NOTE: @Ban :: by Acct1 at (50, 50)", false},
      {Mod, "/MACBAN", "@@ MOD_NOTE: /MACBAN :: by Acct1 at (50, 50)", false},
      {Plain, "/BAN", "", true},
      {Plain, "/WH hello", "", true},
  };
  for (const Case& k : cases) {
    SetUp();
    const int c = Connection(ClientInWorld);
    Grant(PlayerAt(1), k.rights);
    std::string text = k.text;
    modMisc_Text_Command(c, text);
    // An empty note means no interpreter note is checked for this case.
    if (*k.note != 0) {
      EXPECT_TRUE(Logged(k.note)) << k.text << "\n" << Log();
    }
    const auto texts = Texts(c);
    // The help list is recognised by its size, 15 lines, and by its header line; it must appear
    // exactly when the case expects help.
    EXPECT_EQ(texts.size() == 15 && texts[0] == "Chat Command Help (can use \\ / @ to prefix)", k.help) << k.text;
  }
}

// An administrator's unknown command gets the single "not allowed" line instead of the help list.
TEST_F(TextCommandTest, AnAdministratorIsToldInsteadOfTheHelp) {
  const int c = Connection(ClientInWorld);
  PlayerAt(1).Admin = -1;
  std::string text = "/NOSUCH";
  modMisc_Text_Command(c, text);
  EXPECT_EQ(Texts(c), std::vector<std::string>{"Command not allowed or recognized"});
}

// "DARN" in the word list is matched in lower-case text and replaced by "!@#$". Both the caller's
// string and the yell show the replacement. A /PASSWORD line passes unfiltered because
// Is_Secret_Command matches it.
TEST_F(TextCommandTest, PlayerRowsSeeTheFilteredTextButSecretsStayAsTyped) {
  Settings.SwearFilterOn = -1;
  Settings.SwearWords = {"", "DARN"};
  const int c = Connection(ClientInWorld);
  std::string yell = "/Y darn";
  modMisc_Text_Command(c, yell);
  EXPECT_EQ(yell, "/Y !@#$");
  EXPECT_EQ(Texts(c), std::vector<std::string>{"Hero yells:  !@#$"});
  std::string password = "/PASSWORD darnit";
  modMisc_Text_Command(c, password);
  EXPECT_EQ(password, "/PASSWORD darnit");
}

// A logged-on connection with no character makes the command fail with "Subscript out of range".
// Loggable keeps 1 + 8 characters, "/password", and appends " (not shown)", so the typed password
// never reaches the log.
TEST_F(TextCommandTest, TheErrorLineNeverShowsAPassword) {
  const int c = Connection(ClientLoggedOn);
  std::string text = "/password hunter2";
  modMisc_Text_Command(c, text);
  EXPECT_TRUE(Logged("Error: modMisc_Text_Command : Subscript out of range : strText= /password (not shown)"));
  EXPECT_FALSE(Logged("hunter2"));
}

// "/EMOTE" with nothing after it fails inside the chain and is caught into the error line.
TEST_F(TextCommandTest, ATellWithoutItsRestEndsInTheErrorLine) {
  const int c = Connection(ClientInWorld);
  std::string text = "/EMOTE";
  modMisc_Text_Command(c, text);
  EXPECT_TRUE(Logged("Error: modMisc_Text_Command : "));
}

// The world tools each answer with one line: /SURFACE for any player, /RMETEOR and /VOLCANO for an
// ultra administrator. Each case first resets the volcano store to 5 entries and the meteorite
// count to 7.
TEST_F(TextCommandTest, TheWorldToolsAnswerThroughTheirRows) {
  struct Case {
    Rights rights;
    const char* text;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {Plain, "/SURFACE 99", {"Surface range is 0, 100 to 139"}},
      {Plain, "/SURFACE 256", {"Surface range is 0 to 255"}},
      {Ultra, "/RMETEOR", {"WorldState.MeteoriteCount = 7"}},
      {Ultra, "/RMETEOR $x", {"WorldState.MeteoriteCount = 7"}},
      {Ultra, "/RMETEOR$", {"WorldState.MeteoriteCount = 1007"}},
      {Ultra, "/VOLCANO 0", {"Volcano added: 50"}},
      {Ultra, "/volcano", {"Volcano added: 50"}},
      {Ultra, "/VOLCANO 12", {"Volcano added: 12"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    SetUp();
    Volcanoes.Redim(5, false);
    WorldState.MeteoriteCount = 7;
    const int c = Connection(ClientInWorld);
    Grant(PlayerAt(1), k.rights);
    std::string text = k.text;
    modMisc_Text_Command(c, text);
    EXPECT_EQ(Texts(c), k.said);
  }
  // After the loop only the last case's world remains: "/VOLCANO 12" put a volcano of life 12 at x
  // 50 into slot 1.
  EXPECT_TRUE(Logged("/volcano from Acct1"));
  EXPECT_EQ(Volcanoes.at(1).Life, 12);
  EXPECT_EQ(Volcanoes.at(1).Xpos, 50);
}

}  // namespace
