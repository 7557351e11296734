/*
 * Exercises the monster item actions on a MonsterTurnTest world where monster 1 stands at (30, 30)
 * in player slot 120, with three named item definitions. Random draws are scripted through With,
 * which queues the draws a call needs and then spends whatever it left unused, so each case's
 * draws line up with that case's calls only. The cases cover pickpocketing and its rolls, who may
 * be robbed, walking to and using a told item, the chase-item search order, pushing a blocking
 * item aside, and the gate and order of wall burning.
 */
#include "monsters/monster_item_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/itemuse_defs.h"
#include "moderation/history.h"
#include "monsters/monster_turn_test_fixture.h"
#include "platform/random.h"
#include "world/view/view_test_support.h"

namespace {

using view_test::Said;
using view_test::TextsTo;
using view_test::Told;

// This is the player slot behind monster 1; its record holds the thief's level and inventory.
constexpr std::int16_t kSelf = 120;
constexpr std::int16_t kHerb = 20;
constexpr std::int16_t kBone = 21;
constexpr std::int16_t kRock = 22;

class MonsterItemActionsTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    // Places monster 1 in slot 120 at (30, 30); the grid checks below use offsets from that cell.
    Add(1, kSelf, 30, 30);
    world.Definition(kHerb).Name.Assign("Herb");
    world.Definition(kBone).Name.Assign("Bone");
    world.Definition(kRock).Name.Assign("Rock");
  }
  static MonsterRecord& M() { return Monsters.at(1); }
  static void Carry(PlayerRecord& p, int slot, std::int16_t id) {
    p.Inventory[slot].ItemID = id;
    p.Inventory[slot].Quantity = 1;
  }
  // Carried and Empty both walk slots 1 to 50, the range the pickpocket cases fill.
  static int Carried(const PlayerRecord& p) {
    int n = 0;
    for (int i = 1; i <= 50; ++i) n += p.Inventory[i].ItemID != 0 ? 1 : 0;
    return n;
  }
  static void Empty(PlayerRecord& p) {
    for (int i = 1; i <= 50; ++i) p.Inventory[i] = ItemRecord{};
  }
  // Runs what with these draws; draws it leaves unused are dropped.
  template <class F>
  void With(std::initializer_list<double> draws, F&& what) {
    // Draws taken past the script (each repeating its last value) still
    // count: the new ones start after them.
    for (; pushed_ < random.Used(); ++pushed_) random.Push(0.0);
    // The case's own draws follow, and pushed_ then counts every draw queued so far.
    for (double d : draws) random.Push(d);
    pushed_ += draws.size();
    // After the call, any queued draws it did not take are spent with Rnd, so the next With starts
    // on a fresh draw.
    what();
    while (random.Used() < pushed_) platform::Rnd();
  }
  // This is the total number of draws queued, compared against random.Used().
  std::size_t pushed_ = 0;
};

