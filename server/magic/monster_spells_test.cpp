/*
 * Tests the monster spells through the EffectTest fixture. Each table case runs SetUp again,
 * scripts the random draws in the order the code takes them, calls one public entry and checks the
 * texts per connection, the records of caster and target, queued events and log lines. The rat's
 * power comes from its kind's MagicPower and the Hero's from his wand's; the cases vary these to
 * scale damage, ice, penalties and healing. The tables take a trained skill value as the roll it
 * gives.
 */
#include "magic/monster_spells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/time/events.h"
#include "magic/effect_test_fixture.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/console_model.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

constexpr std::uint8_t kStatsId = 27;
// Skill indices that SetUp writes into SkillBlackMagic and SkillManaConversion, which the spell
// code reads.
constexpr std::int16_t kBlack = 6, kConversion = 7;
// The wand's item number, the rat's monster kind, and its record index in Monsters.
constexpr std::int16_t kWand = 20, kRatKind = 4, kRatRecord = 1;

// The rat (slot 3) casts as monster AI makes it; its texts are shown to the
// Hero's connection 1 where a test passes that connection. Other (slot 2,
// connection 2) is its usual target. The Hero (slot 1) casts with a wand;
// Other stands between him and the rat, out of both one's sight.
class MonsterSpellTest : public EffectTest {
 protected:
  void SetUp() override {
    // The cases of a table start afresh: no one left standing where an
    // earlier case moved him, and a Hero with nothing left from that case.
    for (int y = 40; y <= 60; ++y) {
      for (int x = 40; x <= 80; ++x) Presence_Map.at(x, y, 0) = 0;
    }
    PlayerAt(kHero) = PlayerRecord{};
    EffectTest::SetUp();
    // Moving the clock on puts GetTime() - 2 above a LastMoveTime left at zero, so no one counts
    // as having just moved unless a case says so.
    clock.Advance(100);
    SkillBlackMagic = kBlack;
    SkillManaConversion = kConversion;
    Settings.XPFACTOR = 1;
    // Provoke copies this into the target's ChaseCounter, which the strike test checks as 12.
    Settings.MONSTERCHASE = 12;
    Settings.SKILLCAP = 32000;
    Animations.assign(20, AnimationRecord{});
    for (AnimationRecord& a : Animations) a.InUse = -1;
    // One record in Monsters, the rat's, where Grow adds its GrowthPoints.
    Monsters.Redim(kRatRecord, false);
    Monsters.at(kRatRecord) = MonsterRecord{};
    Monsters.at(kRatRecord).MonsterNo = kRatKind;
    Monsters.at(kRatRecord).PlayerIndex = kRat;
    MonsterDefs.at(kRatKind) = MonsterDef{};
    // The rat's power: cases change this to scale its blows, ice and NOVA penalty.
    MonsterDefs.at(kRatKind).MagicPower = 1;
    Rat().MonsterIndex = kRatRecord;
    Rat().Vitae = 1;
    Rat().Mana = Rat().MaxMana = 100;
    Train(Rat(), kBlack, 100);
    Other().Life = Other().MaxLife = 100;
    // The Heal test changes this wand's MagicPower through ItemDefs to scale the Hero's healing.
    ItemDef& wand = Def(kWand, "Wand", ItemClassWand);
    wand.MagicPower = 1;
    wand.MagicStability = 1000;
    Hero().Weapon = Item(kWand);
    Hero().Mana = Hero().MaxMana = 100;
    Train(Hero(), kBlack, 100);
    // Unticked, so NOVA skips the sight test unless a case ticks the box.
    platform::Console().CheckBoxes["chkUseSightLine"].Value = false;
    // Clears what the world recorded during setup, so the counts of texts and log lines cover only
    // the spell.
    world.Clear();
  }
  void TearDown() override {
    // Erased so no other test finds a sight-line box left in the console.
    platform::Console().CheckBoxes.erase("chkUseSightLine");
    Monsters.Redim(0, false);
    EffectTest::TearDown();
  }

