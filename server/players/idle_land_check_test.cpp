/*
 * Tests modPlayer_Idle_Land_Check against character records written to a temporary data folder.
 * SetUp puts the world calendar at year 100, month 1, day 1, with a 360-day limit, and defines a
 * stackable gold item, a wooden door and a trader monster kind. Store writes the characters and
 * builds the directory. Trader adds a monster tamed by a given owner, and Record reads a stored
 * character back after the pass. The cases cover land past the limit, administrators, unstamped
 * characters, traders and their gold, player-set doors, and a directory gap.
 */
#include "players/idle_land_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "testkit/small_world.h"
#include "testkit/temp_folder.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kGold = 1, kDoor = 2, kTraderKind = 3;

struct Stored {
  const char* name;
  std::int16_t year, month, day;  // last online
  std::int16_t landClaims = 0;
  std::int16_t admin = 0;
};

// The world stands at year 100, month 1, day 1: day 36,531, past what 16 bits
// hold. Year 99, month 1, day 6 is 360 days back.
class IdleLandCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    modMonster_Init_Monsters();
    // A character is idle only when more than 360 world days have passed, with each year counted
    // as 365 days and each month as 30.
    Settings.LANDOWNERTIMETOLIVEDAYS = 360;
    WorldState.Year = 100;
    WorldState.Month = 1;
    WorldState.Day = 1;
    GoldItemID = kGold;
    world.Definition(kGold).Stackable = -1;
    world.Definition(kDoor).SubType.Assign("wooddoor");
    world.MonsterKind(kTraderKind).Active = -1;
    world.MonsterKind(kTraderKind).Name.Assign("Trader");
  }
  void TearDown() override {
    WorldState = WorldStateRecord{};
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    platform::DataFolder_Init();
  }
  // Stores the characters as UUIDs 1, 2, ... and builds the directory.
  static void Store(const std::vector<Stored>& rows) {
    PlayerDat file;
    std::int32_t uuid = 0;
    for (const Stored& r : rows) {
      PlayerRecord p;
      p.InUse = -1;
      p.ClientName.Assign("acct");
      p.Name.Assign(r.name);
      p.UUID = ++uuid;
      p.LastOnlineYear = r.year;
      p.LastOnlineMonth = r.month;
      p.LastOnlineDay = r.day;
      p.LandClaims = r.landClaims;
      p.Admin = r.admin;
      // Each record is written at the record number equal to its UUID, which is the number Record
      // reads back.
      file.Write(uuid, p);
    }
    modPlayer_Init_UUID();
  }
  static PlayerRecord Record(std::int64_t recordNo) {
    PlayerDat file;
    PlayerRecord p;
    file.Read(recordNo, p);
    return p;
  }
  // A trader tamed by the character of that UUID, standing at (x, 20).
  static std::int16_t Trader(std::int32_t ownerUUID, int x, std::int32_t gold) {
    const std::int16_t slot = modMonster_Add(kTraderKind, static_cast<std::int16_t>(x), 20, 0);
    // Each trader gets a new tame-owner entry at the end of the table, so several traders can
    // share one owner UUID.
    const int owner = TameOwners.Upper() + 1;
    TameOwners.Redim(owner, true);
    TameOwners(owner) = {-1, ownerUUID};
    PlayerAt(slot).TameOwnerIndex = owner;
    PlayerAt(slot).TraderGold = gold;
    PlayerAt(slot).Xpos = static_cast<std::int16_t>(x);
    PlayerAt(slot).Ypos = 20;
    return slot;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  SmallWorld world{240};
  TempFolder folder;
};

