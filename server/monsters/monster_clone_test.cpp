/*
 * Checks modMonster_Clone with monster 1 played through slot 100 and a hero in slot 1 whose sword,
 * bow and fire skills are trained to 50, 40 and 30 with no cap. SetUp rewrites the shared skill
 * definitions and defence skill numbers, and TearDown restores them so later tests see the tables
 * unchanged. The cases cover what is copied, the weapon's leading-purpose rule, that nothing is
 * lowered, the 0.95 threshold for a second cloning and the logged failure for a bad slot.
 */
#include "monsters/monster_clone.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/settings/settings.h"
#include "monsters/monster_turn_test_fixture.h"
#include "players/skills/skill_defs.h"

namespace {

constexpr std::int16_t kSelf = 100;
constexpr std::int16_t kHero = 1;
// Skill numbers of the test's own skill table.
constexpr std::int16_t kSword = 2, kBow = 3, kFire = 4, kUntrained = 5;
constexpr std::int16_t kMeleeDefense = 6, kMissleDefense = 7, kMagicDefense = 8;
constexpr std::int16_t kClub = 9;  // the monster's own weapon skill, which the hero never trained
constexpr std::int16_t kClubItem = 30;

class CloneTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    // Copied before the overrides below so TearDown can put the shared tables back.
    savedDefs = SkillDefs;
    saved = {SkillMeleeDefense, SkillMissleDefense, SkillMagicDefense};
    SkillDefs.at(kSword).Purpose = 1;
    SkillDefs.at(kBow).Purpose = 2;
    SkillDefs.at(kFire).Purpose = 3;
    // A melee skill the hero never trains, so its 300 raised points must not reach the best melee
    // value.
    SkillDefs.at(kUntrained).Purpose = 1;
    SkillMeleeDefense = kMeleeDefense;
    SkillMissleDefense = kMissleDefense;
    SkillMagicDefense = kMagicDefense;
    // The monster's weapon maps to kClub, which only the leading-purpose rule can raise.
    world.Definition(kClubItem).CombatSkill = kClub;

    Def().Clone = -1;
    Add(1, kSelf, 30, 30);
    PlayerRecord& self = Slot(kSelf);
    self.Life = self.MaxLife = 50;
    self.Stamina = self.MaxStamina = 80;
    self.Mana = self.MaxMana = 5;
    self.Level = 3;
    self.Image = 21;
    self.Stealth = 1;
    self.Weapon.ItemID = kClubItem;

    PlayerRecord& hero = world.Character(kHero, kHero, 31, 30);
    hero.Perks = -1;  // no skill cap: the values are the points set below
    hero.MaxLife = 200;
    hero.Life = 20;  // the clone takes the maximum, not how hurt the hero is
    hero.MaxStamina = 60;
    hero.MaxMana = 90;
    hero.Level = 7;
    hero.Image = 4;
    Train(kSword, 50);
    Train(kBow, 40);
    Train(kFire, 30);
    hero.Skill.at(kUntrained).Raised = 300;  // points without the training count for nothing
  }
  void TearDown() override {
    SkillDefs = savedDefs;
    SkillMeleeDefense = saved[0];
    SkillMissleDefense = saved[1];
    SkillMagicDefense = saved[2];
    MonsterTurnTest::TearDown();
  }
  static void Train(std::int16_t skill, std::int16_t points) {
    SkillEntry& e = Slot(kHero).Skill.at(skill);
    e.Trained = -1;
    e.Raised = points;
    e.Base = 0;
  }
  static std::int16_t Bonus(std::int16_t skill) { return Slot(kSelf).Skill.at(skill).MonsterBonus; }

  SkillDefTable savedDefs;
  std::array<std::int16_t, 3> saved{};
};

TEST_F(CloneTest, TheFirstMeetingCopiesTheHerosStrengthAndLooks) {
  modMonster_Clone(1, kHero);
  const PlayerRecord& self = Slot(kSelf);
  EXPECT_EQ(self.MaxLife, 200);
  EXPECT_EQ(self.Life, 200) << "healed up to the new maximum";
  EXPECT_EQ(self.MaxStamina, 80) << "its own larger maximum stays";
  EXPECT_EQ(self.Stamina, 80);
  EXPECT_EQ(self.MaxMana, 90);
  EXPECT_EQ(self.Mana, 90);
  EXPECT_EQ(self.Level, 7);
  // (7 / 5 + 1) x 7 x 10 x 1.2 = 201.6, worked out in floating point.
  EXPECT_EQ(self.KillExp, 202);
  EXPECT_EQ(self.Image, 4);
  EXPECT_EQ(self.Stealth, 0) << "a clone shows itself";
  EXPECT_EQ(Monsters.at(1).Cloned, -1);

  // Each trained skill copies its value; kClub takes 50 because melee leads alone, and each
  // defence takes its purpose's best.
  EXPECT_EQ(Bonus(kSword), 50);
  EXPECT_EQ(Bonus(kBow), 40);
  EXPECT_EQ(Bonus(kFire), 30);
  EXPECT_EQ(Bonus(kUntrained), 0);
  EXPECT_EQ(Bonus(kClub), 50) << "its own weapon at the hero's best purpose";
  EXPECT_EQ(Bonus(kMeleeDefense), 50);
  EXPECT_EQ(Bonus(kMissleDefense), 40);
  EXPECT_EQ(Bonus(kMagicDefense), 30);
}