  // Trained -1 marks the skill as trained (Mana_Conversion tests Trained against 0); Raised is the
  // value the tables treat as the roll.
  static void Train(PlayerRecord& p, std::int16_t skill, std::int16_t value) {
    p.Skill.at(skill).Trained = -1;
    p.Skill.at(skill).Raised = value;
  }
  // Keeps Presence_Map in step with the record on the slot's own Z level: the old cell is cleared
  // and the new one holds slot + 1.
  static void Move(std::int16_t slot, int x, int y) {
    PlayerRecord& p = PlayerAt(slot);
    Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
    p.Xpos = static_cast<std::int16_t>(x);
    p.Ypos = static_cast<std::int16_t>(y);
    Presence_Map.at(x, y, p.Zpos) = static_cast<std::int16_t>(slot + 1);
  }
  // Practice shows as how far Exp has dropped below 30000, the value the expectations start from.
  static std::int32_t Skill_Spent(const PlayerRecord& p, std::int16_t skill) { return 30000 - p.Skill.at(skill).Exp; }
  std::vector<Said> Lines(std::int16_t connection) const { return Texts(connection); }
  // True when any log line begins with start, as the guards' error lines do.
  bool Logged(const std::string& start) const {
    const auto lines = world.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
};

TEST_F(MonsterSpellTest, ManaConversionHalvesTheCostOnARollAtItsDifficulty) {
  struct {
    const char* what;
    bool trained;
    std::int16_t skill;
    double draw;
    std::int16_t cost, difficulty, paid;
    std::int32_t practice;
    std::size_t draws;
  } cases[] = {
      {"untrained never halves", false, 0, 0.0, 45, 90, 45, 0, 0},
      {"a roll at the difficulty", true, 90, 0.95, 45, 90, 22, 22, 2},
      {"a roll below it", true, 89, 0.0, 45, 90, 45, 0, 2},
      {"above 0.95 the roll is 0", true, 900, 0.9501, 45, 90, 45, 0, 2},
      {"halves round to even", true, 40, 0.5, 15, 40, 8, 10, 2},
  };
  // The first draw feeds the skill roll and c.draw the one-in-twenty test; the untrained case
  // draws nothing. At 0.95 the roll of 90 stands and halves 45 to 22; at 0.9501 even a roll of 900
  // becomes 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.trained) Train(Hero(), kConversion, c.skill);
    ScriptedRandom draws{0.5, c.draw};
    EXPECT_EQ(modMagic_Mana_Conversion(kHero, c.cost, c.difficulty), c.paid);
    EXPECT_EQ(Skill_Spent(Hero(), kConversion), c.trained ? c.practice : 0);
    EXPECT_EQ(draws.Used(), c.draws);
  }
}

// HARM, BLACKHOLE and LIGHTNING with the numbers monster AI gives them, the
// rat one cell from Other, who cannot resist its roll.
TEST_F(MonsterSpellTest, TheGenericSpellStrikesByItsBaseTheDistanceAndTheWandPower) {
  struct {
    const char* name;
    std::int16_t cost, half, base, animation;
    float power;
    double draw;
    std::int16_t damage;
  } cases[] = {
      // whole part of draw x base / 2, plus base / 2, rounded half to even; - 1 cell + 10; x power
      {"HARM", 15, 10, 15, 1, 1, 0.0, 17},        // 0 + 7.5 -> 8
      {"BLACKHOLE", 30, 45, 35, 8, 1, 0.5, 35},   // 8 + 17.5 -> 26
      {"LIGHTNING", 45, 75, 55, 9, 1.5, 0.99, 94},  // (27 + 27.5 -> 54) + 9 = 63, x 1.5 = 94.5 -> 94
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MonsterDefs.at(kRatKind).MagicPower = c.power;
    // A race monster, so the rat's growth by Other's level of 3 shows in GrowthPoints.
    Monsters.at(kRatRecord).RaceMonster = -1;
    Other().Level = 3;
    const double now = GetTime();
    // The attack permission's two draws, the two rolls, the damage.
    ScriptedRandom draws{0.5, 0.5, 0.5, 0.5, c.draw};
    const std::string text = std::string("\\") + c.name + " 2";
    // The final float is never read; an answer of 1 means the cast ran to its end.
    EXPECT_EQ(modMagic_offensive_Spell(kRat, text, c.name, c.cost, c.half, c.base, c.animation, 2), 1);
    EXPECT_EQ(Other().Life, 100 - c.damage);
    EXPECT_EQ(Lines(2), (std::vector<Said>{Told(std::string("Rat ") + c.name + "s you for " + std::to_string(c.damage), 3)}));
    EXPECT_EQ(Animations_Sent(2), (std::vector<std::int16_t>{c.animation}));
    EXPECT_EQ(Rat().Mana, 100 - c.cost) << "untrained in conversion: the whole cost";
    EXPECT_EQ(Other().Mana, 9);
    EXPECT_EQ(Other().SpellHit, -1);
    EXPECT_EQ(Other().Target, kRat);
    EXPECT_EQ(Other().ChaseCounter, 12);
    EXPECT_GE(Count_Of(kStatsId, 2), 1);
    EXPECT_EQ(Monsters.at(kRatRecord).GrowthPoints, 3) << "a race monster grows by the target's level";
    EXPECT_EQ(Rat().LastCastTime, 0) << "no cast delay";
    const auto events = Queued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].EventType, Death_Scream);
    EXPECT_DOUBLE_EQ(events[0].DueTime, now + 0.2);
  }
}

