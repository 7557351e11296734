/*
 * Drives modPlayer_Attack through a fixture world of two characters side by side at x 50 and 51
 * and a rat at x 70, all on row 50, with scripted random draws so every roll, damage figure and
 * message comes out the same each run. SetUp rebuilds the players, the monster, the item
 * definitions and the animations before each test. Tests that loop over cases call SetUp again for
 * each case so that every case starts afresh. Results are read back from the messages each
 * connection was sent, the events queued, the records' fields and the lines caught by the error
 * sink.
 */
#include "combat/melee_attack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "combat/combat_test_fixture.h"
#include "core/misc/animation.h"
#include "core/time/events.h"
#include "guilds/guild_wars.h"
#include "guilds/land_parcels.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "protocol/messages/effect_messages.h"
#include "world/world_maps.h"

using view_test::Said;
using view_test::Told;

namespace {

// Player slots used as targets; the hero's slot comes from the fixture, and the rat's record and
// definition share kind 8.
constexpr std::int16_t kTarget = 2, kRat = 3;
constexpr std::int16_t kRatKind = 8;
// Skill numbers bound to the game's skill globals in SetUp, then item definition numbers whose
// definitions SetUp rebuilds.
constexpr std::int16_t kUnarmed = 1, kMelee = 2, kMissile = 3, kBowSkill = 4;
constexpr std::int16_t kSword = 10, kBow = 11, kArrows = 12, kBolts = 13, kWand = 14, kAmulet = 15, kRing = 16;

// Lines the code under test writes to the error sink; SetUp clears them so each test or case sees
// only its own.
std::vector<std::string> errors;
void Capture(const std::string& line) { errors.push_back(line); }

class MeleeAttackTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SetErrorSink(&Capture);
    errors.clear();
    // Monster and event tables are set up again so that neither queued events nor monster state
    // carry over from an earlier test or case.
    modMonster_Init_Monsters();
    modEvent_Init();
    clock.Advance(10);  // nobody moved in the last two seconds
    SkillUnarmedAttack = kUnarmed;
    SkillMeleeDefense = kMelee;
    SkillMissleDefense = kMissile;
    SkillBow = kBowSkill;
    // No parcel keeps a PK mode and no cell keeps a mark from an earlier placement.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::int16_t& cell : Presence_Map.Cells()) cell = 0;
    for (std::int16_t id : {kSword, kBow, kArrows, kBolts, kWand, kAmulet, kRing}) world.Definition(id) = ItemDef{};
    // Both characters get the same stats; the hero stands at x 50 and the target at 51, one cell
    // apart.
    for (std::int16_t slot : {kHero, kTarget}) {
      PlayerAt(slot) = BlankPlayer;
      PlayerRecord& p = world.Character(slot, slot, 49 + slot, 50, 0, slot == kHero ? "Hero" : "Target");
      p.InWorld = -1;
      p.Level = 10;
      // PK is nonzero on both sides because the protection check refuses a pair where either PK is
      // 0.
      p.PK = -1;
      p.Approved = -1;
      p.Life = p.MaxLife = 100;
      p.Stamina = p.MaxStamina = 50;
      p.KillExp = 500;
    }
    PlayerAt(kRat) = BlankPlayer;
    PlayerRecord& m = world.Monster(kRat, kRatKind, 70, 50, 0, "Rat");
    m.InWorld = -1;
    m.MonsterIndex = kRat;
    m.Approved = -1;
    m.Life = m.MaxLife = 40;
    m.Stamina = 10;
    m.Level = 2;
    m.KillExp = 80;
    // The rat's monster record is bound to kind 8 with a default definition.
    Monsters.at(kRat) = MonsterRecord{};
    Monsters.at(kRat).MonsterNo = kRatKind;
    world.MonsterKind(kRatKind) = MonsterDef{};

