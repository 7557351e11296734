/*
 * Tests the tame store against real files in the data folder. It covers the owner record layout,
 * the 100-record minimum of the owner table, what a load resets, which slots a save writes, files
 * of the wrong length, and the files the world save writes. Fixture helpers write and read whole
 * files, list files by prefix, and build stored pairs and owner files byte by byte.
 */
#include "npcs/tame_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "core/settings/settings.h"
#include "monsters/monster_record_image.h"
#include "npcs/tame_test_fixture.h"
#include "platform/data_folder.h"
#include "players/store/player_record_image.h"
#include "testkit/byte_patterns.h"
#include "testkit/fake_clock.h"
#include "world/stores/world_save.h"
#include "world/world_maps.h"

namespace {

class TameStoreTest : public TameTest {
 protected:
  static std::string Path(const char* name) { return platform::DataPath(name); }
  static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Read(const char* name) {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(Path(name), bytes);
    return bytes;
  }
  static bool Exists(const char* name) { return std::filesystem::exists(Path(name)); }
  // The files in the data folder whose names begin with prefix.
  static std::vector<std::string> Named(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(platform::DataPath(""))) {
      const std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }
  // A stored pair: a tame of owner record 1 at (x, y, 0), named.
  static std::vector<std::uint8_t> Pair(int x, const std::string& name, float priceFactor = 1, std::int16_t initFlag = -1) {
    PlayerRecord p;
    p.InUse = -1;
    p.ConnectionIndex = NoConnection;
    p.Name.Assign(name);
    p.Xpos = static_cast<std::int16_t>(x);
    p.Ypos = 12;
    p.TameOwnerIndex = 1;
    p.TameGroup = 1;
    p.PriceFactor = priceFactor;
    p.TameInitFlag = initFlag;
    p.Strength = p.Dexterity = p.Quickness = p.Intelligence = p.Wisdom = 7;
    p.StrengthRaises = 3;
    p.Target = 4;
    p.ChaseCounter = 6;
    p.LastMoveTime = 99;
    MonsterRecord m;
    m.Active = -1;
    m.MonsterNo = kBeast;
    m.Mode = MonsterModeFollow;
    m.Leader = 1;
    m.OwnerUUID = 1;
    m.AttackTarget = 3;
    m.UseTarget = 8;
    m.EventScheduled = -1;
    m.RaceIndex = 0x01020304;
    std::vector<std::uint8_t> out = PlayerRecordImage(p);
    const std::vector<std::uint8_t> mi = MonsterRecordImage(m);
    out.insert(out.end(), mi.begin(), mi.end());
    return out;
  }
  static std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // count is written as announced and records says how many follow, so the two can disagree to
  // make a file of the wrong length. Record i carries UUID 1000 + i and i in Spare[0].
  static std::vector<std::uint8_t> Owners(std::int32_t count, int records) {
    ByteWriter out;
    out.I32(count);
    for (int i = 1; i <= records; ++i) {
      TameOwner o;
      o.Active = -1;
      o.OwnerUUID = 1000 + i;
      o.Spare[0] = static_cast<std::uint8_t>(i);
      WriteRecord(out, o);
    }
    return out.Take();
  }
  // Lets a test compare the load's LastMoveTime with GetTime.
  FakeClock clock;
};

// Active takes bytes 0 and 1, so OwnerUUID starts at 2. FriendUUID runs from 10 for 84 bytes,
// which puts EnemyUUID at 94 and its entry 20 at 94 + 80 = 174. IgnoreAll sits at 178, and Spare
// runs from 180 to 278, the last byte of 279.
TEST_F(TameStoreTest, AnOwnerRecordIs279BytesWithItsFieldsAtTheirOffsetsAndItsSpareKept) {
  const std::vector<std::uint8_t> bytes = NanFreePattern(kTameOwnerSize);
  TameOwner o;
  ByteReader in(bytes);
  ReadRecord(in, o);
  EXPECT_EQ(in.Remaining(), 0u);
  ByteWriter out;
  WriteRecord(out, o);
  EXPECT_EQ(out.Take(), bytes);
  EXPECT_EQ(o.OwnerUUID, LittleAt(bytes, 2, 4));
  EXPECT_EQ(o.EnemyAll, LittleAt(bytes, 8, 2));
  EXPECT_EQ(o.FriendUUID.at(0), LittleAt(bytes, 10, 4));
  EXPECT_EQ(o.EnemyUUID.at(0), LittleAt(bytes, 94, 4));
  EXPECT_EQ(o.EnemyUUID.at(20), LittleAt(bytes, 174, 4));
  EXPECT_EQ(o.IgnoreAll, LittleAt(bytes, 178, 2));
  EXPECT_EQ(o.Spare[0], bytes[180]);
  EXPECT_EQ(o.Spare[98], bytes[278]);
}

// Without a file the table has 100 free records: 4 + 100 * 279 = 27904 bytes, count 100.
TEST_F(TameStoreTest, TheOwnerTableHasAtLeast100RecordsFilledAsFarAsTheFileReaches) {
  modTame_Init();
  EXPECT_EQ(TameOwners.Upper(), 100);
  const std::vector<std::uint8_t> fresh = Tame_Owners_Image();
  EXPECT_EQ(fresh.size(), 27904u);
  EXPECT_EQ(LittleAt(fresh, 0, 4), 100);

  // 130 grows the table past 100; 70 leaves it at 100, with records 71 up free.
  for (const int count : {130, 70}) {
    Write(kTameFile, Owners(count, count));
    modTame_Init();
    EXPECT_EQ(TameOwners.Upper(), std::max(count, 100)) << count;
    EXPECT_EQ(TameOwners.at(count).OwnerUUID, 1000 + count) << count;
    EXPECT_EQ(TameOwners.at(count).Spare[0], static_cast<std::uint8_t>(count)) << count;
    if (count < 100) {
      EXPECT_EQ(TameOwners.at(count + 1).Active, 0);
    }
    // Written back whole: the same records, and the free ones up to 100.
    const std::vector<std::uint8_t> again = Tame_Owners_Image();
    EXPECT_EQ(again.size(), 4 + static_cast<std::size_t>(std::max(count, 100)) * kTameOwnerSize) << count;
    const std::vector<std::uint8_t> stored = Owners(count, count);
    // Only the records are compared, past the 4-byte count, since for 70 the count written back is
    // 100.
    EXPECT_TRUE(std::equal(stored.begin() + 4, stored.end(), again.begin() + 4)) << count;
  }
}

TEST_F(TameStoreTest, LoadedTamesGoHomeFollowNobodyAndLoseTheirClockReadings) {
  Write(kTameFile, Owners(1, 1));
  // Trader has price factor 5000 and init flag 0, so the load caps it at 1000 and zeroes its
  // attributes once. Lost sits at x 0 and is dropped. Cheap keeps its values because its flag is
  // already -1.
  Write(kTamePlayerFile, Join({Pair(10, "Trader", 5000, 0), Pair(0, "Lost"), Pair(11, "Cheap", 2.5f)}));
  modTame_Init();
  const PlayerRecord& a = PlayerAt(100);
  const MonsterRecord& m = Monsters.at(1);
  EXPECT_EQ(a.Name.Trimmed(), "Trader");
  EXPECT_EQ(a.ConnectionIndex, NoConnection);
  EXPECT_EQ(a.MonsterIndex, 1);
  EXPECT_EQ(a.TameOwnerIndex, 1);
  EXPECT_EQ(a.PriceFactor, 1000.0f);
  EXPECT_EQ((std::vector<int>{a.Strength, a.Dexterity, a.Quickness, a.Intelligence, a.Wisdom, a.TameInitFlag}),
            (std::vector<int>{0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(a.StrengthRaises, 3) << "the raise counts stay";
  EXPECT_EQ((std::vector<double>{a.LastAttackTime, a.LastCastTime, static_cast<double>(a.Target),
                                 static_cast<double>(a.ChaseCounter), static_cast<double>(a.Approved)}),
            (std::vector<double>{0, 0, 0, 0, -1}));
  EXPECT_EQ(a.LastMoveTime, GetTime());
  EXPECT_EQ((std::vector<int>{m.PlayerIndex, m.Mode, m.Leader, m.OwnerUUID, m.AttackTarget, m.UseTarget,
                              m.EventScheduled, m.RaceIndex}),
            (std::vector<int>{100, 0, 0, 0, 0, 0, 0, 0x01020304}));
  // The presence map holds slot plus one: 101 for slot 100.
  EXPECT_EQ(Presence_Map.at(10, 12, 0), 101);

  // The pair off the map is dropped; the next one keeps its own slot number.
  EXPECT_EQ(PlayerAt(101).InUse, 0);
  EXPECT_EQ(Monsters.at(2).Active, 0);
  EXPECT_EQ(PlayerAt(102).Name.Trimmed(), "Cheap");
  EXPECT_EQ(PlayerAt(102).PriceFactor, 2.5f);
  EXPECT_EQ(PlayerAt(102).Strength, 7) << "its attributes were reset once already";
  EXPECT_EQ(Monsters.at(3).PlayerIndex, 102);
  bool warned = false;
  // The dropped pair must leave a warning that names its cell.
  for (const auto& l : world.LogLines()) warned |= l.rfind("WARNING_modTame_Init : stage=34 : (0, 12, 0)", 0) == 0;
  EXPECT_TRUE(warned);
}

TEST_F(TameStoreTest, ARoundTripGivesBackEveryTameByteForByteButForTheLoadsResets) {
  Write(kTameFile, Owners(1, 1));
  const std::vector<std::uint8_t> stored = Join({Pair(10, "One"), Pair(11, "Two")});
  Write(kTamePlayerFile, stored);
  modTame_Init();
  std::int32_t count = 0;
  const std::vector<std::uint8_t> saved = Tame_Pairs_Image(count);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(saved.size(), 2 * kTamePairSize);
  // What the load changes, put back as stored: then nothing else differs.
  for (int i = 0; i < 2; ++i) {
    PlayerRecord p = PlayerAt(100 + i);
    MonsterRecord m = Monsters.at(1 + i);
    p.Target = 4;
    p.ChaseCounter = 6;
    p.LastMoveTime = 99;
    p.Approved = 0;
    p.MonsterIndex = 0;
    m.Mode = MonsterModeFollow;
    m.Leader = 1;
    m.OwnerUUID = 1;
    m.AttackTarget = 3;
    m.UseTarget = 8;
    m.EventScheduled = -1;
    m.PlayerIndex = 0;
    std::vector<std::uint8_t> back = PlayerRecordImage(p);
    const std::vector<std::uint8_t> mi = MonsterRecordImage(m);
    back.insert(back.end(), mi.begin(), mi.end());
    EXPECT_TRUE(std::equal(back.begin(), back.end(), stored.begin() + i * kTamePairSize)) << i;
  }
  // The saved monster record carries race index 0x01020304 at offset 716 and player index 100 at
  // offset 4.
  EXPECT_EQ(LittleAt(saved, kPlayerRecordSize + 716, 4), 0x01020304);
  EXPECT_EQ(LittleAt(saved, kPlayerRecordSize + 4, 2), 100);
}

TEST_F(TameStoreTest, OnlyTheSlotsOfLiveTamedMonstersAreStored) {
  Owner(1, kMe);
  Tamed(100, 1);
  // A wild monster, an unused tame and a character in a high slot with an owner index are all left
  // out, so only slots 100 and 104 are written.
  Beast(101, 31, 30);  // wild
  Tamed(102, 1).InUse = 0;
  world.Character(3, 103, 33, 30).TameOwnerIndex = 1;  // a character in a high slot
  Tamed(104, 1, 34, 30);
  std::int32_t count = 0;
  const std::vector<std::uint8_t> pairs = Tame_Pairs_Image(count);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(pairs.size(), 2 * kTamePairSize);
  PlayerRecord second;
  ReadPlayerRecordImage(std::span<const std::uint8_t>(pairs).subspan(kTamePairSize, kPlayerRecordSize), second);
  EXPECT_EQ(second.Xpos, 34);
}

TEST_F(TameStoreTest, AStoreOfTheWrongLengthGoesAsideAndItsTamesStartEmpty) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"owners announced but missing", kTameFile, Owners(130, 120)},
      {"a partial owner record", kTameFile, [] {
         auto b = Owners(100, 100);
         b.push_back(1);
         return b;
       }()},
      {"a negative count", kTameFile, Owners(-1, 0)},
      {"a partial pair", kTamePlayerFile, [] {
         auto b = Pair(10, "One");
         b.resize(b.size() - 1);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    // Every tame* file is removed first, so an aside copy left by an earlier case is not counted
    // again.
    for (const std::string& n : Named("tame")) std::filesystem::remove(Path(n.c_str()));
    Write(c.file, c.bytes);
    world.Clear();
    modTame_Init();
    // After the bad file is moved aside the store starts empty: 100 free owner records and no tame
    // in slot 100.
    EXPECT_EQ(TameOwners.Upper(), 100) << c.name;
    EXPECT_EQ(TameOwners.at(1).Active, 0) << c.name;
    EXPECT_EQ(PlayerAt(100).InUse, 0) << c.name;
    EXPECT_FALSE(Exists(c.file)) << c.name;
    EXPECT_EQ(Named(std::string(c.file) + ".").size(), 1u) << c.name;
    bool logged = false;
    for (const auto& l : world.LogLines()) logged |= l.find("moved to") != std::string::npos;
    EXPECT_TRUE(logged) << c.name;
  }
}

TEST_F(TameStoreTest, TheWorldSaveWritesBothFilesInItsCommitUnlessTamesAreNotSaved) {
  modTame_Init();
  Owner(1, kMe);
  Tamed(100, 1);
  Tamed(101, 1, 31, 30);
  // A file with a similar name is neither read nor overwritten.
  Write("tameplayer.old", {1, 2, 3});  // left by some earlier server: neither read nor in the way
  modWorld_Save_World();
  EXPECT_EQ(Read(kTameFile), Tame_Owners_Image());
  EXPECT_EQ(Read(kTamePlayerFile).size(), 2 * kTamePairSize);
  EXPECT_EQ(Read("tameplayer.old"), (std::vector<std::uint8_t>{1, 2, 3}));
  bool saved = false;
  for (const auto& l : world.LogLines()) saved |= l == "Saved 2 tamed monsters";
  EXPECT_TRUE(saved);

  // With DONOTSAVETAMES the files keep what the last save wrote.
  const std::vector<std::uint8_t> owners = Read(kTameFile);
  Tamed(102, 1, 32, 30);
  TameOwners.at(1).IgnoreAll = -1;
  // With tame saving off the world save writes neither file, and the third tame and the changed
  // IgnoreAll flag stay unsaved.
  Settings.SaveTamesOn = 0;
  world.Clear();
  modWorld_Save_World();
  EXPECT_EQ(Read(kTameFile), owners);
  EXPECT_EQ(Read(kTamePlayerFile).size(), 2 * kTamePairSize);
  for (const auto& l : world.LogLines()) EXPECT_EQ(l.find("tamed monsters"), std::string::npos) << l;

  // The next start gives them back at their places.
  Settings.SaveTamesOn = -1;
  modWorld_Save_World();
  for (int s = 100; s <= 102; ++s) {
    // Clearing the slots and the presence map lets the load place the tames again.
    Presence_Map.at(PlayerAt(s).Xpos, PlayerAt(s).Ypos, 0) = 0;
    PlayerAt(s) = PlayerRecord{};
  }
  modTame_Init();
  EXPECT_EQ(TameOwners.at(1).IgnoreAll, -1);
  EXPECT_EQ(modTame_Count(kMe), 3);
  // The third tame, in slot 102 at (32,30), is back, with 103 in the presence map.
  EXPECT_EQ(Presence_Map.at(32, 30, 0), 103);
}

}  // namespace
