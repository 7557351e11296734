// Player commands on the real server: a report answers its line, a switch
// changes what another player's command meets, a suicide reaches the world,
// a cave entrance takes a player down, and a land owner buys a character
// for his parcel and sells it back.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/item_record.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/world_entry.h"
#include "world/stores/world_store_names.h"

namespace {

// Cells per side are one more than the map size, so each row in the grass file is 501 bytes long.
constexpr int kMapSize = 500;  // the demo world's MAPSIZE
constexpr int kSide = kMapSize + 1;
constexpr int kStartX = 100, kStartY = 100;
constexpr std::int16_t kGoldCoin = 1;
constexpr std::int16_t kCaveUp = 706;  // past the demo's own items
constexpr std::int16_t kFletcher = 42;
constexpr int kShopX = 110, kShopY = 110;  // inside one parcel, far from its edges
constexpr std::size_t kParcelSize = 83;
// Parcels are 20 cells on a side, which gives 25 per row of the map.
constexpr int kParcelsPerRow = kMapSize / 20;

using Incoming = ProtocolClient::Incoming;

class PlayerCommandsE2E : public ServerTest {
 protected:
  // Reads until a message satisfies want; nullopt when nothing came in time.
  static std::optional<Incoming> Until(ProtocolClient& c, const std::function<bool(const Incoming&)>& want) {
    // The deadline limits the whole wait, however many unwanted messages arrive; if Receive
    // returns nothing, the wait ends at once without retrying.
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      auto in = c.Receive();
      if (!in) return std::nullopt;
      if (want(*in)) return in;
    }
    return std::nullopt;
  }
  static std::function<bool(const Incoming&)> Said(const std::string& text) {
    // Id 41 is a text message, and the match must be exact.
    return [=](const Incoming& in) { return in.id == 41 && in.text == text; };
  }
  static std::function<bool(const Incoming&)> Begins(const std::string& text) {
    // rfind at position 0 tests for a prefix; for example, "Current Average World Temperature: 70
    // F (21 C)" matches the temperature report.
    return [=](const Incoming& in) { return in.id == 41 && in.text.rfind(text, 0) == 0; };
  }
  // Typed commands are held to one a second per player.
  void Next_Command_Allowed() { AdvanceClock(1.05); }

  // The cell (x, y) of the underground dug out.
  void Dig_Below(int x, int y) {
    std::string grass = server.Folder().Read(kGrassFile);
    // The first kSide*kSide bytes are the surface layer, so the cell below comes after it. For
    // (100, 100) the offset is 251001 + 100 + 100*501 = 301201.
    const std::size_t below = static_cast<std::size_t>(kSide) * kSide + x + static_cast<std::size_t>(y) * kSide;
    ASSERT_GT(grass.size(), below);
    grass[below] = 5;
    // Only the stored folder changes here, so the server must be restarted before this cell takes
    // effect.
    server.Folder().Write(kGrassFile, grass);
  }
  // The parcel of (x, y) owned by the character uuid.
  void Own_Parcel(int x, int y, std::int32_t uuid) {
    std::string land = server.Folder().Read(kLandOwnerMapFile);
    // For (110, 110) the parcel is column 5 and row 5, so its index is 5*25+5 = 130 and its record
    // starts at byte 130*83 = 10790.
    const std::size_t at = (static_cast<std::size_t>(y / 20) * kParcelsPerRow + x / 20) * kParcelSize;
    ASSERT_GE(land.size(), at + kParcelSize);
    // The owner's uuid is written little-endian into the first four bytes of the parcel record,
    // and the other bytes are left as they are.
    for (int b = 0; b < 4; ++b) land[at + b] = static_cast<char>((uuid >> (8 * b)) & 0xFF);
    server.Folder().Write(kLandOwnerMapFile, land);
  }
  // Makes Hero on account Alice and stops the server; his stored record.
  PlayerRecord Made_Hero() {
    {
      auto c = Logged_On(Port(), "127.0.0.1", "Alice", true);
      EXPECT_TRUE(c);
      if (c) {
        EXPECT_TRUE(Create_Character(*c, "Hero")) << Output();
      }
    }
    // Stopping the server writes the character to player.dat, and only then can slot 0 be read
    // back.
    EXPECT_EQ(server.Signal(SIGTERM), 0);
    PlayerRecord hero;
    EXPECT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
    return hero;
  }
};

