/*
 * Drives modPlayer_Look through a small world fixture and reads back what was sent to the looker's
 * connection. SetUp makes each roll equal the skill's value. It places a level 4 looker with
 * ASSESS 30 five cells from a level 9 target with DECEPTION 30, so the baseline contest ties and
 * fails. Answer picks the look answer out of the sent messages, and Spent measures experience
 * gained. Tests that look twice advance the clock or clear LastLookTime to get past the
 * one-look-a-second throttle.
 */
#include "players/look.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "items/item_record.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_directory.h"
#include "protocol/messages/stats_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/temp_folder.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kLooker = 1, kTarget = 2;  // slots and connections alike
// Distinct ids go into the global skill id variables in SetUp, so that each skill is read on its
// own.
constexpr std::int16_t kAssess = 5, kDeception = 6, kEvasion = 7, kMelee = 8, kMissle = 9, kMagicDefense = 10,
                       kBlack = 11, kWhite = 12, kBlue = 13, kRed = 14;
constexpr std::int32_t kStartExp = 30000;  // SmallWorld's characters are this far from each raise

class LookTest : public ViewTest {
 public:
  LookTest() : ViewTest(240) {}
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    // A roll is the skill's value itself.
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 0;
    // A high cap and an XPFACTOR of 1 let Spent read the exact amounts that the look passes in.
    Settings.SKILLCAP = 1000;
    Settings.XPFACTOR = 1;
    SkillAssess = kAssess;
    SkillDeception = kDeception;
    SkillEvasion = kEvasion;
    SkillMeleeDefense = kMelee;
    SkillMissleDefense = kMissle;
    SkillMagicDefense = kMagicDefense;
    SkillBlackMagic = kBlack;
    SkillWhiteMagic = kWhite;
    SkillBlueMagic = kBlue;
    SkillRedMagic = kRed;
    Skilled(world.Character(kLooker, kLooker, 100, 100, 0, "Looker"), kAssess, 30).Level = 4;
    Skilled(world.Character(kTarget, kTarget, 105, 100, 0, "Target"), kDeception, 30).Level = 9;
    // Clears whatever was sent while the characters were placed, so each test sees only its own
    // look.
    world.Clear();
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    // The guild and monster tables are shrunk back to empty, so the next test starts without them.
    guild.Redim(0, false);
    Monsters.Redim(0, false);
  }
  static PlayerRecord& Skilled(PlayerRecord& p, std::int16_t skill, std::int16_t value) {
    // Marks the skill trained and sets its raised value, which the tests use as both the skill's
    // value and its roll.
    p.Skill.at(skill).Trained = -1;
    p.Skill.at(skill).Raised = value;
    return p;
  }
  static std::int32_t Spent(std::int16_t slot, std::int16_t skill) {
    // Exp counts down toward the next raise, so the gain is the start value minus what is left.
    return kStartExp - PlayerAt(slot).Skill.at(skill).Exp;
  }
  // The look answer the looker got, if any.
  std::optional<clsPktPlayerInfo2> Answer() const {
    for (const auto& bytes : world.SentTo(kLooker)) {
      // The answer is the first message to the looker whose first byte is 52; texts and other
      // messages are skipped.
      if (!bytes.empty() && bytes[0] == 52) {
        clsPktPlayerInfo2 m;
        m.SetData(bytes);
        return m;
      }
    }
    return std::nullopt;
  }

  FakeClock clock;
};

// Each pass starts from LastLookTime 0, and the first look stamps now plus 1. Half a second later
// a player is refused with no answer and no text, but an administrator is not. At 1.1 s both go
// ahead, and the extra 1.5 s keeps the passes apart.
TEST_F(LookTest, OneLookASecondExceptForAdministrators) {
  for (const bool admin : {false, true}) {
    PlayerAt(kLooker).Admin = admin ? -1 : 0;
    PlayerAt(kLooker).LastLookTime = 0;
    modPlayer_Look(kLooker, kTarget);
    ASSERT_TRUE(Answer());
    world.Clear();
    clock.Advance(0.5);
    modPlayer_Look(kLooker, kTarget);
    EXPECT_EQ(Answer().has_value(), admin) << admin;
    EXPECT_TRUE(TextsTo(world, kLooker).empty());
    world.Clear();
    clock.Advance(0.6);
    modPlayer_Look(kLooker, kTarget);
    EXPECT_TRUE(Answer()) << "a second later the look goes ahead";
    world.Clear();
    clock.Advance(1.5);
  }
}

