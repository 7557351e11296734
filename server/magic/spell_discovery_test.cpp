/*
 * Each test sends a spell test request through modMagic_Spell_Test or calls a listing directly,
 * then reads back the texts, description messages and log lines sent to one character. The fixture
 * builds a mage with a readied wand, one rune of each code 1..5, trained White Magic and 100 mana,
 * and four spells whose rune lists overlap. Codes 1..5 map to the items kA..kE. Table tests call
 * SetUp again for each case, so every case starts from a fresh character and an empty outbox.
 */
#include "magic/spell_discovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "magic/spell_requests.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/magic_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

constexpr std::int16_t kWhite = 5, kBlack = 6;
constexpr std::int16_t kWand = 20;
// RuneItems is set to these five in SetUp, so code 1 names kA and code 5 names kE.
constexpr std::int16_t kA = 31, kB = 32, kC = 33, kD = 34, kE = 35;  // rune items of codes 1..5
constexpr std::int16_t kMe = 1;

class DiscoveryTest : public ViewTest {
 public:
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    Settings.SKILLCAP = 1000;
    // The roll alpha and spread are set to zero, and SKILLCAP and XPFACTOR are fixed, so a skill
    // roll and its experience depend only on these settings and the scripted draws.
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 0;
    Settings.XPFACTOR = 1;
    SkillDefs[kWhite].Name = "White Magic         ";
    SkillDefs[kBlack].Name = "Black Magic         ";
    Animations.assign(20, AnimationRecord{});
    // 7 and 19 are the animation numbers that discovery and fizzle send.
    Animations[7].InUse = Animations[19].InUse = -1;
    ItemDef& wand = world.Definition(kWand);
    wand.Class = ItemClassWand;
    wand.MagicStability = 1000;
    wand.MagicPower = 1;
    RuneItems = {kA, kB, kC, kD, kE};
    // Glow and Flare share their first four runes, so a fifth rune decides between them. Twin and
    // Twin Later have the same list, so they check that the lower number wins a tie.
    SpellDefs.Redim(4, false);
    Spell(1, "Glow", {kA, kB, kC, kD, 0});
    Spell(2, "Flare", {kA, kB, kC, kD, kE});
    Spell(3, "Twin", {kB, kA, kC, kD, 0});
    Spell(4, "Twin Later", {kB, kA, kC, kD, 0});
    // The record is reset before world.Character fills it, so values set by an earlier case cannot
    // leak into this one.
    PlayerAt(kMe) = PlayerRecord{};
    PlayerRecord& me = world.Character(kMe, kMe, 20, 20, 0, "Mage");
    me.Mana = me.MaxMana = 100;
    me.Weapon.ItemID = kWand;
    me.Skill[kWhite].Trained = -1;
    me.Skill[kWhite].Raised = 60;
    for (int code = 1; code <= 5; ++code) me.RuneBag[code] = 1;
    // Clearing after setup leaves only the messages and log lines that the test itself causes.
    world.Clear();
  }
  void TearDown() override {
    // The spell, animation and rune tables and the skills are globals shared by every test, so
    // they are emptied again here.
    SpellDefs.Redim(0, false);
    Animations.clear();
    RuneItems.clear();
    modPlayer_Reset_Skills();
  }
  // Every spell made here uses White Magic with SkillToLearn 0 and SuccessXP 20. runes must hold
  // five entries, and they fill the 1-based Rune[1..5].
  static SpellDef& Spell(std::int16_t n, const char* name, std::vector<std::int16_t> runes) {
    SpellDef& s = SpellDefs.at(n);
    s.Defined = -1;
    s.Name.Assign(name);
    s.Description.Assign("Lights the way");
    s.Skill = kWhite;
    s.SkillToLearn = 0;
    s.SuccessXP = 20;
    for (int k = 1; k <= 5; ++k) s.Rune[k] = runes[k - 1];
    return s;
  }
  static void Test(int r1, int r2, int r3, int r4, int r5) {
    clsPktSpellTest m;
    m.Rune1(r1);
    m.Rune2(r2);
    m.Rune3(r3);
    m.Rune4(r4);
    m.Rune5(r5);
    modMagic_Spell_Test(kMe, m);
  }
  static PlayerRecord& Me() { return PlayerAt(kMe); }
  std::vector<Said> Texts() const { return TextsTo(world, kMe); }
  // The spell descriptions sent, in order.
  std::vector<clsPktSpellDef> Defs() const {
    std::vector<clsPktSpellDef> got;
    for (const auto& bytes : world.SentTo(kMe)) {
      // 61 is the first byte of a spell description, as the layout test asserts, so this keeps
      // only descriptions and skips texts and animations.
      if (bytes.empty() || bytes[0] != 61) continue;
      clsPktSpellDef m;
      m.SetData(bytes);
      got.push_back(m);
    }
    return got;
  }

  FakeClock clock;
};

