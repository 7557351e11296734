/*
 * Tests the conquest map upkeep on the fixture: the flag contest cases (ties, neutral flags,
 * holders climbing, attackers wearing a flag down, nobody near, missing stages and strange teams),
 * warp stones that follow full-strength flags, and the clearing and rebuilding of the base rooms.
 * Items and tiles are read back with Item_At, MapItems and Grass_Map.
 */
#include "modes/conquest_flags.h"

#include <string>
#include <vector>

#include "items/defs/item_defs.h"
#include "modes/conquest_test_fixture.h"

namespace {

using view_test::Said;
using view_test::Told;

// Definition numbers for the warp stone, the base light, a harmful item and a harmless one; the
// code under test finds the first two by name.
constexpr std::int16_t kStone = 960, kLight = 961, kTrap = 962, kCrate = 963;

// Stage chains of the tests: a team's flag climbs by Data1 towards its full
// strength (stage 0) while the team holds it and sinks by Data2 towards its
// weakest stage (9) while another team does; the weakest stage has no Data2
// and falls. The neutral flag has neither step.
class ConquestFlagTest : public ConquestTest {
 public:
  void SetUp() override {
    ConquestTest::SetUp();
    Stage(kNeutral, 0, 0, 0);
    for (int t = 1; t <= 4; ++t) {
      for (int k = 0; k <= 9; ++k) {
        const auto d = static_cast<std::int16_t>(kFlag[t] + k);
        Stage(d, k == 0 ? 0 : static_cast<std::int16_t>(d - 1), k == 9 ? 0 : static_cast<std::int16_t>(d + 1),
              static_cast<std::int16_t>(t));
      }
    }
    world.Clear();
  }
  // Team members standing on the given cells, each in his own slot from first.
  void Stand(std::int16_t first, std::int16_t team, const std::vector<std::pair<int, int>>& cells) {
    // Slots are handed out from first onward, one per cell, so Stand(3, 2, ...) with two cells
    // fills slots 3 and 4.
    std::int16_t s = first;
    for (const auto& [x, y] : cells) {
      Online(s, "T" + std::to_string(team) + "_" + std::to_string(s), team, x, y);
      ++s;
    }
  }
};

TEST_F(ConquestFlagTest, ATieForTheMostFreezesTheFlag) {
  // Teams 1 and 2 have two members each next to the flag and team 3 has one. The tie between the
  // leaders freezes the flag, even though its owner is present, and nobody earns a point.
  Flag(kFlag[3] + 2, 100, 100);
  Stand(1, 1, {{99, 99}, {99, 100}});
  Stand(3, 2, {{101, 101}, {101, 100}});
  Stand(5, 3, {{100, 101}});
  modConquest_Flag_Check(100, 100);
  EXPECT_EQ(Item_At(100, 100, 0), kFlag[3] + 2);
  EXPECT_EQ(PlayerAt(5).ConquestPoints, 0);
}

TEST_F(ConquestFlagTest, ANeutralFlagFallsAtOnceToTheMajorityAndTeamZeroHearsOfIt) {
  const std::int32_t flag = Flag(kNeutral, 100, 100);
  // Team 2 outnumbers team 1 two to one. The neutral flag has no Data2 step, so it jumps straight
  // to team 2's weakest stage and takes that stage's climb step. The loss notice goes to team 0,
  // here the administrator, while Far of team 2 is away from the flag and hears nothing.
  Stand(1, 2, {{99, 99}, {100, 99}});
  Stand(3, 1, {{101, 101}});
  PlayerRecord& admin = Online(9, "Boss", 0, 120, 120);
  admin.Admin = -1;
  Online(10, "Far", 2, 150, 150);
  Online(11, "Loner", 3, 160, 150);
  world.Clear();
  modConquest_Flag_Check(100, 100);
  EXPECT_EQ(Item_At(100, 100, 0), kFlag[2] + 9);
  EXPECT_EQ(MapItems(100, 100, 0), flag) << "the flag changes in place";
  EXPECT_EQ(Items.at(flag).Data3, 2);
  EXPECT_EQ(Items.at(flag).Data1, kFlag[2] + 8);
  EXPECT_EQ(Texts(9), (std::vector<Said>{Told("Your flag at (100, 100) has been lost!", 5)}));
  EXPECT_TRUE(Texts(10).empty());
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 0);
}

