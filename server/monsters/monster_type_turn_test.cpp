/*
 * Tests a hostile monster's turn through modMonster_Process_Monster_Type with scripted draws.
 * Monster 1 in slot kSelf starts at (30,30) with level 10, sight 6 and stamina 50, and is ready.
 * Each turn takes its draws in a fixed order: blindness first, then scan, then the turn's own. A
 * scan draw of 0.0 keeps the scan from running. The cases share one monster, and Back_Home returns
 * it to its start between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/effect_messages.h"
#include "monsters/monster_turn_test_fixture.h"
#include "magic/warps.h"
#include "moderation/history.h"
#include "monsters/monster_common_steps.h"
#include "monsters/monster_turns.h"
#include "platform/random.h"

namespace {

constexpr std::int16_t kSelf = 120;

class MonsterTypeTurnTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Settings.TRIBUNALRULES = 0;
    Settings.MONSTERCHASE = 15;
    // Sight 6 reaches every hero placed below, so a target is always found.
    Def().SightRange = 6;
    Def().Level = 10;
    Add(1, kSelf, 30, 30);
    Slot(kSelf).Level = 10;
    // Stamina well above 2, so it never flees for lack of it.
    Slot(kSelf).Stamina = 50;
    M().Ready = -1;
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  bool Sent_Text(std::int16_t connection, const std::string& text) const {
    for (const auto& bytes : world.SentTo(connection)) {
      if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end()) return true;
    }
    return false;
  }
  // One turn with these draws; draws the turn leaves unused are dropped.
  void Turn(std::initializer_list<double> draws) {
    for (double d : draws) random.Push(d);
    pushed_ += draws.size();
    // Discards trace lines left by earlier steps.
    stubs.Take();
    modMonster_Process_Monster_Type(1);
    while (random.Used() < pushed_) platform::Rnd();
  }
  // The monster back on its home cell, ready, rested and in the open.
  void Back_Home() {
    // The presence map holds slot + 1, and 0 marks an empty cell.
    Presence_Map.at(Slot(kSelf).Xpos, Slot(kSelf).Ypos, 0) = 0;
    Slot(kSelf).Xpos = 30;
    Slot(kSelf).Ypos = 30;
    Presence_Map.at(30, 30, 0) = kSelf + 1;
    // Clears LastMoveTime so the next turn's steps are not held back by this one.
    Slot(kSelf).LastMoveTime = 0;
    Slot(kSelf).Stealth = 0;
    M().Ready = -1;
  }
  // A character in slot and connection 1 on (x, 30), the only one around.
  PlayerRecord& Hero_At(int x) {
    // Slot 1 shows as 2 on the map. Its old cell on row 30 is cleared before the hero is placed
    // again.
    for (int cx = 0; cx < 60; ++cx) {
      if (Presence_Map.at(cx, 30, 0) == 2) Presence_Map.at(cx, 30, 0) = 0;
    }
    return world.Character(1, 1, x, 30);
  }
  std::size_t pushed_ = 0;
};

TEST_F(MonsterTypeTurnTest, PreconditionsDecideWhetherTheMonsterActsAtAll) {
  const struct {
    const char* name;
    std::int16_t tribunal, approved, ready, tameGroup, leader, passedOut, blind;
    double r1;
    bool acts;
  } cases[] = {
      {"unapproved under the tribunal", -1, 0, -1, 0, 0, 0, 0, 0.5, false},
      {"approved under the tribunal", -1, -1, -1, 0, 0, 0, 0, 0.5, true},
      {"idle: nobody near", 0, 0, 0, 0, 0, 0, 0, 0.5, false},
      {"not ready but in a tame group", 0, 0, 0, 3, 0, 0, 0, 0.5, true},
      {"not ready but following", 0, 0, 0, 0, 2, 0, 0, 0.5, true},
      {"passed out", 0, 0, -1, 0, 0, 1, 0, 0.05, false},
      {"blind, nine turns of ten", 0, 0, -1, 0, 0, 0, 1, 0.11, false},
      {"blind, the tenth", 0, 0, -1, 0, 0, 0, 1, 0.1, true},
  };
  for (const auto& c : cases) {
    Settings.TRIBUNALRULES = c.tribunal;
    Slot(kSelf).Approved = c.approved;
    M().Ready = c.ready;
    Slot(kSelf).TameGroup = c.tameGroup;
    M().Leader = c.leader;
    Slot(kSelf).PassedOut = c.passedOut;
    Slot(kSelf).Blind = c.blind;
    // A probe: a monster that acts goes for item 5 and clears the order, while one that stops
    // earlier leaves it at 5.
    M().UseTarget = 5;  // an acting monster walks to its item and ends its turn there
    Turn({c.r1, 0.0});
    // Item 5 was never made: an acting monster drops the order.
    const bool acted = M().UseTarget == 0;
    EXPECT_EQ(acted, c.acts) << c.name;
    if (c.acts) {
      EXPECT_EQ(M().Ready, 0) << c.name;
    }
  }
}

TEST_F(MonsterTypeTurnTest, AnAutoTameTamesToTheNearestPlayerButNotToMonstersOrAdministrators) {
  Def().AutoTame = -1;
  // A wall burner beside a wall that always catches: the end of a turn would burn it.
  M().BurnWalls = -1;
  world.Definition(40).FireCatch = 100;
  world.Item(40, 29, 29);
  const struct {
    const char* name;
    bool monsterOnly;
    std::int16_t admin;
    bool tames;
  } cases[] = {
      {"a player", false, 0, true},
      {"an administrator", false, -1, false},
      {"only a monster", true, 0, false},
  };
  // History logging is on so a wall burn would leave a record, which the test expects absent.
  Settings.LOGHISTORY = -1;
  for (const auto& c : cases) {
    world.Clear();
    hlog.Reset();
    if (c.monsterOnly) {
      // Another monster 2 away is the only candidate.
      Add(2, 121, 32, 30);
    } else {
      world.Character(1, 1, 32, 30).Admin = c.admin;
    }
    Turn({0.5, 0.0});
    const std::vector<std::string> calls = stubs.Take();
    EXPECT_EQ(Slot(kSelf).TameOwnerIndex > 0, c.tames) << c.name;
    // The tamed monster follows its new owner in slot 1.
    EXPECT_EQ(M().Leader, c.tames ? 1 : 0) << c.name;
    EXPECT_EQ(Sent_Text(1, "You have aquired a tame!"), c.tames) << c.name;
    EXPECT_FALSE(hlog.InUse(1)) << "the turn ends there, no wall burnt: " << c.name;
    // Everything the case changed is undone so the next starts untamed, with no one around.
    Presence_Map.at(32, 30, 0) = 0;
    PlayerAt(1) = PlayerRecord{};
    PlayerAt(121) = PlayerRecord{};
    Slot(kSelf).TameOwnerIndex = 0;
    Slot(kSelf).TameGroup = 0;
    M().Mode = MonsterModeHome;
    M().Leader = 0;
    M().OwnerUUID = 0;
    Monsters.at(2) = MonsterRecord{};
    M().Ready = -1;
  }
}

// Own level 10 and FearFactor 5, with the hero 3 away at (33,30). Level 16 makes it step away to
// 29, level 15 is chased to 31, and a hider flees even from level 1.
TEST_F(MonsterTypeTurnTest, AMonsterFleesFromWhatOutclassesItAndOtherwiseChases) {
  Def().FearFactor = 5;
  const struct {
    std::int16_t targetLevel;
    std::int16_t hides;
    int xAfter;
  } cases[] = {{16, 0, 29}, {15, 0, 31}, {1, -1, 29}};
  for (const auto& c : cases) {
    Def().Hides = c.hides;
    world.Character(1, 1, 33, 30).Level = c.targetLevel;
    Slot(kSelf).LastMoveTime = 0;
    Turn({0.5, 0.0, 0.0});
    EXPECT_EQ(Slot(kSelf).Xpos, c.xAfter) << c.targetLevel << " hides " << c.hides;
    // Back to the start.
    Presence_Map.at(Slot(kSelf).Xpos, 30, 0) = 0;
    Slot(kSelf).Xpos = 30;
    Presence_Map.at(30, 30, 0) = kSelf + 1;
    M().Ready = -1;
  }
}

TEST_F(MonsterTypeTurnTest, AGrazerEatsOnlyOnTheSurfaceWithAHighRollNotBelowItsRoamChance) {
  Def().IgnorePlayers = -1;
  Def().EatGrass = -1;
  Def().Roam = 5;
  Def().RoamChance = 10;
  const struct {
    double roll;
    std::int16_t level;
    bool grazes;
  } cases[] = {{0.81, 0, true}, {0.80, 0, false}, {0.05, 0, false}, {0.95, 1, false}};
  for (const auto& c : cases) {
    Slot(kSelf).Zpos = c.level;
    const int x = Slot(kSelf).Xpos, y = Slot(kSelf).Ypos;
    // Grass is set to 5 so any grazing shows as a lower value.
    Grass_Map.at(x, y, 0) = 5;
    Turn({0.5, 0.0, c.roll, 0.0});  // the last: the grass gives way
    EXPECT_EQ(Grass_Map.at(x, y, 0) < 5, c.grazes) << c.roll << " level " << c.level;
    Slot(kSelf).Zpos = 0;
    M().Ready = -1;
  }
}

}  // namespace

namespace {

TEST_F(MonsterTypeTurnTest, AWarpJumpGoesItsReachAlongTheLineAndStraightUpCountsAsAngleZero) {
  Def().WarpMove = 4;
  const struct {
    int tx, ty, x, y;
  } cases[] = {{40, 30, 34, 30}, {20, 30, 26, 30}, {30, 10, 34, 30}};
  for (const auto& c : cases) {
    modMonster_Warp_Move(1, static_cast<std::int16_t>(c.tx), static_cast<std::int16_t>(c.ty));
    EXPECT_TRUE(At(kSelf, c.x, c.y)) << c.tx << "," << c.ty << " -> " << Slot(kSelf).Xpos << "," << Slot(kSelf).Ypos;
    std::int16_t x = 30, y = 30;
    // Warped back home so each case starts at (30,30).
    modMagic_Do_Warp(kSelf, x, y, 0, 0, 0, 0, 0);
  }
}

}  // namespace

namespace {

TEST_F(MonsterTypeTurnTest, TheSpotSoundPlaysOnceAHuntForATargetWithinFiveCells) {
  constexpr std::int16_t kGrowl = 12;
  // The animation table is replaced by one holding only the growl, and restored at the end.
  const std::vector<AnimationRecord> savedAnimations = Animations;
  Animations.assign(kGrowl + 1, AnimationRecord{});
  Animations.at(kGrowl).InUse = -1;
  Def().OnSpotSound = kGrowl;
  std::size_t seen = 0;  // messages to the hero already looked at
  // Counts growl packets at the monster's cell sent to the hero since the previous count.
  const auto growls = [&] {
    long n = 0;
    const auto sent = world.SentTo(1);
    for (std::size_t i = seen; i < sent.size(); ++i) {
      const auto& bytes = sent[i];
      if (bytes.size() != clsPktAnimation2{}.GetData().size() || bytes[0] != 70) continue;
      clsPktAnimation2 a;
      a.SetData(bytes);
      if (a.AnimationID() == kGrowl && a.Xpos() == 30 && a.Ypos() == 30) ++n;
    }
    seen = sent.size();
    return n;
  };
  const struct {
    int heroX;
    bool spots;
  } cases[] = {{35, true}, {36, false}};
  for (const auto& c : cases) {
    Hero_At(c.heroX);
    M().Spotted = 0;
    Turn({0.5, 0.0, 0.0});
    EXPECT_EQ(M().Spotted != 0, c.spots) << "target " << c.heroX - 30 << " away";
    EXPECT_EQ(growls(), c.spots ? 1 : 0) << "target " << c.heroX - 30 << " away";
    Back_Home();
  }
  // One sound a hunt: the next turns near the same target are silent, and a
  // turn without a target ends the hunt.
  Hero_At(33);
  Turn({0.5, 0.0, 0.0});
  Back_Home();
  Turn({0.5, 0.0, 0.0});
  EXPECT_EQ(growls(), 1);
  EXPECT_NE(M().Spotted, 0);
  Presence_Map.at(PlayerAt(1).Xpos, 30, 0) = 0;
  PlayerAt(1) = PlayerRecord{};
  Back_Home();
  Turn({0.5, 0.0, 0.0});
  EXPECT_EQ(M().Spotted, 0);
  Animations = savedAnimations;
}

TEST_F(MonsterTypeTurnTest, KeepingDistanceStepsAwayAndAFastMonsterTakesASecondStep) {
  const struct {
    const char* name;
    std::int16_t keep, fast;
    int heroX;
    int xAfter;
  } cases[] = {
      {"too near: one step away, none left for the chase", 4, 0, 32, 29},
      {"far enough: it chases", 4, 0, 34, 31},
      {"no distance kept: it chases", 0, 0, 32, 31},
      // Away twice to 28; its last chance then brings it one step back, still
      // out of reach: with one step away it would end next to the hero.
      {"fast, still too near after one step: a second one", 3, -1, 31, 29},
  };
  for (const auto& c : cases) {
    Def().KeepDistance = c.keep;
    Def().MoveFast = c.fast;
    Hero_At(c.heroX);
    Turn({0.5, 0.0, 0.0});
    EXPECT_EQ(Slot(kSelf).Xpos, c.xAfter) << c.name;
    Back_Home();
  }
}

TEST_F(MonsterTypeTurnTest, AFastMonsterStepsAndStrikesAgainInOneTurn) {
  const struct {
    const char* name;
    std::int16_t fast;
    double secondChance;
    int xAfter;
  } cases[] = {
      {"fast: chase, step again", -1, 0.0, 32},
      {"slow, lucky: only a second attack", 0, 0.9, 31},
      {"slow, unlucky", 0, 0.5, 31},
  };
  for (const auto& c : cases) {
    Def().MoveFast = c.fast;
    Hero_At(33);
    Turn({0.5, 0.0, c.secondChance, 0.0});
    EXPECT_EQ(Slot(kSelf).Xpos, c.xAfter) << c.name;
    Back_Home();
  }
}

TEST_F(MonsterTypeTurnTest, APickpocketTriesOnlyBesideItsTargetAndBelowItsChance) {
  Def().RobPlayer = 25;
  const struct {
    int heroX;
    double roll;
    bool robs;
  } cases[] = {{31, 0.24, true}, {31, 0.25, false}, {32, 0.0, false}};
  for (const auto& c : cases) {
    PlayerRecord& hero = Hero_At(c.heroX);
    hero.Level = 1;
    hero.Inventory[1].ItemID = 40;
    hero.Inventory[1].Quantity = 1;
    M().RobTimer = 0;
    // After the chance: the thief's level roll wins, and the pick takes the one item.
    Turn({0.5, 0.0, c.roll, 0.9, 0.0, 0.9});
    // A theft sets the rob timer to 5.
    EXPECT_EQ(M().RobTimer == 5, c.robs) << c.heroX - 30 << " away, roll " << c.roll;
    EXPECT_EQ(PlayerAt(1).Inventory[1].ItemID == 0, c.robs) << c.heroX - 30 << " away, roll " << c.roll;
    Back_Home();
  }
}

TEST_F(MonsterTypeTurnTest, AThiefFleesWhileItsRobTimerCountsDown) {
  Def().RobPlayer = 100;
  PlayerRecord& hero = Hero_At(31);
  hero.Level = 1;
  hero.Inventory[1].ItemID = 40;
  hero.Inventory[1].Quantity = 1;
  // A running timer makes it flee first, even beside a target it could rob every time.
  M().RobTimer = 2;
  Turn({0.5, 0.0, 0.0, 0.9, 0.0, 0.9});
  EXPECT_EQ(Slot(kSelf).Xpos, 29) << "away from whatever it sees";
  EXPECT_EQ(M().RobTimer, 1);
  EXPECT_EQ(PlayerAt(1).Inventory[1].ItemID, 40) << "no second theft while fleeing";
}

TEST_F(MonsterTypeTurnTest, AHurtMonsterWithoutATargetHealsItselfBelowItsChance) {
  // The heal draw is the third of the turn, taken only when no target is around.
  Def().CastHeal.Chance = 13;
  const struct {
    std::int16_t life;
    double draw;
    bool heals;
  } cases[] = {
      {5, 0.125, true},  // 12.5 rounds to the even 12
      {5, 0.13, false},  // 13 is not below the chance
      {10, 0.0, false},  // unhurt
  };
  for (const auto& c : cases) {
    Slot(kSelf).MaxLife = 10;
    Slot(kSelf).Life = c.life;
    Slot(kSelf).Mana = 100;
    Slot(kSelf).LastCastTime = 0;
    Turn({0.5, 0.0, c.draw});
    // A heal is paid whatever its roll gives: 15 mana and a second before the next cast.
    EXPECT_EQ(Slot(kSelf).Mana, c.heals ? 85 : 100) << c.life << " life, draw " << c.draw;
    EXPECT_EQ(Slot(kSelf).LastCastTime > 0, c.heals) << c.life << " life, draw " << c.draw;
    Back_Home();
  }
}

TEST_F(MonsterTypeTurnTest, ASneakingMonsterHidesOnARollUpToItsSneakButNeverAsAClone) {
  constexpr std::int16_t kStealthSkill = 10;
  const std::int16_t savedStealth = SkillStealth;
  // The stealth skill number is set for this test and restored at the end.
  SkillStealth = kStealthSkill;
  // Skilled far past every roll: a monster that tries, hides.
  Slot(kSelf).Skill.at(kStealthSkill).Trained = -1;
  Slot(kSelf).Skill.at(kStealthSkill).Raised = 900;
  Slot(kSelf).Vitae = 1.0f;
  const struct {
    const char* name;
    std::int16_t sneak, cloned;
    double roll;
    bool hides;
  } cases[] = {
      {"roll at its sneak", 40, 0, 0.40, true},
      {"roll above its sneak", 40, 0, 0.41, false},
      {"a clone", 40, -1, 0.0, false},
      {"no sneak", 0, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    Def().Sneak = c.sneak;
    M().Cloned = c.cloned;
    Turn({0.5, 0.0, c.roll, 0.5, 0.5});
    // A hidden monster has Stealth 1. Back_Home resets it to 0 for the next case.
    EXPECT_EQ(Slot(kSelf).Stealth == 1, c.hides) << c.name;
    Back_Home();
  }
  SkillStealth = savedStealth;
}

}  // namespace
