/*
 * Checks the backup: slot rotation and its log note, which files are copied, and with what
 * permissions. It also checks that files already in the slot folder that the data folder no longer
 * has are kept. Finally, it checks that a failed copy is logged, keeps its old copy, and does not
 * stop the others.
 */
#include "world/stores/backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testkit/world_fixture.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

class BackupTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // WorldState is reset in both SetUp and TearDown, so the slot starts at 0 and no other test
    // sees the slot this one leaves.
    WorldState = WorldStateRecord{};
  }
  void TearDown() override {
    WorldState = WorldStateRecord{};
    WorldTest::TearDown();
  }
  fs::perms Mode(const std::string& name) const {
    // Masks the status down to permission bits, so the comparison ignores special bits.
    return fs::status(folder.File(name)).permissions() & fs::perms::all;
  }
};

TEST_F(BackupTest, TheSlotTurnsOverAfterTen) {
  struct Case {
    std::int16_t before, after;
  } cases[] = {{0, 1}, {3, 4}, {9, 10}, {10, 1}};
  for (const Case& c : cases) {
    WorldState.BackupSlot = c.before;
    modWorld_Auto_Backup();
    EXPECT_EQ(WorldState.BackupSlot, c.after);
    EXPECT_TRUE(Logged("NOTE: Auto Backup to : " + folder.File("auto-backup" + std::to_string(c.after))));
  }
}

TEST_F(BackupTest, CopiesTheFilesOfEachKindAndLeavesOthersInTheFolder) {
  folder.Write("world.dat", "new world");
  folder.Write("client.dat", "accounts");
  folder.Write("NOTES.TXT", "upper case");
  folder.Write("quest.es", "script");
  // readme.md has an extension outside the list. The file under export/ is not at the top level of
  // the data folder, so it is not copied either.
  folder.Write("readme.md", "not backed up");
  fs::create_directories(folder.File("export"));
  folder.Write("export/town-item.export.map", "in a sub-folder");
  fs::create_directories(folder.File("auto-backup1"));
  folder.Write("auto-backup1/world.dat", "old world");
  folder.Write("auto-backup1/gone.dat", "from an earlier day");
  // 0644 on the old copy lets the test show that replacing it also clears the group and other read
  // bits.
  fs::permissions(folder.File("auto-backup1/world.dat"), fs::perms(0644));

  modWorld_Auto_Backup();
  EXPECT_EQ(folder.Read("auto-backup1/world.dat"), "new world");
  EXPECT_EQ(folder.Read("auto-backup1/client.dat"), "accounts");
  EXPECT_EQ(folder.Read("auto-backup1/NOTES.TXT"), "upper case");
  EXPECT_EQ(folder.Read("auto-backup1/quest.es"), "script");
  EXPECT_EQ(folder.Read("auto-backup1/gone.dat"), "from an earlier day");
  EXPECT_FALSE(folder.Exists("auto-backup1/readme.md"));
  EXPECT_FALSE(folder.Exists("auto-backup1/town-item.export.map"));
  EXPECT_EQ(Mode("auto-backup1"), fs::perms(0700));
  EXPECT_EQ(Mode("auto-backup1/client.dat"), fs::perms(0600));
  EXPECT_EQ(Mode("auto-backup1/world.dat"), fs::perms(0600)) << "a replaced copy too";
  EXPECT_FALSE(Logged("Error_"));
}

TEST_F(BackupTest, AFailedCopyIsLoggedAndTheOldCopyStays) {
  // A name so long that the copy's temporary name cannot exist.
  const std::string name = std::string(251, 'x') + ".dat";
  folder.Write(name, "new");
  folder.Write("world.dat", "world");
  fs::create_directories(folder.File("auto-backup1"));
  folder.Write("auto-backup1/" + name, "old");
  modWorld_Auto_Backup();
  // The log names the file that failed, its old copy is unchanged, and world.dat is still copied.
  EXPECT_TRUE(Logged("Error_modWorld_Auto_Backup : " + name));
  EXPECT_EQ(folder.Read("auto-backup1/" + name), "old");
  EXPECT_EQ(folder.Read("auto-backup1/world.dat"), "world") << "the rest goes on";
  EXPECT_TRUE(Logged("NOTE: Auto Backup to : "));
}

}  // namespace
