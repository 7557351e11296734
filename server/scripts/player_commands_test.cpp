/*
 * Drives event scripts through the fixture's Run and checks what the player commands do to the
 * world: counts and searches over slots, reads of online and stored characters, rewards, bar
 * changes, warps, tames, mail and chat. Each test builds characters with Online, whose slot and
 * UUID are equal, or uses the one offline character the fixture stores. It runs a script, reads
 * its globals through Global, and checks the records, what each connection heard and the log.
 * Tests that loop over cases call modPlotEvent_Reset and modPlotEvent_Init and rebuild the
 * character before each case.
 */
#include "scripts/player_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "moderation/mail.h"
#include "npcs/tames.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "scripts/script_world_test_fixture.h"

namespace {

using view_test::Said;
using view_test::Told;

// The monster kind SetUp names Grey Wolf; GIVETAME finds it by that name in any case, or by the
// number 1.
constexpr std::int16_t kWolf = 1;
constexpr std::int32_t kOffline = 150;  // a stored character nobody plays now
constexpr std::int32_t kNobody = 151;   // a UUID no character has

// Keeps only the text of each heard line, for checks of order or membership that ignore the other
// Said fields.
std::vector<std::string> Texts(const std::vector<Said>& said) {
  std::vector<std::string> texts;
  for (const Said& s : said) texts.push_back(s.text);
  return texts;
}

class ScriptPlayerCommandsTest : public ScriptWorldTest {
 protected:
  // The stored character is written as record 1 of the player file, and its directory entry points
  // there through RecordNo; that is how commands given UUID 150 reach a character who is not in
  // the world.
  void SetUp() override {
    ScriptWorldTest::SetUp();
    Kind(kWolf, "Grey Wolf");
    // Mail is initialised before and after each test, so the offline test can expect its mail at
    // Mails.at(1).
    modMail_Init();
    PlayerRecord stored;
    stored.InUse = -1;
    stored.UUID = kOffline;
    stored.Name.Assign("Sleeper");
    stored.Karma = 40;
    PlayerDat file;
    file.Write(1, stored);
    Directory(kOffline, "Sleeper").RecordNo = 1;
  }
  void TearDown() override {
    modMail_Init();
    ScriptWorldTest::TearDown();
  }
  // Marks the directory entry of the UUID in use under the name and hands it back, so a caller can
  // set more fields, as SetUp sets RecordNo.
  static DirectoryEntry& Directory(std::int32_t uuid, const std::string& name) {
    DirectoryEntry& d = PlayerDirectory.at(uuid);
    d.InUse = -1;
    d.Name.Assign(name);
    return d;
  }
  // A character in the world on connection c in slot s (UUID s), listed in the directory.
  PlayerRecord& Online(std::int16_t s, const std::string& name, int x = 50, int y = 50, int z = 0) {
    Directory(s, name);
    // Slot and UUID are both s; a slot above 100 is put on connection 1.
    return world.Character(static_cast<std::int16_t>(s <= 100 ? s : 1), s, x, y, z, name);
  }
  // EXPECT_TRUE names the UUID when no record is found, and the test then goes on with a
  // default-built record.
  static PlayerRecord Record(std::int32_t uuid) {
    PlayerRecord p;
    EXPECT_TRUE(modPlayer_Get_Record(uuid, p)) << uuid;
    return p;
  }
};

// Slots 1 to 99 hold characters on level 5, so none is near the point on level 0 and slot 100 is
// the only one PLAYERCOUNT can count. PLAYERCOUNT, PLAYERLOCATION, PLAYERDEATHS and GIVETAME reach
// slot 100. PLAYERKARMA does not, and it overwrites K's 5 with 0; SENDMESSAGE sends nothing.
TEST_F(ScriptPlayerCommandsTest, ACharacterInSlot100IsFoundOnlyByTheWiderSearches) {
  for (int s = 1; s <= 99; ++s) Player.at(s).InUse = -1;  // the world is full below him
  for (int s = 1; s <= 99; ++s) Player.at(s).Zpos = 5;
  Online(100, "Late", 50, 50);
  Player.at(100).Deaths = 4;
  Player.at(100).Karma = 9;
  Run("DIM V\nDIM K\nGDIM COUNT\nGDIM KARMA\nGDIM X\nGDIM Y\nGDIM Z\nGDIM D\nBEGIN\nLET K = 5\n"
      "PLAYERCOUNT 50, 50, 0, 3, V\nLET COUNT = V\nPLAYERLOCATION 100, X, Y, Z\nPLAYERDEATHS 100, D\n"
      "PLAYERKARMA 100, K\nLET KARMA = K\nSENDMESSAGE 100, psst\nLIFE 100, -5\nGIVETAME 100, grey wolf, 6\n"
      "END\n");
  EXPECT_EQ(Global("COUNT"), 1);
  EXPECT_EQ((std::vector<int>{Global("X"), Global("Y"), Global("Z"), Global("D")}), (std::vector<int>{50, 50, 0, 4}));
  EXPECT_EQ(Global("KARMA"), 0) << "slots 1 to 99 only";
  EXPECT_TRUE(Heard(100).empty()) << "no message";
  EXPECT_EQ(Player.at(100).Life, 10);
  const std::vector<int> monsters = Monster_Slots();
  ASSERT_EQ(monsters.size(), 1u) << "the tame of slots 1 to 100";
  // The tame carries the event id given as GIVETAME's third argument and follows slot 100.
  EXPECT_EQ(Monster_In(monsters[0]).EventId, 6);
  EXPECT_EQ(Monster_In(monsters[0]).Leader, 100);
}

// Every command gets UUID 150, which only the stored record holds. Reads answer -1 for each
// coordinate and 0 for deaths, karma and gawd, overwriting the 5 the script stored first. The
// record takes only KARMAADD (40 - 15 = 25) and PLAYERATTUNE; VITAE, SETPLAYERGAWD and HERO leave
// it as it was.
TEST_F(ScriptPlayerCommandsTest, AnOfflineCharacterKeepsHisRecordButForKarmaAttuneAndMail) {
  Run("DIM K\nDIM G\nGDIM KARMA\nGDIM GAWD\nGDIM X\nGDIM Y\nGDIM Z\nGDIM D\nBEGIN\nLET K = 5\nLET G = 5\n"
      "LET D = 5\nSENDMESSAGE 150, hi\nGIVEXP 150, 100\nVITAE 150, -50\nLIFE 150, -5\nSTAMINA 150, -5\n"
      "MANA 150, 5\nHERO 150, 5\nSETPLAYERGAWD 150, 3\nPLAYERLOCATION 150, X, Y, Z\nPLAYERDEATHS 150, D\n"
      "PLAYERKARMA 150, K\nLET KARMA = K\nPLAYERGAWD 150, G\nLET GAWD = G\nKARMAADD 150, -15\n"
      "PLAYERATTUNE 150, 7, 8, 1\nMAILSEND Sleeper, Come back %2*3%\nEND\n");
  EXPECT_EQ((std::vector<int>{Global("X"), Global("Y"), Global("Z")}), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ((std::vector<int>{Global("D"), Global("KARMA"), Global("GAWD")}), (std::vector<int>{0, 0, 0}));
  const PlayerRecord p = Record(kOffline);
  EXPECT_EQ(p.Karma, 25);
  EXPECT_EQ((std::vector<int>{p.ResXpos, p.ResYpos, p.ResZpos}), (std::vector<int>{7, 8, 1}));
  EXPECT_EQ(p.Vitae, 0.0f);
  EXPECT_EQ(p.Gawd, 0);
  EXPECT_EQ(p.SkillBonus, 0);
  ASSERT_GE(Mails.Upper(), 1);
  EXPECT_EQ(Mails.at(1).ToUUID, kOffline);
  // The %2*3% in the mail text is worked out before sending: 2 times 3 gives 6.
  EXPECT_EQ(Mails.at(1).Message.Trimmed(), "Come back 6");
  // None of these commands on a character who is only stored writes an error line.
  EXPECT_TRUE(Logged("Error_").empty());
}

// UUID 151 has no directory entry, so neither command finds a record to change or queues a write.
TEST_F(ScriptPlayerCommandsTest, KarmaAndAttuneForAUuidOfNoCharacterWriteNothing) {
  Run("BEGIN\nKARMAADD 151, 5\nPLAYERATTUNE 151, 1, 2, 0\nEND\n");
  EXPECT_EQ(Pending_Character_Count(), 0u);
  // Get_Record fails and leaves the passed record's Karma at the 77 set here.
  PlayerRecord untouched;
  untouched.Karma = 77;
  EXPECT_FALSE(modPlayer_Get_Record(kNobody, untouched));
  EXPECT_EQ(untouched.Karma, 77);
  EXPECT_TRUE(Logged("Error_").empty());
}

// world.Clear after building the characters keeps only what the script sends. Karma messages
// follow the sign, so 0 reads as a loss, and 10 + 5 + 0 - 7 gives 8.
TEST_F(ScriptPlayerCommandsTest, KarmaXpAttuneAndMailTellTheCharacter) {
  Online(3, "Pilgrim").Karma = 10;
  PlayerRecord& boss = Online(4, "Boss");
  boss.Admin = -1;
  boss.AdminMarks = 2;
  const std::int32_t exp = boss.TotalExp;
  world.Clear();
  Run("BEGIN\nTITLE Harvest\nKARMAADD 3, 5\nKARMAADD 3, 0\nKARMAADD 3, -7\nPLAYERATTUNE 3, 60, 61, 0\n"
      "GIVEXP 4, 50\nMAILSEND  @@Boss , Hail %1+1%\nSENDMESSAGE 3, Well met %1+2%\nEND\n");
  EXPECT_EQ(Texts(Heard(3)), (std::vector<std::string>{"You have gained 5 Karma!", "You have lost 0 Karma!",
                                                      "You have lost 7 Karma!", "You have been attuned!",
                                                      " Well met 3"}));
  EXPECT_EQ(Heard(3).front(), Told("You have gained 5 Karma!", 18));
  EXPECT_EQ(Player.at(3).Karma, 8);
  EXPECT_EQ((std::vector<int>{Player.at(3).ResXpos, Player.at(3).ResYpos}), (std::vector<int>{60, 61}));
  const std::vector<std::string> boss_heard = Texts(Heard(4));
  EXPECT_NE(std::find(boss_heard.begin(), boss_heard.end(), "You have gained 50 XP!"), boss_heard.end())
      << "the amount given, though an administrator earns none";
  EXPECT_NE(std::find(boss_heard.begin(), boss_heard.end(), "You got mail from Harvest"), boss_heard.end());
  EXPECT_EQ(Player.at(4).TotalExp, exp);
  // MAILSEND trims the blanks and @ marks off the recipient, sends under the event's TITLE and
  // logs the expression's result, with 1 + 1 giving 2.
  EXPECT_EQ(Logged("MAILSENT"), std::vector<std::string>{"MAILSENT: From:Harvest  To:Boss   Msg:Hail 2"});
}

// Slot 1 is stealthed, slot 2 is an administrator, slot 5 stands 3 cells east and slot 7 is on
// level 1. With range 3, the first slot that counts is 5, ahead of slot 6, which stands on the
// point itself. The wild monster in slot 100 is never taken, though it stands on the point; the
// tame in slot 101 is.
TEST_F(ScriptPlayerCommandsTest, IfPlayerNearTakesTheFirstSlotThatCountsAsAPlayer) {
  Online(1, "Hidden").Stealth = 1;
  Online(2, "Admin").Admin = -1;
  Online(5, "Far", 53, 50);
  Online(6, "Close", 50, 50);
  Online(7, "Below", 50, 50, 1);
  world.Monster(100, kWolf, 50, 50);  // wild: no tame group
  PlayerRecord& tame = world.Monster(101, kWolf, 51, 51);
  tame.TameGroup = 3;
  tame.TameOwnerIndex = 3;
  const std::string script =
      "GDIM NEAR\nGDIM R\nBEGIN\nLET R = 1\nIFPLAYERNEAR 50, 50, 0, 3, YES\nLET NEAR = GETNEARESTPLAYER()\nEND\n"
      ":YES\nLET R = 2\nLET NEAR = GETNEARESTPLAYER()\nWARPPLAYER GETNEARESTPLAYER(), 60, 60, 0\nEND\n";
  Run(script);
  EXPECT_EQ(Global("R"), 2);
  EXPECT_EQ(Global("NEAR"), 5) << "the lower slot, though the other is closer";
  EXPECT_EQ((std::vector<int>{Player.at(5).Xpos, Player.at(5).Ypos}), (std::vector<int>{60, 60}));

  // With slots 5 and 6 free, the only one left that counts is the tame at (51, 51).
  Player.at(5).InUse = 0;
  Player.at(6).InUse = 0;
  Run(script);
  EXPECT_EQ(Global("NEAR"), -101) << "a tame gives minus its slot";
  // The first character still marks the cell: the tame takes one beside it.
  EXPECT_LE(std::max(std::abs(Player.at(101).Xpos - 60), std::abs(Player.at(101).Ypos - 60)), 1);

  // At (10, 10) no one is near, so IFNOT jumps, and GETNEARESTPLAYER then answers 0 although NEAR
  // held 9.
  Run("GDIM NEAR\nGDIM R\nBEGIN\nLET R = 1\nLET NEAR = 9\nIFNOTPLAYERNEAR 10, 10, 0, 3, YES\nEND\n"
      ":YES\nLET R = 2\nLET NEAR = GETNEARESTPLAYER()\nEND\n");
  EXPECT_EQ(Global("R"), 2);
  EXPECT_EQ(Global("NEAR"), 0);
}

// UUID 0 warps the monster in the lowest slot, 100, and leaves slot 101 where it was; the
// character warped hears Warp!. UUID 77 names nobody in this world.
TEST_F(ScriptPlayerCommandsTest, WarpPlayerZeroMovesTheFirstMonster) {
  Online(1, "Pilgrim", 20, 20);
  world.Monster(100, kWolf, 30, 30);
  world.Monster(101, kWolf, 31, 30);
  Run("BEGIN\nWARPPLAYER 0, 70, 70, 0\nWARPPLAYER 1, 40, 40, 0\nWARPPLAYER 77, 45, 45, 0\nEND\n");
  EXPECT_EQ((std::vector<int>{Player.at(100).Xpos, Player.at(100).Ypos}), (std::vector<int>{70, 70}));
  EXPECT_EQ(Player.at(101).Xpos, 31);
  EXPECT_EQ((std::vector<int>{Player.at(1).Xpos, Player.at(1).Ypos}), (std::vector<int>{40, 40}));
  const std::vector<std::string> heard = Texts(Heard(1));
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Warp!"), heard.end());
}

// Each case rebuilds slot 1 with every bar's maximum at 30 and sets the bars as given.
TEST_F(ScriptPlayerCommandsTest, LifeStaminaAndManaMoveTheirBarWithinItsBounds) {
  struct Case {
    std::string line;
    int life, stamina, mana;        // before; every maximum is 30
    int after;                      // of the bar the line names
    bool dead = false;
    bool error = false;
  };
  // 26 + 10 stops at the maximum 30. 26 + 32760 would pass the 16-bit range, so life stays 26 and
  // one error is logged. Stamina stops at a floor of 0 without death, and only life reaching 0
  // tells the character he is dead.
  const std::vector<Case> cases = {
      {"LIFE 1, 0", 5, 5, 5, 5},
      {"LIFE 1, -5", 3, 5, 5, 0, true},
      {"LIFE 1, 10", 26, 5, 5, 30},
      {"LIFE 1, 32760", 26, 5, 5, 26, false, true},
      {"STAMINA 1, -1000", 5, 20, 5, 0},
      {"STAMINA 1, 4", 5, 20, 5, 24},
      {"MANA 1, 50", 5, 5, 5, 30},
      {"MANA 1, -2", 5, 5, 5, 3},
  };
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    PlayerRecord& p = Online(1, "Pilgrim");
    p.MaxLife = p.MaxStamina = p.MaxMana = 30;
    p.Life = static_cast<std::int16_t>(c.life);
    p.Stamina = static_cast<std::int16_t>(c.stamina);
    p.Mana = static_cast<std::int16_t>(c.mana);
    world.Clear();
    Run("BEGIN\n" + c.line + "\nEND\n");
    const std::string bar = c.line.substr(0, c.line.find(' '));
    // The bar checked is the one named by the line's first word.
    const int now = bar == "LIFE" ? Player.at(1).Life : bar == "STAMINA" ? Player.at(1).Stamina : Player.at(1).Mana;
    EXPECT_EQ(now, c.after) << c.line;
    const std::vector<std::string> heard = Texts(Heard(1));
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "You are dead.") != heard.end(), c.dead) << c.line;
    EXPECT_EQ(Logged("Error_modPlotEvent_").size(), c.error ? 1u : 0u) << c.line;
  }
}