// Every refusal must send exactly its one text and leave mana, LastCastTime and the known spells
// as they were, with no description sent.
TEST_F(DiscoveryTest, ARefusedTestCostsNothing) {
  const Said lack = Told("You lack the rune(s) to test this spell.", 6);
  const Said invalid = Told("Invalid runes. Must have 4-5 runes.", 6);
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::vector<int> runes;
    Said said;
  };
  const std::vector<int> glow = {1, 2, 3, 4, 0};
  const std::vector<Case> cases = {
      {"4 mana", [] { Me().Mana = 4; }, glow, Told("You need 5 MANA in order to test a spell", 6)},
      {"too fast", [] { Me().LastCastTime = GetTime() + 0.5; }, glow,
       Told("Casting too fast!", 6)},
      {"no wand", [] { Me().Weapon.ItemID = 0; }, glow, Told("You must have a wand readied", 6)},
      {"a first code of 0", [] {}, {0, 2, 3, 4, 0}, invalid},
      {"a fourth code of 101", [] {}, {1, 2, 3, 101, 0}, invalid},
      {"the fifth rune missing", [] { Me().RuneBag[5] = 0; }, {1, 2, 3, 4, 5}, lack},
      {"the third rune missing", [] { Me().RuneBag[3] = 0; }, glow, lack},
      {"for deities", [] { SpellDefs.at(1).DeityOnly = -1; }, glow, Told("This is an Deity only spell", 6)},
      {"untrained", [] { SpellDefs.at(1).Skill = kBlack; }, glow,
       Told("You need Black Magic trained in order to learn this spell.", 6)},
      {"already known", [] { Me().KnownSpells[1] = 1; }, glow, Told("You already know that spell", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TEST_F runs SetUp once, so it is called again here to undo the previous case's setup.
    SetUp();
    c.setup();
    const std::int16_t mana = Me().Mana;
    const double next = Me().LastCastTime;
    Test(c.runes[0], c.runes[1], c.runes[2], c.runes[3], c.runes[4]);
    EXPECT_EQ(Texts(), std::vector<Said>{c.said});
    EXPECT_EQ(Me().Mana, mana);
    EXPECT_EQ(Me().LastCastTime, next);
    EXPECT_TRUE(Defs().empty());
  }
}

// Code k names item k, so {2,1,3,4,0} gives kB,kA,kC,kD. That list matches both Twin (3) and Twin
// Later (4), and only 3 is learned. {1,1,3,4,0} passes the bag check with a single rune of code 1,
// because the bag is only tested for nonzero, and then it fizzles.
TEST_F(DiscoveryTest, RunesMatchInTheirOrderAndTheLowerOfTwoEqualListsWins) {
  struct Case {
    const char* what;
    std::vector<int> runes;
    std::int16_t learned;  // 0: the test fizzles
  };
  const std::vector<Case> cases = {
      {"four runes in order", {1, 2, 3, 4, 0}, 1},
      {"five runes in order", {1, 2, 3, 4, 5}, 2},
      {"a fifth code above 100 is no rune", {1, 2, 3, 4, 101}, 1},
      {"a fifth code of 255 is no rune", {1, 2, 3, 4, 255}, 1},
      {"another order", {2, 1, 4, 3, 0}, 0},
      {"two spells with one list", {2, 1, 3, 4, 0}, 3},
      {"a duplicate rune", {1, 1, 3, 4, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Test(c.runes[0], c.runes[1], c.runes[2], c.runes[3], c.runes[4]);
    // Mana ends at 95 (100 - 5) whether the case learns a spell or fizzles.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Me().KnownSpells[s], s == c.learned ? 1 : 0) << s;
    EXPECT_EQ(Me().Mana, 95);
  }
}

TEST_F(DiscoveryTest, ADiscoverySendsTheSpellAndChargesFiveManaAndOneSecond) {
  // The mana check refuses below 5, so exactly 5 is enough and leaves 0. Deity 1 makes the test
  // write a DEITYCAST log line.
  Me().Mana = 5;
  Me().Deity = 1;
  // This supplies the draw for the learning roll.
  ScriptedRandom draws{0.5};
  Test(1, 2, 3, 4, 0);
  const auto defs = Defs();
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].SpellID(), 1);
  EXPECT_EQ(defs[0].Found(), 1);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("You discover the spell: Glow", 12)});
  EXPECT_EQ(Me().KnownSpells[1], 1);
  EXPECT_EQ(Me().Mana, 0);
  EXPECT_DOUBLE_EQ(Me().LastCastTime, GetTime() + 1);
  EXPECT_TRUE(Me().Skill[kWhite].Exp > 0 || Me().Skill[kWhite].Raised > 60) << "the skill was trained";
  bool logged = false;
  for (const std::string& line : world.LogLines()) logged |= line.find("DEITYCAST :: Mage :: Glow") != std::string::npos;
  EXPECT_TRUE(logged);
  int animations = 0;
  // 70 is counted as the animation message; exactly one means only the discovery animation went
  // out.
  for (const auto& m : world.SentTo(kMe)) animations += m[0] == 70;
  EXPECT_EQ(animations, 1);
}