TEST_F(ConquestFlagTest, HoldersClimbTheirFlagForAPointAMinuteUntilFullStrength) {
  // Team 1 has two members at the flag against one of team 2. The first check climbs from stage 2
  // to 1 and pays each holder a point. The second reaches full strength and tells the whole team,
  // Home included, though only those at the flag are paid.
  const std::int32_t flag = Flag(kFlag[1] + 2, 30, 100);
  Stand(1, 1, {{29, 100}, {31, 101}});
  Stand(3, 2, {{30, 99}});
  Online(7, "Home", 1, 30, 30, 1);
  world.Clear();
  modConquest_Flag_Check(30, 100);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1] + 1);
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 1);
  EXPECT_EQ(PlayerAt(2).ConquestPoints, 1);
  EXPECT_EQ(PlayerAt(3).ConquestPoints, 0);
  EXPECT_EQ(PlayerAt(7).ConquestPoints, 0) << "only those at the flag";
  EXPECT_TRUE(Texts(7).empty());

  world.Clear();
  modConquest_Flag_Check(30, 100);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1]);
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 2);
  EXPECT_EQ(Texts(7), (std::vector<Said>{Told("Your team has captured the flag at (30, 100)", 5)}));

  // At full strength there is no further step: no point, no notice.
  world.Clear();
  modConquest_Flag_Check(30, 100);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1]);
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 2);
  EXPECT_TRUE(Texts(7).empty());
}

TEST_F(ConquestFlagTest, AttackersWearAFlagDownAndTakeItAtItsWeakestStage) {
  const std::int32_t flag = Flag(kFlag[1] + 7, 170, 100);
  Stand(1, 3, {{169, 100}});
  Online(7, "Home", 1, 30, 30, 1);
  struct Case {
    double draw;
    std::int16_t becomes;
    std::vector<Said> toldOwner;
  };
  // Each case queues the value Rnd returns next. From stage 7 the flag sinks to 8 silently at 0.4
  // and to 9 with a warning at 0.6. Stage 9 has no Data2, so the next check hands the flag to team
  // 3's weakest stage and tells the owner it is lost.
  const Case cases[] = {
      {0.4, kFlag[1] + 8, {}},
      {0.6, kFlag[1] + 9, {Told("Your flag at (170, 100) is under attack!", 5)}},
      {0.9, kFlag[3] + 9, {Told("Your flag at (170, 100) has been lost!", 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.becomes);
    draws.emplace(std::initializer_list<double>{c.draw});
    world.Clear();
    modConquest_Flag_Check(170, 100);
    EXPECT_EQ(Items.at(flag).ItemID, c.becomes);
    EXPECT_EQ(Texts(7), c.toldOwner);
    EXPECT_EQ(PlayerAt(1).ConquestPoints, 0);
  }
  EXPECT_EQ(Items.at(flag).Data3, 3);
}

TEST_F(ConquestFlagTest, NobodyNearMovesOnlyANeutralFlagWithARestingStep) {
  // The neutral stage gets a resting step to kNeutral + 1, which has no step of its own.
  Stage(kNeutral, kNeutral + 1, 0, 0);
  Stage(kNeutral + 1, 0, 0, 0);
  const std::int32_t neutral = Flag(kNeutral, 100, 30);
  const std::int32_t owned = Flag(kFlag[4] + 5, 100, 170);
  // Someone of no team at the flag counts as nobody.
  PlayerRecord& admin = Online(9, "Boss", 0, 100, 31);
  admin.Admin = -1;
  modConquest_Flag_Check(100, 30);
  // The team-4 flag has nobody near, so it stays at stage 5 although it has a climb step.
  modConquest_Flag_Check(100, 170);
  EXPECT_EQ(Items.at(neutral).ItemID, kNeutral + 1);
  EXPECT_EQ(Items.at(owned).ItemID, kFlag[4] + 5);
}

TEST_F(ConquestFlagTest, AStageThatIsNotDefinedOrAStrangeTeamLeavesTheFlagAsItIs) {
  // Undefining stage 5 makes the climb from stage 6 fail its stage check. The flag stays, no point
  // is paid, and the error line names Flag_Check.
  ItemDefs.at(kFlag[1] + 5).Defined = 0;
  const std::int32_t flag = Flag(kFlag[1] + 6, 30, 170);
  Stand(1, 1, {{30, 171}});
  world.Clear();
  modConquest_Flag_Check(30, 170);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1] + 6);
  EXPECT_EQ(PlayerAt(1).ConquestPoints, 0);
  EXPECT_TRUE(Logged("Error_modConquest_Flag_Check : Subscript out of range"));

  // With both steps cleared, the team-2 attacker goes straight to the capture branch. Its target
  // stage fails the check before the loss notice is sent.
  Items.at(flag).Data1 = 0;
  Items.at(flag).Data2 = 0;
  Settings.TeamFlags[2] = 2000;  // team 2's weakest stage is nowhere
  PlayerAt(1).ConquestTeam = 2;
  Online(9, "Home", 1, 30, 30, 1);
  world.Clear();
  modConquest_Flag_Check(30, 170);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1] + 6);
  EXPECT_TRUE(Texts(9).empty()) << "no loss is told while the flag stands";

  Settings.TeamFlags[2] = kFlag[2];
  // A creature of team 7 next to the flag makes the count raise a range error before team 2 can
  // capture the flag.
  world.Monster(150, 3, 29, 169).ConquestTeam = 7;
  world.Clear();
  modConquest_Flag_Check(30, 170);
  EXPECT_EQ(Items.at(flag).ItemID, kFlag[1] + 6);
  EXPECT_TRUE(Logged("Error_modConquest_Flag_Check : Subscript out of range"));
}