// The Hero casts at the rat, so his connection reads the caster's texts;
// Other steps out of the line of sight unless a case wants it blocked.
TEST_F(MonsterSpellTest, TheGenericSpellAnswersZeroTenOrOne) {
  struct {
    const char* what;
    std::function<void(MonsterSpellTest&)> setUp;
    std::string text;
    double sightDraw;
    std::int16_t answer;
    std::vector<Said> toCaster;
    bool spent;
  } cases[] = {
      {"too little mana", [](MonsterSpellTest&) { Hero().Mana = 14; }, "\\HARM 3", 0, 0,
       {Told("HARM requires 15 MANA", 6)}, false},
      {"no target", [](MonsterSpellTest&) {}, "\\HARM ", 0, 0, {Told("HARM requires a target", 6)}, false},
      {"an empty slot", [](MonsterSpellTest&) {}, "\\HARM 7", 0, 0, {}, false},
      {"another level", [](MonsterSpellTest&) { Rat().Zpos = 1; }, "\\HARM 3", 0, 0, {}, false},
      {"a dead target", [](MonsterSpellTest&) { Rat().Life = 0; }, "\\HARM 3", 0, 0, {}, false},
      {"8 cells away", [](MonsterSpellTest&) { Move(kRat, 58, 50); }, "\\HARM 3", 0, 10,
       {Told("Target out of HARM range", 6)}, false},
      {"out of sight, quietly at 0.75", [](MonsterSpellTest&) { Move(kOther, 51, 50); }, "\\HARM 3", 0.75, 10, {},
       false},
      {"out of sight, said above 0.75", [](MonsterSpellTest&) { Move(kOther, 51, 50); }, "\\HARM 3", 0.7501, 10,
       {Told("No line of sight!", 6)}, false},
      {"cast", [](MonsterSpellTest&) {}, "\\HARM 3", 0, 1, {}, true},
  };
  // Zero comes back for missing mana, a missing target, an empty slot, another Z level and a dead
  // rat. Ten comes back for 8 cells and for a blocked line, where a draw of 0.75 stays silent and
  // 0.7501 speaks. Only the cast answers 1 and spends mana.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Rat().Life = Rat().MaxLife = 100;
    // Off the line between Hero and rat, so the Hero sees the rat unless a case moves Other back
    // to 51,50.
    Move(kOther, 51, 52);
    c.setUp(*this);
    // The attack permission's two draws, then the one that may tell of the sight.
    ScriptedRandom draws{0.5, 0.5, c.sightDraw};
    const std::int16_t mana = Hero().Mana;
    EXPECT_EQ(modMagic_offensive_Spell(kHero, c.text, "HARM", 15, 10, 15, 1, 2), c.answer);
    EXPECT_EQ(Lines(1), c.toCaster);
    EXPECT_EQ(Hero().Mana != mana, c.spent);
  }
}

TEST_F(MonsterSpellTest, ATargetNumberThatIsNoSlotEndsTheSpellWithItsErrorLine) {
  const struct {
    std::string text;
    std::function<bool()> call;
  } cases[] = {
      {"\\HARM x", [] { return modMagic_offensive_Spell(kRat, "\\HARM x", "HARM", 15, 10, 15, 1, 2) != 0; }},
      {"\\HARM 40000", [] { return modMagic_offensive_Spell(kRat, "\\HARM 40000", "HARM", 15, 10, 15, 1, 2) != 0; }},
      {"\\ICE -1", [] { return modMisc_Ice_Player(1, kRat, "\\ICE -1"); }},
      {"\\NOVA 9999", [] { return modMisc_Nova_Player(1, kRat, "\\NOVA 9999"); }},
      {"/HERO 2x", [] { return modMisc_Hero_Player(1, kRat, "/HERO 2x"); }},
      {"/HEAL two", [] { modMagic_Heal_Player(1, kRat, "/HEAL two"); return false; }},
  };
  // Each bad number ends inside the guard with exactly one log line. The rat is a race monster, so
  // any payment would also show as growth.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    Monsters.at(kRatRecord).RaceMonster = -1;
    EXPECT_FALSE(c.call());
    EXPECT_EQ(world.LogLines().size(), 1u);
    EXPECT_EQ(Rat().Mana, 100);
    EXPECT_EQ(Rat().LastCastTime, 0);
    EXPECT_EQ(Monsters.at(kRatRecord).GrowthPoints, 0);
  }
  // HEAL returns nothing, so its own error line is looked for after the loop.
  EXPECT_TRUE(Logged("Error_modMagic_Heal_Player"));
}