// The amount is a percent of one: 0.5 + 10% gives 0.6, 0.8 + 150% stops at 1.0, and 1.0 - 200%
// goes down to -1.0. The message is sent in every case.
TEST_F(ScriptPlayerCommandsTest, VitaeIsCappedAtOneButHasNoFloor) {
  struct Case {
    float before;
    std::string amount;
    float after;
  };
  const std::vector<Case> cases = {{0.8f, "150", 1.0f}, {1.0f, "-200", -1.0f}, {0.5f, "10", 0.6f}};
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    Online(1, "Pilgrim").Vitae = c.before;
    world.Clear();
    Run("BEGIN\nVITAE 1, " + c.amount + "\nEND\n");
    EXPECT_FLOAT_EQ(Player.at(1).Vitae, c.after) << c.amount;
    const std::vector<std::string> heard = Texts(Heard(1));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Your vitae has changed!"), heard.end()) << c.amount;
  }
}

TEST_F(ScriptPlayerCommandsTest, HeroAveragesABonusAndRaisesOrWearsDownAPenalty) {
  struct Case {
    int bonus, bonusTime, penalty, penaltyTime;
    std::string amount;
    int newBonus, newBonusTime, newPenalty, newPenaltyTime;
    bool error = false;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, "10", 10, 120, 0, 0},
      {10, 120, 0, 0, "5", 8, 240, 0, 0},
      {3, 200, 0, 0, "4", 4, 255, 0, 0},
      {2, 0, 0, 0, "3", 2, 120, 0, 0},
      {0, 0, 5, 10, "-3", 0, 0, 4, 130},
      {0, 0, 2, 200, "-3", 0, 0, 3, 255},
      {0, 0, 0, 0, "0", 0, 0, 0, 0, true},     // no penalty to wear down
      {0, 0, 0, 0, "300", 0, 0, 0, 0, true},   // beyond a byte
      {0, 0, 9, 0, "-256", 0, 0, 9, 0, true},
  };
  for (const Case& c : cases) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
    PlayerRecord& p = Online(1, "Pilgrim");
    p.SkillBonus = static_cast<std::uint8_t>(c.bonus);
    p.SkillBonusTime = static_cast<std::uint8_t>(c.bonusTime);
    p.SkillPenalty = static_cast<std::uint8_t>(c.penalty);
    p.SkillPenaltyTime = static_cast<std::uint8_t>(c.penaltyTime);
    world.Clear();
    Run("BEGIN\nHERO 1, " + c.amount + "\nEND\n");
    const PlayerRecord& q = Player.at(1);
    EXPECT_EQ((std::vector<int>{q.SkillBonus, q.SkillBonusTime, q.SkillPenalty, q.SkillPenaltyTime}),
              (std::vector<int>{c.newBonus, c.newBonusTime, c.newPenalty, c.newPenaltyTime}))
        << c.bonus << "/" << c.penalty << " and " << c.amount;
    // The three error cases, 0, 300 and -256, each log one Overflow line and leave all four fields
    // as they were.
    EXPECT_EQ(Logged("Error_modPlotEvent_Hero : Overflow").size(), c.error ? 1u : 0u) << c.amount;
  }
}

