/*
 * Tests the administrator, moderator and builder text interpreters on a fixture built on
 * SuperTest. The caller at connection 1 has no super or ultra rights, only the staff flags each
 * case sets. Type runs one interpreter on one line. It collects into a Run whether the line was
 * taken, what connection 1 was told, the world log, the log lines holding "NOTE", and the stub
 * trace, then clears the world for the next call. Each table checks every keyword's staff note
 * and, where given, a sign that its handler ran, and then checks that a caller holding the wrong
 * staff flag is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/super/super_test_support.h"
#include "players/store/player_directory.h"

using namespace view_test;

namespace {

// Rook of the super administrators' fixture, with only the rights each case
// gives him, typing to the administrator, moderator and builder interpreters.
class StaffCommandsTest : public SuperTest {
 protected:
  // Every case starts with no staff flag, so a case that never calls Rights is refused by every
  // interpreter.
  void SetUp() override {
    SuperTest::SetUp();
    Rights(false, false, false);
  }
  void Rights(bool admin, bool mod, bool builder) {
    // Super and ultra flags are cleared each time, so only the three flags passed decide which
    // interpreter accepts the text; -1 sets a flag and 0 clears it.
    Me().UltraAdmin = Me().SuperAdmin = 0;
    Me().Admin = admin ? -1 : 0;
    Me().Mod = mod ? -1 : 0;
    Me().BuilderAdmin = builder ? -1 : 0;
  }
  // The interpreter runs for connection 1, and notes are picked out of the whole log by the
  // substring "NOTE", which covers the ADMIN_NOTE, MOD_NOTE and plain NOTE forms alike.
  Run Type(bool (*interpreter)(std::int16_t, const std::string&), const std::string& text) {
    Run r;
    r.taken = interpreter(1, text);
    r.said = TextsTo(world, 1);
    r.log = world.LogLines();
    for (const std::string& l : r.log) {
      if (l.find("NOTE") != std::string::npos) r.notes.push_back(l);
    }
    r.stubs = stubs.Take();
    // Clearing here means the next Type sees only its own texts and log lines, so one case's note
    // cannot leak into the next case's comparison.
    world.Clear();
    return r;
  }
};

TEST_F(StaffCommandsTest, TheAdministratorsTable) {
  Rights(true, false, false);
  const std::string at = " :: by Rookery at (40, 40)";
  struct Case {
    const char* text;
    bool taken;
    std::string note;  // "" for none
    const char* sign;  // a text said to the caller or a name in the trace; "" for none checked
  } cases[] = {
      {"/RULEADD", true, "@ NOTE: /RULEADD" + at, ""},
      {"/RULEDEL 99", true, "@ NOTE: /RULEDEL 99" + at, ""},
      {"/RECENTCLIENTREMOVE bob", true, "", ""},
      {"/RECENTCLIENT", true, "", ""},
      {"/WARPME nobody", true, "@ ADMIN_NOTE: /WARPME nobody" + at, ""},
      {"/WARPMEX bob", false, "", ""},
      {"/IMAGETYPE bob, x", true, "@ ADMIN_NOTE: /IMAGETYPE bob, x" + at, "Usage: /imagetype <name>, <type>"},
      {"/JAIL bob", true, "@ ADMIN_NOTE: /JAIL bob" + at, "Player BOB NOT found"},
      {"/jail", false, "", ""},
      {"/MACBAN", true, "@ ADMIN_NOTE: /MACBAN" + at, ""},
      {"/banish", true, "@ ADMIN_NOTE: /banish" + at, ""},
      {"/JAILNPC", true, "@ ADMIN_NOTE: /JAILNPC" + at, ""},
      {"/RENAME nobody, other", true, "@ ADMIN_NOTE: /RENAME nobody, other :: by Rookery", ""},
      {"/AMOTD", true, "@ ADMIN_NOTE: /AMOTD" + at, ""},
      {"/MUZZLEGLOBAL bob", true, "@ ADMIN_NOTE: /MUZZLEGLOBAL bob" + at, ""},
      {"/MUZZLEPOST bob", true, "@ ADMIN_NOTE: /MUZZLEPOST bob" + at, "Player not found : BOB"},
      {"/MUZZLEMAIL bob", true, "@ ADMIN_NOTE: /MUZZLEMAIL bob" + at, "Player not found : BOB"},
      {"/muzzle bob", true, "@ ADMIN_NOTE: /muzzle bob" + at, ""},
      {"/muzzlesilent bob", true, "@ ADMIN_NOTE: /muzzlesilent bob" + at, ""},
      {"/WARPTO nobody", true, "@ ADMIN_NOTE: /WARPTO nobody" + at, ""},
      {"/WARP 1,1", true, "", ""},
      {"/WHOIS bob", true, "@ ADMIN_NOTE: /WHOIS bob" + at, "Player not found: BOB"},
      {"/BOOT nobody", true, "@ ADMIN_NOTE: /BOOT nobody" + at, "Player not found to boot"},
      {"/GLOBALDELAY 60", true, "@ ADMIN_NOTE: /GLOBALDELAY 60" + at, "Global chat timeout set to 60 seconds"},
      {"/NOSUCH", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cases such as /WARPTO and /WARP may move the caller, which would shift the cell every later
    // note reports.
    Me().Xpos = kX;
    Me().Ypos = kY;
    const Run r = Type(modMisc_Admin_Text_Command, c.text);
    EXPECT_EQ(r.taken, c.taken);
    // A taken line must write exactly the one expected note or none; a keyword that wrote two
    // notes, or a refused line that wrote any, fails here.
    EXPECT_EQ(r.notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    if (*c.sign != 0) {
      // The sign may appear either in the stub trace or in the texts said to the caller, so one
      // column serves handlers of both kinds.
      EXPECT_TRUE(r.Stubbed(c.sign) || r.Said_Text(c.sign)) << c.sign;
    }
  }
  // A moderator flag alone is not enough for the administrators' interpreter, even for a keyword
  // it lists.
  Rights(false, true, false);
  EXPECT_FALSE(Type(modMisc_Admin_Text_Command, "/BOOT nobody").taken) << "a moderator is no administrator";
}

// The moderators' notes come in three shapes: "@@ MOD_NOTE: " with the cell for most rows, "@@
// MOD_NOTE : name : text" for the muzzles (with the trailing blank of "/MUZZLEGLOBAL bob " gone),
// and the cell-less form for /RENAME.
TEST_F(StaffCommandsTest, TheModeratorsTable) {
  Rights(false, true, false);
  const std::string at = " :: by Rookery at (40, 40)";
  struct Case {
    const char* text;
    std::string note;
    const char* sign;  // a text said to the caller or a name in the trace; "" for none checked
  } cases[] = {
      {"/muzzlesilent bob", "@@ MOD_NOTE: /muzzlesilent bob" + at, "Player not found : BOB"},
      {"/MACBAN", "@@ MOD_NOTE: /MACBAN" + at, ""},
      {"/BAN", "@@ MOD_NOTE: /BAN" + at, ""},
      {"/JAILNPC", "@@ MOD_NOTE: /JAILNPC" + at, ""},
      {"/MUZZLEGLOBAL bob ", "@@ MOD_NOTE : Rookery : /MUZZLEGLOBAL bob", ""},
      {"/MUZZLEPOST bob", "@@ MOD_NOTE : Rookery : /MUZZLEPOST bob", "Player not found : BOB"},
      {"/MUZZLEMAIL bob", "@@ MOD_NOTE : Rookery : /MUZZLEMAIL bob", "Player not found : BOB"},
      {"/muzzle bob", "@@ MOD_NOTE : Rookery : /muzzle bob", ""},
      {"/GLOBALDELAY 60", "@@ MOD_NOTE: /GLOBALDELAY 60" + at, "Global chat timeout set to 60 seconds"},
      {"/RENAME nobody, other", "@@ MOD_NOTE: /RENAME nobody, other :: by Rookery", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = Type(modMisc_Mod_Text_Command, c.text);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(r.notes, std::vector<std::string>{c.note});
    if (*c.sign != 0) {
      EXPECT_TRUE(r.Stubbed(c.sign) || r.Said_Text(c.sign)) << c.sign;
    }
  }
  // /JAIL is in the administrators' table but not the moderators', so a moderator's interpreter
  // leaves it for another.
  EXPECT_FALSE(Type(modMisc_Mod_Text_Command, "/JAIL bob").taken);
  Rights(true, false, false);
  EXPECT_FALSE(Type(modMisc_Mod_Text_Command, "/BAN").taken) << "an administrator is no moderator";
}

// A moderator's ban lasts a day whatever the text asks; an administrator's as long as it asks.
TEST_F(StaffCommandsTest, AModeratorsBanLastsOneDay) {
  // Directory entries with UUIDs 20 and 21 give both ban commands a player to find by name.
  for (const auto& [uuid, name] : {std::pair{20, "Bob"}, std::pair{21, "Carl"}}) {
    DirectoryEntry& e = PlayerDirectory(uuid);
    e.InUse = -1;
    e.ClientName.Assign(name);
    e.Name.Assign(name);
  }
  Rights(false, true, false);
  // The moderator asks for 30 days and gets 1, because the moderators' Ban row passes the one-day
  // flag.
  EXPECT_TRUE(Type(modMisc_Mod_Text_Command, "/ban bob,30").Said_Text("You have banned BOB for 1 days"));
  Rights(true, false, false);
  EXPECT_TRUE(Type(modMisc_Admin_Text_Command, "/ban carl,30").Said_Text("You have banned CARL for 30 days"));
}

// The note gives the cell the caller stands on after the command.
TEST_F(StaffCommandsTest, TheWarpNoteGivesTheNewCell) {
  Rights(true, false, false);
  world.Character(2, 2, 60, 61, 0, "Bob");
  // world.Character places a second character named Bob, so the warp has somewhere to go.
  const Run r = Type(modMisc_Admin_Text_Command, "/warpto bob");
  ASSERT_EQ(r.notes.size(), 1u);
  // The caller must have moved, or the next check would pass with the old cell and prove nothing.
  EXPECT_NE(Me().Xpos, kX);
  EXPECT_EQ(r.notes[0], "@ ADMIN_NOTE: /warpto bob :: by Rookery at (" + std::to_string(Me().Xpos) + ", " +
                            std::to_string(Me().Ypos) + ")");
}

// Only the two land-plot rows write a note, with the "@@ NOTE: " prefix and the cell; the other
// taken rows write none, and "/MINE" is refused although "/MINECHECK" is a keyword.
TEST_F(StaffCommandsTest, TheBuildersTable) {
  Rights(false, false, true);
  const std::string at = " :: by Rookery at (40, 40)";
  struct Case {
    const char* text;
    bool taken;
    std::string note;
    const char* stub;
  } cases[] = {
      {"/MINECHECK", true, "", ""},
      {"/GUILDTOWNCLAIM x", true, "", "Guild not found : X"},
      {"/LEVELWATER", true, "", ""},
      {"/landplotclaim", true, "@@ NOTE: /landplotclaim" + at, ""},
      {"/LANDPLOTUNCLAIM", true, "@@ NOTE: /LANDPLOTUNCLAIM" + at, ""},
      {"/MINE", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = Type(modMisc_Builder_Admin_Text_Command, c.text);
    EXPECT_EQ(r.taken, c.taken);
    EXPECT_EQ(r.notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    if (*c.stub != 0) {
      EXPECT_TRUE(r.Stubbed(c.stub) || r.Said_Text(c.stub)) << c.stub;
    }
  }
  // An ultra administrator who builds reaches his own table first, with its note.
  Me().UltraAdmin = -1;
  // The builder flag stays set here, and the ultra interpreter still writes its own "@@@ NOTE: "
  // prefix for the shared keyword.
  const Run ultra = Type(modMisc_Ultra_Admin_Text_Command, "/landplotclaim");
  EXPECT_EQ(ultra.notes, std::vector<std::string>{"@@@ NOTE: /landplotclaim" + at});
  Rights(false, false, false);
  // With every flag cleared, the builders' interpreter refuses even its own keyword.
  EXPECT_FALSE(Type(modMisc_Builder_Admin_Text_Command, "/MINECHECK").taken);
}

}  // namespace
