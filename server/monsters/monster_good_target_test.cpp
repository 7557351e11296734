/*
 * Tests modMonster_Good_Target, which should answer -1 when monster 1 may take the given slot as a
 * target and 0 when not, with one parameterized test per rule. Each Case gives a rule name, an
 * optional setup that changes the fixture's records, the target slot, the expected answer and an
 * optional check run afterwards. The fixture puts the searching monster in slot kSelf at (20, 20)
 * and a monster of kind kBeastKind two cells east in slot kBeast. Two characters, Hero and Other,
 * sit beside them, together with two tame owner records and one race ally record. The rows are
 * grouped by the rule path they exercise.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/settings/settings.h"
#include "monsters/monster_targets.h"
#include "monsters/monster_turn_test_fixture.h"
#include "npcs/races.h"
#include "npcs/tames.h"
#include "players/store/player_directory.h"

namespace {

constexpr std::int16_t kSelf = 100, kBeast = 101, kHero = 5, kOther = 6;
constexpr std::int16_t kBeastKind = 4;

// Declared ahead so that Setup can take the fixture by reference before its definition.
class GoodTargetTest;
using Setup = std::function<void(GoodTargetTest&)>;

struct Case {
  const char* what;
  Setup setup;
  std::int16_t target;
  std::int16_t answer;
  // Runs after the call, for rows that also check a side effect such as a cleared index or a
  // logged fault.
  Setup check = nullptr;
};

// Joins the shared monster-turn fixture with the parameter interface, so each kCases row becomes
// its own test.
class GoodTargetTest : public MonsterTurnTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    Add(1, kSelf, 20, 20);
    Add(2, kBeast, 22, 20, kBeastKind);
    world.Character(1, kHero, 20, 22, 0, "Hero");
    world.Character(2, kOther, 18, 20, 0, "Other");
    TameOwners.Redim(2, false);
    // Owner record 1 belongs to UUID 50 and record 2 to UUID 60; rows point slots' TameOwnerIndex
    // at these records.
    TameOwners.at(1) = {-1, 50};
    TameOwners.at(2) = {-1, 60};
    // One race ally record, emptied again in TearDown.
    RaceAllies.Redim(1, false);
  }
  void TearDown() override {
    RaceAllies.Redim(0, false);
    MonsterTurnTest::TearDown();
  }

 public:
  // Static accessors let the captureless setup lambdas reach the records without holding the
  // fixture.
  static MonsterRecord& M() { return Monsters.at(1); }
  static PlayerRecord& S() { return PlayerAt(kSelf); }
  static PlayerRecord& Hero() { return PlayerAt(kHero); }
  static PlayerRecord& Beast() { return PlayerAt(kBeast); }
  static MonsterDef& D() { return Def(kKind); }
  static MonsterDef& E() { return Def(kBeastKind); }
  static TameOwner& Owner() { return TameOwners.at(1); }
  // The searching monster as a tame of owner record 1 (a character of UUID 50).
  static void Tamed() { S().TameOwnerIndex = 1; }
  // Makes monster 1 a race monster of category 7, matching ally record 1, so the race rules find
  // its entry.
  static void Race() {
    M().RaceMonster = -1;
    D().Catagory = 7;
    RaceAllies.at(1).Catagory = 7;
  }
  ItemDef& Item_Def(std::int16_t id) { return world.Definition(id); }
  // An index fault inside modMonster_Good_Target shows up as this log line.
  bool Logged_Fault() const { return Logged("Error_modMonster_Good_Target : Subscript out of range"); }
};

// The setups are generic lambdas taking the fixture as auto&, stored as Setup. A nullptr setup
// keeps the fixture as built.
const Case kCases[] = {
    {"itself", nullptr, kSelf, 0},
    {"a wild monster fights a character", nullptr, kHero, -1},
    {"a wild monster leaves a non-player character alone", [](auto&) { GoodTargetTest::Hero().pType = 1; }, kHero, 0},
    {"a self-taming monster takes a character", [](auto&) { GoodTargetTest::D().AutoTame = -1; GoodTargetTest::M().IgnoreAll = -1; }, kHero, -1},
    {"a self-taming monster never an administrator", [](auto&) { GoodTargetTest::D().AutoTame = -1; GoodTargetTest::Hero().Admin = -1; }, kHero, 0},
    {"a self-taming monster never a monster", [](auto&) { GoodTargetTest::D().AutoTame = -1; }, kBeast, 0},
    {"ignoring everyone", [](auto&) { GoodTargetTest::M().IgnoreAll = -1; }, kHero, 0},
    {"an unseen target", [](auto&) { GoodTargetTest::Hero().Life = 0; }, kHero, 0},
    {"an owned trader without TRADERDEATH", [](auto&) { GoodTargetTest::Hero().OwnerUUID = 9; }, kHero, 0},
    {"an owned trader with TRADERDEATH", [](auto&) { GoodTargetTest::Hero().OwnerUUID = 9; Settings.TRADERDEATH = -1; }, kHero, -1},
    {"a deity", [](auto&) { GoodTargetTest::Hero().Deity = -1; }, kHero, 0},
    {"conquest: another team, whatever comes later", [](auto&) { Settings.CONQUEST = -1; GoodTargetTest::Hero().pType = 1; GoodTargetTest::Hero().ConquestTeam = 2; }, kHero, -1},
    {"conquest: the same team", [](auto&) { Settings.CONQUEST = -1; }, kHero, 0},
    // Tames.
    {"tame of an owner record that does not exist goes wild", [](auto&) { GoodTargetTest::S().TameOwnerIndex = 7; }, kHero, -1,
     [](auto&) { EXPECT_EQ(GoodTargetTest::S().TameOwnerIndex, 0); }},
    {"tame told to attack: that slot", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::M().AttackTarget = kBeast; }, kBeast, -1},
    {"tame told to attack: no other", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::M().AttackTarget = kBeast; GoodTargetTest::Hero().PK = -1; }, kHero, 0},
    {"tame of a group that ignores all", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Owner().IgnoreAll = -1; }, kBeast, 0},
    {"tame under faction rules: another faction", [](auto&) {
       // Under faction rules the tame takes the faction of its owner UUID 50, which the check
       // reads back as 3.
       GoodTargetTest::Tamed(); Settings.FACTIONRULES = -1; PlayerDirectory.at(50).FactionID = 3; GoodTargetTest::Hero().FactionID = 4; }, kHero, -1,
     [](auto&) { EXPECT_EQ(GoodTargetTest::S().FactionID, 3); }},
    {"tame under faction rules: a tamed monster takes its owner's faction", [](auto&) {
       // Both owners are in faction 3 and the beast belongs to owner record 2, so it takes faction
       // 3 and is spared.
       GoodTargetTest::Tamed(); Settings.FACTIONRULES = -1; PlayerDirectory.at(50).FactionID = 3; PlayerDirectory.at(60).FactionID = 3;
       GoodTargetTest::Beast().TameGroup = 2; GoodTargetTest::Beast().TameOwnerIndex = 2; GoodTargetTest::Owner().FriendAll = -1; }, kBeast, 0,
     [](auto&) { EXPECT_EQ(GoodTargetTest::Beast().FactionID, 3); }},
    {"tame: its owner", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Hero().UUID = 50; GoodTargetTest::Hero().PK = -1; GoodTargetTest::S().Target = kHero; }, kHero, 0},
    {"tame: its current target", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::S().Target = kHero; }, kHero, -1},
    {"tame: a tame of the same owner", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Beast().TameOwnerIndex = 1; }, kBeast, 0},
    {"tame: an NPC", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::E().Type = MonsterTypeNormal; }, kBeast, 0},
    {"tame: a wild monster", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Owner().FriendAll = -1; }, kBeast, -1},
    {"tame: a tame of a friend", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Beast().TameOwnerIndex = 2; GoodTargetTest::Owner().FriendUUID.at(3) = 60; }, kBeast, 0},
    {"tame: a tame of a stranger, no stance", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Beast().TameOwnerIndex = 2; }, kBeast, -1},
    {"tame: a tame of a stranger, friend to all", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Beast().TameOwnerIndex = 2; GoodTargetTest::Owner().FriendAll = -1; }, kBeast, 0},
    {"tame: a peaceful player, even an enemy", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Owner().EnemyAll = -1; GoodTargetTest::Owner().EnemyUUID.at(0) = kHero; }, kHero, 0},
    {"tame: a PK friend", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Hero().PK = -1; GoodTargetTest::Owner().FriendUUID.at(20) = kHero; }, kHero, 0},
    {"tame: a PK enemy while friend to all", [](auto&) {
       // For a PK, an enemy entry outweighs friend-to-all, so the answer is -1.
       GoodTargetTest::Tamed(); GoodTargetTest::Hero().PK = -1; GoodTargetTest::Owner().FriendAll = -1; GoodTargetTest::Owner().EnemyUUID.at(20) = kHero; }, kHero, -1},
    {"tame: a PK while friend to all", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Hero().PK = -1; GoodTargetTest::Owner().FriendAll = -1; }, kHero, 0},
    {"tame: a PK, no stance", [](auto&) { GoodTargetTest::Tamed(); GoodTargetTest::Hero().PK = -1; }, kHero, -1},
    {"tame: a PK, enemy and friend to all", [](auto&) {
       GoodTargetTest::Tamed(); GoodTargetTest::Hero().PK = -1; GoodTargetTest::Owner().FriendAll = -1; GoodTargetTest::Owner().EnemyAll = -1; }, kHero, -1},
    // Race monsters.
    {"race: its own category, even its target", [](auto&) { GoodTargetTest::Race(); GoodTargetTest::E().Catagory = 7; GoodTargetTest::S().Target = kBeast; }, kBeast, 0},
    {"race: another category that is its target", [](auto&) { GoodTargetTest::Race(); GoodTargetTest::E().Catagory = 9; GoodTargetTest::S().Target = kBeast; }, kBeast, -1},
    {"race: an allied player", [](auto&) { GoodTargetTest::Race(); RaceAllies.at(1).AllyUUID.at(1) = 8; RaceAllies.at(1).AllyUUID.at(2) = kHero; }, kHero, 0},
    {"race: allied with every player", [](auto&) { GoodTargetTest::Race(); RaceAllies.at(1).AllyUUID.at(1) = -1; }, kHero, 0},
    {"race: a player not on the list", [](auto&) { GoodTargetTest::Race(); RaceAllies.at(1).AllyUUID.at(1) = 8; }, kHero, -1},
    {"race: an enemy category", [](auto&) { GoodTargetTest::Race(); GoodTargetTest::E().Catagory = 9; RaceAllies.at(1).EnemyCatagory.at(1) = 9; }, kBeast, -1},
    {"race: every category is an enemy", [](auto&) { GoodTargetTest::Race(); GoodTargetTest::E().Catagory = 9; RaceAllies.at(1).EnemyCatagory.at(1) = -1; }, kBeast, -1},
    {"race: a category not on the list", [](auto&) { GoodTargetTest::Race(); GoodTargetTest::E().Catagory = 9; RaceAllies.at(1).EnemyCatagory.at(1) = 8; }, kBeast, 0},
    {"race without an ally entry: a player", [](auto&) { GoodTargetTest::Race(); RaceAllies.at(1).Catagory = 8; }, kHero, -1},
    {"race without an ally entry: a monster", [](auto&) { GoodTargetTest::Race(); RaceAllies.at(1).Catagory = 8; GoodTargetTest::E().Catagory = 9; }, kBeast, 0},
    // NPCs that fight monsters.
    {"monster hunter: a wild monster", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; }, kBeast, -1},
    {"monster hunter: a tame", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; GoodTargetTest::Beast().TameOwnerIndex = 2; }, kBeast, 0},
    {"monster hunter: an NPC", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; GoodTargetTest::E().Type = MonsterTypeTrader; }, kBeast, 0},
    {"monster hunter: a monster that ignores players", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; GoodTargetTest::E().IgnorePlayers = -1; }, kBeast, 0},
    {"monster hunter: a player", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; }, kHero, 0},
    {"monster hunter: an outlaw", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; GoodTargetTest::Hero().Outlaw = 1; }, kHero, -1},
    {"monster hunter: a non-player character", [](auto&) { GoodTargetTest::D().AttackMonsters = -1; GoodTargetTest::Hero().pType = 1; }, kHero, -1},
    // Stalkers and guild monsters.
    {"stalker: its character", [](auto&) { GoodTargetTest::M().Stalking = -1; GoodTargetTest::M().Leader = kHero; }, kHero, -1},
    {"stalker: anybody else", [](auto&) { GoodTargetTest::M().Stalking = -1; GoodTargetTest::M().Leader = kHero; }, kOther, 0},
    {"guild monster: another guild's monster", [](auto&) { GoodTargetTest::M().GuildID = 3; }, kBeast, -1},
    {"guild monster: its own guild", [](auto&) { GoodTargetTest::M().GuildID = 3; GoodTargetTest::Hero().GuildID = 3; }, kHero, 0},
    // Every other monster.
    {"wild: a wild monster of no enemy category", nullptr, kBeast, 0},
    {"wild: a wild monster that is its target", [](auto&) { GoodTargetTest::S().Target = kBeast; }, kBeast, -1},
    {"wild: enemy of every category", [](auto&) { GoodTargetTest::D().EnemyCatagory.at(0) = -1; }, kBeast, -1},
    {"wild: a monster listed in an enemy category", [](auto&) {
       // Category 8 sits in slot 4 of the enemy list, and the beast's kind is listed at index 50
       // of category 8.
       GoodTargetTest::D().EnemyCatagory.at(0) = 12; GoodTargetTest::D().EnemyCatagory.at(4) = 8; SpawnCategoryMonsters.at(0, 8, 50) = kBeastKind; }, kBeast, -1},
    {"wild: a listed monster beyond the slots looked at", [](auto&) {
       // Index 51 lies past the slots searched, so the listing is not found and the answer is 0.
       GoodTargetTest::D().EnemyCatagory.at(0) = 8; SpawnCategoryMonsters.at(0, 8, 51) = kBeastKind; }, kBeast, 0},
    {"wild: an enemy category off the table is a fault", [](auto&) {
       // A -1 in the second enemy slot is expected to log a subscript fault and answer 0.
       GoodTargetTest::D().EnemyCatagory.at(1) = -1; }, kBeast, 0, [](auto& t) { EXPECT_TRUE(t.Logged_Fault()); }},
    {"wild: an NPC", [](auto&) { GoodTargetTest::E().Type = MonsterTypeNormal; }, kBeast, -1},
    {"wild: a flying NPC out of reach of a melee weapon", [](auto&) {
       // A flying NPC two cells off cannot be reached without a weapon of range.
       GoodTargetTest::E().Type = MonsterTypeNormal; GoodTargetTest::E().AirMove = -1; }, kBeast, 0},
    {"wild: a flying tame within reach of a bow", [](auto& t) {
       GoodTargetTest::Beast().TameOwnerIndex = 2; GoodTargetTest::E().AirMove = -1;
       // Item 61 reaches 6 cells, so the flying tame two cells off can be taken once it is
       // wielded.
       t.Item_Def(61).WeaponMaxRange = 6; GoodTargetTest::S().Weapon.ItemID = 61; }, kBeast, -1},
    {"a monster slot without a live record is a fault", [](auto&) { GoodTargetTest::Beast().MonsterIndex = 900; }, kBeast, 0,
     [](auto& t) { EXPECT_TRUE(t.Logged_Fault()); }},
};

// Runs the row's setup, asks about monster 1 and the row's target, compares the answer, then runs
// the check.
TEST_P(GoodTargetTest, Rule) {
  const Case& c = GetParam();
  if (c.setup) c.setup(*this);
  EXPECT_EQ(modMonster_Good_Target(1, c.target), c.answer) << c.what;
  if (c.check) c.check(*this);
}

// Expands kCases into one test per row.
INSTANTIATE_TEST_SUITE_P(Cases, GoodTargetTest, ::testing::ValuesIn(kCases));

}  // namespace
