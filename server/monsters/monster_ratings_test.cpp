/*
 * Tests the definition ratings and the CSV export against a SmallWorld, working each expected
 * value through the rating formulas.
 */
#include "monsters/monster_ratings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "platform/data_folder.h"
#include "players/skills/skill_defs.h"
#include "testkit/small_world.h"

namespace {

// The skill numbers of the demo world's skill.ini.
constexpr std::int16_t kMelee = 1, kSword = 4, kMissle = 10, kMagicDef = 16, kBlack = 18, kStealth = 23, kRun = 25,
                       kDeception = 29;

class MonsterRatingsTest : public ::testing::Test {
 protected:
  // Points the global skill numbers at the demo slots, because Calc_Level reads skills only
  // through these globals.
  void SetUp() override {
    modPlayer_Reset_Skills();
    SkillMeleeDefense = kMelee;
    SkillSword = kSword;
    SkillMissleDefense = kMissle;
    SkillMagicDefense = kMagicDef;
    SkillBlackMagic = kBlack;
    SkillStealth = kStealth;
    SkillRun = kRun;
    SkillDeception = kDeception;
  }
  // Resets the skill numbers so later suites do not see the demo mapping.
  void TearDown() override { modPlayer_Reset_Skills(); }

  // The worked example: sword 40, mana 50, melee defence 20, missile defence 10, life 100.
  MonsterDef& Example(std::int16_t n = 1) {
    MonsterDef& d = world.MonsterKind(n);
    // Each call wipes the definition, which lets loop cases reuse slot 1 without carrying over the
    // previous case.
    d = MonsterDef{};
    d.Active = -1;
    d.Skills.at(kSword) = 40;
    d.Mana = 50;
    d.Skills.at(kMelee) = 20;
    d.Skills.at(kMissle) = 10;
    d.Life = 100;
    return d;
  }

