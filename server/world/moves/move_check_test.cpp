/*
 * Exercises modWorld_Check_Move_Spot and modWorld_Move_Player in a ViewTest world built with 240.
 * MoveCheckTest defines the item kinds (wall, hedge, raft, bridge, rock and moored raft), the
 * climb and swim skills, and the mover in slot 1 at (100, 100). Each case then changes the maps,
 * settings or records and steps, by default, one cell east. The kRules table feeds a parameterised
 * test that compares the answer, the texts sent to connection 1 and the log. The TEST_F cases
 * check side effects: InWater, raft travel, tunnel redraws, bump reveals, lazy terrain climbing,
 * presence marks and errors.
 */
#include "world/moves/move_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

// These kind numbers mean something only through the definitions SetUp gives them.
constexpr std::int16_t kWall = 10, kHedge = 11, kRaft = 12, kBridge = 13, kRock = 14, kMooredRaft = 15;
// SetUp assigns these numbers to SkillClimb and SkillSwim.
constexpr std::int16_t kClimbSkill = 5, kSwimSkill = 6;

// The mover, slot 1 on connection 1, stands at (100, 100) on the surface.
PlayerRecord& Mover() { return PlayerAt(1); }
// A Trained value of -1 marks the skill as trained.
void Train(std::int16_t skill) { Mover().Skill.at(skill).Trained = -1; }

class MoveCheckTest : public ViewTest {
 public:
  // The "outer ring" case steps to x = 240 in this world and expects a refusal.
  MoveCheckTest() : ViewTest(240) {}
  void SetUp() override {
    world.Definition(kWall).BlockMovement = -1;
    ItemDef& hedge = world.Definition(kHedge);
    hedge.BlockMovement = -1;
    // The hedge blocks movement, but DoNotBlockPlayer lets characters through, so only monsters
    // stop at it.
    hedge.DoNotBlockPlayer = -1;
    world.Definition(kRaft).Class = ItemClassRaft;
    world.Definition(kBridge).Class = ItemClassBridge;
    // The rock keeps a default definition; it serves as an item that a carried raft cannot push
    // into.
    world.Definition(kRock);
    ItemDef& moored = world.Definition(kMooredRaft);
    moored.Class = ItemClassRaft;
    // NotMovable makes this a moored raft, which Water_Allows does not carry.
    moored.NotMovable = -1;
    SkillClimb = kClimbSkill;
    SkillSwim = kSwimSkill;
    world.Character(1, 1, 100, 100, 0, "Mover");
  }
  void TearDown() override { modPlayer_Reset_Skills(); }

  // Rolls that fail a swimmer: the skill roll at its lowest against a
  // difficulty drawn at its highest, with no stamina or life left to spend.
  void Drowning() {
    random.emplace(std::initializer_list<double>{0.0, 0.99});
    Mover().InWorld = -1;
    Mover().Stamina = 0;
    // One life left lets the single lost life of a failed swim kill, which produces the kDrowned
    // texts.
    Mover().Life = 1;
  }
  // This stays empty until a case emplaces it with the draws that case needs.
  std::optional<ScriptedRandom> random;

  // Turns the mover into a monster of a fresh definition.
  MonsterDef& MakeMonster() {
    // NoConnection makes the move check treat the mover as a monster, and MonsterNo 3 picks the
    // fresh definition.
    Mover().ConnectionIndex = NoConnection;
    Mover().MonsterNo = 3;
    return world.MonsterKind(3);
  }
  std::int16_t Step(int x = 101, int y = 100, int z = 0, int override = 0) {
    // The origin is read from the mover's record, so a hidden mover who bumps gets its own current
    // cell redrawn.
    return modWorld_Check_Move_Spot(1, x, y, z, Mover().Xpos, Mover().Ypos, Mover().Zpos, override);
  }
};

// The defaults describe an allowed surface step to (101, 100) without override that sends no text.
struct Case {
  const char* what;
  std::function<void(MoveCheckTest&)> setup;
  int x = 101, y = 100, z = 0, override = 0;
  bool allowed = true;
  std::vector<Said> told{};
};

// This is what a failed climb sends.
const Said kImpassible = Told("Terrain is impassible.", 7);