// The roll loses 5 for each cell beyond 5 and 20 for each side that moved in
// the last 2 seconds; the crowding of both sides counts; a target without mana
// defends with a quarter of its roll; a tie goes to the target.
TEST_F(MonsterSpellTest, TheGenericRollAgainstTheTargetsDefence) {
  struct {
    const char* what;
    int x;
    bool casterMoved, targetMoved;
    std::int16_t casterCrowd, targetCrowd, targetMana, defence;
    bool resisted;
  } cases[] = {
      {"7 cells: 100 - 10 ties 90", 59, false, false, 0, 0, 10, 90, true},
      {"7 cells: 89 does not", 59, false, false, 0, 0, 10, 89, false},
      {"the caster moved", 59, true, false, 0, 0, 10, 70, true},
      {"the caster moved, 69", 59, true, false, 0, 0, 10, 69, false},
      {"both moved", 53, true, true, 0, 0, 10, 60, true},
      {"both moved, 59", 53, true, true, 0, 0, 10, 59, false},
      {"crowded caster", 53, false, false, 5, 0, 10, 95, true},
      {"crowded target", 53, false, false, 0, 5, 10, 100, false},
      {"no mana: a quarter of 400", 53, false, false, 0, 0, 0, 400, true},
      {"no mana: a quarter of 396", 53, false, false, 0, 0, 0, 396, false},
  };
  // The rat stands at 52: x 59 is 7 cells and costs 10 of the roll, while x 53 is one cell and
  // free. A case with defence 95 and crowding 5 on the caster ties at 95; crowding 5 on the target
  // drops its 100 to 95, below the roll.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Move(kOther, c.x, 50);
    if (c.casterMoved) Rat().LastMoveTime = GetTime() - 1.9;
    if (c.targetMoved) Other().LastMoveTime = GetTime() - 1.9;
    Rat().MobEffect = c.casterCrowd;
    Other().MobEffect = c.targetCrowd;
    Other().Mana = c.targetMana;
    Other().Level = 2;
    Other().Vitae = 1;
    Train(Other(), kMagicDefense, c.defence);
    Rat().Level = 4;
    ScriptedRandom draws{0.5};
    EXPECT_EQ(modMagic_offensive_Spell(kRat, "\\HARM 2", "HARM", 15, 10, 15, 1, 2), 1);
    if (c.resisted) {
      EXPECT_EQ(Lines(2), (std::vector<Said>{Told("You resist Rat HARM spell", 7)}));
      EXPECT_EQ(Animations_Sent(2), (std::vector<std::int16_t>{19}));
      EXPECT_EQ(Other().Life, 100);
      EXPECT_EQ(Skill_Spent(Other(), kMagicDefense), 40) << "10 x the caster's level";
      EXPECT_EQ(Other().EarnedExp, 8) << "2 x the caster's level";
    } else {
      EXPECT_LT(Other().Life, 100);
      EXPECT_EQ(Skill_Spent(Other(), kMagicDefense), 4) << "the caster's level";
    }
    // One point of mana comes off a target that has some; a target at 0 stays at 0.
    EXPECT_EQ(Other().Mana, c.targetMana > 0 ? c.targetMana - 1 : 0);
    EXPECT_EQ(Other().SpellHit, -1);
    EXPECT_GT(Rat().MobEffect, c.casterCrowd);
    EXPECT_GT(Other().MobEffect, c.targetCrowd);
  }
}