TEST_F(MonsterItemActionsTest, APickpocketNeedsTheBetterRollAndTakesTheDrawnItem) {
  struct Case {
    const char* what;
    std::int16_t victimLevel;
    double r1, r2, r3;
    int carried;
    std::vector<Said> told;
    std::int16_t stolen;  // 0: nothing taken
  };
  // Consistent with the comments below, a level L roll comes to L/2 plus L/2 times its draw,
  // rounded half to even, and the pick is the third draw times the count carried, rounded the same
  // way. For the weaker victim, 1 + 0.99 = 1.99 rounds to 2 against the thief's 5, and 0.99 × 2 =
  // 1.98 rounds to 2, which is the bone.
  const Case cases[] = {
      // Level 10 against 10: both 7.5, rounded to 8 -> the victim's.
      {"equal rolls are the victim's", 10, 0.5, 0.5, 0.0, 3, {Told("Rat tried and failed to pickpocket you!", 7)}, 0},
      // 9.5 rounds to 10 against 5.5 to 6; 3 x 0.5 = 1.5 rounds to the second item.
      {"the better roll steals the second of three",
       10,
       0.9,
       0.1,
       0.5,
       3,
       {Told("Rat pickpocketed you and stole Bone", 3)},
       kBone},
      {"a pick of 0.5 of one item rounds to none", 10, 0.9, 0.1, 0.5, 1, {}, 0},
      {"a pick of 0.6 of one item takes it",
       10,
       0.9,
       0.1,
       0.6,
       1,
       {Told("Rat pickpocketed you and stole Herb", 3)},
       kHerb},
      {"a weaker victim", 2, 0.0, 0.99, 0.99, 2, {Told("Rat pickpocketed you and stole Bone", 3)}, kBone},
  };
  for (const Case& c : cases) {
    world.Clear();
    PlayerRecord& hero = world.Character(1, 1, 31, 30);
    hero.Level = c.victimLevel;
    hero.UUID = 77;
    Empty(hero);
    const std::int16_t ids[] = {kHerb, kBone, kRock};
    for (int i = 0; i < c.carried; ++i) Carry(hero, i * 2 + 1, ids[i]);  // slots 1, 3, 5: gaps are walked over
    PlayerAt(kSelf).Level = 10;
    Empty(PlayerAt(kSelf));
    M().RobTimer = 0;
    // The draws come in order: the thief's roll, the victim's roll, then the item pick.
    With({c.r1, c.r2, c.r3}, [] { modMonster_Rob_Player(1, 1); });
    EXPECT_EQ(TextsTo(world, 1), c.told) << c.what;
    if (c.stolen == 0) {
      EXPECT_EQ(Carried(PlayerAt(1)), c.carried) << c.what;
      EXPECT_EQ(Carried(PlayerAt(kSelf)), 0) << c.what;
      // When nothing is taken, RobTimer stays at 0.
      EXPECT_EQ(M().RobTimer, 0) << c.what;
      continue;
    }
    EXPECT_EQ(Carried(PlayerAt(1)), c.carried - 1) << c.what;
    const ItemRecord& loot = PlayerAt(kSelf).Inventory[1];
    EXPECT_EQ(loot.ItemID, c.stolen) << c.what;
    // A stolen item carries the victim's UUID with a degrade count of 6, and the thief's RobTimer
    // of 5 is the five turns it spends running.
    EXPECT_EQ(loot.OwnerUUID, 77) << c.what;
    EXPECT_EQ(loot.OwnerDegradeCount, 6) << c.what;
    EXPECT_EQ(M().RobTimer, 5) << c.what;
  }
}

TEST_F(MonsterItemActionsTest, TradersAreNeverRobbedOtherMonstersAreAndAFullThiefStealsNothing) {
  constexpr std::int16_t kVictim = 121;
  struct Case {
    const char* what;
    std::int32_t victimType;
    bool thiefFull;
    bool robbed;
  };
  const Case cases[] = {
      {"a trader", MonsterTypeTrader, false, false},
      {"a plain monster", MonsterTypeMonster, false, true},
      {"a thief with no room", MonsterTypeMonster, true, false},
  };
  for (const Case& c : cases) {
    // The victim is re-added each case at (31, 30) with definition 4, whose type the case sets.
    Add(2, kVictim, 31, 30, 4);
    Def(4).Type = c.victimType;
    PlayerAt(kVictim).Level = 1;
    Empty(PlayerAt(kVictim));
    Carry(PlayerAt(kVictim), 1, kHerb);
    PlayerAt(kSelf).Level = 20;
    Empty(PlayerAt(kSelf));
    // With all 50 slots filled the thief has no room, so nothing is taken.
    for (int i = 1; i <= 50 && c.thiefFull; ++i) Carry(PlayerAt(kSelf), i, kRock);
    // These draws let the level-20 thief win against the level-1 victim and pick its only item.
    With({0.9, 0.0, 0.9}, [] { modMonster_Rob_Player(1, kVictim); });
    EXPECT_EQ(PlayerAt(kVictim).Inventory[1].ItemID == 0, c.robbed) << c.what;
    // Clearing the victim's presence cell lets the next case start with that cell empty.
    Presence_Map.at(31, 30, 0) = 0;
  }
}

