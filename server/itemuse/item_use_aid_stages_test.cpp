#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_ini.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kBandage = 10, kBucket = 11;
constexpr std::int16_t kPatient = 2;
constexpr std::int16_t kWolf = 5;
const Said kSuccess = Told("Use item successful.", 8);

class ItemUseAidStagesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Def(kBandage, "Bandage", ItemClassNormal);
    Def(kBucket, "Bucket", ItemClassNormal);
    SkillDefs[5].Name = "Healing";
    Hero().Stamina = 10;
    Hero().MaxBurden = 100;
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 100000;
    Hero().Inventory.at(1) = Item(kBandage);
    Hero().Inventory.at(1).UsesLeft = -1;
    PlayerRecord& p = world.Character(2, kPatient, 51, 50, 0, "Patient");
    p.InWorld = -1;
    p.MaxLife = 100;
    p.MaxMana = 40;
    p.MaxStamina = 60;
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    Monsters.Redim(0, false);
    CombatTest::TearDown();
  }

  static void Rule(const std::string& lines) {
    ItemUseIniRead read = ReadItemUseIni("ITEMUSE\nSKILLMIN=0\nITEMTOOL=*\nITEMFOCUS=*\n" + lines + "\n");
    ASSERT_TRUE(read.Error.empty()) << read.Error;
    ItemUseDefs = std::move(read.Defs);
  }
  // A successful use of rule 1; the draws after the roll's own one are scripted.
  static std::int16_t Use(std::int16_t useType, std::int32_t focus, std::vector<double> draws = {0.5},
                          std::int16_t x = 51, std::int16_t y = 50) {
    std::int16_t player = kHero, rule = 1, type = useType;
    std::int32_t tool = 1;
    Hero().Stamina = 10;
    ScriptedRandom random{0.5};
    for (double d : draws) random.Push(d);
    return modItemUse_Roll(player, rule, type, tool, focus, x, y, 0, 0, 0, 0);
  }
  static PlayerRecord& Patient() { return PlayerAt(kPatient); }
  static void Train_Healing() {
    SkillEntry& e = Hero().Skill.at(5);
    e.Trained = -1;
    e.Base = 10;
    e.Exp = 1000;
  }
};

TEST_F(ItemUseAidStagesTest, FirstAidGivesAboutItsBaseUpToTheLimit) {
  Train_Healing();
  struct {
    const char* what;
    std::string rule;
    double draw;
    std::int16_t life, poison;
    std::int16_t lifeAfter, poisonAfter;
    std::string told;  // to the patient
    bool experience;
  } cases[] = {
      {"the lowest draw", "HEAL=20", 0.0, 50, 0, 65, 0, "Hero performs first aid on you for 15 LIFE", true},
      {"the highest draw", "HEAL=20", 0.9999, 50, 0, 75, 0, "Hero performs first aid on you for 25 LIFE", true},
      {"a small base never gives less than 1", "HEAL=3", 0.0, 50, 0, 51, 0,
       "Hero performs first aid on you for 1 LIFE", true},
      {"a small base at its highest", "HEAL=3", 0.9999, 50, 0, 58, 0, "Hero performs first aid on you for 8 LIFE",
       true},
      {"cut to what was missing", "HEAL=20", 0.3, 95, 0, 100, 0, "Hero performs first aid on you for 5 LIFE", true},
      {"nothing missing: no experience", "HEAL=20", 0.5, 100, 0, 100, 0,
       "Hero performs first aid on you for 0 LIFE", false},
      {"above the maximum: cut back", "HEAL=20", 0.5, 110, 0, 100, 0, "Hero performs first aid on you for -10 LIFE",
       true},
      {"a poison cure stops at none", "HEALPOISON=10", 0.5, 50, 4, 50, 0,
       "Hero performs first aid on you for 4 POISON cure", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule("SKILL=Healing\nSKILLXPSUCCESS=10\n" + c.rule);
    Patient().Life = c.life;
    Patient().Poison = c.poison;
    Hero().Skill.at(5).Exp = 1000;
    world.Clear();
    EXPECT_EQ(Use(kUseItemOnPlayer, kPatient, {c.draw}), 1);
    EXPECT_EQ(Patient().Life, c.lifeAfter);
    EXPECT_EQ(Patient().Poison, c.poisonAfter);
    EXPECT_EQ(Texts(2), std::vector<Said>{Told(c.told, 8)});
    EXPECT_EQ(Texts(1), std::vector<Said>{kSuccess}) << "the user gets the standard line only";
    EXPECT_EQ(Hero().Skill.at(5).Exp < 1000, c.experience);
  }
}

TEST_F(ItemUseAidStagesTest, EveryKindOfAidInItsOrderAndOnOneself) {
  Rule("HEAL=10\nMANA=10\nREVIVE=10\nHEALPOISON=10");
  Patient().Life = 20;
  Patient().Mana = 0;
  Patient().Stamina = 0;
  Patient().Poison = 30;
  EXPECT_EQ(Use(kUseItemOnPlayer, kPatient, {0.5, 0.5, 0.5, 0.5}), 1);
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero performs first aid on you for 10 LIFE", 8),
                                         Told("Hero performs first aid on you for 10 MANA", 8),
                                         Told("Hero performs first aid on you for 10 STAMINA", 8),
                                         Told("Hero performs first aid on you for 10 POISON cure", 8)}));
  EXPECT_EQ(Patient().Poison, 20);

  // Treating himself.
  Rule("HEAL=10");
  Hero().Life = 20;
  Hero().MaxLife = 100;
  world.Clear();
  EXPECT_EQ(Use(kUseItemOnPlayer, kHero), 1);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You perform first aid on yourself for 10 LIFE", 8), kSuccess}));
  EXPECT_EQ(Hero().Life, 30);
}