    // Only the hero is trained: 200 in the unarmed skill, which the sword also uses, against
    // defences the tests take as 10 when untrained.
    Skill(kHero, kUnarmed, 200);
    ItemDef& sword = Def(kSword, "Sword");
    sword.CombatSkill = kUnarmed;
    sword.WeaponMinRange = 1;
    sword.WeaponMaxRange = 1;
    sword.DamageLow = 10;
    sword.DamageHigh = 10;
    sword.WeaponDamageType = 1;
    sword.AttackSpeed = 2.0f;
    sword.AttackAnimation = 7;
    // The bow reaches 2 to 8 cells and takes ammunition kind 1, which the arrows match and the
    // bolts, kind 2, do not.
    ItemDef& bow = Def(kBow, "Bow");
    bow.CombatSkill = kBowSkill;
    bow.MissleWeapon = -1;
    bow.Ammo = 1;
    bow.WeaponMinRange = 2;
    bow.WeaponMaxRange = 8;
    bow.DamageLow = 5;
    bow.DamageHigh = 5;
    bow.WeaponDamageType = 3;
    ItemDef& arrows = Def(kArrows, "Arrows", ItemClassAmmo);
    arrows.Ammo = 1;
    arrows.DamageHigh = 3;
    arrows.WeaponDamageType = 3;
    arrows.Stackable = -1;
    Def(kBolts, "Bolts", ItemClassAmmo).Ammo = 2;
    Def(kWand, "Wand", ItemClassWand);
    // Slots 1, 2 and 7 are marked in use: the bare-hand, evasion and sword animations the tests
    // expect to be sent.
    Animations.assign(10, AnimationRecord{});
    for (int used : {1, 2, 7}) Animations.at(used).InUse = -1;
    // Messages produced while setting up are discarded so each test reads only what the attack
    // sent.
    world.Clear();
  }
  void TearDown() override {
    SetErrorSink(nullptr);
    // The guild war matrix is reset so that no war carries into the next test.
    GuildWarMatrix = CheckedGrid<std::uint8_t>();
    CombatTest::TearDown();
  }
  static PlayerRecord& T() { return PlayerAt(kTarget); }
  // Moves the slot along the row, its mark on the map with it.
  static void Place(std::int16_t slot, std::int16_t x) {
    PlayerRecord& p = PlayerAt(slot);
    // The presence map holds slot + 1 so that 0 marks an empty cell; the old cell is cleared first
    // so the slot is never marked twice.
    Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
    p.Xpos = x;
    Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::int16_t>(slot + 1);
  }
  static PlayerRecord& R() { return PlayerAt(kRat); }
  static void Skill(std::int16_t slot, std::int16_t skill, std::int16_t value) {
    PlayerAt(slot).Skill.at(skill).Trained = -1;
    PlayerAt(slot).Skill.at(skill).Raised = value;
  }
  // Takes the target by value so literals can be passed; any slot written back lands in this local
  // copy.
  static std::int16_t Attack(std::int16_t attacker, std::int16_t target) { return modPlayer_Attack(attacker, target); }
  // The animations shown to the connection, in order.
  std::vector<std::int16_t> Animations_Sent(std::int16_t connection) const {
    std::vector<std::int16_t> out;
    for (const auto& bytes : world.SentTo(connection)) {
      // Only messages the size of an animation packet and starting with byte 70 are decoded; every
      // other message is skipped.
      if (bytes.size() != clsPktAnimation2{}.GetData().size() || bytes[0] != 70) continue;
      clsPktAnimation2 m;
      m.SetData(bytes);
      out.push_back(m.AnimationID());
    }
    return out;
  }
  // The events queued.
  static std::vector<EventRecord> Queued() {
    std::vector<EventRecord> out;
    for (const EventRecord& e : Events) {
      // An event slot with InUse 0 is free.
      if (e.InUse != 0) out.push_back(e);
    }
    return out;
  }
};

