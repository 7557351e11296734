/*
 * Tests modItem_Trap_Effect by building a fresh small world for each case: a trap definition with
 * the case's effect code, a victim in slot 1 at (10, 10), and the trap item lying under it. Each
 * case's setUp adjusts trap data, settings or the victim. The record of sent messages is then
 * cleared and the effect runs with Item 0, so the function must find the trap on the cell and
 * write its index back. Texts sent to the victim must appear in the listed order, check inspects
 * the state, and any log line fails the case.
 */
#include "items/map/trap_effects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "moderation/history.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_test_support.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kTrap = 3;
constexpr std::int16_t kSprungTrap = 4;
constexpr std::int16_t kCoin = 5;
constexpr std::int16_t kJerkin = 6;
constexpr std::int16_t kGoblin = 2;
// The victim's player slot and, for characters, its connection number too (Character(kSlot, kSlot,
// ...)).
constexpr std::int16_t kSlot = 1;
constexpr int kX = 10, kY = 10;

// Owns one case's world and scripted draws; the destructor empties the animation and monster
// tables so nothing carries into the next case's Scene.
struct Scene {
  // No animation is in use: the tests watch texts, not pictures.
  Scene() { Animations.assign(301, AnimationRecord{}); }
  ~Scene() {
    Animations.clear();
    Monsters.Redim(0, false);
  }
  SmallWorld world;
  ScriptedRandom draws;  // 0 unless a case scripts more: the lowest spread
  // Pool index of the trap item, filled in by the test body before setUp runs.
  std::int32_t trap = 0;
  ItemRecord& Trap() { return Items.at(trap); }
  PlayerRecord& Victim() { return PlayerAt(kSlot); }
};

// Everything one connection was sent, as one string, so texts can be found in order.
std::string TextsTo(const SmallWorld& world, std::int16_t connection) {
  std::string all;
  for (const auto& bytes : world.SentTo(connection)) all.append(bytes.begin(), bytes.end());
  return all;
}

// effect becomes the trap definition's TrapEffect, portalTest is passed as PortalTest, and monster
// makes the victim a monster instead of a character.
struct Case {
  const char* name;
  std::int16_t effect;
  std::function<void(Scene&)> setUp;
  std::vector<std::string> texts;  // in this order
  std::function<void(Scene&)> check;
  std::int16_t portalTest = 0;
  bool monster = false;
};

// The warp cases read their destination from the trap's Data1 and Data2.
void WarpTo(Scene& s, std::int16_t x, std::int16_t y) {
  s.Trap().Data1 = x;
  s.Trap().Data2 = y;
}

// Makes monster kind 2 active with 10 life, and points the trap at it: Data1 is the kind, Data2
// how many to spawn.
void GoblinTrap(Scene& s, std::int16_t count) {
  modMonster_Init_Monsters();
  MonsterDef& goblin = s.world.MonsterKind(kGoblin);
  goblin.Active = -1;
  goblin.Name.Assign("Goblin");
  goblin.Life = 10;
  s.Trap().Data1 = kGoblin;
  s.Trap().Data2 = count;
}

// Counts in-use records with no connection; the character victims have a connection, so only
// spawned monsters are counted.
int MonstersAround() {
  int n = 0;
  for (const PlayerRecord& p : Player) n += p.InUse != 0 && p.ConnectionIndex == NoConnection ? 1 : 0;
  return n;
}

bool AtSpot(Scene& s, int x, int y) { return s.Victim().Xpos == x && s.Victim().Ypos == y; }