// A swimmer who went under: the stroke, the death and the world's notice.
const std::vector<Said> kDrowned = {Told("You are drowning. You lose 1 life.", 3), Told("You died at 100,100", 6),
                                    Told("You are dead.", 3), Told("Mover has died.", 6)};

const Said kStaging = Told("You are forbidden to leave the staging area until you join a faction!", 6);

void FactionRules(MoveCheckTest&) { Settings.FACTIONRULES = -1; }
void PlotLand(MoveCheckTest& t) {
  FactionRules(t);
  // Parcels are 20 cells wide, so (101, 100) lies in parcel (5, 5).
  Land_Owner_Map.at(101 / 20, 100 / 20).OwnerUUID = -1;
}

const Case kRules[] = {
    {"an open cell", [](MoveCheckTest&) {}},
    {"the map's outer ring", [](MoveCheckTest&) {}, 240, 100, 0, 0, false},
    {"no third level", [](MoveCheckTest&) {}, 101, 100, 2, 0, false},
    {"no faction, off the staging area", FactionRules, 101, 100, 0, 0, false, {kStaging}},
    {"no faction, on the administrators' land", PlotLand},
    {"a faction member anywhere",
     [](MoveCheckTest& t) {
       FactionRules(t);
       Mover().FactionID = 1;
     }},
    {"an administrator anywhere",
     [](MoveCheckTest& t) {
       FactionRules(t);
       Mover().Admin = -1;
     }},
    {"a monster anywhere",
     [](MoveCheckTest& t) {
       FactionRules(t);
       t.MakeMonster();
     }},
    {"a wall", [](MoveCheckTest& t) { t.world.Item(kWall, 101, 100); }, 101, 100, 0, 0, false},
    {"a wall, overridden", [](MoveCheckTest& t) { t.world.Item(kWall, 101, 100); }, 101, 100, 0, -1, true},
    {"a hedge lets characters through", [](MoveCheckTest& t) { t.world.Item(kHedge, 101, 100); }},
    {"but not monsters",
     [](MoveCheckTest& t) {
       t.MakeMonster();
       t.world.Item(kHedge, 101, 100);
     },
     101, 100, 0, 0, false},
    {"a wall does not stop an administrator",
     [](MoveCheckTest& t) {
       Mover().Admin = -1;
       t.world.Item(kWall, 101, 100);
     }},
    {"undug rock", [](MoveCheckTest&) { Mover().Zpos = 1; }, 101, 100, 1, 0, false},
    {"undug rock, overridden", [](MoveCheckTest&) { Mover().Zpos = 1; }, 101, 100, 1, -1, true},
    {"dug ground",
     [](MoveCheckTest&) {
       Mover().Zpos = 1;
       Grass_Map.at(101, 100, 1) = 1;
     },
     101, 100, 1},
    {"undug rock stops a monster that cannot dig",
     [](MoveCheckTest& t) {
       t.MakeMonster();
       Mover().Zpos = 1;
     },
     101, 100, 1, 0, false},
    {"ground below 130 needs no climbing", [](MoveCheckTest&) { Elevation_Map.at(101, 100) = 129; }},
    {"ground at 130 does",
     [](MoveCheckTest&) { Elevation_Map.at(101, 100) = 130; },
     101,
     100,
     0,
     0,
     false,
     {kImpassible}},
    {"a climber goes up",
     [](MoveCheckTest& t) {
       Elevation_Map.at(101, 100) = 130;
       Train(kClimbSkill);
       Mover().Skill.at(kClimbSkill).Raised = 100;
       Settings.SKILLCAP = 1000;  // a skill value is held at the cap
       // A single high draw makes this climb succeed.
       t.random.emplace(std::initializer_list<double>{0.99});
     },
     101,
     100,
     0,
     0,
     true,
     {Told("You climb!", 8)}},
    {"an override does not help climbing",
     [](MoveCheckTest&) { Elevation_Map.at(101, 100) = 130; },
     101,
     100,
     0,
     -1,
     false,
     {kImpassible}},
    {"fliers never climb",
     [](MoveCheckTest& t) {
       t.MakeMonster().AirMove = -1;
       // Elevation 250 would demand a climb from anything but a flier.
       Elevation_Map.at(101, 100) = 250;
     }},
    {"underground nobody climbs",
     [](MoveCheckTest&) {
       Mover().Zpos = 1;
       Grass_Map.at(101, 100, 1) = 1;
       Elevation_Map.at(101, 100) = 250;
     },
     101, 100, 1},
    {"a visible figure on the cell", [](MoveCheckTest& t) { t.world.Character(2, 2, 101, 100, 0, "Other"); }, 101, 100,
     0, 0, false},
    {"the mover's own mark", [](MoveCheckTest&) { Presence_Map.at(101, 100, 0) = 2; }},
    {"shallow water is waded", [](MoveCheckTest&) { SurfaceWater.at(101, 100) = 4; }},
    {"deep water needs swimming",
     [](MoveCheckTest& t) {
       // Depth 5 is the first depth that needs swimming; the depth-4 case above is only waded.
       SurfaceWater.at(101, 100) = 5;
       t.Drowning();
     },
     101,
     100,
     0,
     0,
     false,
     kDrowned},
    {"a swimmer swims",
     [](MoveCheckTest&) {
       SurfaceWater.at(101, 100) = 9;
       Train(kSwimSkill);
     }},
    {"a bridge over deep water",
     [](MoveCheckTest& t) {
       SurfaceWater.at(101, 100) = 9;
       t.world.Item(kBridge, 101, 100);
     }},
    {"off a bridge into deep water",
     [](MoveCheckTest& t) {
       SurfaceWater.at(101, 100) = 9;
       // The bridge under the origin clears InWater, so the mover crosses without a swim roll.
       t.world.Item(kBridge, 100, 100);
     }},
    {"an administrator walks on water",
     [](MoveCheckTest&) {
       SurfaceWater.at(101, 100) = 9;
       Mover().Admin = -1;
     }},
    {"fliers never swim",
     [](MoveCheckTest& t) {
       t.MakeMonster().AirMove = -1;
       SurfaceWater.at(101, 100) = 9;
     }},
    {"a moored raft does not carry, but the swimmer leaves it afloat",
     [](MoveCheckTest& t) {
       SurfaceWater.at(101, 100) = 9;
       t.world.Item(kMooredRaft, 100, 100);
     },
     101, 100, 0, 0, true},
    {"a tame keeps out of deep water",
     [](MoveCheckTest& t) {
       t.MakeMonster();
       // A tame monster without a faction is refused uncovered water of depth 5 or more, even with
       // the swim skill trained.
       Mover().TameGroup = 4;
       SurfaceWater.at(101, 100) = 9;
       Train(kSwimSkill);
     },
     101, 100, 0, 0, false},
    {"unless it serves a faction",
     [](MoveCheckTest& t) {
       t.MakeMonster();
       Mover().TameGroup = 4;
       Mover().FactionID = 2;
       SurfaceWater.at(101, 100) = 9;
       Train(kSwimSkill);
     }},
    {"a water creature swims",
     [](MoveCheckTest& t) {
       t.MakeMonster().WaterMove = -1;
       // Depth 1 is enough water for a water-bound monster.
       SurfaceWater.at(101, 100) = 1;
     }},
    {"but stays in the water", [](MoveCheckTest& t) { t.MakeMonster().WaterMove = -1; }, 101, 100, 0, 0, false},
    {"and under no bridge",
     [](MoveCheckTest& t) {
       t.MakeMonster().WaterMove = -1;
       SurfaceWater.at(101, 100) = 9;
       t.world.Item(kBridge, 101, 100);
     },
     101, 100, 0, 0, false},
    {"and off the underground",
     [](MoveCheckTest& t) {
       t.MakeMonster().WaterMove = -1;
       Mover().Zpos = 1;
       Grass_Map.at(101, 100, 1) = 1;
     },
     101, 100, 1, 0, false},
};

