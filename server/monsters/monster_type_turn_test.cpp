#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_turn_test_fixture.h"
#include "magic/warps.h"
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
    Def().SightRange = 6;
    Def().Level = 10;
    Add(1, kSelf, 30, 30);
    Slot(kSelf).Level = 10;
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
    stubs.Take();
    modMonster_Process_Monster_Type(1);
    while (random.Used() < pushed_) platform::Rnd();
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
    M().UseTarget = 5;  // an acting monster walks to its item and ends its turn there
    Turn({c.r1, 0.0});
    const std::vector<std::string> calls = stubs.Take();
    const bool acted = std::find(calls.begin(), calls.end(), "modMonster_Use_Item") != calls.end();
    EXPECT_EQ(acted, c.acts) << c.name;
    if (c.acts) {
      EXPECT_EQ(M().Ready, 0) << c.name;
    }
  }
}

TEST_F(MonsterTypeTurnTest, AnAutoTameTamesToTheNearestPlayerButNotToMonstersOrAdministrators) {
  Def().AutoTame = -1;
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
  for (const auto& c : cases) {
    world.Clear();
    if (c.monsterOnly) {
      Add(2, 121, 32, 30);
    } else {
      world.Character(1, 1, 32, 30).Admin = c.admin;
    }
    Turn({0.5, 0.0});
    const std::vector<std::string> calls = stubs.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "modTame_Add"), c.tames ? 1 : 0) << c.name;
    EXPECT_EQ(Sent_Text(1, "You have aquired a tame!"), c.tames) << c.name;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "modMonster_Check_Wall_Burn"), 0) << "the turn ends there: " << c.name;
    Presence_Map.at(32, 30, 0) = 0;
    PlayerAt(1) = PlayerRecord{};
    PlayerAt(121) = PlayerRecord{};
    Monsters.at(2) = MonsterRecord{};
    M().Ready = -1;
  }
}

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
    modMagic_Do_Warp(kSelf, x, y, 0, 0, 0, 0, 0);
  }
}

}  // namespace