  SmallWorld world;
};

// The same numbers give experience 4 × 1.8 × 10 = 72 and deception 4 × 5 = 20.
TEST_F(MonsterRatingsTest, TheWorkedExampleIsLevelFour) {
  const MonsterDef& d = Example();
  modMonster_Calc_Level(1);
  EXPECT_EQ(d.AttackRating, 20);
  EXPECT_EQ(d.AttackRating2, 20);
  EXPECT_EQ(d.MagicRating, 25);
  EXPECT_EQ(d.DefenseRating, 4);
  EXPECT_EQ(d.Difficulty, 49);
  EXPECT_EQ(d.Level, 4);
  EXPECT_EQ(d.TotalExp, 72);
  EXPECT_EQ(d.Skills.at(kDeception), 20);
}

// With USEMONSTERLEVEL set, a stated level stays. Level 10 gives 10 × 3 × 10 = 300, and level 12
// gives 12 × 3.4 × 10 = 408.
TEST_F(MonsterRatingsTest, LevelsGiveTheirExperienceWorthAndDeception) {
  Settings.USEMONSTERLEVEL = -1;
  struct Case {
    std::int16_t level;
    std::int32_t exp;
  } cases[] = {{1, 12}, {5, 100}, {10, 300}, {12, 408}};
  for (const Case& c : cases) {
    MonsterDef& d = Example();
    d.Level = c.level;
    modMonster_Calc_Level(1);
    EXPECT_EQ(d.Level, c.level);
    EXPECT_EQ(d.TotalExp, c.exp) << c.level;
    EXPECT_EQ(d.Skills.at(kDeception), c.level * 5);
  }
  // Example clears the level to 0, so the setting has nothing to keep and floor(49 / 10) = 4 is
  // used.
  MonsterDef& unset = Example();  // no LEVEL= line: the level is worked out
  modMonster_Calc_Level(1);
  EXPECT_EQ(unset.Level, 4);
  // With the setting off, a stated 12 is overwritten by the worked level.
  Settings.USEMONSTERLEVEL = 0;
  MonsterDef& kept = Example();
  kept.Level = 12;
  modMonster_Calc_Level(1);
  EXPECT_EQ(kept.Level, 4);
}

TEST_F(MonsterRatingsTest, TheDefenceTotalRoundsHalvesToEven) {
  struct Case {
    std::int16_t melee, missle, run;
    std::int16_t rating;
  } cases[] = {
      {10, 0, 0, 1},   // 2.5 -> 2, rating R(1) = 1
      {14, 0, 0, 2},   // 3.5 -> 4, rating R(2) = 2
      {10, 0, 1, 2},   // R(0.5 + 1) = R(1.5) = 2
  };
  // Only melee, missile defence and run change between cases; the other skills stay 0 from
  // Example.
  for (const Case& c : cases) {
    MonsterDef& d = Example();
    d.Skills.at(kMelee) = c.melee;
    d.Skills.at(kMissle) = c.missle;
    d.Skills.at(kRun) = c.run;
    modMonster_Calc_Level(1);
    EXPECT_EQ(d.DefenseRating, c.rating) << c.melee << " " << c.run;
  }
}

TEST_F(MonsterRatingsTest, SpellsAndTheWeaponRaiseTheDifficultyButNotTheAttackRating) {
  // Weapon 3 adds 4 × 10 + 5 × 2 + 6 × 2 = 62, which the weapon case spells out as 40 + 10 + 12.
  world.Definition(3).WeaponMaxRange = 4;
  world.Definition(3).PoisonDamage = 5;
  world.Definition(3).DamageHigh = 6;
  struct Case {
    const char* what;
    void (*give)(MonsterDef&);
    std::int32_t bonus;  // added to the weapon total of the example
  } cases[] = {
      {"lightning and harm", [](MonsterDef& d) { d.CastLightning.Chance = 10; d.CastHarm.Chance = 10; }, 30 + 75},
      {"black hole", [](MonsterDef& d) { d.CastBlackHole.Chance = 10; }, 30 + 50},
      {"ice", [](MonsterDef& d) { d.CastIce.Chance = 10; }, 30 + 25},
      {"harm", [](MonsterDef& d) { d.CastHarm.Chance = 10; }, 30},
      {"nova and hero with ice", [](MonsterDef& d) { d.CastNova.Chance = 5; d.CastHero.Chance = 5; d.CastIce.Chance = 5; }, 30 + 25 + 100},
      {"nova alone", [](MonsterDef& d) { d.CastNova.Chance = 5; }, 50},
      {"weapon", [](MonsterDef& d) { d.Weapon = 3; }, 40 + 10 + 12},
  };
  for (const Case& c : cases) {
    MonsterDef& d = Example();
    d.Skills.at(kBlack) = 30;
    c.give(d);
    modMonster_Calc_Level(1);
    EXPECT_EQ(d.AttackRating, 20) << c.what;
    // F = R((40 + bonus + 8) / 2 + 25)
    const double f = (40 + c.bonus + 8) / 2.0 + 25;
    // The tolerance covers results ending in .5 that round to even. Ice gives (40 + 55 + 8) / 2 +
    // 25 = 76.5, stored as 76.
    EXPECT_NEAR(d.Difficulty, f, 0.5) << c.what;
  }
}

// With no weapon skill, f = R(8 / 2 + life / 4). Life 0 gives 4, and life −400 gives −96; both
// floor to at most 0 and become level 1.
TEST_F(MonsterRatingsTest, ALowOrNegativeDifficultyGivesLevelOne) {
  for (const std::int16_t life : {std::int16_t{0}, std::int16_t{-400}}) {
    MonsterDef& d = Example();
    d.Skills.at(kSword) = 0;
    d.Life = life;
    modMonster_Calc_Level(1);
    EXPECT_EQ(d.Level, 1) << life;
    EXPECT_EQ(d.TotalExp, 12);
  }
}

// Attack 15000 and magic 25 are written first. Then 30000 + 30000 overflows the 16-bit defence
// add, so the defense rating stays 0 and the stated level 9 stays.
TEST_F(MonsterRatingsTest, AnOverflowStopsTheRatingAndKeepsWhatWasWritten) {
  MonsterDef& d = Example();
  d.Level = 9;
  d.Skills.at(kSword) = 30000;
  d.Skills.at(kMelee) = 30000;
  d.Skills.at(kMissle) = 30000;  // the first two defences overflow 16 bits
  modMonster_Calc_Level(1);
  EXPECT_EQ(d.AttackRating, 15000);
  EXPECT_EQ(d.MagicRating, 25);
  EXPECT_EQ(d.DefenseRating, 0);
  EXPECT_EQ(d.Level, 9);
  const auto lines = world.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error_modMonster_Calc_Level : Overflow"), lines.end());
}

// The wolf is rated, giving level 4, experience 72, difficulty 49 and melee 20, and black magic 7
// fills the CastSpell column. Definition 3 is inactive and skipped. The guard is not rated, so its
// hand-set values go out as they are. Each name appears padded to 20 characters.
TEST_F(MonsterRatingsTest, TheListHoldsEveryActiveDefinitionWithItsNamePadded) {
  MonsterDef& wolf = Example(2);
  wolf.Name.Assign("Grey Wolf");
  wolf.Catagory = -1;
  wolf.Skills.at(kBlack) = 7;
  modMonster_Calc_Level(2);
  world.MonsterKind(3);  // a number without a section
  MonsterDef& guard = Example(4);
  guard.Name.Assign("Town Guard");
  guard.Life = -5;
  guard.Level = 2;
  guard.TotalExp = 44;
  guard.Difficulty = -3;
  world.MonsterKind(0).Active = -1;  // never a real definition
  modMonster_Export_CSV();
  std::ifstream in(platform::DataPath(kMonsterListFile), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written,
            "\"Name\",\"Level\",\"Life\",\"TotalExp\",\"Difficulty\",\"MeleeDefense\",\"CastSpell\",\"Catagory\"\r\n"
            "\"Grey Wolf           \",4,100,72,49,20,7,-1\r\n"
            "\"Town Guard          \",2,-5,44,-3,20,0,0\r\n");
}

}  // namespace
