// The stores that hold the accounts and the characters (client.dat,
// player.dat and the list of every character the console exports) are
// readable by the server's owner alone, as the backups of them are: on a
// fresh data folder, and when an older server left them readable by all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

namespace fs = std::filesystem;

const char* const kOwnerOnlyStores[] = {"client.dat", "player.dat", "player.csv"};

class OwnerOnlyStoresE2E : public ServerTest {
 protected:
  // The usual umask, under which a file made with the usual rights is
  // readable by every user of the machine; restored after the test.
  void SetUp() override { old_mask_ = ::umask(022); }
  void TearDown() override {
    ServerTest::TearDown();
    ::umask(old_mask_);
  }

  // The rights as ls shows them in octal, such as "0600".
  std::string Mode(const std::string& name) {
    const auto bits = static_cast<unsigned>(fs::status(server.Folder().File(name)).permissions() & fs::perms::mask);
    char text[8];
    std::snprintf(text, sizeof text, "%04o", bits);
    return text;
  }

  // A console save and the export of the characters, both written when this returns.
  void Save_And_Export() {
    const int saved = OutputCount("Global: World saved");
    server.Command("save");
    ASSERT_TRUE(WaitForOutputCount("Global: World saved", saved + 1)) << Output();
    fs::remove(server.Folder().File("player.csv"));
    server.Command("export-players");
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!server.Folder().Exists("player.csv") && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(server.Folder().Exists("player.csv")) << Output();
  }

  void Expect_Owner_Only() {
    for (const char* name : kOwnerOnlyStores) {
      EXPECT_EQ(Mode(name), "0600") << name;
    }
  }

 private:
  mode_t old_mask_ = 0;
};

TEST_F(OwnerOnlyStoresE2E, AccountAndCharacterStoresAreTheOwnersAloneNewOrLeftOpenBefore) {
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Alice"}, {"Hero"})) << Output();
  ASSERT_NO_FATAL_FAILURE(Save_And_Export());
  {
    SCOPED_TRACE("made by this server");
    Expect_Owner_Only();
  }
  ASSERT_EQ(server.Signal(SIGTERM), 0) << Output();

  // As an older server left them: readable by everyone. The next writes narrow them.
  for (const char* name : kOwnerOnlyStores) {
    fs::permissions(server.Folder().File(name), fs::perms(0644), fs::perm_options::replace);
  }
  StartServer();
  ASSERT_TRUE(Create_Characters(Port(), {"Bobby"}, {"Bob"})) << Output();
  ASSERT_NO_FATAL_FAILURE(Save_And_Export());
  SCOPED_TRACE("left readable by everyone before");
  Expect_Owner_Only();
}

}  // namespace