// A blow of 8 bare hands (draws of 0.5) tripled by a margin above 100: 24.
TEST_F(MeleeAttackTest, ACharacterHitsACharacterAndBothAreTold) {
  ScriptedRandom random{0.5};
  const double now = GetTime();
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You critically crunch Target in the chest for 24 BASH damage", 8)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero critically crunch you in the chest for 24 BASH damage", 3)}));
  // Animation 1 is the one sent for a bare-hand hit.
  EXPECT_EQ(Animations_Sent(1), (std::vector<std::int16_t>{1}));
  EXPECT_EQ(T().Life, 76);
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Death_Scream);
  EXPECT_DOUBLE_EQ(events[0].DueTime, now + 0.2);
  EXPECT_EQ(events[0].Data1, 2);
  EXPECT_EQ(events[0].Data2, kTarget);
  EXPECT_GT(Hero().EarnedExp, 0);  // 24 / 100 of the target's 500
  // The tail: attack time, stamina of both, the chase.
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 1.0);
  // One stamina is spent on each side, and the target turns on the hero with a full chase counter.
  EXPECT_EQ(Hero().Stamina, 49);
  EXPECT_EQ(T().Stamina, 49);
  EXPECT_EQ(T().Target, kHero);
  EXPECT_EQ(T().ChaseCounter, Settings.MONSTERCHASE);
  EXPECT_GT(Hero().MobEffect, 0);
  EXPECT_TRUE(errors.empty());
}

// Attacking from water doubles the wait to 2.0 s and the stamina cost to 2, while a target already
// chasing the rat keeps it.
TEST_F(MeleeAttackTest, AttackingFromWaterCostsDoubleAndAChaseAlreadyOnStays) {
  ScriptedRandom random{0.5};
  const double now = GetTime();
  Hero().InWater = -1;
  T().ChaseCounter = 3;
  T().Target = kRat;
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 2.0);
  EXPECT_EQ(Hero().Stamina, 48);
  EXPECT_EQ(T().Target, kRat);
}

TEST_F(MeleeAttackTest, AKillingBlowIsCappedToTheLifeLeftAndCounted) {
  // PKWait rises by 100 per kill while it is below 20000; from 20000 on it stays put and the kill
  // is no longer counted in PlayerKills or the victim's PKDeaths. With 10 life left, the blow of
  // 24 is capped to 10.
  struct {
    const char* what;
    std::int16_t pkWait, pkWaitAfter;
    std::int32_t playerKills;
  } cases[] = {
      {"a fresh killer", 0, 100, 1},
      {"the last counted kill", 19999, 20099, 1},
      {"past the count", 20000, 20000, 0},
  };
  for (const auto& c : cases) {
    // Reruns the setup for every case, twice for the first, so each case starts from the same
    // world.
    SetUp();
    ScriptedRandom random{0.5};
    const double now = GetTime();
    T().Life = 10;
    Hero().PKWait = c.pkWait;
    EXPECT_EQ(Attack(kHero, kTarget), 1) << c.what;
    const std::string killed = "You are killed by Hero. (If you don't resurrect, EXIT world then re-ENTER)";
    EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You critically crunch Target in the chest for 10 BASH damage", 8),
                                            Told("Hero killed Target.", 6)}))
        << c.what;
    EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero critically crunch you in the chest for 10 BASH damage", 3),
                                            Told("You died at 51,50", 6), Told(killed, 3), Told(killed, 6),
                                            Told("Hero killed Target.", 6)}))
        << c.what;
    EXPECT_EQ(T().Life, 0) << c.what;
    EXPECT_EQ(Hero().PKWait, c.pkWaitAfter) << c.what;
    EXPECT_EQ(Hero().PlayerKills, c.playerKills) << c.what;
    EXPECT_EQ(T().PKDeaths, c.playerKills) << c.what;
    EXPECT_EQ(Hero().Kills, 1) << c.what;
    bool resurrection = false;
    // A killed character gets a resurrection 0.2 s ahead and no death scream.
    for (const EventRecord& e : Queued()) {
      if (e.EventType == Resurrect && e.Data2 == kTarget && e.DueTime == now + 0.2) resurrection = true;
      EXPECT_NE(e.EventType, Death_Scream) << c.what;
    }
    EXPECT_TRUE(resurrection) << c.what;
  }
}

