/*
 * Checks modPlayer_Attack_OK in a table. Each case resets two PK characters of level 10 and two
 * rats on one unowned parcel and applies its change. It then compares the answer, the texts sent
 * to connections 1 and 2, the number of CombatDraw values used and an empty log. The draw counts
 * show the order of the checks: 0 for refusals before the frozen test and 2 for anything decided
 * after the blind test. Three further tests probe the draw boundaries, the guild war matrix and a
 * shared client address.
 */
#include "combat/attack_permission.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "guilds/guild_wars.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "testkit/fake_sockets.h"

using view_test::Said;
using view_test::Told;

namespace {

// Player slots of the target character and the two rats; the hero is slot 1 from the fixture.
constexpr std::int16_t kTarget = 2, kMonster = 3, kOtherMonster = 4;
// Monster definition numbers: SetUp makes 7 the mule and 9 the trader, and both rats use 8.
constexpr std::int16_t kMule = 7, kRat = 8, kTrader = 9;

class AttackPermissionTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Monster storage is initialised before Reset writes Monsters entries 3 and 4.
    modMonster_Init_Monsters();
    MuleDefNo = kMule;
    TraderDefNo = kTrader;
    Reset();
  }
  void TearDown() override {
    // The guild war matrix is global and one test resizes it, so it is emptied here to keep that
    // war out of later tests.
    GuildWarMatrix = CheckedGrid<std::uint8_t>();
    CombatTest::TearDown();
  }
  // Two PK characters of level 10 side by side on NORMAL land and two rats:
  // every attack among them is allowed.
  void Reset() {
    Settings_Apply_Defaults(Settings);
    // Every parcel goes back to its default, so no case inherits a guild owner or PK mode.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::int16_t slot : {kHero, kTarget}) {
      PlayerAt(slot) = BlankPlayer;
      // Connection equals slot, so Hero is on connection 1 and Target on 2; x 50 and 51 at y 50
      // both fall on parcel (2, 2).
      PlayerRecord& p = world.Character(slot, slot, 49 + slot, 50, 0, slot == kHero ? "Hero" : "Target");
      p.InWorld = -1;
      p.Level = 10;
      p.PK = -1;
      p.Approved = -1;
    }
    for (std::int16_t slot : {kMonster, kOtherMonster}) {
      PlayerAt(slot) = BlankPlayer;
      // Rats stand at x 55 and 56, also on parcel (2, 2), so Land() governs every actor.
      PlayerRecord& m = world.Monster(slot, kRat, 52 + slot, 50);
      m.InWorld = -1;
      // Each rat's MonsterIndex is its own slot, matching the Monsters entry reset below.
      m.MonsterIndex = slot;
      m.Approved = -1;
      Monsters.at(slot) = MonsterRecord{};
      Monsters.at(slot).MonsterNo = kRat;
    }
    // Cases mark the rat definition NotAttackable, so it is rebuilt each time.
    world.MonsterKind(kRat) = MonsterDef{};
    // Earlier sends are dropped so each case compares only its own texts.
    world.Clear();
  }
  static PlayerRecord& T() { return PlayerAt(kTarget); }
  static PlayerRecord& M() { return PlayerAt(kMonster); }
  static LandParcel& Land() { return Land_Owner_Map.at(2, 2); }
};

