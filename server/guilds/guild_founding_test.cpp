/*
 * Tests founding and disbanding guilds through modGuild_Create, modGuild_Destroy and
 * modGuild_Destroy_DoIt. Each test checks the replies per connection, the founder's gold and guild
 * link, the new or disbanded guild record, the table size and the parcels. GuildDisbandTest builds
 * on the founding fixture by adding a live guild with members, an offline member and a monster
 * tied to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "guilds/guild_commands.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_test_fixture.h"
#include "items/gold.h"

namespace {

// Ash (connection 1) stands on the parcel (2, 6) at level 10 with the price
// of a guild; Bea (2) is an outsider.
class GuildFoundingTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    Carry_Gold(Walker(1, "Ash", 45, 130, 10), 10000);
    Walker(2, "Bea", 65, 130, 10);
  }
  static PlayerRecord& Ash() { return PlayerAt(1); }
  // Counts guilds that Guild_Live accepts, so disbanded ones are left out.
  static int Live_Count() {
    int n = 0;
    for (int g = 1; g <= guild.Upper(); ++g) n += Guild_Live(guild.at(g)) ? 1 : 0;
    return n;
  }
};

// Exactly 10000 gold pays the 10000 price, leaving 0. The new record gets its defaults from
// settings and kDefaultRankNames, with its fixed-width fields padded with blanks (name 30, message
// 200, rules 50).
TEST_F(GuildFoundingTest, FoundingTakesThePriceAndMakesTheOwner) {
  modGuild_Create(1, "/GUILDCREATE  Red Hand ");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You have created guild: Red Hand for 10000 gold.", 16}}));
  EXPECT_EQ(modPlayer_Total_Gold(1), 0) << "exactly the price is enough";
  EXPECT_EQ(Ash().GuildID, 1);
  EXPECT_EQ(Ash().GuildLeader, -1);
  const GuildRecord& g = guild.at(1);
  EXPECT_EQ(g.InUse, -1);
  EXPECT_EQ(g.Disbanded, 0);
  EXPECT_EQ(g.Name.Raw(), "Red Hand" + std::string(22, ' '));
  EXPECT_EQ(g.OwnerUUID, 1);
  EXPECT_EQ(g.MemberCount, 1);
  EXPECT_EQ(g.JoinCost, 1000);
  EXPECT_EQ(g.Bank, 0);
  EXPECT_EQ(g.NoWar, -1);
  EXPECT_EQ(g.TownClaim, 0);
  EXPECT_EQ(g.Message.Raw(), std::string(200, ' '));
  EXPECT_EQ(g.Rules[20].Raw(), std::string(50, ' '));
  EXPECT_EQ(g.RankNames[0].Trimmed(), "Enlisted");
  EXPECT_EQ(g.RankNames[8].Trimmed(), "Lieutenant Colonel");
  EXPECT_EQ(g.RankNames[10].Trimmed(), "General");
  EXPECT_EQ(g.Members[0], 0) << "the founder holds no member entry";
  EXPECT_EQ(modGuild_Get_UUID("red hand"), 1);

  // The setting gives new guilds the town permission, and names lose the
  // marks that steer clients.
  Settings.AUTOGUILDTOWNCLAIM = -1;
  PlayerRecord& bea = PlayerAt(2);
  Carry_Gold(bea, 10000);
  modGuild_Create(2, "/GUILDCREATE Blue@@\\\\//Hand");
  EXPECT_EQ(Said(2), (std::vector<std::string>{"You have created guild: BlueHand for 10000 gold."}));
  EXPECT_EQ(guild.at(2).TownClaim, -1);
  EXPECT_EQ(guild.at(2).Name.Trimmed(), "BlueHand");
}

// Each case sets Ash's level, guild and gold, then checks that the refusal left all three
// unchanged and that the guild table neither gained a guild nor grew past 100.
TEST_F(GuildFoundingTest, RefusalsTakeNothing) {
  Live(5, "Red Hand", 9);
  const struct {
    const char* what;
    const char* text;
    std::int16_t level;
    std::int32_t gold;
    std::int32_t guildID;
    std::vector<std::string> said;
  } cases[] = {
      {"in a guild", "/GUILDCREATE", 10, 10000, 5, {"You are already in a guild."}},
      {"the keyword alone tells the price", "/GUILDCREATE", 3, 0, 0, {"It costs 10000 to create a guild"}},
      {"level", "/GUILDCREATE Oak", 9, 10000, 0, {"You must be >= level 10 to create a guild."}},
      {"gold", "/GUILDCREATE Oak", 10, 9999, 0, {"It costs 10000 gold to create a guild"}},
      {"blanks only", "/GUILDCREATE     ", 10, 10000, 0, {}},
      {"marks only", "/GUILDCREATE @@\\\\//", 10, 10000, 0, {}},
      {"a live guild's name", "/GUILDCREATE  rED hAND ", 10, 10000, 0, {"That guild already exists."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ash().Level = c.level;
    Ash().GuildID = c.guildID;
    Carry_Gold(Ash(), c.gold);
    modGuild_Create(1, c.text);
    std::vector<Text> expected;
    for (const std::string& text : c.said) expected.push_back({text, 6});
    EXPECT_EQ(Coloured(1), expected);
    EXPECT_EQ(modPlayer_Total_Gold(1), c.gold);
    EXPECT_EQ(Ash().GuildID, c.guildID);
    EXPECT_EQ(Live_Count(), 1);
    EXPECT_EQ(guild.Upper(), 100);
  }
  // A disbanded guild's name is free again.
  guild.at(5).Disbanded = -1;
  Ash().GuildID = 0;
  Carry_Gold(Ash(), 10000);
  modGuild_Create(1, "/GUILDCREATE Red Hand");
  EXPECT_EQ(Ash().GuildID, 1);
}

// Names are stored cut to 30 characters but looked up whole, so the 35-character name is quoted in
// full in the reply. The 30-character name matches the stored one, while "thirty West" matches
// nothing and is founded, again stored as the first 30.
TEST_F(GuildFoundingTest, LongNamesAreCutButComparedWhole) {
  const std::string thirty = "Order of the Long Winding Road";
  ASSERT_EQ(thirty.size(), 30u);
  const std::string first = thirty + " East";  // 35 characters
  modGuild_Create(1, "/GUILDCREATE " + first);
  EXPECT_EQ(Said(1), (std::vector<std::string>{"You have created guild: " + first + " for 10000 gold."}));
  EXPECT_EQ(guild.at(1).Name.Raw(), thirty);

  PlayerRecord& bea = PlayerAt(2);
  Carry_Gold(bea, 30000);
  modGuild_Create(2, "/GUILDCREATE " + thirty);
  EXPECT_EQ(Said(2), (std::vector<std::string>{"That guild already exists."}));
  modGuild_Create(2, "/GUILDCREATE " + thirty + " West");
  EXPECT_EQ(bea.GuildID, 2);
  EXPECT_EQ(guild.at(2).Name.Raw(), thirty);
}

// Every slot stays in use even where the guild is disbanded, so the table must grow: the first
// founding takes 110, the second the first free slot, 101.
TEST_F(GuildFoundingTest, AFullTableGrowsByTwentyAndTheNewGuildTakesTheSlotTenBelowTheTop) {
  for (int id = 1; id <= 100; ++id) Live(id, "G" + std::to_string(id)).Disbanded = id % 2 == 0 ? -1 : 0;
  modGuild_Create(1, "/GUILDCREATE Late");
  EXPECT_EQ(guild.Upper(), 120);
  EXPECT_EQ(Ash().GuildID, 110);
  EXPECT_EQ(guild.at(110).Name.Trimmed(), "Late");
  PlayerRecord& bea = PlayerAt(2);
  Carry_Gold(bea, 10000);
  modGuild_Create(2, "/GUILDCREATE Later");
  EXPECT_EQ(bea.GuildID, 101);
  EXPECT_EQ(guild.Upper(), 120);
}

// Ash owns Red Hand (guild 4) with Bea as a member; Cid is a member who is
// offline; a monster spawned on the guild's land carries the guild.
class GuildDisbandTest : public GuildFoundingTest {
 protected:
  // Live(4, "Red Hand", 1) makes UUID 1 the owner; Bea and Cid (UUID 3) take member entries 0 and
  // 1. Known gives Cid a directory entry although he is not in the world.
  void SetUp() override {
    GuildFoundingTest::SetUp();
    GuildRecord& g = Live(4, "Red Hand", 1);
    Member(g, 2);
    Member(g, 3);
    Known(3, "Cid", "ACCT3");
    Ash().GuildID = 4;
    PlayerAt(2).GuildID = 4;
    world.Monster(150, 1, 90, 90).GuildID = 4;
  }
};

// Both a zero and a negative bank allow disbanding; the loop restores the links before each round.
// The owner hears the member notice before his confirmation, and monster slot 150 loses its guild
// too.
TEST_F(GuildDisbandTest, TheOwnerDisbandsAnEmptyBankAndEveryOnlineMemberHears) {
  GuildRecord& g = guild.at(4);
  // The home parcel is freed; a second guild parcel stays the guild's.
  g.LandCount = 2;
  g.HomeParcelX = 2;
  g.HomeParcelY = 6;
  for (auto [i, j] : {std::pair{2, 6}, std::pair{3, 6}}) {
    Parcel(i, j).OwnerUUID = 1;
    Parcel(i, j).GuildID = 4;
    Parcel(i, j).Rights[3] = 2;
  }
  for (const std::int32_t bank : {0, -5}) {
    SCOPED_TRACE(bank);
    g.Bank = bank;
    g.Disbanded = 0;
    Ash().GuildID = PlayerAt(2).GuildID = 4;
    modGuild_Destroy(1, "/GUILDDESTROY red hand");
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Your guild has been disbanded.", 16},
                                              {"You have destroyed your guild: red hand", 16}}));
    EXPECT_EQ(Coloured(2), (std::vector<Text>{{"Your guild has been disbanded.", 16}}));
    EXPECT_EQ(g.Disbanded, -1);
    EXPECT_EQ(Ash().GuildID, 0);
    EXPECT_EQ(Ash().GuildLeader, 0);
    EXPECT_EQ(PlayerAt(2).GuildID, 0);
    EXPECT_EQ(PlayerAt(150).GuildID, 0);
    EXPECT_EQ(modGuild_Get_UUID("Red Hand"), 0);
  }
  // Only the home parcel (2, 6) is reset to a default LandParcel; parcel (3, 6) keeps the guild
  // and its owner.
  EXPECT_EQ(Parcel(2, 6), LandParcel{});
  EXPECT_EQ(Parcel(3, 6).GuildID, 4);
  EXPECT_EQ(Parcel(3, 6).OwnerUUID, 1);
  // The rest of the record stays as it was.
  EXPECT_EQ(g.Members[1], 3);
  EXPECT_EQ(g.LandCount, 2);
  EXPECT_EQ(g.HomeParcelX, 2);
}

// The argument is echoed untrimmed, blanks included, and no refusal reaches the member or marks
// either guild disbanded.
TEST_F(GuildDisbandTest, Refusals) {
  Live(6, "Blue Hand", 2);
  const struct {
    const char* what;
    const char* text;
    std::int32_t bank;
    const char* said;
  } cases[] = {
      {"no such guild", "/GUILDDESTROY  Nope ", 0, "That guild does not exist:  Nope "},
      {"another's guild", "/GUILDDESTROY Blue Hand", 0, "You are not the creator of this guild."},
      {"gold in the bank", "/GUILDDESTROY Red Hand", 1, "Your guild Bank must be 0 in order to destroy."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    guild.at(4).Bank = c.bank;
    modGuild_Destroy(1, c.text);
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{c.said, 6}}));
    EXPECT_EQ(Coloured(2), std::vector<Text>{});
    EXPECT_EQ(guild.at(4).Disbanded, 0);
    EXPECT_EQ(guild.at(6).Disbanded, 0);
  }
  // The keyword alone has no argument: an error line, nothing said or changed.
  modGuild_Destroy(1, "/GUILDDESTROY");
  EXPECT_EQ(Said(1), std::vector<std::string>{});
  EXPECT_TRUE(Logged("Error_modGuild_Destroy : "));
  EXPECT_EQ(guild.at(4).Disbanded, 0);
}

// The owner and bank checks are skipped for an UltraAdmin. Ash is in guild 4, not 6, so his own
// link survives.
TEST_F(GuildDisbandTest, ATopAdministratorDisbandsAnyGuildAndKeepsHisOwnLink) {
  Live(6, "Blue Hand", 2).Bank = 500;
  Ash().UltraAdmin = -1;
  modGuild_Destroy(1, "/GUILDDESTROY Blue Hand");
  EXPECT_EQ(Said(1), (std::vector<std::string>{"You have destroyed your guild: Blue Hand"}));
  EXPECT_EQ(guild.at(6).Disbanded, -1);
  EXPECT_EQ(Ash().GuildID, 4);
}

// 4000 is outside the table, so at() throws before any slot is touched and Guard logs the
// subscript error.
TEST_F(GuildDisbandTest, ANumberOutsideTheTableDisbandsNothing) {
  modGuild_Destroy_DoIt(4000);
  EXPECT_TRUE(Logged("Error_modGuild_Destroy_DoIt : Subscript out of range"));
  EXPECT_EQ(Ash().GuildID, 4);
}

}  // namespace