// Equips the jerkin at the given level against the trap's damage type and scripts two draws. With
// a trap Data1 of 10, level 10 lets 0 life through and level 12 lets 1 through.
void Armour(Scene& s, std::int16_t level) {
  ItemDefs.at(kTrap).WeaponDamageType = 4;
  ItemDefs.at(kJerkin).FireAL = level;
  s.Victim().ChestArmor.ItemID = kJerkin;
  s.draws.Push(0.0);  // no gap in the armour
  s.draws.Push(0.99999);  // and the whole of its level holds
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"monster spawn", 1, [](Scene& s) { GoblinTrap(s, 2); }, {"You have stepped on a monster spawn trap!"},
       [](Scene&) { EXPECT_EQ(MonstersAround(), 2); }},
      {"monster spawn on an administrator", 1,
       [](Scene& s) {
         GoblinTrap(s, 2);
         // An administrator is only told what would have spawned, and no monster is made.
         s.Victim().Admin = -1;
       },
       {"Monster spawn trap! 2 Goblin"}, [](Scene&) { EXPECT_EQ(MonstersAround(), 0); }},
      {"wild monster spared", 2, [](Scene& s) { s.Trap().Data1 = 10; }, {},
       [](Scene& s) { EXPECT_EQ(s.Victim().Life, 50); }, 0, true},
      {"tame monster hurt", 2,
       [](Scene& s) {
         // A tamed monster is hurt: 50 - 10 = 40.
         s.Trap().Data1 = 10;
         s.Victim().TameOwnerIndex = 7;
       },
       {}, [](Scene& s) { EXPECT_EQ(s.Victim().Life, 40); }, 0, true},
      {"wild monster hurt when traps hurt monsters", 2,
       [](Scene& s) {
         s.Trap().Data1 = 10;
         // With traps hurting monsters turned on, even a wild monster loses the 10.
         Settings.TRAPSHURTMONSTERS = -1;
       },
       {}, [](Scene& s) { EXPECT_EQ(s.Victim().Life, 40); }, 0, true},
      {"damage against equal armour", 2,
       [](Scene& s) {
         s.Trap().Data1 = 10;
         Armour(s, 10);
       },
       {" you for 0 LIFE!"}, [](Scene& s) { EXPECT_EQ(s.Victim().Life, 50); }},
      {"damage against stronger armour", 2,
       [](Scene& s) {
         s.Trap().Data1 = 10;
         Armour(s, 12);
       },
       {" you for 1 LIFE!"}, [](Scene& s) { EXPECT_EQ(s.Victim().Life, 49); }},
      {"warp refusals in order", 3,
       [](Scene& s) {
         // The victim's level is 10, below the Data3 minimum of 20. Data5 and Data7 each add their
         // own refusal, and all three texts are expected in order, so a failed test does not stop
         // the later ones.
         WarpTo(s, 30, 30);
         s.Trap().Data3 = 20;
         s.Trap().Data5 = 99;
         s.Trap().Data7 = -1;
         s.Victim().Level = 10;
       },
       {"Warp failed. Level restricted from 20 to 32000", "Warp failed. Player restricted",
        "Warp failed. You must have perks to use this warp."},
       [](Scene& s) { EXPECT_TRUE(AtSpot(s, kX, kY)); }},
      {"warp refusals pass an administrator", 3,
       [](Scene& s) {
         // The same three restrictions all pass for an administrator; the text uses the
         // definition's name set in the test body.
         WarpTo(s, 30, 30);
         s.Trap().Data3 = 20;
         s.Trap().Data5 = 99;
         s.Trap().Data7 = -1;
         s.Victim().Admin = -1;
       },
       {"A Pit Trap has warped you!"}, [](Scene& s) { EXPECT_TRUE(AtSpot(s, 30, 30)); }},
      {"warp off the map", 3, [](Scene& s) { WarpTo(s, 0, 30); }, {},
       [](Scene& s) {
         // A destination x of 0 is off the map: the victim stays put and no text containing "Warp"
         // is sent at all.
         EXPECT_TRUE(AtSpot(s, kX, kY));
         EXPECT_EQ(TextsTo(s.world, kSlot).find("Warp"), std::string::npos);
       }},
      {"apartment warp without an apartment", 3,
       [](Scene& s) {
         WarpTo(s, 2, 30);
         // Data8 = 100 gives the apartment case; even an administrator is refused when the victim
         // has none.
         s.Trap().Data8 = 100;
         s.Victim().Admin = -1;
       },
       {"Warp failed. You must have an apartment to use this warp."},
       [](Scene& s) { EXPECT_TRUE(AtSpot(s, kX, kY)); }},
      {"apartment warp to his own apartment", 3,
       [](Scene& s) {
         WarpTo(s, 2, 30);
         s.Trap().Data8 = 100;
         // The destination comes from the victim's own apartment position (25, 26), not from the
         // trap's (2, 30).
         s.Victim().Apartment = 2;
         s.Victim().AptXpos = 25;
         s.Victim().AptYpos = 26;
       },
       {"has warped you!"}, [](Scene& s) { EXPECT_TRUE(AtSpot(s, 25, 26)); }},
      {"refused dungeon warp marks nothing", 3,
       [](Scene& s) {
         WarpTo(s, 30, 30);
         // A dungeon warp (Data8 = 400) for level Data9 = 3 that fails its level restriction;
         // nothing may be marked.
         s.Trap().Data8 = 400;
         s.Trap().Data9 = 3;
         s.Trap().Data3 = 20;
         s.Victim().Level = 10;
         s.Victim().Active = -1;
       },
       {"Warp failed. Level restricted"},
       [](Scene& s) {
         // The level entry stays 0, no completion text is sent, Active keeps -1 and the victim
         // stays put.
         EXPECT_EQ(s.Victim().DungeonLevels.at(3), 0);
         EXPECT_EQ(TextsTo(s.world, kSlot).find("completed dungeon"), std::string::npos);
         EXPECT_EQ(s.Victim().Active, -1);
         EXPECT_TRUE(AtSpot(s, kX, kY));
       }},
      {"passed dungeon warp marks and turns the active flag", 3,
       [](Scene& s) {
         WarpTo(s, 30, 30);
         s.Trap().Data8 = 400;
         s.Trap().Data9 = 3;
         s.Victim().Active = -1;
       },
       {"You have completed dungeon level 3", "has warped you!"},
       [](Scene& s) {
         // A passing dungeon warp marks level 3 as done, sends the completion text before the warp
         // text, and clears Active to 0.
         EXPECT_EQ(s.Victim().DungeonLevels.at(3), 1);
         EXPECT_EQ(s.Victim().Active, 0);
         EXPECT_TRUE(AtSpot(s, 30, 30));
       }},
      {"unapproved warp on a plain step", 3,
       [](Scene& s) {
         WarpTo(s, 30, 30);
         // Tribunal rules are on and the trap is unapproved, so a plain step (PortalTest 0) is
         // refused.
         Settings.TRIBUNALRULES = -1;
         s.Trap().Unapproved = -1;
       },
       {"Warp failed. Not yet approved by the Tribunal. Type /portal to test."},
       [](Scene& s) { EXPECT_TRUE(AtSpot(s, kX, kY)); }},
      {"unapproved warp on the portal test", 3,
       [](Scene& s) {
         // Same trap, but this case passes PortalTest -1 through its trailing field, so the warp
         // goes through.
         WarpTo(s, 30, 30);
         Settings.TRIBUNALRULES = -1;
         s.Trap().Unapproved = -1;
       },
       {"has warped you!"}, [](Scene& s) { EXPECT_TRUE(AtSpot(s, 30, 30)); }, -1},
      {"trigger without a number", 4, [](Scene&) {}, {},
       [](Scene& s) { EXPECT_TRUE(s.world.SentTo(kSlot).empty()); }},
      {"trigger turns its fellows", 4,
       [](Scene& s) {
         // The trap and a coin at (12, 12) share trigger number 5; the coin's Data1 names the item
         // it should become.
         s.Trap().TriggerID = 5;
         const std::int32_t gate = s.world.Item(kCoin, 12, 12);
         Items.at(gate).TriggerID = 5;
         Items.at(gate).Data1 = kJerkin;
         Items.at(gate).DegradeCount = 9;
       },
       {"You stepped on a trigger!"},
       [](Scene& s) {
         // The gate's index is read from its cell again; it becomes a jerkin with DegradeCount
         // reset to 0. The trap keeps its item because this case passes StepOn 0.
         const ItemRecord& gate = Items.at(MapItems.at(12, 12, 0));
         EXPECT_EQ(gate.ItemID, kJerkin);
         EXPECT_EQ(gate.DegradeCount, 0);
         EXPECT_EQ(s.Trap().ItemID, kTrap);
       }},
      {"hero", 5, [](Scene& s) { s.Trap().Data1 = 4; }, {"A trap has cast HERO on you!"},
       [](Scene& s) {
         // SkillBonus takes Data1; the test also expects a bonus time of 10.
         EXPECT_EQ(s.Victim().SkillBonus, 4);
         EXPECT_EQ(s.Victim().SkillBonusTime, 10);
       }},
      {"nova", 6, [](Scene& s) { s.Trap().Data1 = 4; }, {"A trap has cast NOVA on you!"},
       [](Scene& s) { EXPECT_EQ(s.Victim().SkillPenalty, 4); }},
      {"ice", 7, [](Scene& s) { s.Trap().Data1 = 4; }, {"A trap has cast ICE on you!"},
       [](Scene& s) { EXPECT_EQ(s.Victim().Ice, 4); }},
      {"blind", 8, [](Scene& s) { s.Trap().Data1 = 4; }, {"A trap has cast BLIND on you!"},
       [](Scene& s) { EXPECT_EQ(s.Victim().Blind, 4); }},
      {"heal up to the maximum", 9,
       [](Scene& s) {
         // Healing 10 from 47 is capped at MaxLife 50, and the text reports the 3 actually gained.
         s.Trap().Data1 = 10;
         s.Victim().Life = 47;
       },
       {"A trap has cast HEAL on you for 3 LIFE!"}, [](Scene& s) { EXPECT_EQ(s.Victim().Life, 50); }},
      {"revive", 10,
       [](Scene& s) {
         // 5 + 10 = 15 stays under the 50 maximum.
         s.Trap().Data1 = 10;
         s.Victim().Stamina = 5;
       },
       {"A trap has cast REVIVE on you for 10 STAMINA!"}, [](Scene& s) { EXPECT_EQ(s.Victim().Stamina, 15); }},
      {"item spawn of none counts one", 11, [](Scene& s) { s.Trap().Data1 = kCoin; },
       {"A trap has spawned Coin"},
       [](Scene& s) {
         // A Data2 of 0 is counted as 1 and written back; the coin lands on (9, 9), one cell up
         // and left of the victim.
         EXPECT_EQ(s.Trap().Data2, 1);
         EXPECT_EQ(Items.at(MapItems.at(kX - 1, kY - 1, 0)).ItemID, kCoin);
       }},
      {"item spawn of minus one spawns nothing", 11,
       [](Scene& s) {
         // With Data2 at -1 the text is still sent, but nothing is placed and Data2 keeps its
         // value.
         s.Trap().Data1 = kCoin;
         s.Trap().Data2 = -1;
       },
       {"A trap has spawned Coin"},
       [](Scene& s) {
         EXPECT_EQ(s.Trap().Data2, -1);
         EXPECT_EQ(MapItems.at(kX - 1, kY - 1, 0), 0);
       }},
      {"item transform takes no step-on change", 12, [](Scene& s) { s.Trap().Data1 = kCoin; }, {},
       [](Scene& s) { EXPECT_EQ(s.Trap().ItemID, kCoin); }},
      {"attune", 13, [](Scene&) {}, {"A trap has ATTUNED you to this spot!"},
       [](Scene& s) {
         // The victim's resurrection point becomes the trap's cell.
         EXPECT_EQ(s.Victim().ResXpos, kX);
         EXPECT_EQ(s.Victim().ResYpos, kY);
       }},
      {"text without writing", 14, [](Scene&) {}, {},
       [](Scene& s) { EXPECT_TRUE(s.world.SentTo(kSlot).empty()); }},
      {"mana", 15,
       [](Scene& s) {
         // From 0 mana the victim gains the full Data1 of 10.
         s.Trap().Data1 = 10;
         s.Victim().Mana = 0;
       },
       {"A trap has cast MANA INFUSE on you for 10 MANA!"}, [](Scene& s) { EXPECT_EQ(s.Victim().Mana, 10); }},
      {"explode on an administrator", 17,
       [](Scene& s) {
         s.Trap().Data1 = 7;
         s.Victim().Admin = -1;
         // A bystander in slot 2, connection 2, stands next to the victim; for an administrator
         // only the strength is reported, and the bystander is neither sent anything nor hurt.
         PlayerRecord& bystander = s.world.Character(2, 2, kX + 1, kY);
         bystander.Life = bystander.MaxLife = 50;
       },
       {"Explode Trap = 7"},
       [](Scene& s) {
         EXPECT_TRUE(s.world.SentTo(2).empty());
         EXPECT_EQ(PlayerAt(2).Life, 50);
       }},
      {"explode takes the definition's strength", 17,
       [](Scene&) { ItemDefs.at(kTrap).Data1 = 7; },
       {"An explosion damaged you for "},
       [](Scene& s) {
         // The trap item's Data1 was 0, so the definition's 7 is used and written into the item.
         EXPECT_EQ(s.Trap().Data1, 7);
         EXPECT_LT(s.Victim().Life, 50);
       }},
      {"unknown code", 18, [](Scene&) {}, {},
       [](Scene& s) {
         EXPECT_TRUE(s.world.SentTo(kSlot).empty());
         EXPECT_EQ(s.Trap().ItemID, kTrap);  // not sprung: no step-on change
       }},
  };
  return cases;
}

