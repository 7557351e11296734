/*
 * Checks the three regeneration steps through whole passes. Hurt builds a fed character at 50 of
 * 100 in each pool; a case may then set renewals, denials, a spell hit or god mode, run Pass, and
 * compare pools, timers, texts and status packets. PassAfter runs a pass and then advances the
 * fixture's clock, so the next pass's elapsed-time factor comes from that wait. Several cases
 * depend on the order LIFE, STAMINA, MANA and on the per-slot change flags, which decide whether a
 * status packet goes out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monsters/monster_defs.h"
#include "players/upkeep/upkeep_test_fixture.h"
#include "protocol/messages/stats_messages.h"
#include "world/world_maps.h"

namespace {

using view_test::Said;

class RegenerationTest : public UpkeepTest {
 protected:
  // A fed character at 50 of 100 in every pool.
  PlayerRecord& Hurt(std::int16_t slot = 1) {
    PlayerRecord& p = Walker(slot);
    p.MaxLife = p.MaxStamina = p.MaxMana = 100;
    p.Life = p.Stamina = p.Mana = 50;
    return p;
  }
  // A pass that comes `seconds` after the last one ended.
  void PassAfter(double seconds) {
    Pass();  // sets the time of the last completed pass
    clock.Advance(seconds);
  }
};

// A 4-second wait gives unscaled gains. LIFE gains round(regen/6 + 1) when regen > 0: 6 -> 2, 9 ->
// 2.5 -> 2 (half to even), 10 -> 3, 15 -> 3.5 -> 4. STAMINA gains regen and MANA a fixed 6. The
// 12-second wait triples the 6 row: 6, 18, 18.
TEST_F(RegenerationTest, RestingGainsScaledByTheFactor) {
  struct Case {
    double wait;  // since the last pass
    std::int16_t regen;
    int life, stamina, mana;
  } cases[] = {
      {4, 6, 2, 6, 6}, {12, 6, 6, 18, 18}, {4, 0, 0, 0, 6},   {4, 1, 1, 1, 6},
      {4, 9, 2, 9, 6}, {4, 10, 3, 10, 6},  {4, 15, 4, 15, 6},
  };
  for (const Case& c : cases) {
    Walker(2);
    PassAfter(c.wait);
    PlayerRecord& p = Hurt();
    p.StaminaRegen = c.regen;
    Pass();
    EXPECT_EQ(p.Life, 50 + c.life) << c.wait << "/" << c.regen;
    EXPECT_EQ(p.Stamina, 50 + c.stamina) << c.wait << "/" << c.regen;
    EXPECT_EQ(p.Mana, 50 + c.mana) << c.wait << "/" << c.regen;
  }
}

// A connected character without food regenerates nothing, and the LIFE step returns before
// Timed_Change, so the renewal time stays. A monster has no connection and regenerates while
// starving.
TEST_F(RegenerationTest, NothingComesBackToAStarvingPlayerButAMonsterEatsNothing) {
  PlayerRecord& p = Hurt();
  p.Food = 0;
  p.LifeRenewal = 10;
  p.LifeRenewalTime = 3;
  PlayerRecord& m = Beast(150);
  m.MaxLife = m.MaxStamina = m.MaxMana = 100;
  m.Life = m.Stamina = m.Mana = 50;
  m.StaminaRegen = 6;
  Pass();
  EXPECT_EQ(p.Life, 50);
  EXPECT_EQ(p.Stamina, 50);
  EXPECT_EQ(p.Mana, 50);
  EXPECT_EQ(p.LifeRenewalTime, 3) << "the renewal waits";
  EXPECT_EQ(m.Life, 52);
  EXPECT_EQ(m.Stamina, 56);
  EXPECT_EQ(m.Mana, 56);
}

// Poison's loss sets the LIFE flag first, so the LIFE step is skipped and the renewal keeps its
// time. Then each pass adds 2 + 10 (49 -> 61 -> 73 -> 85). The next pass finds the time at 0,
// clears the amount, sends the text and adds only 2.
TEST_F(RegenerationTest, RenewalsCountOnlyWhileTheirPoolRegenerates) {
  PlayerRecord& p = Hurt();
  p.LifeRenewal = 10;
  p.LifeRenewalTime = 3;
  p.Poison = 1;  // LIFE lost to poison this pass: no LIFE regeneration, the renewal waits
  Pass();
  EXPECT_EQ(p.LifeRenewalTime, 3);
  EXPECT_EQ(p.Life, 49);
  EXPECT_EQ(p.Stamina, 56) << "STAMINA still comes back";
  EXPECT_EQ(p.Mana, 56);
  for (int life : {61, 73, 85}) {
    Pass();
    EXPECT_EQ(p.Life, life);
  }
  world.Clear();
  Pass();
  EXPECT_EQ(p.Life, 87);
  EXPECT_EQ(p.LifeRenewal, 0);
  EXPECT_EQ(TextsTo(1), std::vector<Said>{Told("LIFERENEWAL has expired.", 18)});

  // At full LIFE a renewal keeps its time.
  p.Life = p.MaxLife;
  p.LifeRenewal = 10;
  p.LifeRenewalTime = 3;
  // At MaxLife the LIFE step returns early, so the renewal does not count down.
  Pass();
  EXPECT_EQ(p.LifeRenewalTime, 3);
}

// A LIFE denial of 5 against a gain of 2 gives -3, and a gain that is not positive is dropped.
// STAMINA gets 6 - 4 = 2, and MANA's 6 - 9 clamps to 0. An amount with no time left is cleared
// with its text and adds nothing. TempStaminaLoss 3 leaves a gain of 3; 9 clamps it to 0.
TEST_F(RegenerationTest, DenialsAndTheirExpiry) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    int life, stamina, mana;
    const char* text;
  } cases[] = {
      {"LIFE denial larger than the gain", [](PlayerRecord& p) { p.LifeDenial = 5, p.LifeDenialTime = 2; }, 0, 6, 6,
       nullptr},
      {"STAMINA denial", [](PlayerRecord& p) { p.StaminaDenial = 4, p.StaminaDenialTime = 1; }, 2, 2, 6, nullptr},
      {"MANA denial past the gain", [](PlayerRecord& p) { p.ManaDenial = 9, p.ManaDenialTime = 1; }, 2, 6, 0, nullptr},
      {"expired MANA denial", [](PlayerRecord& p) { p.ManaDenial = 9; }, 2, 6, 6, "MANADENIAL has expired."},
      {"expired STAMINA renewal", [](PlayerRecord& p) { p.StaminaRenewal = 9; }, 2, 6, 6,
       "STAMINARENEWAL has expired."},
      {"MANA renewal", [](PlayerRecord& p) { p.ManaRenewal = 4, p.ManaRenewalTime = 2; }, 2, 6, 10, nullptr},
      {"temperature loss", [](PlayerRecord& p) { p.TempStaminaLoss = 3; }, 2, 3, 6, nullptr},
      {"temperature loss past the gain", [](PlayerRecord& p) { p.TempStaminaLoss = 9; }, 2, 0, 6, nullptr},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Hurt();
    c.set(p);
    world.Clear();
    Pass();
    EXPECT_EQ(p.Life, 50 + c.life) << c.what;
    EXPECT_EQ(p.Stamina, 50 + c.stamina) << c.what;
    EXPECT_EQ(p.Mana, 50 + c.mana) << c.what;
    EXPECT_EQ(TextsTo(1), c.text ? std::vector<Said>{Told(c.text, 18)} : std::vector<Said>{}) << c.what;
    // The STAMINA step writes its reduced regen back into the record, so slot 1 is blanked before
    // the next row.
    p = BlankPlayer;
  }
}

// The halving follows the renewal. At full MANA the step does not run, so the hit waits for a pass
// that regenerates.
TEST_F(RegenerationTest, ASpellHitHalvesTheManaAndWaitsForAPassThatRegenerates) {
  struct Case {
    std::uint8_t renewal;
    int mana;
  } cases[] = {{0, 3}, {1, 4}, {2, 4}};  // 6 -> 3, 7 -> 3.5 -> 4, 8 -> 4
  for (const Case& c : cases) {
    PlayerRecord& p = Hurt();
    p.SpellHit = -1;
    p.ManaRenewal = c.renewal;
    p.ManaRenewalTime = 1;
    Pass();
    EXPECT_EQ(p.Mana, 50 + c.mana) << int(c.renewal);
    EXPECT_EQ(p.SpellHit, 0);
  }
  PlayerRecord& full = Hurt();
  full.Mana = full.MaxMana;
  full.SpellHit = -1;
  Pass();
  EXPECT_EQ(full.SpellHit, -1);
}

// The guard needs Mana + gain * round(Multi) strictly below 32000: 31995 + 6 is not, so MANA
// stays, while 31993 + 6 = 31999 is.
TEST_F(RegenerationTest, TheManaGuardAndHugeFactorsNeverStopThePass) {
  PlayerRecord& p = Hurt();
  p.MaxMana = 32767;
  p.Mana = 31995;  // 31995 + 6 reaches 32000
  Pass();
  EXPECT_EQ(p.Mana, 31995);
  p.Mana = 31993;
  Pass();
  EXPECT_EQ(p.Mana, 31999);

  // A pass after a very long stall: the products leave 16 bits.
  PlayerRecord& q = Hurt(2);
  p.Mana = 50;
  p.LastMoveTime = q.LastMoveTime = 2e9;  // not idle, however long the stall
  // A huge factor: the LIFE product leaves 16 bits, so the unscaled 2 is added; the new STAMINA
  // does not fit and is not stored; MANA fails its guard.
  clock.Advance(1e9);
  Pass();
  EXPECT_EQ(q.Life, 52) << "LIFE keeps its unscaled gain";
  EXPECT_EQ(q.Stamina, 50) << "STAMINA is left as it was";
  EXPECT_EQ(q.Mana, 50) << "MANA fails its guard";
  for (const std::string& line : world.LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
}

// The fill runs after the regenerating block, so god mode fills the pools even without food and
// tops up ammunition that has an item. It also sets the LIFE flag, so a status goes out on the
// following pass.
TEST_F(RegenerationTest, GodModeFillsThePoolsAndTheAmmunitionEveryPass) {
  PlayerRecord& p = Hurt();
  p.GodMode = -1;
  p.Food = 0;
  p.Ammo.ItemID = 5;
  p.Ammo.Quantity = 3;
  Pass();
  EXPECT_EQ(p.Life, 100);
  EXPECT_EQ(p.Stamina, 100);
  EXPECT_EQ(p.Mana, 100);
  EXPECT_EQ(p.Ammo.Quantity, 100);
  world.Clear();
  Pass();
  clsPktPlayerStats stats;
  int statsSent = 0;
  // Counts the packets whose first byte matches the stats packet's first byte.
  for (const auto& bytes : world.SentTo(1)) statsSent += bytes[0] == stats.GetData()[0] ? 1 : 0;
  EXPECT_EQ(statsSent, 1) << "his status goes out every pass";
}

TEST_F(RegenerationTest, ALossBeforeTheFlagsBlocksBothPools) {
  // A water-bound monster on dry land loses LIFE before the change flags are read.
  world.MonsterKind(12).WaterMove = -1;
  PlayerRecord& fish = world.Monster(150, 12, 30, 30);
  fish.InWorld = -1;
  fish.MaxLife = fish.MaxStamina = fish.MaxMana = 100;
  fish.Life = fish.Stamina = fish.Mana = 50;
  fish.StaminaRegen = 6;
  // The earlier loss blocks both the LIFE and STAMINA steps. MANA's step reads no flag on entry,
  // so it still gains 6.
  Pass();
  EXPECT_EQ(fish.Life, 48);
  EXPECT_EQ(fish.Stamina, 50);
  EXPECT_EQ(fish.Mana, 56);
}

// A denial equal to the gain leaves MANA at 50, but the step set ManaChanged when it entered, and
// that alone sends one status. At full MANA nothing is set and nothing is sent.
TEST_F(RegenerationTest, OnlyTheManaStepStillSendsTheStatus) {
  PlayerRecord& p = Walker(1);
  p.MaxMana = 100;
  p.Mana = 50;
  p.ManaDenial = 6;
  p.ManaDenialTime = 1;  // no MANA gained, yet the step ran
  Walker(2);
  Pass();
  EXPECT_EQ(p.Mana, 50);
  clsPktPlayerStats stats;
  int statsSent = 0;
  for (const auto& bytes : world.SentTo(1)) statsSent += bytes[0] == stats.GetData()[0] ? 1 : 0;
  EXPECT_EQ(statsSent, 1);
  world.Clear();
  p.Mana = p.MaxMana;
  Pass();
  EXPECT_TRUE(world.SentTo(1).empty()) << "no flag, nothing sent";
}

}  // namespace