// Other at 3 life takes the clamped 3. The rat has no connection, so no killer goes to
// Reduce_Life, and PKDeaths stays 0. The Hero's connection hears the kill announced.
TEST_F(MonsterSpellTest, AKillingSpellTellsTheDeadAndTheWorldAndQueuesTheResurrection) {
  Other().Life = 3;
  ScriptedRandom draws{0.5};
  EXPECT_EQ(modMagic_offensive_Spell(kRat, "\\HARM 2", "HARM", 15, 10, 15, 1, 2), 1);
  EXPECT_EQ(Other().Life, 0);
  const auto told = Lines(2);
  EXPECT_NE(std::find(told.begin(), told.end(), Told("Rat HARMs you for 3", 3)), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), Told("You are killed by Rat. (To resurrect, EXIT world then re-ENTER)", 3)),
            told.end());
  const auto heard = Lines(1);
  EXPECT_NE(std::find(heard.begin(), heard.end(), Told("Rat killed Other.", 6)), heard.end());
  EXPECT_EQ(Other().Deaths, 1) << "one death is counted once, whoever killed";
  EXPECT_EQ(Other().PKDeaths, 0);
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Resurrect);
  EXPECT_DOUBLE_EQ(events[0].DueTime, 0.1);
}

// The four spells of the frame refuse before anything is spent.
TEST_F(MonsterSpellTest, TheFrameRefusesWithoutWandManaOrTime) {
  using Cast = std::function<void()>;
  const Cast heal = [] { modMagic_Heal_Player(1, kHero, "/HEAL"); };
  const Cast ice = [] { modMisc_Ice_Player(1, kHero, "\\ICE 3"); };
  const Cast nova = [] { modMisc_Nova_Player(1, kHero, "\\NOVA 3"); };
  const Cast hero = [] { modMisc_Hero_Player(1, kHero, "/HERO"); };
  struct {
    const char* what;
    Cast cast;
    std::function<void()> setUp;
    std::vector<Said> told;
  } cases[] = {
      {"admin", ice, [] { Hero().Admin = -1; }, {}},
      {"dead", heal, [] { Hero().Life = 0; }, {}},
      {"no wand", nova, [] { Hero().Weapon = ItemRecord{}; }, {Told("You must have a wand readied", 6)}},
      {"chained", hero, [] { Hero().Chained = -1; }, {Told("You are CHAINED!", 6)}},
      {"HEAL mana", heal, [] { Hero().Mana = 14; }, {Told("HEAL requires 15 MANA", 6)}},
      {"HEAL mana before time", heal, [] { Hero().Mana = 14, Hero().LastCastTime = GetTime() + 1; },
       {Told("HEAL requires 15 MANA", 6)}},
      {"HEAL too soon", heal, [] { Hero().LastCastTime = GetTime() + 1; }, {Told("Casting too fast!", 6)}},
      {"ICE mana", ice, [] { Hero().Mana = 49; }, {Told("ICE requires 50 MANA", 6)}},
      {"NOVA too soon, silently, before mana", nova, [] { Hero().Mana = 0, Hero().LastCastTime = GetTime() + 1; }, {}},
      {"HERO mana", hero, [] { Hero().Mana = 49; }, {Told("HERO requires 50 MANA", 6)}},
  };
  // Life starts at 5 so the dead case can set it to 0 and any heal would show. Each case compares
  // mana, delay and life with a copy taken before the cast.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Hero().Life = 5;
    c.setUp();
    const PlayerRecord before = Hero();
    ScriptedRandom draws{0.5};
    c.cast();
    EXPECT_EQ(Lines(1), c.told);
    EXPECT_EQ(Hero().Mana, before.Mana);
    EXPECT_EQ(Hero().LastCastTime, before.LastCastTime);
    EXPECT_EQ(Hero().Life, before.Life);
  }
}

// What each spell of the frame costs its caster, the rat, whatever the roll gave.
TEST_F(MonsterSpellTest, TheFrameChargesManaDelayAndGrowth) {
  struct {
    const char* what;
    std::function<void()> cast;
    std::int16_t mana;
    double delay;
    std::int16_t growth;
  } cases[] = {
      {"HEAL", [] { modMagic_Heal_Player(30000, kRat, "/HEAL"); }, 15, 1, 5},
      {"ICE", [] { modMisc_Ice_Player(30000, kRat, "\\ICE 2"); }, 50, 3, 20},
      {"NOVA", [] { modMisc_Nova_Player(30000, kRat, "\\NOVA 2"); }, 50, 3, 20},
      {"HERO on a tame", [] { modMisc_Hero_Player(30000, kRat, "/HERO"); }, 50, 3, 10},
  };
  // The rat casts with its texts sent to connection 30000. A tame owner makes it no untamed
  // monster, so HERO on itself goes ahead, and a death protection set ahead shows its reset to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Monsters.at(kRatRecord).RaceMonster = -1;
    Rat().TameOwnerIndex = 9;
    Rat().DeathProtectTime = GetTime() + 50;
    ScriptedRandom draws{0.5};
    c.cast();
    // Untrained in conversion, the rat pays the full cost of each spell.
    EXPECT_EQ(Rat().Mana, 100 - c.mana);
    EXPECT_DOUBLE_EQ(Rat().LastCastTime, GetTime() + c.delay);
    EXPECT_EQ(Rat().DeathProtectTime, 0);
    EXPECT_EQ(Monsters.at(kRatRecord).GrowthPoints, c.growth);
  }
}