class MoveRuleTest : public MoveCheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MoveRuleTest, AllowsOrRefuses) {
  const Case& row = GetParam();
  SCOPED_TRACE(row.what);
  row.setup(*this);
  // -1 means allowed and 0 means refused.
  EXPECT_EQ(Step(row.x, row.y, row.z, row.override), row.allowed ? -1 : 0);
  EXPECT_EQ(TextsTo(world, 1), row.told);
  // Only the world's notice of a death belongs in the log.
  for (const std::string& line : world.LogLines()) {
    // Any other log line, such as an error caught by the check, fails the row.
    if (line != "Global: Mover has died.") ADD_FAILURE() << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, MoveRuleTest, ::testing::ValuesIn(kRules));

TEST_F(MoveCheckTest, DeepWaterMarksTheMoverAsSwimmingAndLandClearsIt) {
  Train(kSwimSkill);
  SurfaceWater.at(101, 100) = 9;
  // Step leaves the mover at (100, 100), so each step starts from the same origin.
  ASSERT_EQ(Step(), -1);
  EXPECT_EQ(Mover().InWater, -1);
  // Depth 3 is waded, which clears the flag set by depth 9.
  SurfaceWater.at(101, 100) = 3;
  ASSERT_EQ(Step(), -1);
  EXPECT_EQ(Mover().InWater, 0);
  SurfaceWater.at(101, 100) = 0;
  // A stale flag is cleared on dry ground too.
  Mover().InWater = -1;
  ASSERT_EQ(Step(), -1);
  EXPECT_EQ(Mover().InWater, 0);
}

TEST_F(MoveCheckTest, ARaftCarriesTheMoverAcrossOpenWater) {
  const std::int32_t raft = world.Item(kRaft, 100, 100);
  SurfaceWater.at(101, 100) = 9;
  Mover().Stamina = 7;
  EXPECT_EQ(Step(), -1);
  // The raft travels to the target cell, leaving its old cell empty, and costs one stamina (7 to
  // 6) without a swim.
  EXPECT_EQ(MapItems.at(101, 100, 0), raft);
  EXPECT_EQ(MapItems.at(100, 100, 0), 0);
  EXPECT_EQ(Mover().Stamina, 6);
  EXPECT_EQ(Mover().InWater, 0);
}

TEST_F(MoveCheckTest, ARaftThatCannotEnterTheCellBlocksTheMove) {
  world.Item(kRaft, 100, 100);
  // The rock keeps the raft from moving and is neither a raft nor a bridge, so the move is
  // refused.
  world.Item(kRock, 101, 100);  // not destroyable
  SurfaceWater.at(101, 100) = 9;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Your move is blocked", 6)});
}

TEST_F(MoveCheckTest, ADiggingMonsterTunnelsAndTheCellsAroundAreRedrawn) {
  MakeMonster().Dig = -1;
  Mover().Zpos = 1;
  world.Character(2, 2, 101, 95, 1);  // sees the tunnel from underground
  EXPECT_EQ(Step(101, 100, 1), -1);
  EXPECT_EQ(Grass_Map.at(101, 100, 1), 1);
  int windows = 0;
  for (const Bytes& m : world.SentTo(2)) windows += m == Start() ? 1 : 0;
  // The tunnel redraw covers a 3x3 block, so the watcher underground receives nine windows.
  EXPECT_EQ(windows, 9);
}

TEST_F(MoveCheckTest, AHiddenFigureBumpsAndBothShow) {
  const struct {
    const char* what;
    bool moverHidden, otherHidden, otherMonster;
    std::vector<Said> toMover, toOther;
  } table[] = {
      {"hidden mover", true, false, false, {Told("You bump into Other", 7)}, {Told("Mover bumped you", 3)}},
      {"hidden other", false, true, false, {Told("You bump into Other", 7)}, {Told("Mover bumped you", 3)}},
      {"hidden monster", false, true, true, {Told("You bump into Other", 7)}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    world.Clear();
    // The mark from the previous row's occupant is cleared, so each row starts with an empty cell.
    Presence_Map.at(101, 100, 0) = 0;
    PlayerRecord& other =
        row.otherMonster ? world.Monster(2, 1, 101, 100, 0, "Other") : world.Character(2, 2, 101, 100, 0, "Other");
    other.Stealth = row.otherHidden ? 1 : 0;
    Mover().Stealth = row.moverHidden ? 1 : 0;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(other.Stealth, 0);
    EXPECT_EQ(Mover().Stealth, 0);
    EXPECT_EQ(TextsTo(world, 1), row.toMover);
    EXPECT_EQ(TextsTo(world, 2), row.toOther);
  }
}

TEST_F(MoveCheckTest, FiguresThatNeverBump) {
  const struct {
    const char* what;
    std::function<void(PlayerRecord& mover, PlayerRecord& other)> setup;
  } table[] = {
      {"both visible", [](PlayerRecord&, PlayerRecord&) {}},
      {"hidden administrator", [](PlayerRecord&, PlayerRecord& o) { o.Stealth = 1, o.Admin = -1; }},
      {"administrator mover", [](PlayerRecord& m, PlayerRecord& o) { m.Admin = -1, o.Stealth = 1; }},
      {"hidden deity", [](PlayerRecord&, PlayerRecord& o) { o.Stealth = 1, o.Deity = -1; }},
      {"two monsters",
       [](PlayerRecord& m, PlayerRecord& o) {
         m.ConnectionIndex = NoConnection;
         o.ConnectionIndex = NoConnection;
         o.Stealth = 1;
       }},
  };
  world.MonsterKind(0);
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    world.Clear();
    PlayerRecord& other = world.Character(2, 2, 101, 100, 0, "Other");
    // The records outlive world.Clear, so every row resets these flags.
    other.Admin = other.Deity = other.Stealth = 0;
    Mover().Admin = 0;
    Mover().ConnectionIndex = 1;
    row.setup(Mover(), other);
    // The occupant's stealth is saved beforehand to prove it was not revealed.
    const std::int16_t stealth = other.Stealth;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(other.Stealth, stealth);
    EXPECT_TRUE(world.sent.empty());
  }
}

TEST_F(MoveCheckTest, UnwillingClimbingTurnsTerrainClimbingOffWhenNoGroundOfThatTerrainIsHigh) {
  Settings.USETERRAIN = -1;
  Settings.TerrainClimbType = 3;
  Terrain_Map.at(101, 100) = 3;
  Terrain_Map.at(150, 150) = 3;
  Elevation_Map.at(101, 100) = 140;
  Elevation_Map.at(150, 150) = 120;
  // Terrain 3 at elevation 140 needs a climb against the computed low point of 120, and the
  // untrained mover fails it.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Settings.TerrainClimbLow, 120);
  EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told("Terrain is impassible.", 7)});

  Settings.TerrainClimbLow = 0;
  Elevation_Map.at(101, 100) = 0;
  Elevation_Map.at(150, 150) = 0;
  // With the low point reset and every terrain-3 cell at elevation 0, the computed low point is 0,
  // which switches terrain climbing off.
  EXPECT_EQ(Step(), -1);  // the lowest such ground is 0: climbing is off
  EXPECT_EQ(Settings.TerrainClimbType, 0);
}

