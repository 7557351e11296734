#include "players/store/player_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/data_folder.h"
#include "platform/record_patch.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_record_image.h"
#include "testkit/temp_folder.h"

namespace {

PlayerRecord Character(const std::string& name, std::int32_t uuid) {
  PlayerRecord p;
  p.InUse = -1;
  p.ClientName.Assign("account");
  p.Name.Assign(name);
  p.UUID = uuid;
  return p;
}

// Three stored characters, UUIDs 1..3 in records 1..3, and a directory for them.
class PlayerStoreTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
    modPlayer_Init_Slots(200);
    {
      PlayerDat file;
      for (int i = 1; i <= 3; ++i) {
        PlayerRecord p = Character("Stored" + std::to_string(i), i);
        p.Level = static_cast<std::int16_t>(i);
        file.Write(i, p);
      }
    }
    modPlayer_Init_UUID();
    ClearLog();
  }
  void TearDown() override {
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    PlayersTest::TearDown();
  }
  // What the world save does with the waiting records: one journaled commit.
  void CommitWaiting() {
    const PendingCharacters taken = Pending_Characters_Take();
    std::vector<std::uint8_t> image;
    taken.Patch_Image(image);
    platform::FileBatch batch;
    batch.SetJournal(folder.File("test.journal"));
    ASSERT_TRUE(batch.AddPatch(folder.File("player.dat"), image));
    ASSERT_TRUE(batch.Commit()) << platform::LastFileError();
    Pending_Characters_Saved(taken.Mark);
  }
  PlayerRecord Stored(std::int64_t recordNo) {
    PlayerDat file;
    PlayerRecord p;
    file.Read(recordNo, p);
    return p;
  }
  // Puts a connected character into a slot.
  PlayerRecord& Online(int slot, PlayerRecord p, std::int16_t connection = 5) {
    p.ConnectionIndex = connection;
    PlayerAt(slot) = p;
    return PlayerAt(slot);
  }
};

TEST_F(PlayerStoreTest, AnOnlineCharacterIsReadFromAndWrittenToHisSlot) {
  PlayerRecord& live = Online(7, Character("Stored2", 2));
  live.Level = 40;
  live.AdminMarks = 2;
  PlayerRecord got;
  EXPECT_TRUE(modPlayer_Get_Record(2, got));
  EXPECT_EQ(got.Level, 40);
  EXPECT_EQ(got.AdminMarks, 2);  // as the slot holds him, marks and all

  const std::string before = folder.Read("player.dat");
  got.Level = 41;
  modPlayer_Put_Record(2, got);
  EXPECT_EQ(PlayerAt(7).Level, 41);
  EXPECT_EQ(PlayerAt(7).AdminMarks, 2);
  EXPECT_EQ(folder.Read("player.dat"), before);
}

// An offline change waits for the world save, which writes it to its record
// and nowhere else; meanwhile every read of the record sees it.
TEST_F(PlayerStoreTest, AnOfflineWriteWaitsForTheSaveAndIsReadMeanwhile) {
  const std::string before = folder.Read("player.dat");
  PlayerRecord p;
  EXPECT_TRUE(modPlayer_Get_Record(2, p));
  EXPECT_EQ(p.Level, 2);
  p.Level = 55;
  p.DayLog(100) = 9;
  modPlayer_Put_Record(2, p);
  EXPECT_EQ(folder.Read("player.dat"), before) << "nothing is written before the save";
  EXPECT_EQ(Stored(2), p);
  PlayerRecord again;
  modPlayer_Get_Record(2, again);
  EXPECT_EQ(again, p);

  CommitWaiting();
  EXPECT_EQ(Pending_Character_Count(), 0u);
  const std::string after = folder.Read("player.dat");
  ASSERT_EQ(after.size(), before.size());
  const std::vector<std::uint8_t> image = PlayerRecordImage(p);
  EXPECT_EQ(after.substr(kPlayerRecordSize, kPlayerRecordSize), std::string(image.begin(), image.end()));
  EXPECT_EQ(after.substr(0, kPlayerRecordSize), before.substr(0, kPlayerRecordSize));
  EXPECT_EQ(after.substr(2 * kPlayerRecordSize), before.substr(2 * kPlayerRecordSize));
}

