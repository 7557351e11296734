/*
 * Exercises the guild NPC buy, sell and order commands in a small world the fixture builds: four
 * monster kinds, a sale list with blank entries, and an owner and a member of guild 3 on the
 * guild's parcel. Npc places a monster, stamps its guild and by default fills the first free spawn
 * point with its slot, which is how the code under test ties an NPC to its point. Type and Order
 * run one command for a connection and return the lines it was told. Points and Record read back
 * the spawn points and monster state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/guild_commands.h"
#include "guilds/guild_test_fixture.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kGuard = 1;
constexpr std::int16_t kTrader = 2;
constexpr std::int16_t kWarden = 3;  // unique
constexpr std::int16_t kWolf = 4;    // not on the sale list

// Ash (connection 1) owns Red Hand (guild 3) and stands on its parcel (2, 6)
// at (45, 130); Bo (connection 2) is a member. The world sells town guards,
// market traders, wardens and ghosts (which no definition makes).
class GuildNpcTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    modMonster_Init_Monsters();
    MonsterSpawns.Redim(10, false);
    Kind(kGuard, "Town Guard");
    Kind(kTrader, "Market Trader");
    Kind(kWarden, "Warden").Unique = -1;
    Kind(kWolf, "Wolf");
    // Names and prices pair by index. Entries 0 and 2 are blank at price 0, so the listing skips
    // them and a blank request matches neither. GHOST is priced but no kind bears the name, so it
    // passes the sale check and fails the kind lookup.
    Settings.GuildNpcNames = {"", "TOWN GUARD", "", "MARKET TRADER", "WARDEN", "GHOST", "WOLF"};
    Settings.GuildNpcPrices = {0, 500, 0, 1001, 50, 10, 5};
    Walker(1, "Ash", 45, 130).GuildID = 3;
    Walker(2, "Bo", 46, 130).GuildID = 3;
    GuildRecord& g = Live(3, "Red Hand", 1);
    Member(g, 2);
    Parcel(2, 6).GuildID = 3;
  }
  void TearDown() override {
    Settings.GuildNpcNames.clear();
    Settings.GuildNpcPrices.clear();
    MonsterSpawns.Redim(0, false);
    Monsters.Redim(0, false);
    GuildTest::TearDown();
  }
  MonsterDef& Kind(std::int16_t n, const std::string& name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = 10;
    return d;
  }
  static GuildRecord& Red() { return guild.at(3); }
  // A guild NPC of that kind at (x, y), made by a spawn point on its cell
  // unless told otherwise; its slot.
  static std::int16_t Npc(std::int16_t kind, int x, int y, bool spawned = true, std::int32_t guildID = 3) {
    const std::int16_t slot = modMonster_Add(kind, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    EXPECT_GT(slot, 0);
    PlayerAt(slot).GuildID = guildID;
    // The point takes the first free record, so the first spawned NPC of a test owns
    // MonsterSpawns.at(0). PlayerIndex is what Spawn_Of matches, and Zpos stays as the record had
    // it.
    if (spawned) {
      for (MonsterSpawnRecord& sp : MonsterSpawns) {
        if (sp.Active != 0) continue;
        sp.Active = -1;
        sp.MonsterNo = kind;
        sp.Xpos = static_cast<std::int16_t>(x);
        sp.Ypos = static_cast<std::int16_t>(y);
        sp.PlayerIndex = slot;
        sp.MonsterIndex = PlayerAt(slot).MonsterIndex;
        break;
      }
    }
    return slot;
  }
  static MonsterRecord& Record(std::int16_t slot) { return Monsters.at(PlayerAt(slot).MonsterIndex); }
  static int Points() {
    int n = 0;
    for (const MonsterSpawnRecord& sp : MonsterSpawns) n += sp.Active != 0;
    return n;
  }
  std::vector<std::string> Type(void (*command)(std::int16_t, const std::string&), const std::string& text,
                                int c = 1) {
    command(static_cast<std::int16_t>(c), text);
    return Said(c);
  }
  std::vector<std::string> Order(void (*command)(std::int16_t), int c = 1) {
    command(static_cast<std::int16_t>(c));
    return Said(c);
  }
  using Lines = std::vector<std::string>;
};

TEST_F(GuildNpcTest, TheListNeedsNoGuildLandAndAPurchaseDoes) {
  PlayerAt(1).Xpos = 150;  // off the guild's land
  // Only the exact 12-character keyword lists the sale; with a trailing space it is already a
  // purchase. The listing comes before the land check, so standing at x 150 does not matter.
  modGuild_NPC_Buy(1, "/GUILDNPCBUY");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"The following NPCs are available to buy:", 1},
                                            {"   TOWN GUARD : 500 gold", 1},
                                            {"   MARKET TRADER : 1001 gold", 1},
                                            {"   WARDEN : 50 gold", 1},
                                            {"   GHOST : 10 gold", 1},
                                            {"   WOLF : 5 gold", 1}}));
  // Off the land the name is never looked at.
  EXPECT_EQ(Type(modGuild_NPC_Buy, "/GUILDNPCBUY nonsense"), Lines{"You can only add spawns to guild land."});
  EXPECT_EQ(Type(modGuild_NPC_Buy, "/GUILDNPCBUY", 2), Lines{"You must be the creator to buy an NPC."});
  PlayerAt(2).GuildID = 0;
  EXPECT_EQ(Type(modGuild_NPC_Buy, "/GUILDNPCBUY", 2), Lines{"You are not in a guild."});
  EXPECT_EQ(Points(), 0);
}

TEST_F(GuildNpcTest, APurchasePlacesASpawnPointAndIsPaidOnlyWhenItStands) {
  Red().Bank = 499;
  const struct {
    const char* text;
    const char* said;
  } refusals[] = {
      {"/GUILDNPCBUY dragon", "Sorry, that NPC is not for sale or not valid."},
      {"/GUILDNPCBUY ", "Sorry, that NPC is not for sale or not valid."},  // a free entry is no name
      {"/GUILDNPCBUY ghost", "Not a valid NPC."},
      {"/GUILDNPCBUY town guard", "Your guild needs 500 gold in the bank."},
  };
  // The refusals follow the code's order: sale list, then kind lookup, then bank. 499 is one short
  // of 500, and no refusal touches the bank or adds a point.
  for (const auto& r : refusals) EXPECT_EQ(Type(modGuild_NPC_Buy, r.text), Lines{r.said}) << r.text;
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(Red().Bank, 499);

  Red().Bank = 500;  // exactly the price
  PlayerAt(1).Zpos = 1;
  // The check is Bank < price, so 500 buys at 500. The doubled and trailing spaces and the mixed
  // case still name TOWN GUARD, and the point takes Ash's level 1.
  EXPECT_EQ(Type(modGuild_NPC_Buy, "/GUILDNPCBUY  Town Guard "), Lines{"NPC spawn added."});
  EXPECT_EQ(Red().Bank, 0);
  ASSERT_EQ(Points(), 1);
  const MonsterSpawnRecord& sp = MonsterSpawns.at(0);
  // 30, Ash's UUID 1 and 5 are the arguments passed for spawn time, owner and TTL. HasTTL -1 comes
  // from modMonster_Add_Spawn, since no argument carries it.
  EXPECT_EQ(std::vector<int>({sp.MonsterNo, sp.Xpos, sp.Ypos, sp.Zpos, sp.SpawnTime, sp.Owner, sp.HasTTL, sp.TTL}),
            std::vector<int>({kGuard, 45, 130, 1, 30, 1, -1, 5}));

  // A unique NPC that already has a spawn point costs nothing.
  MonsterSpawns.at(5).Active = -1;
  // A warden point made by hand at record 5 makes the unique kind refuse a second. The bank keeps
  // its 50 because payment follows only a successful add.
  MonsterSpawns.at(5).MonsterNo = kWarden;
  Red().Bank = 50;
  EXPECT_EQ(Type(modGuild_NPC_Buy, "/GUILDNPCBUY warden"),
            Lines{"Failed to add NPC spawn. The NPC might be unique and only one is allowed."});
  EXPECT_EQ(Red().Bank, 50);
  EXPECT_FALSE(Logged("Error_modGuild_NPC_Buy"));
}

TEST_F(GuildNpcTest, ASaleRefundsHalfTheListPriceOfASpawnedNpcOnGuildLand) {
  Red().Bank = 100;
  const std::int16_t trader = Npc(kTrader, 44, 131);
  EXPECT_EQ(Type(modGuild_NPC_Sell, "/GUILDNPCSELL ghost"), Lines{"Not a valid NPC name."});
  EXPECT_EQ(Type(modGuild_NPC_Sell, "/GUILDNPCSELL town guard"), Lines{"NPC not found."});
  EXPECT_EQ(Type(modGuild_NPC_Sell, "/GUILDNPCSELL market trader", 2), Lines{"You must be the creator to sell an NPC."});

  EXPECT_EQ(Type(modGuild_NPC_Sell, "/GUILDNPCSELL Market Trader"), Lines{"NPC sold for half the cost."});
  // 100 + 1001 / 2.0 gives 600.5, which CInt32 turns into 600.
  EXPECT_EQ(Red().Bank, 600) << "100 + 1001 / 2, the half to the even neighbour";
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(MonsterSpawns.at(0), MonsterSpawnRecord{});
  EXPECT_EQ(PlayerAt(trader).InUse, 0);
  EXPECT_EQ(Presence_Map.at(44, 131, 0), 0);
  EXPECT_FALSE(Logged("Error_modGuild_NPC_Sell"));
}

TEST_F(GuildNpcTest, OnlyAListedKindMadeByASpawnPointOnTheGuildsLandSells) {
  Red().Bank = 0;
  // Beside the owner but across the parcel edge, on nobody's land.
  PlayerAt(1).Xpos = 40;
  // Each of the three fails one check: the guard at x 39 is off the land, the trader has no spawn
  // point, and the wolf's sale entry is blanked next.
  Npc(kGuard, 39, 130);
  Npc(kTrader, 41, 130, false);  // no spawn point made it
  Npc(kWolf, 40, 131);
  Settings.GuildNpcNames[6] = "";  // wolves are no longer sold
  for (const char* name : {"town guard", "market trader", "wolf"}) {
    EXPECT_EQ(Type(modGuild_NPC_Sell, std::string("/GUILDNPCSELL ") + name), Lines{"NPC not found."}) << name;
  }
  // Another guild's NPC on Red Hand's land sells all the same.
  Npc(kGuard, 41, 129, true, 8);
  EXPECT_EQ(Type(modGuild_NPC_Sell, "/GUILDNPCSELL town guard"), Lines{"NPC sold for half the cost."});
  // 500 / 2 = 250 goes onto an empty bank. The sale never compares the NPC's GuildID. Only the
  // sold guard's point is cleared, leaving those of the guard at x 39 and of the wolf.
  EXPECT_EQ(Red().Bank, 250);
  EXPECT_EQ(Points(), 2);
}

TEST_F(GuildNpcTest, OrdersGoToTheFirstQualifyingNpcColumnByColumn) {
  PlayerAt(2).Xpos = 10;  // Bo out of the way
  const std::int16_t east = Npc(kGuard, 46, 129);
  const std::int16_t north = Npc(kGuard, 44, 131);
  const std::int16_t west = Npc(kGuard, 44, 130);
  Npc(kWolf, 45, 129, true, 5);  // another guild's

  // The walk covers x 44 first, from y 129 to 131, so the guard at (44, 130) named west answers
  // before the one at (44, 131). Follow gives mode 1, with Leader set to Ash's slot 1 and
  // OwnerUUID set to 1.
  EXPECT_EQ(Order(modGuild_NPC_Follow), Lines{"NPC follow set on Town Guard"});
  EXPECT_EQ(std::vector<int>({Record(west).Mode, Record(west).Leader, Record(west).OwnerUUID}),
            std::vector<int>({1, 1, 1}));
  EXPECT_EQ(Order(modGuild_NPC_Guard), Lines{"NPC guard set on Town Guard"});
  EXPECT_EQ(std::vector<int>({Record(north).Mode, Record(north).Leader, Record(north).OwnerUUID}),
            std::vector<int>({2, 0, 0}));
  EXPECT_EQ(Record(east).Mode, 0);
  // The other guild's wolf at (45, 129) comes before east in the walk but fails the GuildID match,
  // so east is the one guarded.
  Order(modGuild_NPC_Guard);
  // None left at home: following and guarding need a trip home first.
  EXPECT_EQ(Order(modGuild_NPC_Follow), Lines{"No NPC to set to follow."});
  EXPECT_EQ(Order(modGuild_NPC_Guard), Lines{"No NPC to set to follow."});
  // Home takes one NPC that is not at home per call, in walk order, and clears its Leader and
  // OwnerUUID.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Order(modGuild_NPC_Home), Lines{"NPC home set on Town Guard"});
  EXPECT_EQ(std::vector<int>({Record(west).Mode, Record(west).Leader, Record(west).OwnerUUID}),
            std::vector<int>({0, 0, 0}));
  EXPECT_EQ(Order(modGuild_NPC_Home), Lines{"No NPC to set to home."});
  EXPECT_EQ(Order(modGuild_NPC_NewHome), Lines{"No NPC to set to new home."});

  EXPECT_EQ(Order(modGuild_NPC_Follow, 2), Lines{"You must be the creator to control an NPC."});
  PlayerAt(2).GuildID = 0;
  EXPECT_EQ(Order(modGuild_NPC_Home, 2), Lines{"You are not in a guild."});
}

TEST_F(GuildNpcTest, ANewHomeIsTheNpcsCellAndTakesItsSpawnPointAlong) {
  PlayerAt(2).Xpos = 10;
  PlayerAt(1).Xpos = 20;  // off the guild's land: a new home may lie anywhere
  PlayerAt(1).Ypos = 20;
  const std::int16_t guard = Npc(kGuard, 21, 21);
  // A following NPC two cells from its spawn point.
  MonsterSpawns.at(0).Xpos = 23;
  MonsterSpawns.at(0).Zpos = 1;
  Record(guard).Mode = 1;
  Record(guard).Leader = 1;
  Record(guard).OwnerUUID = 1;
  // Mode 1 is not home, so NewHome accepts the guard. Its home becomes its own cell at level 0,
  // and the spawn point found by PlayerIndex moves from (23, 21, 1) to the same place.
  EXPECT_EQ(Order(modGuild_NPC_NewHome), Lines{"NPC new home set on Town Guard"});
  const MonsterRecord& m = Record(guard);
  EXPECT_EQ(std::vector<int>({m.Mode, m.HomeX, m.HomeY, m.HomeZ, m.Leader, m.OwnerUUID}),
            std::vector<int>({0, 21, 21, 0, 0, 0}));
  const MonsterSpawnRecord& sp = MonsterSpawns.at(0);
  EXPECT_EQ(std::vector<int>({sp.Xpos, sp.Ypos, sp.Zpos}), std::vector<int>({21, 21, 0}));
  EXPECT_FALSE(Logged("Error_modGuild_NPC_NewHome"));
}

}  // namespace