// Each case gets its own heap-allocated Scene, so world and pools start fresh every time.
TEST(TrapEffectTest, EachCodeDoesWhatItsTrapSays) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<Scene>();
    Scene& s = *scene;
    ItemDef& trap = s.world.Definition(kTrap);
    trap.Name.Assign("Pit Trap");
    trap.Class = ItemClassTrap;
    trap.TrapEffect = c.effect;
    trap.StepOnID = kSprungTrap;
    // The sprung-trap definition must exist for a step-on change to have something to turn into.
    s.world.Definition(kSprungTrap);
    s.world.Definition(kCoin).Name.Assign("Coin");
    s.world.Definition(kJerkin);
    // A monster victim takes slot kSlot without a connection; a character victim is also
    // connection kSlot.
    PlayerRecord& v = c.monster ? s.world.Monster(kSlot, 1, kX, kY) : s.world.Character(kSlot, kSlot, kX, kY);
    // Every pool starts at 50 out of 50, so gains and losses show directly against 50.
    v.Life = v.MaxLife = v.Stamina = v.MaxStamina = v.Mana = v.MaxMana = 50;
    v.Level = 10;
    s.trap = s.world.Item(kTrap, kX, kY);
    c.setUp(s);
    // Clearing after setUp keeps texts sent while setting up (an item placed, a bystander added)
    // out of the checks.
    s.world.Clear();
    std::int32_t item = 0;
    // The step-on flag is set for all: the trap changes only when it went off.
    modItem_Trap_Effect(kSlot, item, c.effect == 12 || c.effect == 18 ? -1 : 0, c.portalTest);
    // The trap was found on the victim's cell and its index written back into item.
    EXPECT_EQ(item, s.trap);
    const std::string texts = TextsTo(s.world, kSlot);
    // Each text is searched for after the end of the previous match, so the order of the list
    // matters.
    std::size_t from = 0;
    for (const std::string& text : c.texts) {
      const std::size_t at = texts.find(text, from);
      EXPECT_NE(at, std::string::npos) << text;
      if (at != std::string::npos) from = at + text.size();
    }
    c.check(s);
    // Any line the world logged, such as a guarded error, fails the case.
    for (const std::string& line : s.world.LogLines()) ADD_FAILURE() << line;
  }
}