TEST_F(AttackPermissionTest, EachStepDecidesInItsOrderWithItsText) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::int16_t attacker, target;
    bool allowed;
    std::vector<Said> toAttacker, toTarget;
    // How many CombatDraw values the call should consume: 0 when refused before the frozen test, 1
    // when frozen, otherwise 2.
    std::size_t draws;
  };
  const Said notApproved = Told("This monster is not attackable because it has not been approved by the Tribunal!", 4);
  const std::vector<Case> cases = {
      {"two PK characters", [] {}, kHero, kTarget, true, {}, {}, 2},
      {"an unapproved target under the tribunal",
       [] {
         Settings.TRIBUNALRULES = -1;
         T().Approved = 0;
       },
       kHero,
       kTarget,
       false,
       {notApproved},
       {},
       0},
      {"a monster is refused it silently",
       [] {
         // A monster attacker gets the tribunal refusal but no text, since it has no connection to
         // receive one.
         Settings.TRIBUNALRULES = -1;
         PlayerAt(kOtherMonster).Approved = 0;
       },
       kMonster,
       kOtherMonster,
       false,
       {},
       {},
       0},
      {"a dead attacker", [] { Hero().Life = 0; }, kHero, kTarget, false, {}, {}, 0},
      {"a target out of the world", [] { T().InWorld = 0; }, kHero, kTarget, false, {}, {}, 0},
      {"two monsters always", [] { Settings.CONQUEST = -1; }, kMonster, kOtherMonster, true, {}, {}, 0},
      {"oneself", [] {}, kHero, kHero, false, {}, {}, 0},
      {"a hidden target", [] { T().Stealth = 1; }, kHero, kTarget, false, {}, {}, 0},
      {"a hidden target seen",
       [] {
         // StealthVision above 0 sees the hidden target, so both draws are taken and the attack
         // passes.
         T().Stealth = 1;
         Hero().StealthVision = 3;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"frozen",
       [] { Hero().Ice = 5; },
       kHero,
       kTarget,
       false,
       {Told("You are frozen and cannot attack.", 6)},
       {},
       1},
      {"blind",
       [] { Hero().Blind = 5; },
       kHero,
       kTarget,
       false,
       {Told("You are blind and cannot attack.", 6)},
       {},
       2},
      {"conquest: the same team", [] { Settings.CONQUEST = -1; }, kHero, kTarget, false, {}, {}, 2},
      {"conquest: another team, nothing else asked",
       [] {
         // A different conquest team wins even for a chained administrator cheater against a
         // non-PK target, since conquest decides before those checks.
         Settings.CONQUEST = -1;
         T().ConquestTeam = 2;
         Hero().Admin = Hero().Chained = Hero().Cheater = -1;
         T().PK = 0;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"TRADERDEATH: any monster, by an administrator too",
       [this] {
         // TRADERDEATH returns before the NotAttackable, guild monster and administrator checks,
         // so all three settings here are ignored.
         Settings.TRADERDEATH = -1;
         world.MonsterKind(kRat).NotAttackable = -1;
         Hero().Admin = -1;
         Hero().GuildID = 3;
         Monsters.at(kMonster).GuildID = 3;
       },
       kHero,
       kMonster,
       true,
       {},
       {},
       2},
      {"TRADERDEATH: a player's mule off guild land",
       [] {
         Settings.TRADERDEATH = -1;
         // TameGroup 1 with the mule number makes an owned mule; parcel (2, 2) is unowned, so it
         // may be attacked.
         M().TameGroup = 1;
         M().MonsterNo = kMule;
       },
       kHero,
       kMonster,
       true,
       {},
       {},
       2},
      {"TRADERDEATH: a player's mule on guild land",
       [] {
         Settings.TRADERDEATH = -1;
         M().TameGroup = 1;
         M().MonsterNo = kMule;
         // Guild 4 owning the parcel protects the owned mule, and no text is sent.
         Land_Owner_Map.at(2, 2).GuildID = 4;
       },
       kHero,
       kMonster,
       false,
       {},
       {},
       2},
      {"TRADERDEATH: a player's trader on guild land",
       [] {
         Settings.TRADERDEATH = -1;
         M().TameGroup = 1;
         M().MonsterNo = kTrader;
         Land_Owner_Map.at(2, 2).GuildID = 4;
       },
       kHero,
       kMonster,
       false,
       {},
       {},
       2},
      {"TRADERDEATH: an NPC trader on guild land",
       [] {
         Settings.TRADERDEATH = -1;
         // TameGroup stays 0, so the trader is not owned and the guild land gives it no shelter.
         M().MonsterNo = kTrader;
         Land_Owner_Map.at(2, 2).GuildID = 4;
       },
       kHero,
       kMonster,
       true,
       {},
       {},
       2},
      {"TRADERDEATH and factions: a mule of one's own faction",
       [] {
         // Both sides keep the default FactionID, so the mule is refused regardless of the unowned
         // land.
         Settings.TRADERDEATH = Settings.FACTIONRULES = -1;
         M().TameGroup = 1;
         M().MonsterNo = kMule;
       },
       kHero,
       kMonster,
       false,
       {},
       {},
       2},
      {"TRADERDEATH and factions: a mule of another faction",
       [] {
         Settings.TRADERDEATH = Settings.FACTIONRULES = -1;
         M().TameGroup = 1;
         M().MonsterNo = kMule;
         // A different faction opens the mule to attack.
         M().FactionID = 2;
       },
       kHero,
       kMonster,
       true,
       {},
       {},
       2},
      {"a NOTATTACKABLE definition",
       [this] { world.MonsterKind(kRat).NotAttackable = -1; },
       kHero,
       kMonster,
       false,
       {Told("This target is NOT attackable!", 6)},
       {},
       2},
      {"a monster made unattackable",
       [] { Monsters.at(kMonster).NotAttackable = -1; },
       kHero,
       kMonster,
       false,
       {Told("This target is NOT attackable!", 6)},
       {},
       2},
      {"a monster of one's own guild",
       [] {
         // Without TRADERDEATH, a monster whose Monsters entry shares the hero's guild is refused.
         Hero().GuildID = 3;
         Monsters.at(kMonster).GuildID = 3;
       },
       kHero,
       kMonster,
       false,
       {Told("Guild monsters are not attackable!", 6)},
       {},
       2},
      {"chained against a player",
       [] { Hero().Chained = -1; },
       kHero,
       kTarget,
       false,
       {Told("YOU ARE CHAINED AND CANNOT ATTCK PLAYERS!", 3)},
       {},
       2},
      {"chained against a monster", [] { Hero().Chained = -1; }, kHero, kMonster, true, {}, {}, 2},
      {"an administrator target", [] { T().Admin = -1; }, kHero, kTarget, false, {}, {}, 2},
      {"levels below PKPROTECTIONLEVEL",
       [] { T().Level = 5; },
       kHero,
       kTarget,
       false,
       {Told("PK protection on Target til level 6", 6)},
       {Told("PK protection from Hero til level 6", 6)},
       2},
      {"levels below, both on PK land",
       [] {
         // PkMode 1 on the shared parcel lifts the level protection that refused the previous
         // case.
         T().Level = 5;
         Land().PkMode = 1;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"FACTIONRULES: the same faction",
       [] { Settings.FACTIONRULES = -1; },
       kHero,
       kTarget,
       false,
       {Told("You cannot attack your own faction members!(yet)", 6)},
       {},
       2},
      {"FACTIONRULES: on EQUALIZE land",
       [] {
         Settings.FACTIONRULES = -1;
         // PkMode 2 lifts the same-faction refusal of the previous case.
         Land().PkMode = 2;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"NO PK land",
       [] { Land().PkMode = -1; },
       kHero,
       kTarget,
       false,
       {Told("PK is not allowed on this land.", 6)},
       {},
       2},
      {"a non-PK target",
       [] { T().PK = 0; },
       kHero,
       kTarget,
       false,
       {Told("NON-PK protection on Target", 6)},
       {},
       2},
      {"GUILDWAR: members of one guild fight",
       [] {
         // With GUILDWAR on, guild members can attack each other even when the target is not PK.
         Settings.GUILDWAR = -1;
         Hero().GuildID = T().GuildID = 3;
         T().PK = 0;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"ALLOWDUPIPCLIENTS off, one address",
       [] { Settings.ALLOWDUPIPCLIENTS = 0; },
       kHero,
       kTarget,
       false,
       {Told("NON-PK protection on Target", 6)},
       {},
       2},
      {"an outlaw has no protection",
       [] {
         // Outlaw 1 leaves the target open although it is non-PK and of level 1.
         T().Outlaw = 1;
         T().PK = 0;
         T().Level = 1;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"a cheater",
       [] { Hero().Cheater = -1; },
       kHero,
       kTarget,
       false,
       {Told("Cheaters never prosper!", 6)},
       {},
       2},
      {"death protection",
       [] { T().DeathProtectTime = GetTime() + 30; },
       kHero,
       kTarget,
       false,
       {Told("Target has death protection!", 6)},
       {Told("You have death protection from Hero", 6)},
       2},
      {"a player in a siege",
       [] { T().WarID = 1; },
       kHero,
       kTarget,
       false,
       {Told("Cannot attack players in a siege.", 6)},
       {},
       2},
      {"a player in a siege on EQUALIZE land",
       [] {
         // An Equalized target may be attacked in a siege.
         T().WarID = 1;
         T().Equalized = -1;
       },
       kHero,
       kTarget,
       true,
       {},
       {},
       2},
      {"a siege monster",
       [] { M().WarID = 1; },
       kHero,
       kMonster,
       false,
       {Told("Cannot attack siege monsters unless you are in a siege.", 6)},
       {},
       2},
      {"a siege monster in a siege",
       [] {
         M().WarID = 1;
         // An attacker with its own WarID may hit a siege monster.
         Hero().WarID = 1;
       },
       kHero,
       kMonster,
       true,
       {},
       {},
       2},
  };
  FakeSockets sockets;  // both characters play from one address
  // Connections 1 and 2 share an address in every case; only the ALLOWDUPIPCLIENTS case turns that
  // into a refusal.
  sockets.Open(1, "10.0.0.7");
  sockets.Open(2, "10.0.0.7");
  for (const Case& c : cases) {
    Reset();
    c.set();
    ScriptedRandom random{0.3};  // the frozen test fails below 0.5, the blind test above 0.25
    EXPECT_EQ(modPlayer_Attack_OK(c.attacker, c.target), c.allowed) << c.what;
    EXPECT_EQ(Texts(1), c.toAttacker) << c.what;
    EXPECT_EQ(Texts(2), c.toTarget) << c.what;
    // The draw count confirms where in the order each case was decided.
    EXPECT_EQ(random.Used(), c.draws) << c.what;
    EXPECT_TRUE(world.LogLines().empty()) << c.what;
  }
}

TEST_F(AttackPermissionTest, FrozenAndBlindFailByTheirDraws) {
  // Both conditions are set, so each call takes the frozen draw first and, if it passes, the blind
  // draw.
  Hero().Ice = 1;
  Hero().Blind = 1;
  // 0.49 is below 0.5: the frozen test refuses and the blind draw is never taken.
  ScriptedRandom frozenFails{0.49};
  EXPECT_FALSE(modPlayer_Attack_OK(kHero, kTarget));
  // 0.5 passes the frozen test; 0.26 is above 0.25, so blindness refuses.
  ScriptedRandom blindFails{0.5, 0.26};
  EXPECT_FALSE(modPlayer_Attack_OK(kHero, kTarget));
  // 0.5 and 0.25 sit exactly on the limits and both pass, so nothing is told.
  ScriptedRandom bothPass{0.5, 0.25};
  EXPECT_TRUE(modPlayer_Attack_OK(kHero, kTarget));
  EXPECT_EQ(Texts(1), (std::vector<Said>{Told("You are frozen and cannot attack.", 6),
                                         Told("You are blind and cannot attack.", 6)}));
}

TEST_F(AttackPermissionTest, OnlyTheAttackersGuildWarsCountAndAnUnknownGuildIsNoWar) {
  // Guilds 0 to 5 in both dimensions; only guild 1 is at war with guild 2.
  GuildWarMatrix.Redim({0, 5}, {0, 5});
  GuildWarMatrix.at(1, 2) = 1;
  // A non-PK target is protected unless the attacker's guild war reaches it.
  T().PK = 0;
  // The war counts only from the attacker's row, so 2 on 1 is refused. Guilds 7, 40000 and -3,
  // outside the 0 to 5 range, are treated as no war.
  struct {
    std::int32_t attackerGuild, targetGuild;
    bool allowed;
  } cases[] = {{1, 2, true}, {2, 1, false}, {1, 3, false}, {7, 2, false}, {1, 40000, false}, {-3, 2, false}};
  for (const auto& c : cases) {
    world.Clear();
    Hero().GuildID = c.attackerGuild;
    T().GuildID = c.targetGuild;
    ScriptedRandom random{0.9};
    EXPECT_EQ(modPlayer_Attack_OK(kHero, kTarget), c.allowed) << c.attackerGuild << " on " << c.targetGuild;
    const std::vector<Said> told =
        c.allowed ? std::vector<Said>{} : std::vector<Said>{Told("NON-PK protection on Target", 6)};
    EXPECT_EQ(Texts(1), told) << c.attackerGuild << " on " << c.targetGuild;
    EXPECT_TRUE(world.LogLines().empty()) << "no error for a guild outside the matrix";
  }
}

TEST_F(AttackPermissionTest, ASharedAddressProtectsOnlyWhenDuplicateClientsAreBarred) {
  // Connections 1 and 2 share one address, and connection 3 has another.
  FakeSockets sockets;
  sockets.Open(1, "10.0.0.7");
  sockets.Open(2, "10.0.0.7");
  sockets.Open(3, "10.0.0.8");
  // Other plays on connection 3 from slot 5 at (50, 51).
  PlayerRecord& other = world.Character(3, 5, 50, 51, 0, "Other");
  other.InWorld = -1;
  other.Level = 10;
  other.PK = -1;
  ScriptedRandom random{0.9};
  EXPECT_TRUE(modPlayer_Attack_OK(kHero, kTarget)) << "ALLOWDUPIPCLIENTS is on by default";
  Settings.ALLOWDUPIPCLIENTS = 0;
  // With duplicate clients barred, the shared address refuses Hero against Target.
  EXPECT_FALSE(modPlayer_Attack_OK(kHero, kTarget));
  EXPECT_EQ(Texts(1), std::vector<Said>{Told("NON-PK protection on Target", 6)});
  EXPECT_TRUE(modPlayer_Attack_OK(kHero, 5)) << "another address";
}

}  // namespace