// The images' buffers go round (so that no save takes fresh memory for them):
// the one a save has written and let go holds the next character put, who
// reads back and is written as himself alone.
TEST_F(PlayerStoreTest, AnImageInABufferASaveGaveBackIsTheNextCharactersAlone) {
  Pending_Character_Images_Ready(1);
  PlayerRecord first = Stored(1);
  first.Level = 70;
  first.DayLog(100) = 9;
  modPlayer_Put_Record(1, first);
  CommitWaiting();

  const std::size_t fresh = Pending_Character_Fresh_Images();
  PlayerRecord next = Stored(3);
  next.Level = 4;
  modPlayer_Put_Record(3, next);
  EXPECT_EQ(Pending_Character_Fresh_Images(), fresh) << "the buffer the save gave back";
  EXPECT_EQ(Stored(3), next);
  CommitWaiting();
  EXPECT_EQ(Stored(3), next);
  EXPECT_EQ(Stored(1), first);
  const std::vector<std::uint8_t> image = PlayerRecordImage(next);
  EXPECT_EQ(folder.Read("player.dat").substr(2 * kPlayerRecordSize, kPlayerRecordSize),
            std::string(image.begin(), image.end()));
}

TEST_F(PlayerStoreTest, ALeavingCharacterWaitsForTheSaveAndAChangeDuringTheSaveForTheNextOne) {
  PlayerRecord& p = Online(7, Character("Stored2", 2));
  p.Level = 30;
  modPlayer_Save(7);
  PlayerAt(7) = PlayerRecord{};  // he has left
  EXPECT_EQ(Stored(2).Level, 30);
  EXPECT_EQ(PlayerDirectory(2).Stats(100), 30);

  // Taken by a save; changed again before that save was committed.
  const PendingCharacters taken = Pending_Characters_Take();
  ASSERT_EQ(taken.Records.size(), 1u);
  EXPECT_EQ(taken.Records[0].Offset, static_cast<std::int64_t>(kPlayerRecordSize));
  PlayerRecord later = Stored(2);
  later.Level = 31;
  modPlayer_Put_Record(2, later);
  Pending_Characters_Saved(taken.Mark);
  EXPECT_EQ(Pending_Character_Count(), 1u) << "the later change waits for the next save";
  EXPECT_EQ(Stored(2).Level, 31);

  // A record written at once (a repair) is newer than the one waiting.
  PlayerRecord repaired = Stored(2);
  repaired.Level = 5;
  PlayerDat().Write(2, repaired);
  EXPECT_EQ(Pending_Character_Count(), 0u);
  EXPECT_EQ(Stored(2).Level, 5);
}

TEST_F(PlayerStoreTest, AWaitingRecordBelongsToItsOwnDataFolder) {
  PlayerRecord p = Stored(1);
  p.Level = 77;
  modPlayer_Put_Record(1, p);
  TempFolder other;
  platform::SetDataFolder(other.Path());
  {
    PlayerDat file;
    file.Write(1, Character("Elsewhere", 1));
  }
  EXPECT_EQ(Stored(1).Name.Trimmed(), "Elsewhere");
  EXPECT_EQ(Pending_Character_Count(), 0u);
  platform::SetDataFolder(folder.Path());
  EXPECT_EQ(Stored(1).Level, 77);
}

TEST_F(PlayerStoreTest, ADeletedCharacterReadsAsStored) {
  PlayerRecord p = Stored(3);
  p.InUse = 0;
  p.Deleted = -1;
  modPlayer_Put_Record(3, p);
  PlayerRecord got;
  modPlayer_Get_Record(3, got);
  EXPECT_EQ(got.InUse, 0);
  EXPECT_EQ(got.Deleted, -1);
}

TEST_F(PlayerStoreTest, FailedLookupsChangeNothing) {
  PlayerRecord monster;
  monster.InUse = -1;
  monster.ConnectionIndex = NoConnection;
  monster.MonsterNo = 12;
  PlayerAt(100) = monster;  // monsters carry UUID 0

  PlayerRecord held = Character("Held", 77);
  for (std::int32_t uuid : {0, -3, 999}) {
    PlayerRecord r = held;
    EXPECT_FALSE(modPlayer_Get_Record(uuid, r)) << uuid;
    EXPECT_EQ(r, held) << uuid;
    modPlayer_Put_Record(uuid, held);
  }
  EXPECT_EQ(PlayerAt(100), monster);
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "Error_modPlayer_Get_Record : Subscript out of range");
  EXPECT_EQ(log[1], "Error_modPlayer_Put_Record : Subscript out of range");
}