TEST_F(MonsterSpellTest, IceFailsIsResistedOrFreezesByTheWandPower) {
  struct {
    const char* what;
    std::int16_t skill, crowd, defence;
    float power;
    double n;
    std::vector<Said> toCaster, toTarget;
    std::int16_t ice, manaAfter, spellHit;
  } cases[] = {
      {"80 less 10 of crowding is below 75", 80, 10, 0, 1, 0.5,
       {Told("You fail to cast ICE (75 CS needed)", 7)}, {}, 0, 10, 0},
      {"resisted on a tie", 80, 0, 80, 1, 0.5,
       {Told("Other resists your ICE spell", 7)}, {Told("You resist Rat ICE spell", 7)}, 0, 9, -1},
      {"n = 2.5 -> 2, power 1", 80, 0, 0, 1, 0.5, {Told("You ICE Other", 8)}, {Told("Rat ICE'd you", 3)}, 1, 9, -1},
      {"power 0 ices for 1", 80, 0, 0, 0, 0.5, {Told("You ICE Other", 8)}, {Told("Rat ICE'd you", 3)}, 1, 9, -1},
      {"n = 4, power 3", 80, 0, 0, 3, 0.99, {Told("You ICE Other", 8)}, {Told("Rat ICE'd you", 3)}, 6, 9, -1},
  };
  // Draws of 0.5 serve everything before the hit; c.n then sets n. A roll of 80 less crowding 10
  // fails the 75 minimum and leaves mana 10, while a tie at 80 resists yet still marks Other with
  // mana 9 and SpellHit -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Train(Rat(), kBlack, c.skill);
    Rat().MobEffect = c.crowd;
    Other().Vitae = 1;
    if (c.defence > 0) Train(Other(), kMagicDefense, c.defence);
    MonsterDefs.at(kRatKind).MagicPower = c.power;
    ScriptedRandom draws{0.5, 0.5, 0.5, 0.5, c.n};
    EXPECT_TRUE(modMisc_Ice_Player(1, kRat, "\\ICE 2"));
    EXPECT_EQ(Lines(1), c.toCaster);
    EXPECT_EQ(Lines(2), c.toTarget);
    EXPECT_EQ(Other().Ice, c.ice);
    EXPECT_EQ(Other().Mana, c.manaAfter);
    EXPECT_EQ(Other().SpellHit, c.spellHit);
    EXPECT_EQ(Other().Target, kRat) << "the target turns on the caster whatever the roll";
    EXPECT_GT(Other().MobEffect, 0);
  }
}

