/*
 * Tests the trap search on a small world where the roll is the TRAP skill's raised value, so each
 * case picks its roll through Seeker. The fixture defines one trap item and one item of another
 * class. It places the searcher at (20, 20) with a bystander one cell east, who must receive
 * nothing. After each scan it reads back the text told, the cells flashed and the experience
 * given, measured as how far the skill's Exp has fallen from its starting 30000.
 */
#include "commands/trap_scan.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/effect_messages.h"
#include "protocol/text_colors.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::int16_t kTrapSkill = 12;
constexpr std::int16_t kTrapItem = 5;
constexpr std::int16_t kRockItem = 6;
constexpr std::int32_t kExpBefore = 30000;

using Cell = std::pair<int, int>;

class TrapScanTest : public ViewTest {
 public:
  void SetUp() override {
    SkillTrap = kTrapSkill;
    Settings.SKILLCAP = 1000;
    Settings.XPFACTOR = 1;
    Settings.SKILLROLLALPHA = 0;  // the roll is the skill value itself
    Settings.SkillRollSpread = 0;
    Animations.assign(20, AnimationRecord{});
    // Slot 18 is the animation the scan sends for a found trap, and it is marked in use here.
    Animations[18].InUse = -1;
    world.Definition(kTrapItem).Class = ItemClassTrap;
    world.Definition(kRockItem).Class = 0;
    world.Character(1, 1, 20, 20, 0, "Seeker");
    world.Character(2, 2, 21, 20, 0, "Bystander");
  }
  void TearDown() override {
    modPlayer_Reset_Skills();
    Animations.clear();
  }
  PlayerRecord& Seeker(std::int16_t trapSkill) {
    PlayerRecord& p = PlayerAt(1);
    p.Skill.at(kTrapSkill).Trained = -1;
    p.Skill.at(kTrapSkill).Raised = trapSkill;
    p.Skill.at(kTrapSkill).Exp = kExpBefore;
    return p;
  }
  // The cells connection c was shown the found-trap animation on.
  std::set<Cell> Flashed(std::int16_t c) const {
    std::set<Cell> cells;
    for (const Bytes& m : world.SentTo(c)) {
      if (m.empty() || m[0] != 70) continue;
      clsPktAnimation2 a;
      a.SetData(m);
      EXPECT_EQ(a.AnimationID(), 18);
      cells.insert({a.Xpos(), a.Ypos()});
    }
    return cells;
  }
  // For example, if the scan leaves Exp at 29976, ExpGiven is 24.
  std::int32_t ExpGiven() const { return kExpBefore - PlayerAt(1).Skill.at(kTrapSkill).Exp; }
};

TEST_F(TrapScanTest, FartherTrapsNeedAHigherRoll) {
  // Own cell, the first ring, the second ring, the third ring; a rock is no trap.
  const Cell own{20, 20}, ring1{21, 19}, ring2{22, 20}, ring3{17, 23};
  for (const Cell& c : {own, ring1, ring2, ring3}) world.Item(kTrapItem, c.first, c.second);
  world.Item(kRockItem, 19, 19);
  // At roll 51 the own cell and ring 1 (difficulty 50) are found for 10 each, while rings 2 and 3
  // are missed for 2 each: 10+10+2+2 = 24. At roll 50 all four are missed: 4 × 2 = 8. The rock is
  // never tried and adds nothing.
  const struct {
    std::int16_t roll;
    std::set<Cell> found;
    std::int32_t exp;  // 10 a found trap, 2 a missed one
  } cases[] = {
      {50, {}, 8},
      {51, {own, ring1}, 24},
      {100, {own, ring1}, 24},
      {101, {own, ring1, ring2}, 32},
      {151, {own, ring1, ring2, ring3}, 40},
  };
  for (const auto& k : cases) {
    ScriptedRandom draws{0.5};
    Seeker(k.roll);
    // Seeker restores Exp to 30000 and the world is cleared, so each case sees only its own scan's
    // messages and experience.
    world.Clear();
    modMisc_Trap_Scan(1);
    const std::string told = "You find " + std::to_string(k.found.size()) + " trap(s).";
    EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told(told, kTextYellow)}) << k.roll;
    EXPECT_EQ(Flashed(1), k.found) << k.roll;
    EXPECT_TRUE(world.SentTo(2).empty()) << "the traps show to the searcher alone";
    EXPECT_EQ(ExpGiven(), k.exp) << k.roll;
  }
}

TEST_F(TrapScanTest, AnAdministratorFindsEveryTrapWithoutExperience) {
  std::set<Cell> all;
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dy = -3; dy <= 3; ++dy) {
      // Only cells where dx + dy is even get a trap: 25 of the 49, all within reach.
      if ((dx + dy) % 2 != 0) continue;
      world.Item(kTrapItem, 20 + dx, 20 + dy);
      all.insert({20 + dx, 20 + dy});
    }
  }
  world.Item(kTrapItem, 24, 20);  // out of reach
  // A skill of 0 shows that the administrator's roll does not come from the skill.
  Seeker(0).Admin = -1;
  modMisc_Trap_Scan(1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You find 25 trap(s).", kTextYellow)});
  EXPECT_EQ(Flashed(1), all);
  EXPECT_EQ(ExpGiven(), 0);
}

TEST_F(TrapScanTest, AtTheMapsEdgeTheCellsOutsideAreSkipped) {
  PlayerRecord& p = Seeker(200);
  // The searcher is moved by hand to (1, 2), so the cleared presence at his old cell keeps the
  // map's presence in step with the move.
  Presence_Map.at(20, 20, 0) = 0;
  p.Xpos = 1;
  p.Ypos = 2;
  world.Item(kTrapItem, 1, 1);
  world.Item(kTrapItem, 0, 2);  // the outer ring exists but is never played on
  // (4, 5) is the far corner of the reach at dx 3, dy 3, so it is ring 3; roll 200 beats its 150.
  world.Item(kTrapItem, 4, 5);
  modMisc_Trap_Scan(1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You find 2 trap(s).", kTextYellow)});
  EXPECT_EQ(Flashed(1), (std::set<Cell>{{1, 1}, {4, 5}}));
  // The cells left of the map edge are skipped without leaving any log line.
  EXPECT_TRUE(world.LogLines().empty());
}

TEST_F(TrapScanTest, NoTrapInRangeFindsNoneAndTeachesNothing) {
  // The rock is not a trap, so no trap is tried and neither the found nor the missed experience is
  // given.
  world.Item(kRockItem, 20, 20);
  Seeker(500);
  modMisc_Trap_Scan(1);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("You find 0 trap(s).", kTextYellow)});
  EXPECT_EQ(ExpGiven(), 0);
}

TEST_F(TrapScanTest, AMonsterSearchesSilently) {
  // Slot 3 holds a monster, and its search sends nothing to any connection and logs nothing.
  world.Monster(3, 4, 30, 30);
  world.Item(kTrapItem, 31, 30);
  modMisc_Trap_Scan(3);
  EXPECT_TRUE(world.sent.empty());
  EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