TEST_F(MoveCheckTest, MovingShiftsTheMarkAndLeavesAnotherFiguresMarkAlone) {
  ScriptedRandom draws{0.05};  // every step tramples
  Grass_Map.at(101, 100, 0) = 5;
  EXPECT_EQ(modWorld_Move_Player(1, 100, 100, 0, 101, 100, 0, 0), -1);
  EXPECT_EQ(Presence_Map.at(100, 100, 0), 0);
  EXPECT_EQ(Presence_Map.at(101, 100, 0), 2);
  EXPECT_EQ(Grass_Map.at(101, 100, 0), 4);
  Presence_Map.at(100, 100, 0) = 7;
  EXPECT_EQ(modWorld_Move_Player(1, 100, 100, 0, 102, 100, 0, 0), -1);
  EXPECT_EQ(Presence_Map.at(100, 100, 0), 7);
  EXPECT_EQ(Presence_Map.at(102, 100, 0), 2);
  world.Item(kWall, 103, 100);
  EXPECT_EQ(modWorld_Move_Player(1, 102, 100, 0, 103, 100, 0, 0), 0);
  EXPECT_EQ(Presence_Map.at(102, 100, 0), 2);
}

TEST_F(MoveCheckTest, AnErrorInTheCheckRefusesTheMove) {
  // Mark 150 points at slot 149, which the shrunken table below does not hold.
  Presence_Map.at(101, 100, 0) = 150;  // a mark of a slot beyond the table
  PlayerAt(1).Stealth = 1;
  Player.Redim(140, true);
  EXPECT_EQ(modWorld_Move_Player(1, 100, 100, 0, 101, 100, 0, 0), 0);
  // The check logs the error with its own catch and answers 0, so modWorld_Move_Player leaves
  // every mark alone.
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modWorld_Check_Move_Spot : Subscript out of range"});
}

}  // namespace