// Chat range 5 from (50, 50) reaches (55, 50) and (45, 45) but not (56, 50) or level 1, so
// distance is the larger of the two axis gaps. Stealth and administrator rank do not stop a
// character hearing, unlike in IFPLAYERNEAR.
TEST_F(ScriptPlayerCommandsTest, LocalChatReachesEveryoneNearAndIsLoggedEvenUnheard) {
  Online(1, "Near", 55, 50).Stealth = 1;
  Online(2, "Boss", 45, 45).Admin = -1;
  Online(3, "Far", 56, 50);
  Online(4, "Below", 50, 50, 1);
  world.Clear();
  Run("BEGIN\nLOCALCHAT 50, 50, 0, 5,Bells ring %2+3% times\nLOCALCHAT 10, 10, 0, 1,Nobody hears\nEND\n");
  const std::vector<Said> heard = {Told("Bells ring 5 times", 18)};
  EXPECT_EQ(Heard(1), heard);
  EXPECT_EQ(Heard(2), heard);
  EXPECT_TRUE(Heard(3).empty());
  EXPECT_TRUE(Heard(4).empty());
  EXPECT_EQ(Logged("Event Local : "),
            (std::vector<std::string>{"Event Local : Bells ring 5 times", "Event Local : Nobody hears"}));
}

