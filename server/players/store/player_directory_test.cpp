/*
 * Tests modPlayer_Init_UUID's rebuild of PlayerDirectory from player.dat, and the lookups built on
 * the directory. Store writes records straight to disk with PlayerDat::Write before Init reads
 * them, and Stored reads them back through PlayerDat. TearDown restores the settings, the global
 * directory and NextUUID for the next test.
 */
#include "players/store/player_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/dates.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/player_dat.h"
#include "players/store/player_record_image.h"
#include "testkit/fake_clock.h"
#include "world/world_state.h"

namespace {

// A living character; a uuid of 0 leaves Init to assign one.
PlayerRecord Character(const std::string& account, const std::string& name, std::int32_t uuid) {
  PlayerRecord p;
  p.InUse = -1;
  p.ClientName.Assign(account);
  p.Name.Assign(name);
  p.UUID = uuid;
  return p;
}

class PlayerDirectoryTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
    // A limit of 1 means that a single other active character on the account already reaches it.
    Settings.MAXACTIVEPLAYERS = 1;
    modWorld_Init_State();
    modPlayer_Init_Slots(10);
  }
  void TearDown() override {
    Settings_Init();
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    PlayersTest::TearDown();
  }
  void Store(const std::vector<PlayerRecord>& records) {
    PlayerDat file;
    for (std::size_t i = 0; i < records.size(); ++i) file.Write(static_cast<std::int64_t>(i) + 1, records[i]);
  }
  PlayerRecord Stored(std::int64_t recordNo) {
    PlayerDat file;
    PlayerRecord p;
    file.Read(recordNo, p);
    return p;
  }

  // Fill_Entry reads this clock for characters that never entered the world.
  FakeClock clock;  // 15 March 2011
};

// The first pass sets NextUUID to 5, the highest in range. The second pass then gives record 4
// UUID 6 and writes it back. Record 6 holds UUID 5, so entry 5 points to record 6: entries are
// indexed by UUID, not by record.
TEST_F(PlayerDirectoryTest, ARecordWithoutAUuidGetsTheNextOneWrittenInPlace) {
  Store({Character("acc1", "One", 1), Character("acc1", "Two", 2), Character("acc2", "Three", 3),
         Character("acc2", "Newcomer", 0), Character("acc3", "Four", 4), Character("acc3", "Five", 5)});
  const std::string before = folder.Read("player.dat");
  modPlayer_Init_UUID();
  EXPECT_EQ(NextUUID, 6);
  EXPECT_EQ(Stored(4).UUID, 6);
  EXPECT_EQ(PlayerDirectory(6).RecordNo, 4);
  EXPECT_EQ(PlayerDirectory(6).Name.Trimmed(), "Newcomer");
  EXPECT_EQ(PlayerDirectory(5).RecordNo, 6);
  // Only the UUID of record 4 changed in the whole file.
  const std::string after = folder.Read("player.dat");
  ASSERT_EQ(after.size(), before.size());
  // Skips the four bytes from uuidAt, inside record 4, and requires every other byte to be
  // unchanged.
  const std::size_t uuidAt = 3 * kPlayerRecordSize + 12949;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= uuidAt && i < uuidAt + 4) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_TRUE(LogLines().empty());
}

// Only record 4 has both an account and a name, so it alone gets a UUID, and it gets 1. The others
// keep UUID 0 and fill entry 0, which lookups never visit because their loops start at 1.
TEST_F(PlayerDirectoryTest, RecordsWithoutANameOrAccountStayWithoutAUuid) {
  PlayerRecord noName = Character("acc", "", 0);
  noName.Level = 7;
  Store({noName, Character("", "Nobody", 0), PlayerRecord{}, Character("acc", "Real", 0)});
  modPlayer_Init_UUID();
  EXPECT_EQ(NextUUID, 1);
  EXPECT_EQ(Stored(1).UUID, 0);
  EXPECT_EQ(Stored(2).UUID, 0);
  // No UUID was given, so Scan_Record wrote nothing back.
  EXPECT_EQ(Stored(3), PlayerRecord{});  // a never-written record is left as it is
  EXPECT_EQ(Stored(4).UUID, 1);
  EXPECT_EQ(PlayerDirectory(0).InUse, -1);  // entry 0 takes them; no lookup visits it
  EXPECT_EQ(modPlayer_Get_UUID("Nobody"), 0);
}