// A free directory entry names no character: nothing is read, so a caller
// writes nothing back over whatever record its number once had.
TEST_F(PlayerStoreTest, AFreeDirectoryEntryIsNoCharacter) {
  ASSERT_GE(PlayerDirectory.Upper(), 4);
  PlayerDirectory(4).RecordNo = 1;
  PlayerRecord r = Character("Held", 77);
  EXPECT_FALSE(modPlayer_Get_Record(4, r));
  EXPECT_EQ(r.Name.Trimmed(), "Held");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlayerStoreTest, AMonsterSlotIsNeverSaved) {
  PlayerRecord monster = Character("Stored1", 1);
  monster.ConnectionIndex = NoConnection;
  monster.Level = 90;
  PlayerAt(100) = monster;
  const std::string before = folder.Read("player.dat");
  modPlayer_Save(100);
  EXPECT_EQ(folder.Read("player.dat"), before);
  EXPECT_EQ(PlayerDirectory(1).Stats(100), 1);
}

TEST_F(PlayerStoreTest, AnAdministratorIsStoredWithoutHisMarksAndKeepsThem) {
  PlayerRecord& admin = Online(3, Character("TwentyLetterNameAbcd", 1));
  admin.AdminMarks = 3;
  admin.Level = 60;
  modPlayer_Save(3);
  EXPECT_EQ(Stored(1).Name.Raw(), "TwentyLetterNameAbcd");  // no letter lost
  EXPECT_EQ(PlayerAt(3).AdminMarks, 3);
  EXPECT_EQ(DisplayName(PlayerAt(3)), "@@@TwentyLetterNameAbcd");
  EXPECT_EQ(PlayerDirectory(1).Stats(100), 60);

  // A name that came to carry marks itself is stored bare and blank-padded.
  PlayerRecord& marked = Online(4, Character("@@@Bob", 2));
  modPlayer_Save(4);
  EXPECT_EQ(Stored(2).Name.Raw(), "Bob" + std::string(17, ' '));
  EXPECT_EQ(PlayerAt(4).Name.Trimmed(), "@@@Bob");
  EXPECT_EQ(marked.UUID, 2);
}

TEST_F(PlayerStoreTest, ASuperAdministratorIsWrittenButLeftOutOfTheRankings) {
  PlayerRecord& boss = Online(3, Character("Stored1", 1));
  boss.SuperAdmin = -1;
  boss.Level = 99;
  modPlayer_Save(3);
  EXPECT_EQ(Stored(1).Level, 99);
  EXPECT_EQ(PlayerDirectory(1).Stats(100), 1);
}

TEST_F(PlayerStoreTest, ASkillBeyondSixteenBitsIsLoggedAndTheRankingsStayWhole) {
  PlayerRecord& p = Online(3, Character("Stored1", 1));
  p.Level = 20;
  p.Skill(5).Base = 30000;
  p.Skill(5).Raised = 30000;
  modPlayer_Save(3);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Error: modPlayer_Save : Overflow"});
  EXPECT_EQ(Stored(1).Level, 20);               // the record was written
  EXPECT_EQ(PlayerDirectory(1).Stats(100), 1);  // no half-updated rankings
}

TEST_F(PlayerStoreTest, SavingOnlinePlayersSkipsFreeAndMonsterSlots) {
  for (int i = 1; i <= 3; ++i) {
    PlayerRecord& p = Online(10 + i, Character("Stored" + std::to_string(i), i));
    p.Level = static_cast<std::int16_t>(70 + i);
  }
  PlayerAt(12).InUse = 0;                       // left: free slot
  PlayerAt(13).ConnectionIndex = NoConnection;  // a slot without a connection
  modPlayer_Save_Online_Players();
  EXPECT_EQ(Stored(1).Level, 71);
  EXPECT_EQ(Stored(2).Level, 2);
  EXPECT_EQ(Stored(3).Level, 3);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
