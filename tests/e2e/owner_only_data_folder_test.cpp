// Everything the server writes into its data folder, files and folders, is
// readable by its owner alone, under the usual umask too: the stores (mail,
// appeals, posts, bans), the log, backups, bitmaps, the lock file and the
// folder an old world is moved into. The content files the operator copied
// in keep the rights he gave them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/messages/appeal_messages.h"
#include "testkit/protocol_client.h"
#include "testkit/server_fixture.h"
#include "testkit/world_entry.h"

namespace {

namespace fs = std::filesystem;

class OwnerOnlyDataFolderE2E : public ServerTest {
 protected:
  // The usual umask, under which a file made with the usual rights is
  // readable by every user of the machine; restored after the test.
  void SetUp() override { old_mask_ = ::umask(022); }
  void TearDown() override {
    ServerTest::TearDown();
    ::umask(old_mask_);
  }

  // Every entry under the data folder with its rights, by its path in the
  // folder; but the test's capture of the server's output, which the test
  // writes there, not the server.
  std::map<std::string, unsigned> Entries() {
    std::map<std::string, unsigned> entries;
    const fs::path root = server.Folder().Path();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().filename() == "server-output.txt") continue;
      const auto bits = static_cast<unsigned>(entry.symlink_status().permissions() & fs::perms::mask);
      entries[fs::relative(entry.path(), root).string()] = bits;
    }
    return entries;
  }

  static std::string Octal(unsigned bits) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", bits);
    return text;
  }

  void Console(const std::string& command, const std::string& done) {
    const int before = OutputCount(done);
    server.Command(command);
    ASSERT_TRUE(WaitForOutputCount(done, before + 1)) << command << "\n" << Output();
  }

 private:
  mode_t old_mask_ = 0;
};

TEST_F(OwnerOnlyDataFolderE2E, EverythingTheServerWritesIsTheOwnersAloneAndContentKeepsItsRights) {
  // The operator copies the content in, giving two files rights of his own.
  server.UseDemoContent();
  fs::permissions(server.Folder().File("world.ini"), fs::perms(0640), fs::perm_options::replace);
  fs::permissions(server.Folder().File("monster.ini"), fs::perms(0664), fs::perm_options::replace);
  const std::map<std::string, unsigned> content = Entries();
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();

  // Mail, an appeal, a save, a backup, the map's bitmaps, the lists of the
  // characters, and the log's waiting lines written by its beat.
  ASSERT_TRUE(Create_Characters(Port(), {"Alice", "Bobby"}, {"Hero", "Bob"})) << Output();
  {
    const auto players = Enter_Characters(Port(), {"Alice", "Bobby"}, {"Hero", "Bob"});
    ASSERT_EQ(players.size(), 2u) << Output();
    players[0]->SendText("/MAILSEND Bob, the key is under the mat");
    ASSERT_TRUE(WaitForOutput("MAILSENT: From:Hero  To:Bob")) << Output();
    clsPktAppeal appeal;
    appeal.Topic("Lost");
    appeal.Text("My sword is gone");
    appeal.Priority(1);
    appeal.Status(1);
    appeal.aIndex(0);
    players[1]->Send(appeal);
    bool stored = false;
    for (int n = 0; n < 200 && !stored; ++n) {
      const auto in = players[1]->Receive();
      if (!in) break;
      stored = in->id == 56;
    }
    ASSERT_TRUE(stored) << Output();
  }
  ASSERT_NO_FATAL_FAILURE(Console("save", "Global: World saved"));
  ASSERT_NO_FATAL_FAILURE(Console("backup", "NOTE: Auto Backup to : "));
  ASSERT_NO_FATAL_FAILURE(Console("fullmap", "fullmap: fullworld.bmp and fullworldx.bmp written"));
  server.Command("export-players");
  server.Command("top-ten");
  AdvanceClock(3);
  ASSERT_EQ(server.Signal(SIGTERM), 0) << Output();

  // A world.dat of another map size: its stores are moved into an old-world
  // folder and a new world is made. The bytes are changed in place, so the
  // file stays the one the server wrote.
  {
    std::fstream world(server.Folder().File("world.dat"), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(world.is_open());
    world.write("\x20\x03\0\0", 4);  // 800
  }
  ASSERT_TRUE(server.StartReady({"--yes"}, kPatience)) << Output();
  ASSERT_TRUE(WaitForOutput("the files of the previous world were moved to ")) << Output();
  ASSERT_EQ(server.Signal(SIGTERM), 0) << Output();

  std::set<std::string> names;
  for (const auto& [path, bits] : Entries()) {
    names.insert(path.substr(0, path.find('/')));
    names.insert(fs::path(path).filename().string());
    const auto given = content.find(path);
    if (given != content.end()) {
      EXPECT_EQ(Octal(bits), Octal(given->second)) << path << ": copied in by the operator";
    } else {
      EXPECT_EQ(Octal(bits & 077), "0000") << path << " is " << Octal(bits);
    }
  }
  // What the server was to write is there, so none of it escaped the check.
  for (const char* name : {"mail.dat", "post.dat", "appeal.dat", "tempban.dat", "tempipban.dat", "client.dat",
                           "player.dat", "fullworld.bmp", "player.csv", "TopTen.txt", "server.lock", "log",
                           "auto-backup1"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  EXPECT_NE(std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("old-world-", 0) == 0; }),
            names.end());
}

// A data folder an older server wrote under the usual umask: its stores and
// its log are narrowed to the owner's rights when they are next written.
TEST_F(OwnerOnlyDataFolderE2E, StoresAndTheLogAnOlderServerLeftReadableAreNarrowedWhenWritten) {
  StartServer();
  ASSERT_EQ(server.Signal(SIGTERM), 0) << Output();
  std::vector<std::string> left = {"world.dat", "mail.dat", "post.dat", "appeal.dat", "tempban.dat", "tempipban.dat"};
  std::map<std::string, std::uintmax_t> logs;  // the day's files, with their lengths
  for (const auto& entry : fs::directory_iterator(server.Folder().File("log"))) {
    logs["log/" + entry.path().filename().string()] = entry.file_size();
  }
  for (const auto& [name, length] : logs) left.push_back(name);
  for (const std::string& name : left) {
    fs::permissions(server.Folder().File(name), fs::perms(0644), fs::perm_options::replace);
  }
  StartServer();
  ASSERT_NO_FATAL_FAILURE(Console("save", "Global: World saved"));
  AdvanceClock(3);
  const std::map<std::string, unsigned> entries = Entries();
  int logsWritten = 0;
  for (const std::string& name : left) {
    // A day's file is written again only while its day lasts.
    if (logs.count(name) && fs::file_size(server.Folder().File(name)) == logs.at(name)) continue;
    logsWritten += logs.count(name) ? 1 : 0;
    ASSERT_EQ(entries.count(name), 1u) << name;
    EXPECT_EQ(Octal(entries.at(name)), "0600") << name;
  }
  EXPECT_EQ(logsWritten, 1);
}

}  // namespace
