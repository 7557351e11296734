// A server killed in the middle of a world save restarts on one whole world:
// either every store as the save before it left them, or every store as the
// killed save wrote them, never a mix.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/save_journal.h"
#include "testkit/server_process.h"
#include "world/stores/world_store_names.h"

namespace {

using Files = std::map<std::string, std::string>;

// The files a world save switches: the world's stores with the spawn list
// written beside them, the bans, the market's counters, the tames, the
// thrall bonds, the tribunal's tasks, the factions, the rented apartments, the guilds, the races
// and their monsters and alliances, and the message stores. The land owner list is not written yet.
std::vector<std::string> StoreNames() {
  std::vector<std::string> names;
  for (const char* name : kWorldStoreFiles) {
    const std::string n = name;
    if (n != kLandOwnerListFile) names.push_back(n);
  }
  for (const char* other : {"tempban.dat", "tempipban.dat", "ipexceptionban.dat", "economy.dat"}) names.emplace_back(other);
  for (const char* bonds :
       {"tame.dat", "tameplayer.dat", "bitch.dat", "tribunaltask.dat", "faction.dat", "apartment.dat", "guild.dat",
        "race.dat", "monsterrace.dat", "raceally.dat", "history.dat", "appeal.dat", "rules.dat", "mail.dat", "post.dat"})
    names.emplace_back(bonds);
  return names;
}

Files Stores(const TempFolder& folder) {
  Files files;
  for (const std::string& name : StoreNames()) {
    if (folder.Exists(name)) files[name] = folder.Read(name);
  }
  return files;
}

// What the next start must find after the kill: the killed save's files when
// its journal was whole, else the stores as they stood before it.
Files ExpectedAfterKill(const TempFolder& folder, const Files& before) {
  std::vector<platform::JournalEntry> entries;
  if (!folder.Exists(kSaveJournalFile) || !platform::ParseJournal(folder.Read(kSaveJournalFile), entries)) return before;
  Files expected = before;
  for (const platform::JournalEntry& e : entries) {
    expected[e.Target] = folder.Exists(e.Temp) ? folder.Read(e.Temp) : folder.Read(e.Target);
  }
  return expected;
}

std::string WithMapSize(std::string ini, int size) {
  const std::string key = "\nMAPSIZE=";
  const auto at = ini.find(key);
  const auto end = ini.find('\n', at + 1);
  return ini.replace(at + 1, end - at - 1, "MAPSIZE=" + std::to_string(size));
}

TEST(SaveKillE2E, EachRestartAfterAKillDuringASaveLoadsOneWholeWorld) {
  ServerProcess first;
  first.UseDemoContent();
  first.Folder().Write("world.ini", WithMapSize(first.Folder().Read("world.ini"), 1000));
  ASSERT_TRUE(first.StartReady({"--seed", "1000"}, std::chrono::seconds(120))) << first.Output();
  ASSERT_EQ(first.Signal(SIGTERM, std::chrono::seconds(120)), 0) << first.Output();  // the first whole world
  const TempFolder& folder = first.Folder();
  const std::string dir = folder.Path();
  ASSERT_EQ(folder.Read("world.dat").substr(0, 4), std::string("\xe8\x03\x00\x00", 4));

  // 41 stores without SIMRULES (the tames, the thrall bonds, the tribunal's
  // tasks, the factions, the apartments, the guilds, the races and the
  // message stores among them): step 0 comes before the journal, steps 1..41
  // before each rename, step 42 before the journal is removed.
  for (const int step : {0, 1, 2, 12, 33, 41, 42}) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    ServerProcess killed;
    killed.SetEnv("TARROWMERE_KILL_AT_SAVE_STEP", std::to_string(step));
    ASSERT_TRUE(killed.StartReady({"--dir", dir}, std::chrono::seconds(120))) << killed.Output();
    const Files before = Stores(folder);
    killed.Command("save");
    ASSERT_EQ(killed.WaitForExit(std::chrono::seconds(120)), 128 + SIGKILL) << killed.Output();
    std::vector<platform::JournalEntry> entries;
    const bool journaled = folder.Exists(kSaveJournalFile) && platform::ParseJournal(folder.Read(kSaveJournalFile), entries);
    EXPECT_EQ(journaled, step >= 1) << "the journal is whole from the first rename on";
    const Files expected = ExpectedAfterKill(folder, before);

    ServerProcess restarted;
    ASSERT_TRUE(restarted.StartReady({"--dir", dir}, std::chrono::seconds(120))) << restarted.Output();
    const std::string out = restarted.Output();
    EXPECT_NE(out.find("World Loaded"), std::string::npos) << out;
    EXPECT_EQ(out.find("Error: modWorld_Load_World"), std::string::npos) << out;
    const Files now = Stores(folder);
    for (const auto& [name, bytes] : expected) {
      EXPECT_TRUE(now.count(name) && now.at(name) == bytes) << name << " is not of the world expected";
    }
    EXPECT_FALSE(folder.Exists(kSaveJournalFile));
    EXPECT_FALSE(folder.Exists(".world.dat.new"));
    EXPECT_FALSE(folder.Exists(".lava.dat.new"));
    EXPECT_EQ(restarted.Signal(SIGKILL), 128 + SIGKILL);  // no save of its own on the way out
  }
}

TEST(SaveKillE2E, TheServerAnOperatorRunsHasNoTestControls) {
  ServerProcess release;
  release.UseBinary(ServerProcess::ReleaseBinary());
  release.UseDemoContent();
  release.SetEnv("TARROWMERE_KILL_AT_SAVE_STEP", "0");
  ASSERT_TRUE(release.StartReady({"--yes"}, std::chrono::seconds(120))) << release.Output();
  // The start saved the world it made; the save typed here is the one the kill step would cut.
  const std::size_t saved = release.Output().rfind("World saved");
  release.Command("save");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (release.Output().rfind("World saved") == saved && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(release.Output().rfind("World saved"), saved) << release.Output();
  EXPECT_TRUE(release.Running()) << "the kill step was read";
  release.Command("advance 60");
  EXPECT_TRUE(release.WaitForOutput("Unknown command: advance")) << release.Output();
  EXPECT_EQ(release.Signal(SIGTERM, std::chrono::seconds(60)), 0) << release.Output();
}

}  // namespace