TEST_F(DiscoveryTest, AFailedLearningRollFizzlesAndTrainsTheTestedSkill) {
  // A SkillToLearn of 500 is above what this roll gives, so the test fizzles. It still costs 5
  // mana and one second and trains White Magic.
  SpellDefs.at(1).SkillToLearn = 500;
  Test(1, 2, 3, 4, 0);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Your test fizzled.", 7)});
  EXPECT_EQ(Me().KnownSpells[1], 0);
  EXPECT_EQ(Me().Mana, 95);
  EXPECT_DOUBLE_EQ(Me().LastCastTime, GetTime() + 1);
  EXPECT_TRUE(Me().Skill[kWhite].Exp > 0 || Me().Skill[kWhite].Raised > 60) << "the skill was trained";
  EXPECT_TRUE(Defs().empty());
}

TEST_F(DiscoveryTest, TheDescriptionHasItsExactLayout) {
  SpellDef& s = SpellDefs.at(2);
  s.ManaCost = 12;
  s.Target = SpellTargetOther;
  // A range of 300 must go out as the cap of 250 (byte 11), and LineOfSight -1 as 1 (byte 12).
  s.Range = 300;
  s.LineOfSight = -1;
  modMagic_Send_SpellDef(kMe, 2, 0);
  const auto sent = world.SentTo(kMe);
  ASSERT_EQ(sent.size(), 1u);
  const auto& b = sent[0];
  ASSERT_EQ(b.size(), 154u);
  EXPECT_EQ(b[0], 61);
  EXPECT_EQ(b[1] | (b[2] << 8), 2);
  EXPECT_EQ(b[8] | (b[9] << 8), 12);
  EXPECT_EQ(b[10], SpellTargetOther);
  EXPECT_EQ(b[11], 250);
  EXPECT_EQ(b[12], 1);
  EXPECT_EQ(std::string(b.begin() + 13, b.begin() + 18), "Flare");
  EXPECT_EQ(b[143], 0);
  // The message is 154 bytes and ends with Rune5 in little-endian order.
  EXPECT_EQ(b[152] | (b[153] << 8), kE);

  // A range the message cannot carry sends nothing.
  world.Clear();
  // A negative range raises an error inside Guard, so nothing is sent and a line prefixed with the
  // method's name is logged.
  s.Range = -1;
  modMagic_Send_SpellDef(kMe, 2, 0);
  EXPECT_TRUE(world.SentTo(kMe).empty());
  ASSERT_FALSE(world.LogLines().empty());
  EXPECT_EQ(world.LogLines().back().rfind("Error_modMagic_Send_SpellDef : ", 0), 0u);
}