TEST_F(MeleeAttackTest, AMonsterKilledTellsItsKillerAndAHitMonsterTurnsOnHim) {
  ScriptedRandom random{0.5};
  // The target moves away so the rat at 51 is the one beside the hero.
  Place(kTarget, 60);  // out of the way
  Place(kRat, 51);
  R().Life = 30;
  EXPECT_EQ(Attack(kHero, kRat), 1);
  // The first blow of 24 leaves 6 of 30 and turns the rat on the hero.
  EXPECT_EQ(R().Life, 6);
  EXPECT_EQ(R().Target, kHero);
  EXPECT_EQ(R().ChaseCounter, Settings.MONSTERCHASE);
  world.Clear();
  // Clearing the attack time lets the second blow through at once; it deals only the 6 life left,
  // and a monster kill leaves PKWait at 0.
  Hero().LastAttackTime = 0;
  EXPECT_EQ(Attack(kHero, kRat), 1);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You critically crunch Rat in the chest for 6 BASH damage", 8),
                                          Told("You killed Rat.", 6)}));
  EXPECT_EQ(Hero().PKWait, 0);
  EXPECT_EQ(Hero().Kills, 1);
}

// A sword of 10 tripled by a margin of 190 over the rat's untrained defence.
TEST_F(MeleeAttackTest, ACharacterHitsAMonsterEarnsByItsKillExperienceAndWearsHisWeapon) {
  ScriptedRandom random{0.5};
  // XPFACTOR 1 leaves the kill experience unscaled, so the share follows the damage alone.
  Settings.XPFACTOR = 1.0;
  Place(kTarget, 60);
  Place(kRat, 51);
  // With durability set, the hit adds one wear to the sword.
  ItemDefs.at(kSword).WeaponDurability = 100;
  Hero().Weapon = Item(kSword);
  Hero().Weapon.Durability = 100;
  const double now = GetTime();
  EXPECT_EQ(Attack(kHero, kRat), 1);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You critically slice Rat in the chest for 30 CUT damage", 8)}));
  EXPECT_EQ(R().Life, 10);
  EXPECT_EQ(Hero().EarnedExp, 60);  // 30 of the rat's 40 life, of its 80
  EXPECT_EQ(Hero().Weapon.WeaponWear, 1);
  EXPECT_EQ(Hero().PKWait, 0);
  const auto events = Queued();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EventType, Death_Scream);
  EXPECT_DOUBLE_EQ(events[0].DueTime, now + 0.2);
  EXPECT_EQ(events[0].Data2, kRat);
  // The struck rat loses one stamina, 10 to 9.
  EXPECT_EQ(R().Stamina, 9);
}

TEST_F(MeleeAttackTest, AHiddenAttackerWhoFailsToStayHiddenIsSpotted) {
  ScriptedRandom random{0.5};
  Hero().Stealth = 1;  // without the stealth skill he cannot stay hidden
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  const auto told = Texts(1);
  ASSERT_FALSE(told.empty());
  // The spotted notice comes last, after the hit's own messages.
  EXPECT_EQ(told.back(), Told("You are spotted!", 3));
  EXPECT_EQ(Hero().Stealth, 0);
}

