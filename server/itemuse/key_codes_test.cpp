/*
 * Tests reading the key code of a lock or key, and finding the lock-pick rule. The fixture places
 * a lock on the map and scripts the random draw so that a locksmith roll lands on a chosen number.
 * Code writes the lock's four code fields and its quest field, and Pick_Rule builds active rules
 * in ItemUseDefs. The checks cover the difficulty thresholds, the experience each outcome gives,
 * quest locks, pack slots, targets that are not there, and which rule a pick finds.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "items/item_pool.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "protocol/messages/item_messages.h"

using view_test::Said;
using view_test::Told;

namespace {

constexpr std::int16_t kLock = 5, kKey = 6, kPick = 7, kOtherPick = 8;
constexpr std::int16_t kLocksmith = 12;
// Skill experience counts down as it is earned, so the tests start it high and compare the drop.
constexpr std::int32_t kSkillExp = 100000;

// Hero locksmith at (50, 50), a lock at (51, 50). A roll is his skill value
// (10) plus 1000 times the scripted draw.
class KeyCodeTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Points the shared locksmith skill id at the skill that the fixture trains.
    SkillLocksmith = kLocksmith;
    Settings.SkillRollSpread = 1000;
    Def(kLock, "Iron Lock", ItemClassNormal).Lockable = -1;
    Def(kKey, "Brass Key", ItemClassNormal).Keyable = -1;
    Def(kPick, "Lock Pick", ItemClassNormal);
    Def(kOtherPick, "Bent Pin", ItemClassNormal);
    lock = world.Item(kLock, 51, 50);
    Hero().Vitae = 1.0f;
    Hero().NextLevel = 1000000;
    Hero().Inventory.at(1) = Item(kPick);
    // Clears what SetUp sent, so Texts() holds only what each test causes.
    world.Clear();
  }
  void TearDown() override {
    ItemUseDefs.Redim(-1, false);
    CombatTest::TearDown();
  }
  static void Train() {
    SkillEntry& e = Hero().Skill.at(kLocksmith);
    e.Trained = -1;
    e.Base = 10;
    e.Exp = kSkillExp;
  }
  void Code(std::array<std::int16_t, 4> code, std::int32_t quest = 0) {
    ItemRecord& l = Items.at(lock);
    l.Data1 = code[0];
    l.Data2 = code[1];
    l.Data3 = code[2];
    l.Data4 = code[3];
    l.Data5 = quest;
  }
  // Reads the code of what iIndex2 names with that roll.
  void Read(int roll, std::int16_t useType = 10, std::int32_t target = -1) {
    // A roll is 10 plus 1000 times the draw, so the draw pushed is (roll - 10) / 1000. For
    // example, a roll of 50 pushes 0.04.
    random.Push((roll - 10) / 1000.0);
    clsPktuseItem request;
    // By default the target is the lock's pool index. Use type 10 aims at the map, while 30 aims
    // at a pack slot.
    request.iIndex2(target < 0 ? lock : target);
    modItemUse_Disp_Keycode(kHero, useType, request);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& l : world.LogLines())
      if (l.rfind("Error", 0) == 0) out.push_back(l);
    return out;
  }
  static ItemUseDef& Pick_Rule(int n, std::int16_t level, std::int16_t tool = kPick, std::int16_t focus = kLock) {
    // Grows the table while keeping the rules already set, so a test can add rules out of order.
    if (ItemUseDefs.Upper() < n) ItemUseDefs.Redim(n, true);
    ItemUseDef& r = ItemUseDefs.at(n);
    r.Active = -1;
    r.PickLock = level;
    r.ItemTool = tool;
    r.ItemFocus = focus;
    return r;
  }

  ScriptedRandom random;
  std::int32_t lock = 0;
};

TEST_F(KeyCodeTest, TheLastPartSetDecidesTheDifficultyAndARollOfItSucceeds) {
  Train();
  const struct {
    std::array<std::int16_t, 4> code;
    int difficulty;
  } cases[] = {{{7, 0, 0, 0}, 50}, {{7, 3, 0, 0}, 100}, {{7, 0, 0, 9}, 200}, {{0, 0, 5, 0}, 150}, {{0, 4, 5, 6}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Code(c.code);
    const std::string shown = "The item Iron Lock is keyed to (" + std::to_string(c.code[0]) + ", " +
                              std::to_string(c.code[1]) + ", " + std::to_string(c.code[2]) + ", " +
                              std::to_string(c.code[3]) + ")";
    world.Clear();
    Hero().Skill.at(kLocksmith).Exp = kSkillExp;
    Hero().TotalExp = 0;
    // One below the difficulty fails. A trained locksmith still loses 10 skill experience and
    // gains no total experience.
    Read(c.difficulty - 1);
    EXPECT_EQ(Texts(), std::vector<Said>{Told("You fail to determine the keycode", 6)});
    EXPECT_EQ(Hero().Skill.at(kLocksmith).Exp, kSkillExp - 10);
    EXPECT_EQ(Hero().TotalExp, 0);

    world.Clear();
    Hero().Skill.at(kLocksmith).Exp = kSkillExp;
    // A roll of the difficulty shows the code and gives difficulty / 5 total and difficulty / 2
    // skill experience. For example, 150 gives 30 and 75.
    Read(c.difficulty);
    EXPECT_EQ(Texts(), std::vector<Said>{Told(shown, 6)});
    EXPECT_EQ(Hero().TotalExp, c.difficulty / 5);
    EXPECT_EQ(Hero().Skill.at(kLocksmith).Exp, kSkillExp - c.difficulty / 2);
  }
}

TEST_F(KeyCodeTest, AnUntrainedLocksmithMayReadButLearnsNothing) {
  Code({7, 0, 0, 0});
  const std::int32_t skillExp = Hero().Skill.at(kLocksmith).Exp;
  Read(50);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The item Iron Lock is keyed to (7, 0, 0, 0)", 6)});
  // Both the reading at 50 and the failure at 49 leave an untrained locksmith's experience
  // unchanged.
  Read(49);
  EXPECT_EQ(Hero().TotalExp, 0);
  EXPECT_EQ(Hero().Skill.at(kLocksmith).Exp, skillExp);
}

TEST_F(KeyCodeTest, AQuestLockIsNeverRead) {
  Train();
  Code({7, 0, 0, 0}, 1);
  // Any non-zero Data5 refuses the reading before a draw is used, even with a high roll.
  Read(999);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("Failed. This lock is a quest lock and can not be viewed.", 6)});
  EXPECT_EQ(random.Used(), 0u) << "no roll";
  EXPECT_EQ(Hero().Skill.at(kLocksmith).Exp, kSkillExp);
}

TEST_F(KeyCodeTest, AKeyInThePackIsReadByItsSlot) {
  ItemRecord key = Item(kKey);
  key.Data1 = 12;
  key.Data2 = 34;
  Hero().Inventory.at(4) = key;
  // Use type 30 reads pack slot 4 instead of a map item, and the message names the key's own item.
  Read(200, 30, 4);
  EXPECT_EQ(Texts(), std::vector<Said>{Told("The item Brass Key is keyed to (12, 34, 0, 0)", 6)});
}

TEST_F(KeyCodeTest, ATargetThatIsNotThereEndsInTheErrorLine) {
  const struct {
    const char* what;
    std::int16_t useType;
    std::int32_t target;
  } cases[] = {
      {"a free pool entry", 10, 5},
      {"past the pool", 40, 100000},
      {"an empty pack slot", 30, 9},
      {"pack slot 51", 30, 51},
      {"pack slot 0", 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    Read(999, c.useType, c.target);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error_modItemUse_Disp_Keycode : ", 0), 0u) << errors[0];
    EXPECT_TRUE(Texts().empty());
  }
}

TEST_F(KeyCodeTest, ThePickRuleMatchesTheLockLevelTheLockAndTheTool) {
  const struct {
    std::array<std::int16_t, 4> code;
    std::int16_t level;
  } levels[] = {{{7, 0, 0, 0}, 1}, {{0, 0, 0, 0}, 1}, {{7, 3, 0, 0}, 2}, {{0, 0, 5, 0}, 3}, {{1, 0, 5, 9}, 4}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    ItemUseDefs.Redim(-1, false);
    // Rules at every other level fill entries 1 to 4, so only rule 5 matches the lock's level.
    for (std::int16_t other = 1; other <= 4; ++other)
      if (other != l.level) Pick_Rule(other, other);
    Pick_Rule(5, l.level);
    Code(l.code);
    EXPECT_EQ(modItemUse_PickLock_UseID(kHero, 1, lock), 5);
  }

  // Of two fitting rules the lower number wins; inactive rules, other tools and other locks never fit.
  ItemUseDefs.Redim(-1, false);
  Code({7, 0, 0, 0});
  // Rule 1 is inactive, rule 2 needs another tool and rule 3 another lock. Of the fitting rules 4
  // and 6, the scan from 0 finds 4 first.
  Pick_Rule(1, 1).Active = 0;
  Pick_Rule(2, 1, kOtherPick);
  Pick_Rule(3, 1, kPick, kKey);
  Pick_Rule(4, 1);
  Pick_Rule(6, 1);
  EXPECT_EQ(modItemUse_PickLock_UseID(kHero, 1, lock), 4);
  ItemUseDefs.at(4).Active = 0;
  ItemUseDefs.at(6).Active = 0;
  EXPECT_EQ(modItemUse_PickLock_UseID(kHero, 1, lock), 0);

  // A tool slot past the pack answers 0 with the error line.
  world.Clear();
  // Pack slot 51 is outside the pack, so the guard logs the error and returns its default 0.
  EXPECT_EQ(modItemUse_PickLock_UseID(kHero, 51, lock), 0);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error_modItemUse_PickLock_UseID : ", 0), 0u) << errors[0];
}

}  // namespace
