/*
 * Tests the administrators' export, import and undelete commands against a four-record player.dat
 * whose directory modPlayer_Init_UUID builds in SetUp. Each test issues commands and then checks
 * the replies, the records read back through PlayerDat, the directory entries and NextUUID.
 * Replies are read with Texts(), which also empties the sent list, so each expectation covers only
 * the commands issued since the previous call.
 */
#include "players/store/offline_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "platform/data_folder.h"
#include "players/player_init.h"
#include "players/player_record.h"
#include "players/players_test_fixture.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"

namespace {

// The slot the commands are issued from; Texts() reads every sent pair whatever its first member
// holds.
constexpr std::int16_t kIssuer = 7;

// Stored characters bob (deleted), Ann, bob (deleted), Cy in records 1..4,
// UUIDs 1..4, and the directory built from them.
class OfflineToolsTest : public PlayersTest {
 protected:
  // The records are written before modPlayer_Init_UUID so that the directory is built from them,
  // and ClearLog comes last so that tests see only their own log lines. UUIDs equal record numbers
  // and Level is 10 + UUID, so Ann in record 2 has Level 12, which later identifies her imported
  // copy.
  void SetUp() override {
    PlayersTest::SetUp();
    Settings_Init();
    modPlayer_Init_Slots(200);
    const struct {
      const char* name;
      bool deleted;
    } rows[] = {{"bob", true}, {"Ann", false}, {"bob", true}, {"Cy", false}};
    PlayerDat file;
    int uuid = 0;
    for (const auto& r : rows) {
      PlayerRecord p;
      p.InUse = r.deleted ? 0 : -1;
      p.Deleted = r.deleted ? -1 : 0;
      p.ClientName.Assign("acct");
      p.Name.Assign(r.name);
      p.UUID = ++uuid;
      p.Level = static_cast<std::int16_t>(10 + uuid);
      file.Write(uuid, p);
    }
    modPlayer_Init_UUID();
    ClearLog();
  }
  // PlayerDirectory and NextUUID are globals that outlive the fixture, so they are reset here.
  void TearDown() override {
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    PlayersTest::TearDown();
  }
  // Reads through PlayerDat, which returns a pending image before the bytes on disk, so this is
  // the character's current data.
  static PlayerRecord Stored(std::int64_t recordNo) {
    PlayerDat file;
    PlayerRecord p;
    file.Read(recordNo, p);
    return p;
  }
  // The texts sent since the last call: each header followed by its body.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
      // An entry whose first byte is 41 is taken as a header and the next entry as its body, and
      // both are skipped. Because of the i + 1 bound, a header sent last without a body is
      // dropped.
      if (sent[i].second.empty() || sent[i].second[0] != 41) continue;
      texts.emplace_back(sent[i + 1].second.begin(), sent[i + 1].second.end());
      ++i;
    }
    sent.clear();
    return texts;
  }
};

TEST_F(OfflineToolsTest, ExportAndImportMoveACharacterUnderANewUuid) {
  modPlayer_Export_Player(kIssuer, "/EXPORTPLAYER ann");
  EXPECT_EQ(Texts(), std::vector<std::string>{"ANN exported successfully"});
  modPlayer_Import_Player(kIssuer, "/IMPORTPLAYER ann");
  // Ann still lives, so the import is refused and nothing is appended.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Duplicate name found : ANN"});
  EXPECT_EQ(PlayerDat().Count(), 4);

  // Living under another name still refuses: the record's own name counts.
  PlayerDirectory(2).Name.Assign("Anne");
  // The file's name differs from the character's, and the duplicate check goes by ANN, the name
  // inside the record.
  std::filesystem::copy_file(platform::DataPath("PLAYER-ANN.DAT"), platform::DataPath("PLAYER-OTHER.DAT"));
  PlayerDirectory(2).Name.Assign("Ann");
  modPlayer_Import_Player(kIssuer, "/IMPORTPLAYER other");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Duplicate name found : ANN"});

  // Only the directory entry is marked deleted, and record 2 on disk is unchanged; the import now
  // succeeds, so the check reads the directory.
  PlayerDirectory(2).Deleted = -1;
  modPlayer_Import_Player(kIssuer, "/IMPORTPLAYER ann");
  EXPECT_EQ(Texts(), std::vector<std::string>{"ANN imported successfully"});
  ASSERT_EQ(PlayerDat().Count(), 5);
  // The copy is appended as record 5 with UUID NextUUID + 1 = 5. Level 12 shows it is Ann's data,
  // now living and undeleted.
  const PlayerRecord copy = Stored(5);
  EXPECT_EQ(copy.UUID, 5);
  EXPECT_EQ(copy.Level, 12);
  EXPECT_EQ(copy.InUse, -1);
  EXPECT_EQ(copy.Deleted, 0);
  EXPECT_EQ(NextUUID, 5);
  EXPECT_EQ(PlayerDirectory(5).Name.Trimmed(), "Ann");
  EXPECT_EQ(PlayerDirectory(5).RecordNo, 5);
}