TEST_F(DiscoveryTest, KnownSpellsGoOutInRisingNumberAndForgettingChecksTheNumber) {
  // Spell 300 lies above SpellDefs.Upper() of 4, and spell 3 is made undefined, so only 2 and then
  // 4 are sent.
  Me().KnownSpells[4] = 1;
  Me().KnownSpells[2] = 1;
  Me().KnownSpells[300] = 1;
  SpellDefs.at(3).Defined = 0;
  Me().KnownSpells[3] = 1;
  modMagic_Send_All_SpellDef(kMe);
  const auto defs = Defs();
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].SpellID(), 2);
  EXPECT_EQ(defs[1].SpellID(), 4);

  // 300 is the highest number that may be forgotten; 0 and 301 each leave exactly one error line
  // and no other change.
  for (int n : {300, 0, 301}) {
    SCOPED_TRACE(n);
    world.Clear();
    clsPktSpellDelete m;
    m.SpellID(n);
    modMagic_Spell_Delete(kMe, m);
    if (n == 300) {
      EXPECT_EQ(Me().KnownSpells[300], 0);
      EXPECT_TRUE(world.LogLines().empty());
    } else {
      ASSERT_EQ(world.LogLines().size(), 1u);
      EXPECT_EQ(world.LogLines()[0].rfind("Error_modMagic_Spell_Delete : ", 0), 0u);
    }
  }
}

TEST_F(DiscoveryTest, SpellCountListsTheNamesInLinesOfAboutTwoHundred) {
  SpellDefs.Redim(0, false);
  // With no spells, only the heading and a total of 0 are said.
  modMagic_Spell_Count(kMe);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("Spell List: ", 18), Told("Total spells in game: 0", 12)}));

  world.Clear();
  SpellDefs.Redim(30, false);
  for (int s = 1; s <= 30; ++s) {
    SpellDefs.at(s).Defined = -1;
    SpellDefs.at(s).Name.Assign("Spell" + std::to_string(100 + s));  // 8 letters, 10 with ", "
  }
  // One undefined spell out of 30 leaves 29: 19 names on the first line and 10 names (100
  // characters) on the second.
  SpellDefs.at(7).Defined = 0;
  modMagic_Spell_Count(kMe);
  const auto said = Texts();
  ASSERT_EQ(said.size(), 3u);
  // "Spell List: " (12) and 19 names (190) pass 200 with the 19th.
  EXPECT_EQ(said[0].text.size(), 202u);
  EXPECT_EQ(said[0].text.rfind("Spell List: Spell101, ", 0), 0u);
  EXPECT_EQ(said[0].colour, Told("", 18).colour);
  EXPECT_EQ(said[1].text.size(), 100u);
  EXPECT_EQ(said[2], Told("Total spells in game: 29", 12));
}

TEST_F(DiscoveryTest, MagicEffectListsWhatIsRunning) {
  // With no effects running, only the heading is said.
  modMagic_Send_Player_Effect(kMe);
  const Said heading = Told("You have the following magic effects on you: ", 12);
  EXPECT_EQ(Texts(), std::vector<Said>{heading});

  world.Clear();
  Me().MagicArmor = 10;
  Me().MagicArmorTime = 45;
  Me().Ice = 3;
  Me().SkillPenalty = 4;
  Me().SkillPenaltyTime = 22;  // 1.47 minutes
  Me().StrengthMagicBonus = 5;
  Me().StrengthMagicBonusTime = 30;
  Me().WisdomBonus = 2;
  Me().WisdomBonusTime = 15;
  Me().Skill[kWhite].Bonus = 3;
  Me().Skill[kWhite].BonusTime = 60;
  Me().Skill[kWhite].ArmedBonus = 2;
  modMagic_Send_Player_Effect(kMe);
  // The expected lines fix the order and the colour of each effect: the penalty and ice lines use
  // colour 4 and the rest use colour 12. The armed bonus of a skill is given its own line with no
  // time.
  EXPECT_EQ(Texts(), (std::vector<Said>{
                         heading,
                         Told("    Armor Bonus of 10 AL and 20 MAL for 6 minute(s)", 12),
                         Told("    Skill Penalty of -4 points for 1 minute(s)", 4),
                         Told("    Iced for 12 seconds(s)", 4),
                         Told("    Strength bonus of 5 points for 4 minute(s)", 12),
                         Told("    Wisdom bonus of 2 points for 2 minute(s) from potions", 12),
                         Told("    White Magic bonus of 3 points for 8 minute(s)", 12),
                         Told("    White Magic bonus of 2 points from armed items.", 12),
                     }));
}

}  // namespace