TEST_F(MonsterSpellTest, IceAndNovaRefuseTargetsOutOfReach) {
  struct {
    const char* what;
    bool nova;
    std::string text;
    int x;
    bool blocked;
    std::vector<Said> told;
  } cases[] = {
      {"ICE without a target", false, "\\ICE ", 52, false, {Told("ICE requires a target", 6)}},
      {"NOVA without a target", true, "\\NOVA", 52, false, {Told("NOVA requires a target", 6)}},
      {"ICE 8 cells away", false, "\\ICE 3", 58, false, {Told("Target out of ICE range", 6)}},
      {"NOVA 8 cells away", true, "\\NOVA 3", 58, false, {Told("Target out of NOVA range", 6)}},
      {"ICE behind a wall", false, "\\ICE 3", 52, true, {Told("No line of sight!", 6)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The Hero casts from 50: a rat at 58 is 8 cells away, past the range of 7. At 52, with Other
    // left at 51, ICE's sight test blocks the cast.
    Move(kRat, c.x, 50);
    if (!c.blocked) Move(kOther, 51, 52);
    ScriptedRandom draws{0.5};
    const bool answer = c.nova ? modMisc_Nova_Player(1, kHero, c.text) : modMisc_Ice_Player(1, kHero, c.text);
    EXPECT_FALSE(answer);
    EXPECT_EQ(Lines(1), c.told);
    EXPECT_EQ(Hero().Mana, 100);
  }
}

TEST_F(MonsterSpellTest, NovaReachesPastWhatBlocksTheSightOnlyWhileTheSightLineBoxIsUnticked) {
  struct {
    bool nova, ticked, answer;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  // Other stays in the line in every case; only NOVA with the box unticked gets through and spends
  // mana.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nova ? "NOVA" : "ICE") + (c.ticked ? ", ticked" : ", unticked"));
    SetUp();  // Other stands between the Hero and the rat
    platform::Console().CheckBoxes["chkUseSightLine"].Value = c.ticked;
    ScriptedRandom draws{0.5};
    const bool answer = c.nova ? modMisc_Nova_Player(1, kHero, "\\NOVA 3") : modMisc_Ice_Player(1, kHero, "\\ICE 3");
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Hero().Mana < 100, c.answer);
  }
}

TEST_F(MonsterSpellTest, ANovaSetsTheSkillPenaltyAndItsTime) {
  Train(Other(), kMagicDefense, 10);  // a skill to send
  const double now = GetTime();
  // The permission's draws, the rolls, the penalty (0.5 x 15 + 15 = 22.5 -> 22), its time (15).
  ScriptedRandom draws{0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  EXPECT_TRUE(modMisc_Nova_Player(1, kRat, "\\NOVA 2"));
  EXPECT_EQ(Lines(1), (std::vector<Said>{Told("You cast NOVA on Other reducing skills", 8)}));
  EXPECT_EQ(Lines(2), (std::vector<Said>{Told("Rat cast NOVA on you, reducing SKILLS", 3)}));
  EXPECT_EQ(Animations_Sent(2), (std::vector<std::int16_t>{11}));
  EXPECT_EQ(Other().SkillPenalty, 22);
  EXPECT_EQ(Other().SkillPenaltyTime, 15);
  EXPECT_EQ(Other().Mana, 9);
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Death_Scream);
  EXPECT_DOUBLE_EQ(events[0].DueTime, now + 0.2);
  EXPECT_EQ(events[0].Data2, kOther);
  // Nova_Hit sends the target's skills, here the trained MAGIC DEFENSE.
  EXPECT_FALSE(Skills_Sent(2).empty());
}

// Nova_Hit raises after answer became true: the call still returns true and logs its error, and
// neither the penalty nor Pay takes place.
TEST_F(MonsterSpellTest, APenaltyBeyondAByteStopsTheNovaBeforeItIsPaid) {
  MonsterDefs.at(kRatKind).MagicPower = 12;  // 22.5 x 12 = 270
  ScriptedRandom draws{0.5};
  EXPECT_TRUE(modMisc_Nova_Player(1, kRat, "\\NOVA 2")) << "past the range and sight tests";
  EXPECT_TRUE(Logged("Error_modMisc_Nova_Player"));
  EXPECT_EQ(Other().SkillPenalty, 0);
  EXPECT_EQ(Rat().Mana, 100);
  EXPECT_EQ(Rat().LastCastTime, 0);
}

TEST_F(MonsterSpellTest, HeroImprovesSkillsOfTamesAndCharactersButNotOfMonsters) {
  struct {
    const char* what;
    std::int16_t caster;
    std::string text;
    std::int32_t tameOwner;
    std::int16_t skill;
    bool answer;
    std::vector<Said> toCaster, toOther;
    std::uint8_t bonus, time;
    std::int32_t casterExp;
  } cases[] = {
      {"an untamed monster on itself", kRat, "/HERO", 0, 100, false,
       {Told("You may not cast on a NPC/monster", 6)}, {}, 0, 0, 0},
      {"a tame on itself", kRat, "/HERO", 9, 100, true, {Told("You cast HERO on Rat improving skills", 8)}, {}, 22, 25, 0},
      {"on another, time capped at 200", kHero, "/HERO 2", 0, 2000, true,
       {Told("You cast HERO on Other improving skills", 8)}, {Told("Hero cast HERO on you, improving SKILLS", 8)}, 22,
       200, 60},
      {"on oneself", kHero, "/HERO", 0, 100, true, {Told("You cast HERO on Hero improving skills", 8)}, {}, 22, 25, 20},
      {"a roll below 50", kHero, "/HERO 2", 0, 49, true, {Told("You fail to cast HERO (50 CS needed)", 7)}, {}, 0, 0, 0},
      {"a monster out of range", kHero, "/HERO 3", 0, 100, false, {Told("Target out of HERO range", 6)}, {}, 0, 0, 0},
  };
  // The rat at 58 is 8 cells from the Hero, past HERO's 7. A roll of 100 lasts 25 and one of 2000
  // is capped at 200. The Hero earns 20 experience on himself, 60 on Other, and none on a failed
  // roll.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Rat().TameOwnerIndex = c.tameOwner;
    Move(kRat, 58, 50);
    Train(PlayerAt(c.caster), kBlack, c.skill);
    const std::int16_t mana = PlayerAt(c.caster).Mana;
    ScriptedRandom draws{0.5};
    EXPECT_EQ(modMisc_Hero_Player(1, c.caster, c.text), c.answer);
    EXPECT_EQ(Lines(1), c.toCaster);
    EXPECT_EQ(Lines(2), c.toOther);
    // A text longer than "/HERO" and its blank, here "/HERO 2", names Other; otherwise the caster
    // is its own target.
    const std::int16_t target = c.text.size() > 6 ? kOther : c.caster;
    if (c.bonus > 0) {
      EXPECT_EQ(PlayerAt(target).SkillBonus, c.bonus);
      EXPECT_EQ(PlayerAt(target).SkillBonusTime, c.time);
    }
    if (c.caster == kHero) {
      EXPECT_EQ(Hero().EarnedExp, c.casterExp);
    }
    EXPECT_EQ(PlayerAt(c.caster).Mana < mana, c.answer) << "refused before anything is spent";
  }
}