TEST_F(OfflineToolsTest, ExportAndImportRefuseBadNamesAndEmptyFiles) {
  const struct {
    const char* text;
    const char* reply;
  } cases[] = {
      {"/EXPORTPLAYER ../ann", "../ANN is not a name that can be exported"},
      {"/EXPORTPLAYER a/b", "A/B is not a name that can be exported"},
      {"/EXPORTPLAYER ", " is not a name that can be exported"},
      {"/EXPORTPLAYER ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTU is not a name that can be exported"},
      {"/EXPORTPLAYER bob", "BOB not found"},
      {"/IMPORTPLAYER ..", ".. is not a name that can be imported"},
      {"/IMPORTPLAYER nobody", "No character to import in PLAYER-NOBODY.DAT"},
      {"/IMPORTPLAYER blank", "No character to import in PLAYER-BLANK.DAT"},
  };
  // One record's worth of blanks (player.dat records are 14,788 bytes), which holds no character.
  platform::WriteFileAtomic(platform::DataPath("PLAYER-BLANK.DAT"), std::string(14788, ' '));
  for (const auto& c : cases) {
    if (std::string(c.text).rfind("/EXPORT", 0) == 0) {
      modPlayer_Export_Player(kIssuer, c.text);
    } else {
      modPlayer_Import_Player(kIssuer, c.text);
    }
    EXPECT_EQ(Texts(), std::vector<std::string>{c.reply}) << c.text;
  }
  // None of the refused imports appended a record, and the failed import of a missing file created
  // no file.
  EXPECT_EQ(PlayerDat().Count(), 4);
  EXPECT_FALSE(std::filesystem::exists(platform::DataPath("PLAYER-NOBODY.DAT")));
}

TEST_F(OfflineToolsTest, UndeleteChoosesTheNthDeletedNamesake) {
  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE");
  // The deleted names are listed in record order, each followed by ", ".
  EXPECT_EQ(Texts(), std::vector<std::string>{"Deleted List: bob, bob, "});
  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE ann");
  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE bob,2");
  // Ann lives; only bob,0 and bob,1 exist.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Duplicate name found : ANN", "BOB not found or not that many exist"}));

  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE bob,1");
  EXPECT_EQ(Texts(), std::vector<std::string>{"BOB has been un-deleted successfully"});
  // bob,1 is the second deleted bob, record 3; record 1 stays deleted.
  EXPECT_EQ(Stored(3).Deleted, 0);
  EXPECT_EQ(Stored(3).InUse, -1);
  EXPECT_EQ(PlayerDirectory(3).Deleted, 0);
  EXPECT_EQ(Stored(1).Deleted, -1);
  EXPECT_EQ(LogLines().back(), " un-deleted BOB");

  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE bob");
  // With no index given, the first bob is still refused, because a bob now lives.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Duplicate name found : BOB"});
  modPlayer_Un_Delete_Player(kIssuer, "/UNDELETE cy,x");
  // A non-numeric index raises an error, which is logged under the method's name, and no reply is
  // sent.
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(LogLines().back().rfind("Error: modPlayer_Un_Delete_Player : ", 0), 0u);
}

}  // namespace