// Effect 16 with history logging on must write exactly one entry starting "TRAP LOG : ", send the
// victim nothing about it, and let the trap become its step-on item.
TEST(TrapEffectTest, HistoryIsWrittenWithoutATextAndTheTrapTakesItsStepOnChange) {
  SmallWorld world;
  ItemDef& def = world.Definition(kTrap);
  def.TrapEffect = 16;
  def.StepOnID = kSprungTrap;
  world.Definition(kSprungTrap);
  world.Character(kSlot, kSlot, kX, kY);
  std::int32_t trap = world.Item(kTrap, kX, kY);
  world.Clear();
  Settings.LOGHISTORY = -1;
  hlog.Reset();
  // The trap's index is passed directly rather than 0, with StepOn -1.
  modItem_Trap_Effect(kSlot, trap, -1, 0);
  ASSERT_TRUE(hlog.InUse(1));
  EXPECT_EQ(hlog.at(1).Text.Trimmed().rfind("TRAP LOG : ", 0), 0u);
  EXPECT_FALSE(hlog.InUse(2));
  // The history is emptied again, so the entry does not outlive this test.
  hlog.Reset();
  EXPECT_EQ(Items.at(trap).ItemID, kSprungTrap);
  // Told only of the changed item, never of the log.
  EXPECT_EQ(TextsTo(world, kSlot).find("TRAP LOG"), std::string::npos);

  // An administrator leaves the trap as it was.
  Items.at(trap).ItemID = kTrap;
  // After the item is put back, the same step by an administrator must leave it as kTrap.
  PlayerAt(kSlot).Admin = -1;
  modItem_Trap_Effect(kSlot, trap, -1, 0);
  EXPECT_EQ(Items.at(trap).ItemID, kTrap);
}

}  // namespace
