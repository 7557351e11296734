// Guild towns on the real server: a guild owner on his guild's land buys a
// town guard from the world's sale list out of the guild bank and sets the
// guild's town tax, and both reach guild.dat.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "players/player_record.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

// Guild 1's record starts behind the file's count.
constexpr std::size_t kGuildOne = 4;
constexpr std::size_t kBankAt = kGuildOne + 8736;
constexpr std::size_t kTaxAt = kGuildOne + 11798;
constexpr int kParcelsPerRow = 500 / 20;  // the demo world's MAPSIZE
constexpr std::size_t kParcelSize = 83;
constexpr std::size_t kParcelGuildAt = 48;

class GuildTownE2E : public ServerTest {
 protected:
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }
  // The parcel of (x, y) held by the character uuid for the guild.
  void Guild_Parcel(int x, int y, std::int32_t uuid, std::int32_t guildID) {
    std::string land = server.Folder().Read(kLandOwnerMapFile);
    const std::size_t at = (static_cast<std::size_t>(y / 20) * kParcelsPerRow + x / 20) * kParcelSize;
    ASSERT_GE(land.size(), at + kParcelSize);
    std::memcpy(land.data() + at, &uuid, 4);
    std::memcpy(land.data() + at + kParcelGuildAt, &guildID, 4);
    server.Folder().Write(kLandOwnerMapFile, land);
  }
  std::int32_t Stored_Bank() {
    const std::string file = server.Folder().Read("guild.dat");
    std::int32_t bank = 0;
    if (file.size() >= kBankAt + 4) std::memcpy(&bank, file.data() + kBankAt, 4);
    return bank;
  }
};

TEST_F(GuildTownE2E, AnOwnerBuysATownGuardFromTheBankAndSetsTheTax) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Founder"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord founder;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, founder));
  founder.Level = 10;
  Give_Gold(founder, 10000);
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, founder));

  StartServer();
  {
    auto owner = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Enter_World(*owner, "Founder")) << Output();
    owner->SendText("/GUILDCREATE Red Hand");
    ASSERT_TRUE(Hear(*owner, "You have created guild: Red Hand for 10000 gold.")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  // The parcel he stands on becomes the guild's, and the bank holds exactly
  // the guard's price from the demo world's list.
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, founder));
  ASSERT_EQ(founder.GuildID, 1);
  Guild_Parcel(founder.Xpos, founder.Ypos, founder.UUID, 1);
  std::string file = server.Folder().Read("guild.dat");
  ASSERT_GE(file.size(), kTaxAt + 4);
  const std::int32_t price = 5000;
  std::memcpy(file.data() + kBankAt, &price, 4);
  server.Folder().Write("guild.dat", file);

  StartServer();
  {
    auto owner = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Enter_World(*owner, "Founder")) << Output();
    owner->SendText("/GUILDNPCBUY");
    EXPECT_TRUE(Hear(*owner, "   TOWN GUARD : 5000 gold")) << Output();
    Next_Command_Allowed();
    owner->SendText("/GUILDNPCBUY town guard");
    EXPECT_TRUE(Hear(*owner, "NPC spawn added.")) << Output();
    Next_Command_Allowed();
    owner->SendText("/GUILDNPCBUY town guard");
    EXPECT_TRUE(Hear(*owner, "Your guild needs 5000 gold in the bank.")) << Output();
    Next_Command_Allowed();
    owner->SendText("/GUILDTAX 5");
    EXPECT_TRUE(Hear(*owner, "Guild tax = 5%")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(Stored_Bank(), 0);
  file = server.Folder().Read("guild.dat");
  ASSERT_GE(file.size(), kTaxAt + 4);
  float tax = 0;
  std::memcpy(&tax, file.data() + kTaxAt, 4);
  EXPECT_FLOAT_EQ(tax, 0.05f);
}

}  // namespace