// Older and Alpha share UUID 1. Records are scanned in file order, so Alpha in record 2 overwrites
// the entry.
TEST_F(PlayerDirectoryTest, EntriesCarryTheRecordsFacts) {
  PlayerRecord a = Character("acc", "Alpha", 1);
  a.Level = 12;
  a.Skill(1).Base = 30;
  a.Skill(1).Raised = 12;
  a.Skill(50).Raised = 3;
  a.MaxLife = 140;
  a.Wisdom = 18;
  a.TotalExp = 5000;
  a.EnterDate = 40000.5;
  a.OnlineTime = 321;
  PlayerRecord boss = Character("acc", "Boss", 2);
  boss.SuperAdmin = -1;
  boss.Level = 99;
  boss.TotalExp = 77;
  PlayerRecord gone = Character("acc", "Gone", 3);
  gone.InUse = 0;
  gone.Deleted = -1;
  PlayerRecord older = Character("acc", "Older", 1);  // same UUID as Alpha, earlier in the file
  Store({older, a, boss, gone});
  modPlayer_Init_UUID();

  const DirectoryEntry& e = PlayerDirectory(1);
  EXPECT_EQ(e.Name.Trimmed(), "Alpha");  // the later record owns the entry
  EXPECT_EQ(e.RecordNo, 2);
  // 30 + 12 = 42; entry 50 is 0 + 3; 100 is Level, 101 MaxLife and 108 Wisdom, the ninth value of
  // the tail.
  EXPECT_EQ(e.Stats(1), 42);
  EXPECT_EQ(e.Stats(50), 3);
  EXPECT_EQ(e.Stats(100), 12);
  EXPECT_EQ(e.Stats(101), 140);
  EXPECT_EQ(e.Stats(108), 18);
  EXPECT_EQ(e.TotalExp, 5000);
  EXPECT_EQ(e.LastOnline, 40000.5);
  EXPECT_EQ(e.TribunalValue, 321);
  EXPECT_EQ(Stored(2).OnlineTime, 321);  // without TRIBUNALRULES the file keeps counting

  // Fill_Entry returns before the stats and TotalExp for a super-administrator, but Level was
  // already copied.
  EXPECT_EQ(PlayerDirectory(2).Stats(100), 0);  // rankings leave super-administrators out
  EXPECT_EQ(PlayerDirectory(2).TotalExp, 0);
  EXPECT_EQ(PlayerDirectory(2).Level, 99);
  // Never in the world: gone for a year before today.
  EXPECT_EQ(PlayerDirectory(2).LastOnline, std::floor(SerialFromDate(FakeClock::Noon())) - 365);

  EXPECT_EQ(PlayerDirectory(3).Deleted, -1);
  // Names are trimmed and uppercased, so " alpha " matches; the deleted Gone is skipped.
  EXPECT_EQ(modPlayer_Get_UUID("gone"), 0);
  EXPECT_EQ(modPlayer_Get_UUID("  alpha "), 1);
}

// OnlineTime is zeroed and written to disk, but the entry gets 90, because the value is restored
// before Fill_Entry.
TEST_F(PlayerDirectoryTest, UnderTribunalRulesTheTimeOnlineMovesIntoTheDirectory) {
  PlayerRecord a = Character("acc", "Alpha", 1);
  a.OnlineTime = 90;
  Store({a});
  Settings.TRIBUNALRULES = -1;
  modPlayer_Init_UUID();
  EXPECT_EQ(PlayerDirectory(1).TribunalValue, 90);
  EXPECT_EQ(Stored(1).OnlineTime, 0);
}

// PlayerDat creates the missing file, and Redim(0 + 10) gives Upper 10.
TEST_F(PlayerDirectoryTest, AMissingFileIsCreatedEmpty) {
  modPlayer_Init_UUID();
  EXPECT_TRUE(folder.Exists("player.dat"));
  EXPECT_EQ(NextUUID, 0);
  EXPECT_EQ(PlayerDirectory.Upper(), 10);
  EXPECT_TRUE(LogLines().empty());
}

// 100 bytes follow one whole record. The cut keeps a copy under a "player.dat.partial-" name and
// shortens the file to one record, after which record 1's UUID 0 becomes 1.
TEST_F(PlayerDirectoryTest, APartialLastRecordIsKeptAsideAndCutSoNewCharactersCanBeMade) {
  Store({Character("acc", "Alpha", 0)});
  const std::string damaged = folder.Read("player.dat") + std::string(100, 'x');
  folder.Write("player.dat", damaged);
  modPlayer_Init_UUID();
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 1u);
  const std::string head = "WARNING: player.dat ended in a partial record (100 bytes after record 1); it was cut off, "
                           "the whole file kept as ";
  ASSERT_EQ(log[0].substr(0, head.size()), head);
  const std::string kept = log[0].substr(head.size());
  EXPECT_NE(kept.find("player.dat.partial-"), std::string::npos) << kept;
  EXPECT_EQ(folder.Read(kept.substr(kept.rfind('/') + 1)), damaged);
  EXPECT_EQ(folder.Read("player.dat").size(), kPlayerRecordSize);
  EXPECT_EQ(Stored(1).UUID, 1);

  // The next character goes to record 2 again.
  PlayerDat file;
  // Record 2 is Count() + 1 again, so the append is allowed.
  file.Write(2, Character("acc", "Beta", 2));
  EXPECT_EQ(file.Count(), 2);
}