TEST_F(MonsterItemActionsTest, AToldMonsterWalksToItsItemAndUsesItFromTheNextCell) {
  const std::int32_t lever = world.Item(kRock, 32, 30);
  M().UseTarget = lever;
  clock.Advance(2);
  // Take empties the trace, so the check below sees only this turn's calls.
  stubs.Take();
  modMonster_Use_Item(1);
  // From two cells away the monster only steps to (31, 30) and keeps its target.
  EXPECT_TRUE(At(kSelf, 31, 30));
  EXPECT_EQ(M().UseTarget, lever);
  EXPECT_TRUE(stubs.Take().empty()) << "no use from two cells away";

  // The lever turns by hand for 3 stamina, anywhere.
  ItemUseDefs.Redim(1, false);
  // This use definition makes the rock usable by hand at range 1 by anyone, for 3 stamina.
  ItemUseDef& turn = ItemUseDefs.at(1);
  turn.Active = -1;
  turn.ItemFocus = kRock;
  turn.ItemToolQty = turn.ItemFocusQty = turn.Range = 1;
  turn.PublicUse = -1;
  turn.StaminaCost = 3;
  PlayerAt(kSelf).Stamina = 10;
  clock.Advance(2);
  modMonster_Use_Item(1);
  EXPECT_EQ(PlayerAt(kSelf).Stamina, 7) << "the lever was used";
  EXPECT_EQ(M().UseTarget, 0);
  EXPECT_TRUE(At(kSelf, 31, 30));
  ItemUseDefs.Redim(-1, false);
}

TEST_F(MonsterItemActionsTest, ATargetNamingNoItemIsDroppedWithoutAStep) {
  const std::int32_t gone = world.Item(kRock, 35, 30);
  Items.at(gone) = ItemRecord{};
  // An emptied item record and an index past the table's end both count as naming no item.
  for (std::int32_t target : {gone, Items.Upper() + 1}) {
    M().UseTarget = target;
    clock.Advance(2);
    stubs.Take();
    modMonster_Use_Item(1);
    EXPECT_EQ(M().UseTarget, 0) << target;
    EXPECT_TRUE(At(kSelf, 30, 30)) << target;
    EXPECT_TRUE(stubs.Take().empty()) << target;
  }
}

TEST_F(MonsterItemActionsTest, TheChaseSearchScansSquaresUpToOneLessThanItsRange) {
  Def().ChaseItem = kBone;
  struct Case {
    const char* what;
    std::int16_t range;
    std::vector<std::pair<int, int>> bones;  // offsets from the monster
    int found;                               // index into bones, -1 for 0
  };
  // Range 3 scans offsets up to 2 each way, in a square rather than a circle: (2, -2) is found but
  // (3, 0) is not. The scan runs column by column from the left, top down, and reaching the
  // monster's own cell ends it with 0 even if a later cell holds a bone.
  const Case cases[] = {
      {"range 3 reaches two cells", 3, {{2, -2}}, 0},
      {"range 3 does not reach three", 3, {{3, 0}}, -1},
      {"range 1 finds nothing", 1, {{1, 0}}, -1},
      {"its own cell ends the search before a later one", 3, {{0, 0}, {1, 0}}, -1},
      {"a cell scanned before its own wins", 3, {{0, 0}, {0, -1}}, 1},
      {"the left column comes first", 3, {{1, -1}, {-1, 1}}, 1},
  };
  for (const Case& c : cases) {
    Def().ChaseRange = c.range;
    std::vector<std::int32_t> made;
    for (const auto& [dx, dy] : c.bones) made.push_back(world.Item(kBone, 30 + dx, 30 + dy));
    const std::int32_t want = c.found < 0 ? 0 : made[static_cast<std::size_t>(c.found)];
    EXPECT_EQ(modMonster_Find_Item(1), want) << c.what;
    // Clearing the cells again means each case sees only its own bones.
    for (const auto& [dx, dy] : c.bones) MapItems.at(30 + dx, 30 + dy, 0) = 0;
  }
}

TEST_F(MonsterItemActionsTest, ABlockingItemGoesUnderTheMonsterOrToTheFirstFreeCellAround) {
  const std::int32_t door = world.Item(kRock, 31, 30);
  EXPECT_TRUE(modMonster_Move_Item(1, door));
  EXPECT_EQ(MapItems.at(30, 30, 0), door);
  EXPECT_EQ(MapItems.at(31, 30, 0), 0);

  // Its own cell taken: the column on the left first, top down.
  const std::int32_t crate = world.Item(kRock, 31, 30);
  EXPECT_TRUE(modMonster_Move_Item(1, crate));
  EXPECT_EQ(MapItems.at(29, 29, 0), crate);

  // Every cell around taken: nothing moves.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (MapItems.at(30 + dx, 30 + dy, 0) == 0) world.Item(kRock, 30 + dx, 30 + dy);
    }
  }
  const std::int32_t blocker = MapItems.at(31, 30, 0);
  EXPECT_FALSE(modMonster_Move_Item(1, blocker));
  EXPECT_EQ(MapItems.at(31, 30, 0), blocker);
}