TEST_F(ItemUseAidStagesTest, NoFirstAidForTheDeadInAnEqualizedZoneOrForOtherUses) {
  Rule("HEAL=10");
  struct {
    const char* what;
    std::int16_t useType;
    std::int32_t focus;
    std::int16_t life, equalized;
  } cases[] = {
      {"a dead patient", kUseItemOnPlayer, kPatient, 0, 0},
      {"an equalized zone", kUseItemOnPlayer, kPatient, 50, -1},
      {"a use on a pack item", kUseItemOnItem, 1, 50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Patient().Life = c.life;
    Hero().Equalized = c.equalized;
    Hero().Life = 50;
    Hero().MaxLife = 100;
    world.Clear();
    EXPECT_EQ(Use(c.useType, c.focus), 1);
    EXPECT_EQ(Patient().Life, c.life);
    EXPECT_EQ(Hero().Life, 50);
    EXPECT_TRUE(Texts(2).empty());
  }
  Hero().Equalized = 0;
}

TEST_F(ItemUseAidStagesTest, TheRestTimeHoldsThePatientForItsUpkeepPasses) {
  Rule("HEAL=10\nPLAYERUSAGETIMEOUT=15");
  Patient().Life = 50;
  EXPECT_EQ(Use(kUseItemOnItem, 1), 1);
  EXPECT_EQ(Patient().UsageTimeout, 0) << "only a use on a player";
  EXPECT_EQ(Use(kUseItemOnPlayer, kPatient), 1);
  EXPECT_EQ(Patient().UsageTimeout, 15);
  Patient().Life = 0;
  Patient().UsageTimeout = 0;
  EXPECT_EQ(Use(kUseItemOnPlayer, kPatient), 1);
  EXPECT_EQ(Patient().UsageTimeout, 15) << "set even when no aid was given";
}

TEST_F(ItemUseAidStagesTest, WaterOnTheGroundAndInTheAir) {
  struct {
    const char* what;
    std::int16_t add, before, after;
  } cases[] = {
      {"added", 20, 100, 120},
      {"taken", -20, 100, 80},
      {"more than a cell holds", 20, 250, 250},
      {"below dry", -20, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rule("ADDSURFACEWATER=" + std::to_string(c.add));
    SurfaceWater.at(60, 60) = static_cast<std::uint8_t>(c.before);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) Background_Map.at(60 + dx, 60 + dy, 0) = -5;
    }
    world.Clear();
    EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 60, 60), 1);
    EXPECT_EQ(SurfaceWater.at(60, 60), c.after);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) EXPECT_NE(Background_Map.at(60 + dx, 60 + dy, 0), -5) << "redrawn anyway";
    }
    EXPECT_TRUE(world.LogLines().empty());
  }

  // Air water goes to the user's sector; a world without the simulation holds only sector (0, 0).
  Rule("ADDAIRWATER=5");
  Hero().Xpos = 45;
  Hero().Ypos = 61;
  AirWater_Map = CheckedGrid<std::int16_t>({0, 10}, {0, 10});
  AirWater_Map.at(2, 3) = 100;
  EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 120, 120), 1);
  EXPECT_EQ(AirWater_Map.at(2, 3), 105);
  AirWater_Map.at(2, 3) = 32765;
  EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 120, 120), 1);
  EXPECT_EQ(AirWater_Map.at(2, 3), 32765) << "a sector that would overflow stays";
  AirWater_Map = CheckedGrid<std::int16_t>({0, 0}, {0, 0});
  world.Clear();
  EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 120, 120), 1);
  EXPECT_EQ(AirWater_Map.at(0, 0), 0);
  EXPECT_TRUE(world.LogLines().empty());
  Hero().Xpos = 50;
  Hero().Ypos = 50;
}

TEST_F(ItemUseAidStagesTest, ATameIsMadeAtTheTargetOnTheUsersLevel) {
  modMonster_Init_Monsters();
  MonsterDef& wolf = world.MonsterKind(kWolf);
  wolf.Active = -1;
  wolf.Name.Assign("Wolf");
  wolf.Life = 30;
  Rule("ADDTAME=Wolf");
  EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 53, 52), 1);
  const std::int16_t tame = S16(Presence_Map.at(53, 52, 0) - 1);
  ASSERT_GT(tame, 0);
  EXPECT_EQ(PlayerAt(tame).MonsterNo, kWolf);
  EXPECT_EQ(Monsters.at(PlayerAt(tame).MonsterIndex).Leader, kHero);
  EXPECT_EQ(modTame_Count(Hero().UUID), 1);

  // A number that names no monster makes nothing and says nothing.
  ItemUseDefs.at(1).AddTame = 9;
  world.Clear();
  EXPECT_EQ(Use(kUseItemOnMap, 0, {0.5}, 55, 52), 1);
  EXPECT_EQ(Presence_Map.at(55, 52, 0), 0);
  EXPECT_EQ(Texts(), std::vector<Said>{kSuccess});
}

}  // namespace
