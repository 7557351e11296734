/*
 * Checks the timed-effect countdowns through whole passes on Walker(1). Each effect started with
 * one pass left ends with its amount cleared and its text in colour 18. Further tests cover a
 * penalty with no time, the order of blindness's world state and text, the rule that bonuses count
 * only on even passes and not in god mode, and a monster's silent thaw. Each table row blanks slot
 * 1 so no effect carries into the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "players/upkeep/upkeep_test_fixture.h"
#include "protocol/messages/map_messages.h"

namespace {

using view_test::Said;

// In the armour-without-time row, Less16 takes the time 0 to -1, which ends the armour on that
// same even pass.
TEST_F(UpkeepTest, EachEffectEndsWithItsText) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    bool (*ended)(const PlayerRecord&);
    const char* text;
  } cases[] = {
      {"skill penalty", [](PlayerRecord& p) { p.SkillPenalty = 5, p.SkillPenaltyTime = 1; },
       [](const PlayerRecord& p) { return p.SkillPenalty == 0; }, "SKILL PENALTY has expired."},
      {"skill bonus", [](PlayerRecord& p) { p.SkillBonus = 5, p.SkillBonusTime = 1; },
       [](const PlayerRecord& p) { return p.SkillBonus == 0; }, "SKILL BONUS has expired."},
      {"magic armour", [](PlayerRecord& p) { p.MagicArmor = 5, p.MagicArmorTime = 1; },
       [](const PlayerRecord& p) { return p.MagicArmor == 0; }, "MAGIC ARMOR spell has expired."},
      {"magic armour without time", [](PlayerRecord& p) { p.MagicArmor = 5; },
       [](const PlayerRecord& p) { return p.MagicArmor == 0 && p.MagicArmorTime == -1; },
       "MAGIC ARMOR spell has expired."},
      {"armour penalty", [](PlayerRecord& p) { p.ArmorPenalty = 5, p.ArmorPenaltyTime = 1; },
       [](const PlayerRecord& p) { return p.ArmorPenalty == 0; }, "ARMOR PENALTY spell has expired."},
      {"stealth vision", [](PlayerRecord& p) { p.StealthVision = 1; },
       [](const PlayerRecord& p) { return p.StealthVision == 0; }, "Stealth Vision has expired."},
      {"ice", [](PlayerRecord& p) { p.Ice = 1; }, [](const PlayerRecord& p) { return p.Ice == 0; },
       "ICE spell has expired."},
      {"blindness", [](PlayerRecord& p) { p.Blind = 1; }, [](const PlayerRecord& p) { return p.Blind == 0; },
       "Your blindness has expired"},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Walker(1);
    c.set(p);
    // Pass advances the tick first, so this pass is the second, an even one, which the skill bonus
    // and magic armour need.
    PlayerProcessState.Tick = 1;  // the next pass is even
    world.Clear();
    Pass();
    EXPECT_TRUE(c.ended(p)) << c.what;
    EXPECT_EQ(TextsTo(1), std::vector<Said>{Told(c.text, 18)}) << c.what;
    p = BlankPlayer;
  }
}

// A penalty time of 0 never counts down, so the penalty stays. Blindness sends the world state
// before its text, so the first packet to slot 1 is of the world-state type.
TEST_F(UpkeepTest, ThePenaltyWithoutTimeStaysAndBlindnessEndsWithTheLight) {
  PlayerRecord& p = Walker(1);
  p.SkillPenalty = 5;
  p.Blind = 1;
  Pass();
  EXPECT_EQ(p.SkillPenalty, 5);
  clsPktWorldState state;
  std::vector<std::uint8_t> ids;
  for (const auto& bytes : world.SentTo(1)) ids.push_back(bytes[0]);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], state.GetData()[0]) << "the world state, no longer dark, comes before the text";
}

// Odd passes leave the times alone and even ones take one each (3 -> 2 -> 1 -> 0 over passes 2, 4,
// 6), ending the bonus and armour at 0. God mode skips the whole even-pass block.
TEST_F(UpkeepTest, BonusesCountOnEvenPassesAndNeverInGodMode) {
  PlayerRecord& p = Walker(1);
  PlayerRecord& god = Walker(2);
  for (PlayerRecord* q : {&p, &god}) {
    q->SkillBonus = 4;
    q->SkillBonusTime = 3;
    q->MagicArmor = 2;
    q->MagicArmorTime = 3;
  }
  god.GodMode = -1;
  std::vector<int> left;
  for (int pass = 1; pass <= 6; ++pass) {
    Pass();
    left.push_back(p.SkillBonusTime);
  }
  EXPECT_EQ(left, (std::vector<int>{3, 2, 2, 1, 1, 0})) << "passes 2, 4 and 6 count";
  EXPECT_EQ(p.SkillBonus, 0);
  EXPECT_EQ(p.MagicArmor, 0);
  EXPECT_EQ(god.SkillBonusTime, 3);
  EXPECT_EQ(god.MagicArmorTime, 3);
}

// Ice counts down every pass, for monsters too. The test expects nothing to be sent, as a monster
// has no connection.
TEST_F(UpkeepTest, AMonsterThawsSilently) {
  PlayerRecord& m = Beast(150);
  m.Ice = 2;
  Pass();
  EXPECT_EQ(m.Ice, 1);
  Pass();
  EXPECT_EQ(m.Ice, 0);
  EXPECT_TRUE(world.sent.empty());
}

}  // namespace