// Drawn at 0.5: a poison of 10 gives 8, a rate of 8 gives 6.
TEST_F(MeleeAttackTest, APoisonedBlowPoisonsUpToTheCapAndAveragesItsRateIntoTheKnockOutValue) {
  // Poison is added up to the cap of 200 here, and the strength becomes the average of the old
  // value and the drawn rate of 6: (0 + 6) / 2 = 3, (10 + 6) / 2 = 8, (6 + 6) / 2 = 6, and an
  // unpoisoned blow gives (10 + 0) / 2 = 5.
  struct {
    const char* what;
    std::int16_t poisonBefore, strengthBefore, poisonAfter, strengthAfter;
    bool poisoned;
  } cases[] = {
      {"a fresh poisoning", 0, 0, 8, 3, true},
      {"on top of a poisoning", 20, 10, 28, 8, true},
      {"capped at MAXPOISON", 195, 6, 200, 6, true},
      {"an unpoisoned blow halves the value", 20, 10, 20, 5, false},
  };
  for (const auto& c : cases) {
    SetUp();
    ScriptedRandom random{0.5};
    Hero().Weapon = Item(kSword);
    if (c.poisoned) {
      ItemDefs.at(kSword).PoisonDamage = 10;
      ItemDefs.at(kSword).PoisonRate = 8;
    }
    T().Poison = c.poisonBefore;
    T().PoisonStrength = c.strengthBefore;
    EXPECT_EQ(Attack(kHero, kTarget), 1) << c.what;
    EXPECT_EQ(T().Poison, c.poisonAfter) << c.what;
    EXPECT_EQ(T().PoisonStrength, c.strengthAfter) << c.what;
    const auto told = Texts(2);
    ASSERT_FALSE(told.empty()) << c.what;
    if (c.poisoned) {
      EXPECT_EQ(Texts(1)[0], Told("You poison Target for 8", 8)) << c.what;
      EXPECT_EQ(told[0], Told("Hero poisoned you for 8", 3)) << c.what;
    } else {
      // Without poison, the target's first message is the hit itself.
      EXPECT_EQ(told[0].text.rfind("Hero critically slice you", 0), 0u) << c.what;
    }
  }
}

// The target wears a ring where the death draw of 0.5 looks; a player's kill
// passes its killer on, which NOPKPENALTY spares, a monster's does not.
TEST_F(MeleeAttackTest, AKillingBlowGoesThroughTheDeathAndItsDrops) {
  struct {
    const char* what;
    std::int16_t attacker;
    bool noPkPenalty, dropped;
  } cases[] = {
      {"a character's kill", kHero, false, true},
      {"a character's kill under NOPKPENALTY", kHero, true, false},
      {"a monster's kill under NOPKPENALTY", kRat, true, true},
  };
  for (const auto& c : cases) {
    SetUp();
    // The pool and map items are rebuilt so that a dropped ring is the only ring the scan below
    // can find.
    modItem_Create_Pool();
    for (std::int32_t& cell : MapItems.Cells()) cell = 0;
    ScriptedRandom random{0.5};
    // The rat stands beside the target at 52, trained to 200, so its blow kills as the hero's
    // does.
    Place(kRat, 52);
    Skill(kRat, kUnarmed, 200);
    R().Vitae = 1.0f;
    Settings.NOPKPENALTY = c.noPkPenalty ? -1 : 0;
    Def(kRing, "Ring", ItemClassJewelryFinger);
    T().Jewelry2 = Item(kRing);
    T().Life = 10;
    world.Clear();
    EXPECT_EQ(Attack(c.attacker, kTarget), 1) << c.what;
    EXPECT_EQ(T().Life, 0) << c.what;
    EXPECT_EQ(T().Deaths, 1) << c.what;
    std::int32_t lying = 0;
    // Keeps the pool slot of the ring, 0 if none lies there.
    for (std::int32_t i = 1; i <= Items.Upper(); ++i) {
      if (Items.at(i).ItemID == kRing) lying = i;
    }
    const auto told = Texts(2);
    const bool toldLost = std::find(told.begin(), told.end(), Told("You lost 1 Ring", 6)) != told.end();
    if (c.dropped) {
      EXPECT_EQ(T().Jewelry2.ItemID, 0) << c.what;
      ASSERT_GT(lying, 0) << c.what;
      // The dropped ring stays owned by its dead wearer.
      EXPECT_EQ(Items.at(lying).OwnerUUID, T().UUID) << c.what;
      EXPECT_TRUE(toldLost) << c.what;
    } else {
      EXPECT_EQ(T().Jewelry2.ItemID, kRing) << c.what;
      EXPECT_EQ(lying, 0) << c.what;
      EXPECT_FALSE(toldLost) << c.what;
    }
    Settings.NOPKPENALTY = 0;
  }
}