// The kind is found by name in any case or by number, and the event id may be an expression, with
// 0-2 giving -2. An unknown kind or UUID 77 makes no tame, so two remain, each following slot 1
// within one cell of x 30.
TEST_F(ScriptPlayerCommandsTest, GiveTameMakesATaggedTameByNameOrNumber) {
  Online(1, "Pilgrim", 30, 30);
  Run("BEGIN\nGIVETAME 1, GREY WOLF, 4\nGIVETAME 1, 1, 0-2\nGIVETAME 1, nothing, 4\nGIVETAME 77, grey wolf, 4\nEND\n");
  const std::vector<int> tames = Monster_Slots();
  ASSERT_EQ(tames.size(), 2u);
  EXPECT_EQ(Monster_In(tames[0]).EventId, 4);
  EXPECT_EQ(Monster_In(tames[1]).EventId, -2);
  for (int s : tames) {
    EXPECT_NE(Player.at(s).TameOwnerIndex, 0);
    EXPECT_EQ(Monster_In(s).Mode, MonsterModeFollow);
    EXPECT_EQ(Monster_In(s).Leader, 1);
    EXPECT_LE(std::abs(Player.at(s).Xpos - 30), 1);
  }
}

// DISTANCE from (1, 2) to (4, 9) gives 7, the larger of the gaps 3 and 7.
TEST_F(ScriptPlayerCommandsTest, QuestionsGiveTheirValuesAndTheGawdIsSet) {
  PlayerRecord& p = Online(2, "Pilgrim", 12, 14, 1);
  p.Deaths = 6;
  p.Karma = -3;
  Run("DIM K\nDIM G\nGDIM KARMA\nGDIM GAWD\nGDIM D\nGDIM FAR\nBEGIN\nSETPLAYERGAWD 2, 4\nPLAYERKARMA 2, K\n"
      "LET KARMA = K\nPLAYERGAWD 2, G\nLET GAWD = G\nPLAYERDEATHS 2, D\nDISTANCE 1, 2, 4, 9, FAR\nEND\n");
  EXPECT_EQ((std::vector<int>{Global("KARMA"), Global("GAWD"), Global("D"), Global("FAR")}),
            (std::vector<int>{-3, 4, 6, 7}));
  EXPECT_EQ(Player.at(2).Gawd, 4);
}