TEST_F(LookTest, TwentyCellsAwayIsTheFarthestLook) {
  // The distance runs along x only: 120 is 20 cells from the looker at 100, and 121 is 21. The
  // two-second advances clear the throttle, because the too-far look is stamped too.
  PlayerAt(kTarget).Xpos = 120;
  modPlayer_Look(kLooker, kTarget);
  EXPECT_TRUE(Answer());
  world.Clear();
  clock.Advance(2);
  PlayerAt(kTarget).Xpos = 121;
  modPlayer_Look(kLooker, kTarget);
  EXPECT_FALSE(Answer());
  EXPECT_EQ(TextsTo(world, kLooker), std::vector<Said>{Told("Target too far!", 6)});
  world.Clear();
  clock.Advance(2);
  PlayerAt(kLooker).SuperAdmin = -1;
  modPlayer_Look(kLooker, kTarget);
  EXPECT_TRUE(Answer()) << "administrators look as far as they like";
}

// Each case restores the target and clears the throttle. Slots -1 and 201 return quietly with no
// log line, unlike slot 0.
TEST_F(LookTest, UnseeableTargetsGetNoAnswerAtAll) {
  struct Case {
    const char* what;
    std::int16_t target;
    void (*arrange)();
  } cases[] = {
      {"another level", kTarget, [] { PlayerAt(kTarget).Zpos = 1; }},
      {"a free slot", 3, [] {}},
      {"below the table", -1, [] {}},
      {"above the table", 201, [] {}},
      {"a hidden stranger", kTarget, [] { PlayerAt(kTarget).Stealth = 1; }},
  };
  for (const Case& c : cases) {
    const PlayerRecord before = PlayerAt(kTarget);
    c.arrange();
    PlayerAt(kLooker).LastLookTime = 0;
    modPlayer_Look(kLooker, c.target);
    EXPECT_TRUE(world.sent.empty()) << c.what;
    EXPECT_TRUE(world.LogLines().empty()) << c.what;
    PlayerAt(kTarget) = before;
    world.Clear();
  }
  // Who sees hidden characters sees this one too.
  PlayerAt(kTarget).Stealth = 1;
  // StealthVision above 0 is enough on its own; this looker is no administrator.
  PlayerAt(kLooker).StealthVision = 1;
  PlayerAt(kLooker).LastLookTime = 0;
  modPlayer_Look(kLooker, kTarget);
  EXPECT_TRUE(Answer());
}

// ASSESS 30 against DECEPTION 30 ties, and a tie fails, yet the answer still carries the whole
// appearance.
TEST_F(LookTest, ATiedContestFailsAndShowsOnlyTheOutside) {
  PlayerRecord& t = PlayerAt(kTarget);
  t.Image = 17;
  t.Weapon.ItemID = 31;
  t.Shield.ItemID = 32;
  t.ChestArmor.ItemID = 33;
  t.HeadArmor.ItemID = 34;
  t.LegArmor.ItemID = 35;
  t.Outlaw = 1;
  t.GuildID = 1;
  guild.Redim(1, false);
  guild(1).Name.Assign("Wardens");
  t.FormerOwnerUUID = 40;
  PlayerDirectory(40).Name.Assign("Breeder");

  modPlayer_Look(kLooker, kTarget);
  EXPECT_EQ(TextsTo(world, kLooker), std::vector<Said>{Told("You fail to asses Target", 6)});
  const auto m = Answer();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name(), Name20("Target"));
  EXPECT_EQ(m->Image(), 17);
  EXPECT_EQ(m->WeaponID(), 31);
  EXPECT_EQ(m->SheildID(), 32);
  EXPECT_EQ(m->ArmorID(), 33);
  EXPECT_EQ(m->HeadID(), 34);
  EXPECT_EQ(m->LegID(), 35);
  // Outlaw gives 3, because this target has a connection.
  EXPECT_EQ(m->flgPk(), 3);
  // The guild name arrives padded with spaces to 30 characters.
  EXPECT_EQ(m->Guild(), "Wardens" + std::string(23, ' '));
  // With no tame index, the owner comes from FormerOwnerUUID 40.
  EXPECT_EQ(m->Owner(), Name20("Breeder"));
  // A failed look fills none of the values.
  for (int v : {m->Level(), m->Life(), m->Stamina(), m->Mana(), m->MeleeAttack(), m->MeleeDefense(),
                m->MagicDefense(), m->MagicAttack(), m->MissleAttack(), m->MissleDefense()}) {
    EXPECT_EQ(v, 0);
  }
  // A failure teaches the looker little and the deceiver much.
  EXPECT_EQ(Spent(kLooker, kAssess), 4);     // level 9 / 2, halves to even
  EXPECT_EQ(Spent(kTarget, kDeception), 20);  // level 4 x 5
}