TEST_F(MeleeAttackTest, UnderConquestAKillEarnsPointsByWhatWasKilled) {
  struct {
    const char* what;
    std::int16_t target;
    const char* earned;
    std::int32_t points;
  } cases[] = {
      {"a character", kTarget, "You earned 10 point(s)!", 10},
      {"a monster", kRat, "You earned 5 point(s)!", 5},
  };
  for (const auto& c : cases) {
    SetUp();
    ScriptedRandom random{0.5};
    // With CONQUEST on, a kill by a team member earns 10 for a character and 5 for a monster,
    // added to both ConquestPoints and ConquestSpendable.
    Settings.CONQUEST = -1;
    Hero().ConquestTeam = 1;  // the others are of no team
    Place(kTarget, 60);
    // In the character case this moves the target back to 51; in the monster case the rat takes
    // that cell.
    Place(c.target, 51);
    PlayerAt(c.target).Life = 5;
    EXPECT_EQ(Attack(kHero, c.target), 1) << c.what;
    const auto told = Texts(1);
    EXPECT_NE(std::find(told.begin(), told.end(), Told(c.earned, 8)), told.end()) << c.what;
    // The attacker in his slot is credited.
    EXPECT_EQ(Hero().ConquestPoints, c.points) << c.what;
    EXPECT_EQ(Hero().ConquestSpendable, c.points) << c.what;
    Settings.CONQUEST = 0;
  }
}

TEST_F(MeleeAttackTest, EqualValuesEvadeAndAMissedArrowFallsOwnerless) {
  ScriptedRandom random{0.5};
  Skill(kHero, kBowSkill, 10);  // against the untrained missile defence of 10
  Hero().Weapon = Item(kBow);
  Hero().Ammo = Item(kArrows, 5);
  ItemDefs.at(kBow).AmmoUse = 1;
  // Three cells away, inside the bow's range of 2 to 8.
  Place(kTarget, 53);
  // Equal values mean an evasion: 2 is returned, the target is told, sees animation 2 and gains
  // experience.
  EXPECT_EQ(Attack(kHero, kTarget), 2);
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("Target evaded your attack", 7)}));
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("You evaded Hero's attack", 7)}));
  EXPECT_EQ(Animations_Sent(2), (std::vector<std::int16_t>{2}));
  EXPECT_EQ(T().Life, 100);
  EXPECT_GT(T().EarnedExp, 0);
  // An AmmoUse of 1 takes one arrow, which falls as a lone unowned item that decays after
  // ITEMOWNERDECAY.
  EXPECT_EQ(Hero().Ammo.Quantity, 4);
  bool fallen = false;
  for (std::int32_t i = 1; i <= Items.Upper(); ++i) {
    const ItemRecord& item = Items.at(i);
    if (item.ItemID != kArrows) continue;
    fallen = true;
    EXPECT_EQ(item.Quantity, 1);
    EXPECT_EQ(item.OwnerUUID, 0);
    EXPECT_EQ(item.Lifetime, Settings.ITEMOWNERDECAY);
  }
  EXPECT_TRUE(fallen);
}