TEST_F(ConquestFlagTest, WarpStonesFollowTheFlagsATeamHoldsAtFullStrength) {
  world.Definition(kStone).Name.Assign("Warp Stone");
  const std::int32_t far = Flag(kFlag[1], 170, 170);     // spot (34, 34)
  const std::int32_t weak = Flag(kFlag[1] + 3, 100, 30);  // spot (32, 30)
  Flag(kFlag[2], 30, 100);                                // spot (30, 32): another team's
  // The crate sits on the spot of team 1's own flag at a lesser stage, which Set_Warps must leave
  // alone.
  world.Item(kCrate, 32, 30, 1);
  modConquest_Set_Warps(1);
  const std::int32_t stone = MapItems(34, 34, 1);
  ASSERT_GT(stone, 0);
  EXPECT_EQ(Items.at(stone).ItemID, kStone);
  // The stone points at the flag it stands for, with Data6 cleared.
  EXPECT_EQ((std::vector<int>{Items.at(stone).Data1, Items.at(stone).Data2, Items.at(stone).Data6}),
            (std::vector<int>{170, 170, 0}));
  EXPECT_EQ(Item_At(32, 30, 1), kCrate) << "a lesser stage of its own flag leaves the spot alone";
  EXPECT_EQ(Item_At(30, 32, 1), 0);

  // The destination is written again each minute; the stone goes once another team owns the flag.
  Items.at(stone).Data1 = 5;
  modConquest_Set_Warps(1);
  EXPECT_EQ(MapItems(34, 34, 1), stone);
  EXPECT_EQ(Items.at(stone).Data1, 170);
  // Handing the far flag to team 3 and the weak one to team 2 empties both of team 1's spots,
  // removing the stone and the crate alike.
  Items.at(far).ItemID = kFlag[3] + 9;
  Items.at(far).Data3 = 3;
  Items.at(weak).Data3 = 2;
  modConquest_Set_Warps(1);
  EXPECT_EQ(Item_At(34, 34, 1), 0);
  EXPECT_EQ(Item_At(32, 30, 1), 0);
}

TEST_F(ConquestFlagTest, AFilledBaseIsRebuiltWithItsLightsAndHarmfulItemsAreCleared) {
  world.Definition(kLight).Name.Assign("Ship Light");
  // Only the trap has stand damage; the crate is defined with none, so the first pass deletes the
  // trap and keeps the crate.
  world.Definition(kTrap).StandDamage = 5;
  world.Definition(kCrate);
  world.Item(kTrap, 170, 170, 1);
  world.Item(kCrate, 171, 170, 1);
  world.Item(kTrap, 40, 40, 1);  // outside the bases
  modConquest_Clean_Base();
  EXPECT_EQ(Item_At(170, 170, 1), 0);
  EXPECT_EQ(Item_At(171, 170, 1), kCrate);
  EXPECT_EQ(Item_At(40, 40, 1), kTrap);
  EXPECT_EQ(Item_At(25, 25, 1), 0) << "an intact base is not rebuilt";

  // One zeroed floor cell marks a base as filled, and the rebuild then rewrites all four bases.
  Grass_Map(30, 172, 1) = 0;
  modConquest_Clean_Base();
  for (const ConquestCell& b : kConquestBases) {
    int lights = 0, middle = 0, floor = 0;
    for (int i = 0; i <= 10; ++i) {
      for (int j = 0; j <= 10; ++j) {
        lights += Item_At(b.x + i, b.y + j, 1) == kLight ? 1 : 0;
        middle += Grass_Map(b.x + i, b.y + j, 1) == 108 ? 1 : 0;
        floor += Grass_Map(b.x + i, b.y + j, 1) == 118 ? 1 : 0;
      }
    }
    // For each base: 20 lights on the rim at even offsets, 25 middle tiles, and the remaining 96
    // of the 121 cells as floor.
    EXPECT_EQ(lights, 20) << b.x << "," << b.y;
    EXPECT_EQ(middle, 25) << b.x << "," << b.y;
    EXPECT_EQ(floor, 96) << b.x << "," << b.y;
  }
  // Lights stand only at even offsets along a base's rim, so (26, 25) and (27, 27) stay empty.
  EXPECT_EQ(Item_At(25, 25, 1), kLight);
  EXPECT_EQ(Item_At(27, 25, 1), kLight);
  EXPECT_EQ(Item_At(26, 25, 1), 0);
  EXPECT_EQ(Item_At(27, 27, 1), 0);
}

}  // namespace