TEST_F(LookTest, AWonContestShowsTheValuesAndTeachesBoth) {
  // An ASSESS of 31 wins by one.
  PlayerAt(kLooker).Skill.at(kAssess).Raised = 31;
  Skilled(PlayerAt(kTarget), kBlack, 40);
  Skilled(PlayerAt(kTarget), kBlue, 60);
  Skilled(PlayerAt(kTarget), kRed, 50);
  Skilled(PlayerAt(kTarget), kMagicDefense, 22);
  Skilled(PlayerAt(kTarget), kMelee, 23);
  Skilled(PlayerAt(kTarget), kMissle, 24);
  Skilled(PlayerAt(kTarget), kEvasion, 25);
  PlayerAt(kTarget).PK = -1;

  modPlayer_Look(kLooker, kTarget);
  EXPECT_TRUE(TextsTo(world, kLooker).empty());
  const auto m = Answer();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Level(), 9);
  EXPECT_EQ(m->Life(), 10);
  // The best magic skill shows: BLUE 60, over RED 50 and BLACK 40.
  EXPECT_EQ(m->MagicAttack(), 60);
  EXPECT_EQ(m->MagicDefense(), 22);
  EXPECT_EQ(m->MeleeDefense(), 23);
  EXPECT_EQ(m->MissleDefense(), 24);
  // PK -1 with no outlaw flag gives 1.
  EXPECT_EQ(m->flgPk(), 1);
  // No former owner and no tame give a blank owner.
  EXPECT_EQ(m->Owner(), std::string(20, ' '));
  EXPECT_EQ(Spent(kLooker, kAssess), 45);     // level 9 x 5
  EXPECT_EQ(Spent(kTarget, kDeception), 2);  // level 4 / 2

  // Without MISSLE DEFENSE in skill.ini both defenses show EVASION.
  world.Clear();
  clock.Advance(2);
  // With a missile defense id of 0, both defenses show EVASION 25 instead of 23 and 24.
  SkillMissleDefense = 0;
  modPlayer_Look(kLooker, kTarget);
  EXPECT_EQ(Answer()->MeleeDefense(), 25);
  EXPECT_EQ(Answer()->MissleDefense(), 25);
}

// Looking at oneself is contested, the looker's own DECEPTION against his ASSESS, but it teaches
// nothing. An administrator target makes a sure look, which shows the values even on a tie.
TEST_F(LookTest, SureLooksTeachNothing) {
  struct Case {
    const char* what;
    std::int16_t target;
    std::int16_t ownDeception;  // against his ASSESS of 30
    bool targetAdmin;
    bool sees;
  } cases[] = {
      {"oneself, tied", kLooker, 30, false, false},
      {"oneself, won", kLooker, 10, false, true},
      {"an administrator, tied", kTarget, 30, true, true},
  };
  for (const Case& c : cases) {
    // Both records are copied here and put back after each case.
    const PlayerRecord looker = PlayerAt(kLooker), target = PlayerAt(kTarget);
    Skilled(PlayerAt(kLooker), kDeception, c.ownDeception);
    PlayerAt(kTarget).Admin = c.targetAdmin ? -1 : 0;
    modPlayer_Look(kLooker, c.target);
    const auto m = Answer();
    ASSERT_TRUE(m) << c.what;
    EXPECT_EQ(m->Level() != 0, c.sees) << c.what;
    EXPECT_EQ(Spent(kLooker, kAssess), 0) << c.what;
    EXPECT_EQ(Spent(kLooker, kDeception), 0) << c.what;
    EXPECT_EQ(Spent(kTarget, kDeception), 0) << c.what;
    PlayerAt(kLooker) = looker;
    PlayerAt(kTarget) = target;
    world.Clear();
  }
}

