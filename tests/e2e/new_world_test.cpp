// A new world made from the console while the server runs: the tame a player
// just made stands on the new map in his view, and the rented rooms, whose
// building was items of the old world, end with each tenant's box given back
// into his record: at once to the tenant in the world, at his next entry to
// the one away.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_record.h"
#include "players/player_record.h"
#include "protocol/messages/location_messages.h"
#include "testkit/byte_patterns.h"
#include "testkit/server_fixture.h"
#include "testkit/stored_items.h"
#include "testkit/stored_players.h"
#include "testkit/stored_world_edits.h"
#include "testkit/text_replies.h"
#include "testkit/world_entry.h"

namespace {

constexpr int kMapSize = 500;  // the demo world's MAPSIZE
constexpr int kGridSide = kMapSize + 1;
constexpr int kHeroX = 100, kHeroY = 100, kBobX = 120, kBobY = 120;
constexpr int kSpawnX = kHeroX + 3;
constexpr std::int16_t kGoblin = 5;  // the demo world's Goblin Raider
constexpr std::int16_t kGoldCoin = 1, kLedger = 198, kSign = 199;
constexpr std::int16_t kBuilding = 3;
constexpr std::int32_t kHeroBox = 50, kBobBox = 30, kCarried = 1000;
// Taming always succeeds and no spawn pass runs meanwhile; the new world is
// flat, so every kept figure keeps its own dry cell.
const std::string kSettings =
    "TAMEFACTOR=0\r\nTAMELEVELRANGE=100\r\nSKILLROLLALPHA=0\r\nMONSTERSPAWNPROCESSSECONDS=3600\r\nFLATMAP=1";
const std::string kHeroTold =
    "The building of your apartment is gone with the old world, so your rent has ended. The 50 gold of your "
    "apartment box is given back to you.";
const std::string kBobTold =
    "The building of your apartment is gone with the old world, so your rent has ended. The 30 gold of your "
    "apartment box is given back to you.";

using Incoming = ProtocolClient::Incoming;

std::int32_t Gold_Of(const PlayerRecord& p) {
  std::int32_t gold = 0;
  for (int s = 1; s <= 50; ++s) gold += p.Inventory[s].ItemID == kGoldCoin ? p.Inventory[s].Quantity : 0;
  return gold;
}

void Put32(std::string& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& bytes, std::size_t at, std::int16_t v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

struct Rental {
  std::int32_t tenant;
  std::int32_t box;
  std::int32_t marker;
  int x, y;
};

// apartment.dat with the rentals in records 1, 2, ... of ten.
std::string Apartment_File(const std::vector<Rental>& rentals) {
  std::string bytes(4 + 10 * 128, '\0');
  Put32(bytes, 0, 10);
  std::size_t at = 4;
  for (const Rental& r : rentals) {
    Put16(bytes, at, -1);
    Put32(bytes, at + 2, r.tenant);
    Put16(bytes, at + 6, kBuilding);
    Put32(bytes, at + 8, r.box);
    Put32(bytes, at + 12, 250);
    Put16(bytes, at + 18, static_cast<std::int16_t>(r.x));
    Put16(bytes, at + 20, static_cast<std::int16_t>(r.y));
    Put32(bytes, at + 24, r.marker);
    at += 128;
  }
  return bytes;
}

class NewWorldE2E : public ServerTest {
 protected:
  void Dry_Ground(int x, int y) {
    std::string water = server.Folder().Read("surfacewater.map");
    ASSERT_GE(water.size(), static_cast<std::size_t>(kGridSide * kGridSide));
    for (int cy = y - 1; cy <= y + 1; ++cy) {
      for (int cx = x - 1; cx <= x + 1; ++cx) water[static_cast<std::size_t>(cx + cy * kGridSide)] = 0;
    }
    server.Folder().Write("surfacewater.map", water);
  }
  static ItemRecord Laid(std::int16_t id, int x, int y, std::int32_t data5) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = 1;
    r.Xpos = static_cast<std::int16_t>(x);
    r.Ypos = static_cast<std::int16_t>(y);
    r.Data1 = kBuilding;
    r.Data5 = data5;
    return r;
  }
  // A tenant of the building: his link to his room and the gold he carries.
  void Tenant(std::size_t record, int roomX, int roomY) {
    PlayerRecord p;
    ASSERT_TRUE(Read_Stored_Player(server.Folder(), record, p));
    p.Apartment = kBuilding;
    p.AptXpos = static_cast<std::int16_t>(roomX);
    p.AptYpos = static_cast<std::int16_t>(roomY);
    Give_Gold(p, kCarried);
    ASSERT_TRUE(Write_Stored_Player(server.Folder(), record, p));
  }
  static std::int16_t Goblin_Slot(const std::vector<Incoming>& seen) {
    for (const auto& in : seen) {
      if (in.id == 72 && in.As<clsPktMonsterLocation>().MonsterID() == kGoblin) {
        return in.As<clsPktMonsterLocation>().pIndex();
      }
    }
    return 0;
  }
  static bool Shows(const Incoming& in, std::int16_t slot) {
    if (in.id == 72) return in.As<clsPktMonsterLocation>().pIndex() == slot;
    if (in.id == 17) return in.As<clsPktPlayerLocation>().Index() == slot;
    return false;
  }
};

TEST_F(NewWorldE2E, TheTameStaysInViewAndEveryTenantGetsHisBoxBack) {
  StartServer(kSettings);
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bobby"}, {"Hero", "Bob"})) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Place_Stored_Players(server.Folder(), {{kHeroX, kHeroY}, {kBobX, kBobY}}));
  Dry_Ground(kHeroX, kHeroY);
  Dry_Ground(kSpawnX, kHeroY);
  Dry_Ground(kBobX, kBobY);
  Store_Spawn_Point(server.Folder(), kGoblin, kSpawnX, kHeroY, 30, 30);
  ASSERT_NO_FATAL_FAILURE(Tenant(0, kHeroX - 3, kHeroY - 3));
  ASSERT_NO_FATAL_FAILURE(Tenant(1, kBobX - 3, kBobY - 3));
  PlayerRecord hero, bob;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, hero));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, bob));
  // A new character's own coins come on top of the gold given.
  const std::int32_t heroGold = Gold_Of(hero), bobGold = Gold_Of(bob);
  Lay_Stored_Item(server.Folder(), kMapSize, Laid(kLedger, kHeroX - 5, kHeroY - 5, 250));
  const std::int32_t heroRoom =
      Lay_Stored_Item(server.Folder(), kMapSize, Laid(kSign, kHeroX - 3, kHeroY - 3, hero.UUID));
  const std::int32_t bobRoom = Lay_Stored_Item(server.Folder(), kMapSize, Laid(kSign, kBobX - 3, kBobY - 3, bob.UUID));
  server.Folder().Write("apartment.dat", Apartment_File({{hero.UUID, kHeroBox, heroRoom, kHeroX - 3, kHeroY - 3},
                                                         {bob.UUID, kBobBox, bobRoom, kBobX - 3, kBobY - 3}}));
  StartServer(kSettings);

  {
    auto c = Logged_On(Port(), "127.0.0.1", "Alice", false);
    ASSERT_TRUE(c);
    const std::int16_t goblin = Goblin_Slot(Enter_World_Messages(*c, "Hero"));
    ASSERT_GE(goblin, 100) << Output();
    c->SendText("/APARTMENT");
    ASSERT_TRUE(Hear(*c, "Apartment: Gold=50   Rent/Price=250   Over due=False")) << Output();
    AdvanceClock(1.05);  // one typed command a second
    c->SendText("/tame " + std::to_string(goblin));
    ASSERT_TRUE(Hear(*c, "You succeed to tame Goblin Raider")) << Output();

    server.Command("create 77");
    // The whole view the new world sends comes between the two notices.
    ASSERT_TRUE(Hear(*c, "Recreating world...")) << Output();
    bool tameShown = false, boxBack = false, recreated = false;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!recreated && std::chrono::steady_clock::now() < end) {
      const auto in = c->Receive();
      if (!in) break;
      tameShown |= Shows(*in, goblin);
      boxBack |= in->text == kHeroTold;
      recreated = in->text == "World recreated.";
    }
    ASSERT_TRUE(recreated) << Output();
    EXPECT_TRUE(tameShown) << "the tame stands in the hero's view on the new map\n" << Output();
    EXPECT_TRUE(boxBack) << Output();
    AdvanceClock(1.05);
    c->SendText("/APARTMENT");
    EXPECT_TRUE(Hear(*c, "You do not have an apartment")) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_NE(Output().find("Saved 1 tamed monsters"), std::string::npos) << Output();

  // The hero was paid in the world; Bob's box waits in his record. No room
  // is rented any more.
  PlayerRecord heroAfter, bobAfter;
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 0, heroAfter));
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, bobAfter));
  EXPECT_EQ(Gold_Of(heroAfter), heroGold + kHeroBox);
  EXPECT_EQ(heroAfter.Apartment, 0);
  EXPECT_EQ(bobAfter.Apartment, 0);
  EXPECT_EQ(bobAfter.AptXpos, 0);
  EXPECT_EQ(Gold_Of(bobAfter), bobGold);
  const std::string rooms = server.Folder().Read("apartment.dat");
  ASSERT_EQ(rooms.size(), 4u + 10 * 128);
  const std::vector<std::uint8_t> bytes(rooms.begin(), rooms.end());
  EXPECT_EQ(LittleAt(bytes, 4, 2), 0);
  EXPECT_EQ(LittleAt(bytes, 4 + 128, 2), 0);

  StartServer(kSettings);
  {
    auto c = Logged_On(Port(), "127.0.0.2", "Bobby", false);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Enter_World(*c, "Bob")) << Output();
    const auto told = Hear(*c, kBobTold);
    ASSERT_TRUE(told) << Output();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0);
  ASSERT_TRUE(Read_Stored_Player(server.Folder(), 1, bobAfter));
  EXPECT_EQ(Gold_Of(bobAfter), bobGold + kBobBox);
  EXPECT_EQ(bobAfter.Apartment, 0);
}

}  // namespace