TEST_F(MonsterSpellTest, HealMendsTheCasterOrItsTargetUpToFullLife) {
  struct {
    const char* what;
    std::string text;
    std::int16_t skill, life;
    float power;
    double draw;
    std::vector<Said> toCaster, toOther;
    std::int16_t otherLife;
    std::int32_t experience, practice;
  } cases[] = {
      {"another, 14 x 1.5", "/HEAL 2", 100, 1, 1.5, 0.99, {Told("You HEAL Other for 21 life", 11)},
       {Told("Hero HEALs you for 21", 11)}, 22, 30, 150},
      {"another at full life", "/HEAL 2", 100, 100, 1, 0.5, {Told("You HEAL Other for 0 life", 11)},
       {Told("Hero HEALs you for 0", 11)}, 100, 10, 50},
      {"power 0 heals nothing", "/HEAL 2", 100, 1, 0, 0.5, {Told("You HEAL Other for 0 life", 11)},
       {Told("Hero HEALs you for 0", 11)}, 1, 10, 50},
      {"a roll below 20", "/HEAL 2", 19, 1, 1, 0.5, {Told("You fail to cast HEAL", 6)}, {}, 1, 0, 10},
      {"21 cells away", "/HEAL 3", 100, 1, 1, 0.5, {Told("Target out of range.", 6)}, {}, 1, 0, 0},
      {"an untamed monster", "/HEAL 3", 100, 1, 1, 0.5, {Told("You may not cast on a monster", 6)}, {}, 1, 0, 0},
  };
  // Every success earns 10 experience and 50 practice, a positive heal on another adds 20 and 100
  // more, a failed roll gives only 10 practice, and refusals give nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Moves the rat 21 cells from the Hero, one past HEAL's range of 20.
    if (std::string(c.what) == "21 cells away") Move(kRat, 71, 50);
    Train(Hero(), kBlack, c.skill);
    ItemDefs.at(kWand).MagicPower = c.power;
    Other().Life = c.life;
    ScriptedRandom draws{0.5, c.draw};
    modMagic_Heal_Player(1, kHero, c.text);
    EXPECT_EQ(Lines(1), c.toCaster);
    EXPECT_EQ(Lines(2), c.toOther);
    EXPECT_EQ(Other().Life, c.otherLife);
    EXPECT_EQ(Hero().EarnedExp, c.experience);
    EXPECT_EQ(Skill_Spent(Hero(), kBlack), c.practice);
  }
}

// Without a target the rat heals itself; its texts go to connection 1 as passed, and it pays the
// full 15 mana since it is untrained in conversion.
TEST_F(MonsterSpellTest, AMonsterHealsItselfWithoutATarget) {
  Rat().Life = 2;
  world.Clear();
  ScriptedRandom draws{0.5, 0.5};  // 2 + 10 = 12, cut to the 8 missing
  modMagic_Heal_Player(1, kRat, "/HEAL");
  EXPECT_EQ(Rat().Life, 10);
  EXPECT_EQ(Lines(1), (std::vector<Said>{Told("You HEAL yourself for 8 life", 11)}));
  EXPECT_EQ(Animations_Sent(1), (std::vector<std::int16_t>{5}));
  EXPECT_EQ(Rat().Mana, 85);
}

}  // namespace