TEST_F(IdleLandCheckTest, LandGoesAfterMoreThanTheLimitOfDays) {
  // Keeper is 360 days idle and keeps its land, and Leaver is 361 days idle and loses it. Boss is
  // an administrator, and Newcomer has never been stamped.
  Store({{"Keeper", 99, 1, 6, 2}, {"Leaver", 99, 1, 5, 2}, {"Boss", 90, 1, 1, 3, -1}, {"Newcomer", 0, 0, 0, 1}});
  const struct {
    int x, y;
    std::int32_t owner, guild;
  } parcels[] = {{0, 0, 1, 7}, {1, 0, 2, 7}, {2, 3, 2, 8}, {4, 4, 3, 0}};
  for (const auto& p : parcels) {
    Land_Owner_Map(p.x, p.y).OwnerUUID = p.owner;
    Land_Owner_Map(p.x, p.y).GuildID = p.guild;
  }

  modPlayer_Idle_Land_Check();

  EXPECT_EQ(Record(1).LandClaims, 2) << "exactly 360 days away keeps the land";
  EXPECT_EQ(Land_Owner_Map(0, 0).OwnerUUID, 1);
  const PlayerRecord leaver = Record(2);
  EXPECT_EQ(leaver.LandClaims, 0);
  EXPECT_EQ(leaver.IdleLandNotice, -1);
  for (auto [x, y] : {std::pair{1, 0}, std::pair{2, 3}}) {
    EXPECT_EQ(Land_Owner_Map(x, y).OwnerUUID, 0);
    EXPECT_EQ(Land_Owner_Map(x, y).GuildID, 0);
  }
  EXPECT_TRUE(Logged("IDLELANDCLEANED: Leaver"));
  EXPECT_EQ(Record(3).LandClaims, 3) << "administrators are never idle";
  EXPECT_EQ(Land_Owner_Map(4, 4).OwnerUUID, 3);
  // Never stamped: today from now on, so safe for another 360 days.
  const PlayerRecord fresh = Record(4);
  EXPECT_EQ(fresh.LandClaims, 1);
  EXPECT_EQ(fresh.LastOnlineYear, 100);
  EXPECT_EQ(fresh.LastOnlineMonth, 1);
  EXPECT_EQ(fresh.LastOnlineDay, 1);
  const std::vector<std::string> lines = world.LogLines();
  // rfind at position 0 tests the prefix, so no log line may start with Error. This shows the
  // unstamped record was read and written back without a fault.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Error", 0) == 0; }),
            0);
}

TEST_F(IdleLandCheckTest, AnIdleOwnersTradersGoAndDropTheirGoldUpTo32000) {
  // Merchant was last online 730 days ago and loses its traders. Active was online 35 days ago and
  // keeps its trader.
  Store({{"Merchant", 98, 1, 1}, {"Active", 99, 12, 1}});
  const std::int16_t rich = Trader(1, 30, 50000);
  const std::int16_t poor = Trader(1, 40, 120);
  const std::int16_t kept = Trader(2, 50, 900);

  modPlayer_Idle_Land_Check();

  EXPECT_EQ(PlayerAt(rich).InUse, 0);
  EXPECT_EQ(PlayerAt(poor).InUse, 0);
  EXPECT_NE(PlayerAt(kept).InUse, 0);
  // The trader with 50,000 gold drops only 32,000, and the one with 120 drops it all, each on its
  // own cell.
  for (auto [x, gold] : {std::pair{30, 32000}, std::pair{40, 120}}) {
    const std::int32_t item = MapItems(x, 20, 0);
    ASSERT_NE(item, 0) << x;
    EXPECT_EQ(Items(item).ItemID, kGold);
    EXPECT_EQ(Items(item).Quantity, gold) << x;
  }
  EXPECT_EQ(MapItems(50, 20, 0), 0);
  EXPECT_TRUE(Logged("IDLETRADERCLEANED: Merchant : Trader"));
  // Without land claims the land step is skipped, so no idle notice is set even though the traders
  // were removed.
  EXPECT_EQ(Record(1).IdleLandNotice, 0) << "no land, no notice";
}

TEST_F(IdleLandCheckTest, OnlyDoorsThePlayerSetLoseTheirOwner) {
  Store({{"Builder", 98, 1, 1}});
  const std::int32_t set = world.Item(kDoor, 5, 5);
  const std::int32_t placed = world.Item(kDoor, 6, 5);
  for (const std::int32_t door : {set, placed}) {
    Items(door).OwnerUUID = 1;
    Items(door).Data7 = -1;
  }
  // Both doors belong to the character and carry Data7 -1. Only a Data5 of 333 separates the door
  // the player set from the one placed by other means.
  Items(set).Data5 = 333;
  Items(placed).Data5 = 332;

  modPlayer_Idle_Land_Check();

  EXPECT_EQ(Items(set).OwnerUUID, 0);
  EXPECT_EQ(Items(set).Data7, 0);
  EXPECT_EQ(Items(placed).OwnerUUID, 1);
  EXPECT_EQ(Items(placed).Data7, -1);
}

TEST_F(IdleLandCheckTest, TheFirstEntryWithoutARecordEndsThePass) {
  Store({{"First", 98, 1, 1, 1}, {"Gap", 98, 1, 1, 1}, {"After", 98, 1, 1, 1}});
  // A directory entry with record number 0 stops the walk, so the second and third characters are
  // never checked, idle as they are.
  PlayerDirectory(2).RecordNo = 0;

  modPlayer_Idle_Land_Check();

  EXPECT_EQ(Record(1).LandClaims, 0);
  EXPECT_EQ(Record(2).LandClaims, 1);
  EXPECT_EQ(Record(3).LandClaims, 1);
}

}  // namespace