TEST_F(CloneTest, TheWeaponTakesThePurposeThatLeadsAloneAndNothingOnATie) {
  struct Case {
    std::int16_t sword, bow, fire, club;
  };
  // Each row is sword, bow, fire and the expected club bonus: the lone leader's value, or 0 when
  // the top two tie.
  const Case cases[] = {
      {50, 40, 30, 50}, {30, 60, 40, 60}, {20, 30, 70, 70}, {50, 50, 30, 0}, {30, 50, 50, 0}, {40, 40, 40, 0},
  };
  for (const Case& c : cases) {
    Train(kSword, c.sword);
    Train(kBow, c.bow);
    Train(kFire, c.fire);
    // Reset each round so the club bonus starts at 0 and Cloned at 0 makes the call clone without
    // a draw.
    Slot(kSelf).Skill.at(kClub).MonsterBonus = 0;
    Monsters.at(1).Cloned = 0;
    modMonster_Clone(1, kHero);
    EXPECT_EQ(Bonus(kClub), c.club) << c.sword << "/" << c.bow << "/" << c.fire;
  }
}

TEST_F(CloneTest, NothingIsLoweredThatTheMonsterHasMoreOf) {
  PlayerRecord& self = Slot(kSelf);
  // The monster starts above the hero in maximum life, level and two bonuses.
  self.MaxLife = 500;
  self.Life = 120;
  self.Level = 20;
  self.Skill.at(kSword).MonsterBonus = 90;
  self.Skill.at(kMagicDefense).MonsterBonus = 70;
  modMonster_Clone(1, kHero);
  EXPECT_EQ(self.MaxLife, 500);
  EXPECT_EQ(self.Life, 120) << "its own larger maximum: its life is left as it is";
  EXPECT_EQ(self.Level, 20);
  EXPECT_EQ(self.KillExp, 1200) << "worked out again from its own level";
  EXPECT_EQ(Bonus(kSword), 90);
  EXPECT_EQ(Bonus(kMagicDefense), 70);
}

TEST_F(CloneTest, ACloneDoesItAgainOnlyOnADrawOfAtLeastNineteenTwentieths) {
  struct Case {
    double draw;
    bool again;
  };
  // Each draw is pushed just before its call; 0.9499 falls under 0.95 and leaves maximum life and
  // image as they were set.
  for (const Case c : {Case{0.0, false}, Case{0.9499, false}, Case{0.95, true}, Case{0.999, true}}) {
    Monsters.at(1).Cloned = -1;
    // Reset each round so a second cloning shows up as the values changing to the hero's.
    Slot(kSelf).MaxLife = 50;
    Slot(kSelf).Image = 21;
    random.Push(c.draw);
    modMonster_Clone(1, kHero);
    EXPECT_EQ(Slot(kSelf).MaxLife, c.again ? 200 : 50) << c.draw;
    EXPECT_EQ(Slot(kSelf).Image, c.again ? 4 : 21) << c.draw;
  }
  // The count of draws taken so far, to show that a monster never cloned takes none.
  const std::size_t used = random.Used();
  Monsters.at(1).Cloned = 0;
  modMonster_Clone(1, kHero);
  EXPECT_EQ(random.Used(), used) << "the first cloning draws nothing";
}

TEST_F(CloneTest, ASlotOutsideThePlayerTableIsLoggedAndChangesNothing) {
  // One past the last player slot, so the target lookup fails before anything is written.
  modMonster_Clone(1, static_cast<std::int16_t>(Player.Upper() + 1));
  EXPECT_EQ(Slot(kSelf).MaxLife, 50);
  EXPECT_EQ(Monsters.at(1).Cloned, 0);
  EXPECT_TRUE(Logged("Error_modMonster_Clone : Subscript out of range"));
}

}  // namespace