TEST_F(PlayerCommandsE2E, TempAnswersIgnoreTellRefusesATellAndASuicideReachesTheOther) {
  StartServer();
  const std::vector<std::string> accounts = {"Alice", "Bobby"};
  const std::vector<std::string> names = {"Hero", "Bob"};
  ASSERT_TRUE(Create_Characters(Port(), accounts, names)) << Output();
  const auto c = Enter_Characters(Port(), accounts, names);
  ASSERT_EQ(c.size(), 2u) << Output();
  ProtocolClient &hero = *c[0], &bob = *c[1];

  hero.SendText("/TEMP");
  const auto temp = Until(hero, Begins("Current Average World Temperature: "));
  ASSERT_TRUE(temp) << Output();
  EXPECT_NE(temp->text.find(" F ("), std::string::npos) << temp->text;
  EXPECT_EQ(temp->text.substr(temp->text.size() - 3), " C)") << temp->text;

  bob.SendText("/IGNORETELL");
  ASSERT_TRUE(Until(bob, Said("You are now ignoring /tell"))) << Output();
  // The clock is advanced because Hero already typed /TEMP, and his /T would otherwise fall inside
  // the one-second limit.
  Next_Command_Allowed();
  hero.SendText("/T Bob, are you there?");
  EXPECT_TRUE(Until(hero, Said("This player is ignoring /tells"))) << Output();

  Next_Command_Allowed();
  hero.SendText("/SUICIDE");
  EXPECT_TRUE(Until(bob, Said("Hero commited suicide!"))) << Output();
  // The same suicide notice also appears in the server's log as a global line.
  EXPECT_TRUE(WaitForOutput("Global: Hero commited suicide!"));
}

TEST_F(PlayerCommandsE2E, DownOnACaveEntranceTakesThePlayerUnderground) {
  StartServer();
  Made_Hero();
  // The item definition and the laid item are written while the server is stopped, so the restart
  // loads both.
  server.Folder().Write("item.ini", server.Folder().Read("item.ini") + "\nITEM=706\nNAME=cave exit\nCLASS=CAVEUP\n");
  ASSERT_TRUE(Lay_Stored_Item(server.Folder(), kMapSize, kCaveUp, kStartX, kStartY));
  Dig_Below(kStartX, kStartY);
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << server.Output();

  auto hero = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(hero);
  ASSERT_TRUE(Enter_World(*hero, "Hero")) << Output();
  hero->SendText("/down");
  ASSERT_TRUE(Until(*hero, Said("Warp!"))) << Output();

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord back;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, back));
  // After /down the player is one level down, on the same cell he started from.
  EXPECT_EQ(back.Zpos, 1);
  EXPECT_EQ(back.Xpos, kStartX);
  EXPECT_EQ(back.Ypos, kStartY);
}

TEST_F(PlayerCommandsE2E, ALandOwnerBuysACharacterForHisParcelAndSellsItBack) {
  StartServer();
  PlayerRecord hero = Made_Hero();
  hero.Xpos = kShopX;
  hero.Ypos = kShopY;
  // Hero is moved onto the owned parcel and given gold before his record is stored, so the
  // purchase happens where he owns the land.
  Give_Gold(hero, 30);
  std::int32_t before = 0;
  // Gold is counted over slots 1 to 50 before the purchase, so the final check measures only what
  // the purchase and the sale changed.
  for (int s = 1; s <= 50; ++s) before += hero.Inventory[s].ItemID == kGoldCoin ? hero.Inventory[s].Quantity : 0;
  ASSERT_TRUE(Write_Stored_Player(server.Folder(), 0, hero));
  Own_Parcel(kShopX, kShopY, hero.UUID);
  Level_Stored_Ground(server.Folder(), kSide, kShopX, kShopY, kShopX - 2, kShopY - 2, kShopX + 2, kShopY + 2);
  // The spawn pass runs every second, and Old Fletcher is offered for 25 gold.
  StartServer("MONSTERSPAWNPROCESSSECONDS=1\nGUILDNPCBUY=Old Fletcher,25");

  auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
  ASSERT_TRUE(c);
  ASSERT_TRUE(Enter_World(*c, "Hero")) << Output();
  c->SendText("/NPCBUY");
  // The listing shows the name in upper case, indented by three spaces.
  EXPECT_TRUE(Until(*c, Said("   OLD FLETCHER : 25 gold"))) << Output();
  Next_Command_Allowed();
  // The name is typed in lower case here, unlike the listing.
  c->SendText("/npcbuy old fletcher");
  ASSERT_TRUE(Until(*c, Said("NPC spawn added."))) << Output();

  // The spawn pass brings the character in beside its buyer.
  bool arrived = false;
  // Each step advances the clock by a second and waits for a location message (id 72) for monster
  // 42; there are at most five steps.
  for (int s = 0; s < 5 && !arrived; ++s) {
    AdvanceClock(1);
    arrived = Until(*c, [](const Incoming& in) {
                return in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kFletcher;
              }).has_value();
  }
  ASSERT_TRUE(arrived) << Output();
  Next_Command_Allowed();
  c->SendText("/NPCSELL Old Fletcher");
  EXPECT_TRUE(Until(*c, Said("NPC sold for half the cost."))) << Output();

  ASSERT_EQ(server.Signal(SIGTERM), 0);
  PlayerRecord back;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, back));
  std::int32_t gold = 0;
  for (int s = 1; s <= 50; ++s) gold += back.Inventory[s].ItemID == kGoldCoin ? back.Inventory[s].Quantity : 0;
  // Selling returns half of 25, which is 12 with the remainder dropped, so a total of 30 ends as
  // 17.
  EXPECT_EQ(gold, before - 25 + 12) << "25 paid, 12 back";
}

}  // namespace