// UUID -5 and UUID 2000000000, which is beyond 4 + kUuidSlack, are ignored by the first pass and
// raised in the second. Guard logs each and goes on, Beta gets UUID 2, and the directory stays
// small.
TEST_F(PlayerDirectoryTest, ADamagedUuidIsLoggedAndTheOtherRecordsStillCount) {
  Store({Character("acc", "Alpha", 1), Character("acc", "Broken", -5), Character("acc", "Wild", 2000000000),
         Character("acc", "Beta", 0)});
  modPlayer_Init_UUID();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error_modPlayer_Init_UUID : record 2 holds UUID -5",
                                                  "Error_modPlayer_Init_UUID : record 3 holds UUID 2000000000"}));
  EXPECT_EQ(NextUUID, 2);
  EXPECT_EQ(PlayerDirectory(2).Name.Trimmed(), "Beta");
  EXPECT_LT(PlayerDirectory.Upper(), 100);
}

// Found by fuzzing: the entry was made, then the ranking values overflowed,
// and the repaired UUID never reached the file.
TEST_F(PlayerDirectoryTest, ARecordWhoseEntryFailsKeepsNoHalfEntryAndStillGetsItsUuid) {
  // 30000 + 30000 exceeds 16 bits, so Add16 raises Overflow in the stats. The record was already
  // written with UUID 2, and the entry was never assigned. Both tribunal settings are tried
  // because under tribunal rules the record is written in any case.
  PlayerRecord broken = Character("acc", "Broken", 0);
  broken.Skill[3].Base = 30000;
  broken.Skill[3].Raised = 30000;
  for (const bool tribunal : {false, true}) {
    SCOPED_TRACE(tribunal ? "tribunal rules" : "no tribunal rules");
    Settings.TRIBUNALRULES = tribunal ? -1 : 0;
    // Store restores the original records before each round, and Init rebuilds everything from
    // them.
    Store({Character("acc", "Alpha", 1), broken, Character("acc", "Beta", 0)});
    ClearLog();
    modPlayer_Init_UUID();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Init_UUID : Overflow"});
    EXPECT_EQ(Stored(2).UUID, 2);
    EXPECT_EQ(PlayerDirectory(2).InUse, 0) << "no half-made entry";
    EXPECT_EQ(Stored(3).UUID, 3);
    EXPECT_EQ(PlayerDirectory(3).Name.Trimmed(), "Beta");
    EXPECT_EQ(PlayerDirectory(3).RecordNo, 3);
  }
}

TEST_F(PlayerDirectoryTest, ActiveCharactersOfAnAccount) {
  PlayerRecord a = Character("Acc", "Alpha", 1);
  a.Active = -1;
  PlayerRecord b = Character("other", "Beta", 2);
  b.Active = -1;
  PlayerRecord c = Character("acc", "Gamma", 3);
  c.Active = -1;
  c.Deleted = -1;
  Store({a, b, c});
  modPlayer_Init_UUID();
  // " ACC " and "Acc" give the same key, so only Alpha counts: Gamma is deleted and Beta has
  // another account. A count of 1 reaches the limit of 1.
  PlayerAt(1) = Character(" ACC ", "Delta", 4);
  EXPECT_EQ(modPlayer_Client_Active(1), -1);
  Settings.MAXACTIVEPLAYERS = 2;
  EXPECT_EQ(modPlayer_Client_Active(1), 0);
  // Slot 99 lies beyond the 10 slots, so the lookup raises, and Guard logs it and returns -1.
  EXPECT_EQ(modPlayer_Client_Active(99), -1);  // an error answers true
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error_modPlayer_Client_Active : Subscript out of range"});
}

TEST_F(PlayerDirectoryTest, GameHoursSinceTheLastVisit) {
  PlayerRecord& p = PlayerAt(1);
  p.LastOnlineYear = 1;
  p.LastOnlineMonth = 12;
  p.LastOnlineDay = 30;
  p.LastOnlineHour = 23;
  WorldState.Year = 2;
  WorldState.Month = 1;
  WorldState.Day = 1;
  WorldState.Hour = 1;
  // The last visit is 8640 + 12 × 720 + 30 × 24 + 23 = 18023 hours, and now is 17280 + 720 + 24 +
  // 1 = 18025, a difference of 2.
  EXPECT_EQ(modPlayer_Get_Vhours_Last_Onlnine(1), 2);
  WorldState.Year = 40;  // far beyond what 16 bits of hours hold
  // 346345 − 18023 = 328322, which is beyond what 16 bits hold.
  EXPECT_EQ(modPlayer_Get_Vhours_Last_Onlnine(1), 38 * 8640 + 2);
}

}  // namespace