TEST_F(MeleeAttackTest, RefusalsSayWhyWhereTheyShouldAndOnlyBlockedSightCostsTime) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<Said> told;
    bool timeCharged;
  };
  // Too far puts the target two cells off, past bare-hand reach; with the bow the target at 51 is
  // one cell off, under its minimum of 2; the bolts are kind 2 against the bow's 1; and the rat at
  // 52 stands between the hero at 50 and the target at 54.
  const Case cases[] = {
      {"the target has no connection", [] { T().ConnectionIndex = 0; }, {}, false},
      {"an exhausted attacker", [] { Hero().Stamina = 0; }, {}, false},
      {"too soon", [] { Hero().LastAttackTime = GetTime() + 0.5; }, {}, false},
      {"a wand is no weapon", [] { Hero().Weapon = Item(kWand); }, {}, false},
      {"bare hands where equalized", [] { Hero().Equalized = -1; },
       {Told("A weapon is required in an equalized zone!", 6)}, false},
      {"too far", [] { Place(kTarget, 52); }, {Told("Target too far!", 6)}, false},
      {"too close for a bow", [] { Hero().Weapon = Item(kBow); }, {Told("Target too close!", 6)}, false},
      {"no ammunition",
       [] {
         Hero().Weapon = Item(kBow);
         Place(kTarget, 53);
       },
       {Told("You do not have any ammo readied for this weapon", 6)}, false},
      {"the wrong ammunition",
       [] {
         Hero().Weapon = Item(kBow);
         Hero().Ammo = Item(kBolts, 5);
         Place(kTarget, 53);
       },
       {Told("You have the wrong ammo readied for this weapon", 6)}, false},
      {"someone stands in the line",
       [] {
         Hero().Weapon = Item(kBow);
         Hero().Ammo = Item(kArrows, 5);
         Place(kTarget, 54);
         Place(kRat, 52);
       },
       {Told("No line of sight!", 6)}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // Set after SetUp, which rebuilds the bow without a speed; the blocked-sight case is charged
    // 3.0 s from it.
    ItemDefs.at(kBow).AttackSpeed = 3.0f;
    ScriptedRandom random{0.5};
    c.set();
    const double before = Hero().LastAttackTime;
    const double now = GetTime();
    EXPECT_EQ(Attack(kHero, kTarget), 0) << c.what;
    EXPECT_EQ(Texts(1), c.told) << c.what;
    EXPECT_TRUE(Texts(2).empty()) << c.what;
    EXPECT_EQ(T().Life, 100) << c.what;
    // Only blocked sight charges the attack time, and even then no stamina is taken.
    if (c.timeCharged) {
      EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 3.0) << c.what;
      EXPECT_EQ(Hero().Stamina, 50) << c.what;
    } else {
      EXPECT_EQ(Hero().LastAttackTime, before) << c.what;
    }
  }
}

// A sword of exactly 10 held with a value of 200 against defences that leave
// the margins below.
TEST_F(MeleeAttackTest, MarginsCriticalsWaterAndEqualizedZonesShapeTheDamage) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::int16_t defence;
    std::string attackerText;
  };
  // The margins are 200 minus the defence: 150, 80 and 50. A critical bonus of 100 doubles where
  // the margin alone does not, and water halves 10 to 5.
  const Case cases[] = {
      {"a margin above 100 triples", [] {}, 50, "You critically slice Target in the chest for 30 CUT damage"},
      {"a margin above 50 doubles", [] {}, 120, "You critically cut Target in the chest for 20 CUT damage"},
      {"a margin of 50 does not", [] {}, 150, "You cut Target in the chest for 10 CUT damage"},
      {"a critical bonus of 100 doubles", [] { ItemDefs.at(kSword).CriticalBonus = 100; }, 150,
       "You critically cut Target in the chest for 20 CUT damage"},
      {"water halves", [] { T().InWater = -1; }, 150, "You cut Target in the chest for 5 CUT damage"},
      {"equalized: a fifth of the target's life, nowhere in particular",
       [] {
         // In an equalized zone the blow is a fifth of the target's 100 life, 20, and no body part
         // is named, leaving two blanks in the text.
         Hero().Equalized = -1;
         T().Equalized = -1;
         T().LastMoveTime = GetTime();  // equal values of 200; the move takes 20 off the defence
       },
       150, "You cut Target in the  for 20 CUT damage"},
  };
  for (const Case& c : cases) {
    SetUp();
    ScriptedRandom random{0.5};
    Hero().Weapon = Item(kSword);
    Skill(kTarget, kMelee, c.defence);
    c.set();
    EXPECT_EQ(Attack(kHero, kTarget), 1) << c.what;
    ASSERT_FALSE(Texts(1).empty()) << c.what;
    EXPECT_EQ(Texts(1)[0], Told(c.attackerText, 8)) << c.what;
    // Animation 7 is the sword's AttackAnimation.
    EXPECT_EQ(Animations_Sent(1), (std::vector<std::int16_t>{7})) << c.what;
  }
}