TEST_F(MonsterItemActionsTest, ACellOnTheMapsEdgeRefusesThePushedItem) {
  // Monster 2 stands at (1, 30) by the map's left edge, with its own cell already taken; the first
  // free cell is (0, 29), and when the move there is refused no other cell is tried.
  Add(2, 121, 1, 30);
  world.Item(kRock, 1, 30);  // under the monster
  const std::int32_t door = world.Item(kRock, 2, 30);
  EXPECT_FALSE(modMonster_Move_Item(2, door)) << "(0, 29) is free but off the playable map";
  EXPECT_EQ(MapItems.at(2, 30, 0), door);
  EXPECT_EQ(MapItems.at(0, 29, 0), 0);
}

TEST_F(MonsterItemActionsTest, WallBurningPicksACornerFromTheDrawAndStopsAtTheFirstFire) {
  world.Definition(kRock).FireCatch = 100;
  struct Case {
    const char* what;
    std::int16_t burns;
    double gate, k;
    std::vector<std::pair<int, int>> burnt;
  };
  // The first draw gates the attempt, passing at 0.5 and failing at 0.51. The second picks where
  // the scan starts, column by column from the top left, and the scan burns the first corner that
  // catches. Start 4 is the centre cell, so the next corner is (1, -1); start 8 reaches only (1,
  // 1).
  const Case cases[] = {
      {"no burning monster", 0, 0.0, 0.0, {}},
      {"the draw above a half", -1, 0.51, 0.0, {}},
      {"k = 0: the first corner", -1, 0.5, 0.0, {{-1, -1}}},
      {"k = 4 passes the left column", -1, 0.5, 0.5, {{1, -1}}},
      {"k = 8: only the last corner", -1, 0.5, 0.95, {{1, 1}}},
  };
  for (const Case& c : cases) {
    // This rebuilds a ring of rocks around the monster and leaves its own cell empty.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        MapItems.at(30 + dx, 30 + dy, 0) = 0;
        if (dx != 0 || dy != 0) world.Item(kRock, 30 + dx, 30 + dy);
      }
    }
    M().BurnWalls = c.burns;
    stubs.Take();
    // History logging is switched on, so a burn can show in the area history.
    Settings.LOGHISTORY = -1;
    hlog.Reset();
    With({c.gate, c.k, 0.0}, [] { modMonster_Check_Wall_Burn(1); });
    std::vector<std::pair<int, int>> burnt;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const std::int32_t i = MapItems.at(30 + dx, 30 + dy, 0);
        // A corner counts as burnt when its cell is empty or holds something other than the rock.
        if ((dx != 0 || dy != 0) && (i == 0 || Items.at(i).ItemID != kRock)) burnt.emplace_back(dx, dy);
      }
    }
    EXPECT_EQ(burnt, c.burnt) << c.what;
    EXPECT_EQ(hlog.InUse(1), !c.burnt.empty()) << "the area history tells of a burnt wall: " << c.what;
  }
}

TEST_F(MonsterItemActionsTest, ACornerThatDoesNotCatchIsPassedOver) {
  world.Definition(kRock).FireCatch = 100;
  world.Item(kHerb, 29, 29);  // FireCatch 0: never burns
  world.Item(kRock, 29, 31);
  M().BurnWalls = -1;
  // With start 0, (29, 29) comes first, but its herb cannot catch, so the scan moves on to the
  // rock at (29, 31).
  With({0.0, 0.0, 0.0}, [] { modMonster_Check_Wall_Burn(1); });
  EXPECT_EQ(Items.at(MapItems.at(29, 29, 0)).ItemID, kHerb);
  EXPECT_EQ(MapItems.at(29, 31, 0), 0) << "burnt away";
}

}  // namespace