// A jump needs one stack holding at least the amount, so two stacks of 3 fail a least of 5. The
// item is found by name in any case or by number, and a least of 0 acts as 1. For an offline UUID,
// UUID 0 or an unknown item, neither form jumps.
TEST_F(ScriptPlayerCommandsTest, IfPlayerHasItemLooksForOneStackOfAnOnlineCharacter) {
  constexpr std::int16_t kApple = 105;
  struct Case {
    const char* what;
    std::string uuid, item, least;
    std::vector<int> stacks;  // apples carried by the character in slot 2
    int ifJumps, ifNotJumps;
    std::string logged;  // the one line written, if any
  };
  const std::vector<Case> cases = {
      {"two stacks of 3 for 5", "2", "Apple", "5", {3, 3}, 0, 1, ""},
      {"a stack of 5 for 5", "2", "apple", "5", {1, 5}, 1, 0, ""},
      {"a least of 0 counts as 1", "2", "105", "0", {1}, 1, 0, ""},
      {"none carried", "2", "Apple", "1", {}, 0, 1, ""},
      {"offline", "150", "Apple", "1", {}, 0, 0, ""},
      {"no UUID", "0", "Apple", "1", {5}, 0, 0, "SCRIPT_ERROR: IfPlayerHasItem UUID=0"},
      {"an item nobody knows", "2", "Pebble", "1", {5}, 0, 0,
       "Warning_modPlotEvent_IfPlayerHasItem : item not found :  Pebble"},
  };
  for (const Case& c : cases) {
    for (const char* form : {"IFPLAYERHASITEM", "IFNOTPLAYERHASITEM"}) {
      modPlotEvent_Reset();
      modPlotEvent_Init();
      world.Definition(kApple).Name.Assign("Apple");
      PlayerRecord& p = Online(2, "Pilgrim");
      // All 50 inventory slots are emptied first, and the apples go in from slot 3.
      for (int k = 1; k <= 50; ++k) p.Inventory[k] = ItemRecord{};
      for (std::size_t k = 0; k < c.stacks.size(); ++k) {
        p.Inventory[static_cast<int>(k) + 3].ItemID = kApple;
        p.Inventory[static_cast<int>(k) + 3].Quantity = c.stacks[k];
      }
      world.Clear();
      Run("GDIM R\nBEGIN\nLET R = 1\n" + std::string(form) + " " + c.uuid + ", " + c.item + ", YES, " + c.least +
          "\nEND\n:YES\nLET R = 2\nEND\n");
      const bool negated = std::string(form) == "IFNOTPLAYERHASITEM";
      EXPECT_EQ(Global("R") == 2, (negated ? c.ifNotJumps : c.ifJumps) != 0) << c.what << ", " << form;
      // Logged is called with "-" when no line is expected, and its result is checked only when
      // one is.
      const std::vector<std::string> lines = Logged(c.logged.empty() ? "-" : c.logged);
      if (!c.logged.empty()) {
        EXPECT_EQ(lines, std::vector<std::string>{c.logged}) << c.what << ", " << form;
      }
    }
  }
}

}  // namespace