TEST_F(MeleeAttackTest, ArmourAboveTheDamageStillTakesOne) {
  // At draws of 0.0, plate of 50 over a sword of 10 at a margin of 50 still lets 1 life through.
  ScriptedRandom random{0.0};
  Hero().Weapon = Item(kSword);
  Skill(kTarget, kMelee, 150);
  ItemDef& plate = Def(20, "Plate", ItemClassArmor);
  plate.ArmorLevel = 50;
  T().ChestArmor = Item(20);
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  EXPECT_EQ(T().Life, 99);
}

TEST_F(MeleeAttackTest, AReflectedBlowStrikesTheAttacker) {
  // At draws of 0.9 the amulet reflects: target is rewritten to the hero, who is told of striking
  // himself both as attacker and as target.
  ScriptedRandom random{0.9};
  ItemDef& amulet = Def(kAmulet, "Amulet", ItemClassJewelryNeck);
  amulet.Reflect = -1;
  T().Jewelry1 = Item(kAmulet);
  T().Jewelry1.UsesLeft = 5;
  std::int16_t target = kTarget;
  EXPECT_EQ(modPlayer_Attack(kHero, target), 1);
  EXPECT_EQ(target, kHero);
  EXPECT_EQ(T().Life, 100);
  EXPECT_LT(Hero().Life, 100);
  EXPECT_EQ(Texts(2), (std::vector<Said>{Told("Hero's attack has been reflected!", 7)}));
  const auto told = Texts(1);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].text.rfind("You critically crunch Hero in the chest for ", 0), 0u);
  EXPECT_EQ(told[1].text.rfind("Hero critically crunch you in the chest for ", 0), 0u);
  EXPECT_EQ(Hero().Target, kHero);  // the tail treats the attacker as the target
}

TEST_F(MeleeAttackTest, ATargetWithoutMaxLifeEarnsByItsLevel) {
  ScriptedRandom random{0.5};
  // With no MaxLife, no error may be logged and experience still comes from the target's level.
  T().MaxLife = 0;
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  EXPECT_EQ(T().Life, 76);
  EXPECT_TRUE(errors.empty());
  EXPECT_GT(Hero().EarnedExp, 0);
}

TEST_F(MeleeAttackTest, AnOverflowingBlowEndsTheAttackButIsPaidFor) {
  // A damage of 20000 at a margin of 190, which triples, passes the 16-bit range. The error is
  // logged with both slots and the target gets neither damage nor text, yet the attack time, one
  // stamina and one arrow are still taken.
  ScriptedRandom random{0.5};
  Skill(kHero, kBowSkill, 200);
  ItemDef& bow = ItemDefs.at(kBow);
  bow.DamageLow = bow.DamageHigh = 20000;
  bow.AmmoUse = 1;
  bow.AttackSpeed = 3.0f;
  Hero().Weapon = Item(kBow);
  Hero().Ammo = Item(kArrows, 5);
  Place(kTarget, 53);
  const double now = GetTime();
  EXPECT_EQ(Attack(kHero, kTarget), 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"Error: modPlayer_Attack : ApIndex=1 : TpIndex=2: err=Overflow"}));
  EXPECT_EQ(T().Life, 100);
  EXPECT_TRUE(Texts(2).empty());
  EXPECT_DOUBLE_EQ(Hero().LastAttackTime, now + 3.0);
  EXPECT_EQ(Hero().Stamina, 49);
  EXPECT_EQ(Hero().Ammo.Quantity, 4);
}

}  // namespace
