/*
 * Drives the ultra administrators' interpreter, modMisc_Ultra_Admin_Text_Command, as connection 1
 * and checks where each keyword leads. The Ultra helper runs one line and gathers five things:
 * whether the line was taken, the texts said to connection 1, the log, the note lines found in
 * that log, and the recorded call trace. It then clears the world, so each run starts with empty
 * outputs. TearDown resets the globals these commands set before the base fixture's teardown runs.
 * The tests cover the table's reach and order, the ultra flag's gate, where fixed notes fall in
 * the log, the calendar broadcast and the answers given inline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/super/super_test_support.h"
#include "commands/ultra/wipe_keywords.h"
#include "core/server_state.h"
#include "items/item_pool.h"
#include "moderation/jail.h"
#include "protocol/messages/map_messages.h"
#include "protocol/text_colors.h"

using namespace view_test;

namespace {

// The ultra administrator Rook (account Rookery) of the super administrators'
// fixture, typing to his own interpreter.
class UltraCommandsTest : public SuperTest {
 protected:
  // These globals outlive a test: a /SHUTDOWN, /RELOAD or /JAILSET left set here would still be
  // set in the next test.
  void TearDown() override {
    flgEndProgram = 0;
    ReloadSettingsRequest = 0;
    JailRecord = JailPointRecord{};
    SuperTest::TearDown();
  }
  // World is read here and cleared only afterwards, so anything sent by a direct interpreter call
  // made before this one is counted in this run too.
  Run Ultra(const std::string& text) {
    Run r;
    r.taken = modMisc_Ultra_Admin_Text_Command(1, text);
    r.said = TextsTo(world, 1);
    r.log = world.LogLines();
    for (const std::string& l : r.log) {
      // rfind at position 0 is a prefix test, and the prefixes are case-sensitive, so the "@@@
      // Note: " line of /INITCLIENTLIST is not counted; that is why its row expects no note.
      if (l.rfind("@@ NOTE: ", 0) == 0 || l.rfind("@@@ NOTE: ", 0) == 0) r.notes.push_back(l);
    }
    r.stubs = stubs.Take();
    // Clearing after the read gives the next run, and World_States, a clean record.
    world.Clear();
    return r;
  }
  // The account as the fixed notes write it: its 20 characters, blanks and all.
  static std::string Account20() { return "Rookery             "; }
  // The world-state messages connection c was sent, as (year, month, day, hour).
  std::vector<std::vector<int>> World_States(std::int16_t c) {
    // Sees every message sent to c since the world was last cleared, so it must be called before
    // the next Ultra run empties the record.
    std::vector<std::vector<int>> out;
    for (const auto& m : world.SentTo(c)) {
      // A message's type is its first byte, matched against the first byte of a freshly built
      // world-state packet; empty messages are skipped before indexing.
      if (m.empty() || m[0] != clsPktWorldState().GetData()[0]) continue;
      clsPktWorldState s;
      s.SetData(m);
      out.push_back({s.Year(), s.Month(), s.Day(), s.Hour()});
    }
    return out;
  }
};

// Builds the typed form of a guarded keyword, so the rows follow the constants rather than
// repeating their digits.
std::string W(std::string_view keyword) { return "/" + std::string(keyword); }

// Every keyword of the table in its order: each reaches its own row, seen in
// its note and in what its handler answers or leaves in the trace.
TEST_F(UltraCommandsTest, EveryRowReachesItsHandlerWithItsNote) {
  // The meteor row reports the count, which other tests may leave behind.
  WorldState.MeteoriteCount = 0;
  // None expects no note line at all; Short2 expects the text as typed followed by " :: by " and
  // the trimmed account; Placed2 and Placed3 are built by Placed_Note with the two-@ or three-@
  // prefix.
  enum Note { None, Short2, Placed2, Placed3 };
  struct Case {
    std::string text;
    Note note;
    const char* sign;  // a text said to the caller, a name in the trace or the start of a log line; "" for none
  };
  // The rows are checked in table order; a sign may match a text said, a traced name or a log
  // line. For example, /PLAYERCOUNT must see one player among 200 slots, and 199 empty ones.
  const std::vector<Case> cases = {
      {"/FACTIONWIPE", None, "Factions wiped!"},
      {"/RANDOMIZEWILDERNESSSPAWNS", None, ""},
      {"/ADMINGUILDNOWAR x", None, ""},
      {"/MOD", None, ""},
      {"/EXPORTMAP", None, ""},
      {"/IMPORTMAP", None, ""},
      {"/EXPORTPLAYER", None, ""},
      {"/IMPORTPLAYER", None, ""},
      {"/MIGRATETRAPS", None, ""},
      {"/TRAIN bob", None, ""},
      {"/SPEC bob", None, ""},
      {"/SKILL bob", None, ""},
      {"/DATE 5,6,7", None, ""},
      {"/CPERKS bob", None, ""},
      {"/PERKS bob", None, "Player not found : BOB"},
      {"/PERKLIST", None, ""},
      {"/EXTRALAND bob", None, ""},
      {"/GUILDEXTRALAND x", None, "Guild not found : X"},
      {"/METEOR", None, "You see a flash in the sky!"},
      {"/CHECKCONTAINERS", None, ""},
      {"/FIXCONTAINERS", None, ""},
      {"/ITEMGROWTH", None, ""},
      {"/SPEEDUPGROWTH", None, "SpeedUpGrowth= 0"},
      {"/NPCGIVEGOLD", None, ""},
      {"/GIVEALL", None, ""},
      {"/WARSPOTLS", None, "War resurrect spot set."},
      {"/WARSPOT", None, "War spot set."},
      {"/WARTIME", None, ""},
      {"/WARLEVEL", None, ""},
      {"/AUTOWAR", None, ""},
      {"/FIXALLY", None, ""},
      {"/RMETEOR", None, "WorldState.MeteoriteCount = 0"},
      {"/EVENTSTART", None, ""},
      {"/EVENTLOG", None, ""},
      {"/EVENTSTOP", None, ""},
      {"/EVENTCOMPILE", None, ""},
      {"/FIXTAMES", None, ""},
      {"/RACESTART", Placed2, ""},
      {"/RACESTOP", Placed2, ""},
      {"/SETUPCONDOKEYS", None, "/setupcondokeys from "},
      {"/MINECHECK", None, ""},
      {"/SHUTDOWN", None, "/SHUTDOWN from "},
      {"/VOLCANO", None, "Volcano added: 50"},
      {"/CLEARALLMODS", None, ""},
      {W(kWipeKeyword), None, "WIPE by "},
      {W(kWipePlayersKeyword), None, "Players wiped!"},
      {W(kWipeSpellsKeyword), None, "Spells wiped on all players."},
      {"/INITCLIENTLIST", None, "Client list inited."},
      {"/RECLAIMSPACE", None, ""},
      {"/MULTIACTIVECHECK", None, ""},
      {"/TAMECLEANEXTRA", None, ""},
      {"/EXPORTPERKLIST", None, "Perks list exported to server perks.csv"},
      {"/TEMPCHANGE 20", None, ""},
      {"/STREAMDELETEALL", None, "All Streams Deleted!"},
      {"/FIXSPAWNTTL", None, ""},
      {"/FIXCLONE", None, "Fixed clones"},
      {"/RELOAD", Placed3, "Reload Settings..."},
      {"/MONSTERSETMAPCATAGORIES", None, ""},
      {"/TEXTCHECK", None, ""},
      {"/CLIENTADD", None, ""},
      {"/CLIENTDEL", None, ""},
      {"/CLIENTENABLEMAIL", None, ""},
      {"/CLIENTENABLEALLMAIL", None, ""},
      {"/CLIENTENABLE", Placed3, ""},
      {"/CLIENTLIST", Placed3, ""},
      {"/GUILDFIX x", None, ""},
      {"/GUILDTOWNCHARGE x", None, "Guild not found : X"},
      {"/GUILDTOWNCLAIM x", None, "Guild not found : X"},
      {"/HOUR", None, ""},
      {"/GODMODE", None, "Godmode = True"},
      {"/DEITY bob", None, "Player not found: BOB"},
      {"/PLAYERCOUNT", None,
       "PlayerCount=1, MonsterCount=0, TameCount=0, TraderCount=0, EmptyCount=199, TotalCount=200, Ubound(Player)=200"},
      {"/MONSTERCOUNT", None, "MonsterCount=0 : Wild=0 : Spawn=0 : Tame=0 : Trader=0"},
      {"/LEVELWATER", None, ""},
      {"/BAN", Placed2, ""},
      {"/IPBAN", Placed2, ""},
      {"/MACBAN", Placed2, ""},
      {"/LANDPLUSCLAIM", Placed3, ""},
      {"/LANDPLOTCLAIM", Placed3, ""},
      {"/LANDPLOTUNCLAIM", Placed3, ""},
      {"/PLAYERVITAE bob", Placed2, "Usage: /PLAYERVITAE <name>, <percent from 10 to 100>"},
      {"/LINK", None, ""},
      {"/ADDXP bob", Short2, "Player not found: BOB"},
      {"/ADDVITAE bob", Short2, "Player not found: BOB"},
      {"/LANDCLEAN", Short2, ""},
      {"/FREEPLAYERSLAND bob", Placed2, ""},
      {"/ITEMCLEAR nobody", Placed2, ""},
      {"/LAKEFILL", Placed2, ""},
      {"/FIRE", Placed2, ""},
      {"/MONSTERSECTORCATAGORY", Placed2, ""},
      {"/MONSTERCATAGORY", Placed2, ""},
      {"/MONSTERADD nothing", Placed2, ""},
      {"/TAMEADD nothing", Placed2, ""},
      {"/MONSTERSTALKER nothing", Placed2, ""},
      {"/JAILSET", Placed2, "Jail set."},
      {"/MONSTERBURNWALL", Placed2, ""},
      {"/ITEMFIND nothing", Placed2, ""},
      {"/MONSTERGROUPHOME", Placed2, ""},
      {"/MONSTERGROUPGOTO", Placed2, ""},
      {"/MONSTERGROUP nothing", Placed2, ""},
      {"/APARTMENT bob, 1, 2, 0", Placed2, "Player not found: BOB"},
      {"/WARSTART", Placed2, ""},
      {"/WARSTOP", Placed2, ""},
      {"/WARADD bob", Placed2, ""},
      {"/WARCOST", Placed2, ""},
      {"/WARREMOVE bob", Placed2, ""},
      {"/WARLS", Placed2, ""},
      {"/EXCEPTION", Placed2, ""},
      {"/NONPLAYER", Placed2, "NON-Player= True"},
      {"/SURFACEAREA 3", Placed2, ""},
      {"/ITEMMOVABLE", Placed2, ""},
      {"/RACECOUNT", None, ""},
      {"/RACEDROP", None, ""},
      {"/ALLY", None, ""},
      {"/RACEADD nothing", None, ""},
      {"/ADDRACE nothing", None, ""},
      {"/RACESTATS", None, ""},
      {"/LANDITEMDECAY", None, ""},
      {"/CAVEINALL", Placed3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = Ultra(c.text);
    EXPECT_TRUE(r.taken);
    std::vector<std::string> want;
    // The short note carries the account without its padding, unlike the fixed notes checked
    // through Account20.
    if (c.note == Short2) want = {"@@ NOTE: " + c.text + " :: by Rookery"};
    if (c.note == Placed2) want = {Placed_Note("@@ NOTE: ", c.text)};
    if (c.note == Placed3) want = {Placed_Note("@@@ NOTE: ", c.text)};
    // The notes are compared as a whole vector, so a row expecting None fails if any note appears,
    // and a note written twice fails as well.
    EXPECT_EQ(r.notes, want);
    const std::string sign = c.sign;
    if (!sign.empty()) {
      // Any one of the three places is enough, because handlers answer in different ways.
      EXPECT_TRUE(r.Said_Text(sign) || r.Stubbed(sign) || r.Log_Has(sign)) << sign;
    }
    // No row may raise into the interpreter's error line, even with its arguments missing or
    // naming nobody.
    EXPECT_FALSE(r.Log_Has("Error_modMisc_Ultra_Admin_Text_Command"));
  }
}

// The keyword may start with "/", "\" or "@" and is matched without regard to case. A longer word
// such as "/modify" still reaches /MOD. "/SKILL" alone is refused, while "/SKILL 3" is taken.
TEST_F(UltraCommandsTest, KeywordsMatchInTheirOrderAndOnlyForAnUltraAdministrator) {
  struct Case {
    const char* text;
    bool taken;
    const char* sign;  // what the row reached said, "" for none checked
  } cases[] = {
      {"/mod", true, ""},
      {"\\MOD", true, ""},
      {"@Mod", true, ""},
      {"/modify", true, ""},
      {"/SKILL", false, ""},
      {"/SKILL 3", true, ""},
      {"/WIPE", false, ""},
      {"/WIPEPLAYERS", false, ""},
      {"/WIPESPELLS", false, ""},
      // Only the guard digits open a wipe.
      {"/WIPE1234", false, ""},
      {"/WIPEPLAYERS0000", false, ""},
      {"/WIPESPELLS00", false, ""},
      {"/APARTMENTDEPOSIT 5", true, "Player not found: EPOSIT 5"},
      {"/apartmentvacate", true, "Player not found: ACATE"},
      {"/PERKSX", false, ""},
      {"/NOSUCH", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = Ultra(c.text);
    EXPECT_EQ(r.taken, c.taken);
    // The /APARTMENT handler reads the name from a fixed offset and upper-cases it. So
    // "/APARTMENTDEPOSIT 5" yields "EPOSIT 5", and "/apartmentvacate" yields "ACATE".
    if (*c.sign != 0) {
      EXPECT_TRUE(r.Said_Text(c.sign)) << c.sign;
    }
  }
  // Without the ultra flag the same keyword is refused and leaves no log line, not even a note.
  Me().UltraAdmin = 0;
  const Run r = Ultra("/BAN");
  EXPECT_FALSE(r.taken);
  EXPECT_TRUE(r.log.empty());
}

// The fixed notes write the account as stored, before the command's own lines.
TEST_F(UltraCommandsTest, FixedNotesComeBeforeTheCommandsWork) {
  const Run shut = Ultra("/SHUTDOWN");
  // The whole log is this one line, with the 20-character padded account, and nothing is said to
  // the caller.
  EXPECT_EQ(shut.log, std::vector<std::string>{"/SHUTDOWN from " + Account20()});
  EXPECT_TRUE(shut.said.empty());
  // Only the end flag is raised here; the stop itself is left to the timer.
  EXPECT_EQ(flgEndProgram, -1);
  const Run wipe = Ultra(W(kWipeKeyword));
  EXPECT_EQ(wipe.log, std::vector<std::string>{"WIPE by " + Account20()});
  EXPECT_TRUE(wipe.said.empty()) << "a wipe tells nobody";
  const Run players = Ultra(W(kWipePlayersKeyword));
  ASSERT_FALSE(players.log.empty());
  EXPECT_EQ(players.log.front(), "WIPEPLAYER by " + Account20());
  // The spell wipe's own lines (the connections it closes) come after the note.
  const Run spells = Ultra(W(kWipeSpellsKeyword));
  ASSERT_FALSE(spells.log.empty());
  EXPECT_EQ(spells.log.front(), "WIPESPELLS by " + Account20());
  const Run init = Ultra("/INITCLIENTLIST");
  ASSERT_FALSE(init.log.empty());
  // Here the note comes last, because /INITCLIENTLIST writes it after the renumbering.
  EXPECT_EQ(init.log.back(), "@@@ Note: /initclientlist from " + Account20()) << "written after the renumbering";
  const Run streams = Ultra("/STREAMDELETEALL");
  ASSERT_FALSE(streams.log.empty());
  EXPECT_EQ(streams.log.front(), "/STREAMDELETEALL from " + Account20());
}

// A second player on connection 2 shows that the calendar goes to every client, not only to the
// caller.
TEST_F(UltraCommandsTest, TheCalendarGoesToEveryPlayingClient) {
  world.Character(2, 2, 10, 10, 0, "Faraway");
  WorldState.Hour = 23;
  WorldState.Day = 9;
  const Run date = Ultra("/DATE 450,3,12");
  EXPECT_TRUE(date.said.empty());
  // The typed year 450 is capped to 200.
  EXPECT_EQ(WorldState.Year, 200);
  EXPECT_EQ(WorldState.Month, 3);
  EXPECT_EQ(WorldState.Day, 12);
  // World_States reads what the last Ultra call left unread, so send again and compare.
  modMisc_Ultra_Admin_Text_Command(1, "/HOUR");
  // The hour wraps from 23 to 0 without moving the day on.
  EXPECT_EQ(WorldState.Hour, 0);
  EXPECT_EQ(WorldState.Day, 12) << "the day stays";
  // Exactly one message each, the one from /HOUR, because Ultra cleared the world after /DATE.
  EXPECT_EQ(World_States(2), (std::vector<std::vector<int>>{{200, 3, 12, 0}}));
  EXPECT_EQ(World_States(1), (std::vector<std::vector<int>>{{200, 3, 12, 0}}));
  world.Clear();

  // A field that is no number ends the command where it stands.
  const Run cut = Ultra("/DATE 5");
  // The year field is read and stored before the missing month raises "Type mismatch", so the year
  // becomes 5, the month keeps its 3, and no world state is sent.
  EXPECT_EQ(cut.log, std::vector<std::string>{"Error_modMisc_Ultra_Admin_Text_Command : Type mismatch"});
  EXPECT_EQ(WorldState.Year, 5);
  EXPECT_EQ(WorldState.Month, 3);
  EXPECT_TRUE(World_States(2).empty());
}

TEST_F(UltraCommandsTest, InlineAnswers) {
  // /RMETEOR$ adds 1000 to the count, and the expected text assumes the count starts at 0.
  WorldState.MeteoriteCount = 0;  // whatever count an earlier test in the process left: /RMETEOR$ adds 1000
  struct Case {
    const char* text;
    std::vector<Said> said;
  } cases[] = {
      {"/GODMODE", {Told("Godmode = True", kTextOrange)}},
      {"/GODMODE", {Told("Godmode = False", kTextOrange)}},
      {"/SPEEDUPGROWTH 3", {Told("SpeedUpGrowth= 3", kTextOrange)}},
      {"/SPEEDUPGROWTH", {Told("SpeedUpGrowth= 3", kTextOrange)}},
      {"/ITEMGROWTH", {}},
      {"/RMETEOR$", {Told("WorldState.MeteoriteCount = 1000", kTextOrange)}},
      {"/RMETEOR $x", {Told("WorldState.MeteoriteCount = 1000", kTextOrange)}},
      {"/VOLCANO 0", {Told("Volcano added: 50", kTextOrange)}},
      {"/VOLCANO 50", {Told("Volcano added: 50", kTextOrange)}},
      {"/VOLCANO -3", {Told("Usage: /VOLCANO [life]", kTextOrange)}},
      {"/VOLCANO 99999", {Told("Usage: /VOLCANO [life]", kTextOrange)}},
      {"/WARSPOT", {Told("War spot set.", kTextPaleGreen)}},
      {"/WARSPOTLS", {Told("War resurrect spot set.", kTextPaleGreen)}},
      {"/NONPLAYER", {Told("NON-Player= True", kTextOrange)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The rows run in order against shared state, so the second /GODMODE sees the first one's
    // toggle and a bare /SPEEDUPGROWTH reports the 3 just set.
    EXPECT_EQ(Ultra(c.text).said, c.said);
  }
  // God mode was toggled twice, so it is back to 0; pType was toggled once, from 0 to -1.
  EXPECT_EQ(Me().GodMode, 0);
  EXPECT_EQ(Me().pType, -1);
  EXPECT_EQ(Settings.SPEEDUPGROWTH, 3);
  EXPECT_EQ(WorldState.WarSpotX, kX);
  EXPECT_EQ(WorldState.WarResY, kY);

  // /ITEMGROWTH answers only when an item lies on the caller's own cell.
  const std::int32_t item = world.Item(1, kX, kY);
  Items.at(item).ItemGrowth = 17;
  EXPECT_EQ(Ultra("/ITEMGROWTH").said, std::vector<Said>{Told("ItemGrowth= 17", kTextOrange)});

  // Level 1 checks that the jail point takes the caller's level, not only X and Y.
  Me().Zpos = 1;
  EXPECT_EQ(Ultra("/JAILSET").said, std::vector<Said>{Told("Jail set.", kTextOrange)});
  EXPECT_EQ(JailRecord.JailX, kX);
  EXPECT_EQ(JailRecord.JailZ, 1);

  // A second reload before the timer served the first takes its place.
  world.Character(2, 2, 10, 10, 0, "Other");
  // Connection 2 is made an ultra administrator so that its /RELOAD is taken, and the request then
  // holds its index, 2.
  PlayerAt(2).UltraAdmin = -1;
  EXPECT_EQ(Ultra("/RELOAD").said, std::vector<Said>{Told("Reload Settings...", kTextOrange)});
  EXPECT_EQ(ReloadSettingsRequest, 1);
  modMisc_Ultra_Admin_Text_Command(2, "/RELOAD");
  EXPECT_EQ(ReloadSettingsRequest, 2);
}

}  // namespace