// The looker owns the tame through TameOwners(3). So the tame is answered although it is hidden
// and an ASSESS of 0 would lose, and UltraAdmin adds the EXP text in colour 12.
TEST_F(LookTest, ATamesOwnerAlwaysSeesItAndAnUltraAdministratorItsExperience) {
  TameOwners.Redim(3, false);
  TameOwners(3) = {-1, kLooker};
  PlayerDirectory(kLooker).Name.Assign("Looker");
  PlayerRecord& tame = world.Monster(3, 1, 101, 100, 0, "Wolf");
  tame.TameOwnerIndex = 3;
  tame.Stealth = 1;
  tame.Level = 6;
  tame.EarnedExp = 1234;
  Monsters.Redim(1, false);
  Monsters(1).MonsterNo = 1;
  tame.MonsterIndex = 1;
  PlayerAt(kLooker).Skill.at(kAssess).Raised = 0;  // he would lose the contest
  PlayerAt(kLooker).UltraAdmin = -1;

  modPlayer_Look(kLooker, 3);
  const auto m = Answer();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Owner(), Name20("Looker"));
  EXPECT_EQ(m->Life(), 10);
  EXPECT_EQ(m->flgPk(), 2);
  EXPECT_EQ(TextsTo(world, kLooker), std::vector<Said>{Told("EXP=1234", 12)});

  // An owner record that is gone names nobody, and the look still answers.
  world.Clear();
  clock.Advance(2);
  // Index 9 is past TameOwners' upper bound of 3. The tame is unhidden because the looker no
  // longer owns it, and a hidden stranger gets no answer at all.
  PlayerAt(3).TameOwnerIndex = 9;
  PlayerAt(3).Stealth = 0;
  modPlayer_Look(kLooker, 3);
  ASSERT_TRUE(Answer());
  EXPECT_EQ(Answer()->Owner(), std::string(20, ' '));
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(LookTest, AMonsterGreetsAndATraderOpensTradeBeforeTheAnswer) {
  // The trade window opens with its head (message 50) before the look's answer (52).
  bool tradeOpened = false;
  bool tradeBeforeAnswer = false;
  // The tap notes the send order and still stores each message in world.sent, so Answer and
  // TextsTo keep working.
  SetSendTap([&](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t r, std::int16_t c) {
    if (!data.empty() && data[0] == 50) tradeOpened = true;
    if (!data.empty() && data[0] == 52) tradeBeforeAnswer = tradeOpened;
    world.sent.push_back({index, {data.begin(), data.end()}, r, c});
    return std::int16_t{-1};
  });
  MonsterDef& def = world.MonsterKind(4);
  def.TalkGreeting = "Fine wares, friend!";
  def.Type = 3;
  PlayerRecord& trader = world.Monster(3, 4, 102, 100, 0, "Trader");
  trader.Level = 12;
  Monsters.Redim(1, false);
  Monsters(1).MonsterNo = 4;
  trader.MonsterIndex = 1;
  trader.Vitae = 1.0f;
  // DECEPTION 90 beats ASSESS 30, so the look fails.
  Skilled(trader, kDeception, 90);

  modPlayer_Look(kLooker, 3);
  // The failure text comes before the greeting because the contest runs before the monster extras.
  EXPECT_EQ(TextsTo(world, kLooker),
            (std::vector<Said>{Told("You fail to asses Trader", 6), Told("Fine wares, friend!", 15)}));
  const auto m = Answer();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Level(), 12) << "a monster's level shows even when the look failed";
  EXPECT_EQ(m->Life(), 0);
  EXPECT_TRUE(tradeBeforeAnswer);
}

// Slot 0 raises the error that Guard logs. A connection whose PlayerIndex is -1 ends in the same
// line, and nothing is sent.
TEST_F(LookTest, ALookWithoutACharacterOrAtSlotZeroEndsInItsErrorLine) {
  modPlayer_Look(kLooker, 0);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modPlayer_Look : Subscript out of range"});
  world.Clear();
  ClientAt(3).PlayerIndex = -1;
  modPlayer_Look(3, kTarget);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modPlayer_Look : Subscript out of range"});
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
