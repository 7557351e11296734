// A disk that fills up while accounts and characters are made and the world
// is saved leaves no record file unusable: once there is room again, new
// accounts and characters work without repair, and every one reported as made
// is still there after a restart. The data folder is a small tmpfs of its own
// (the test needs the right to mount one, else it is skipped).
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounts/store/client_record_image.h"
#include "players/store/player_record_image.h"
#include "testkit/server_process.h"
#include "testkit/temp_folder.h"
#include "testkit/world_entry.h"

namespace {

class FullDiskE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = mount_.File("data");
    std::filesystem::create_directory(dir_);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=48m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }

  // Fills what is left of the disk; the filler's path.
  std::string Fill() {
    const std::string path = dir_ + "/filler";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::vector<char> block(64 * 1024, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    // The last partial blocks too.
    f = std::fopen(path.c_str(), "ab");
    while (std::fwrite(block.data(), 1, 1, f) == 1 && std::fflush(f) == 0) {
    }
    std::fclose(f);
    return path;
  }

  // Each account from an address of its own: an address that one account
  // used lately is refused to another.
  bool Make_Account_And_Character(int port, const std::string& account, const std::string& name) {
    auto client = Logged_On(port, Address_Of(account), account, true);
    return client && Create_Character(*client, name);
  }

  std::string Address_Of(const std::string& account) {
    auto it = addresses_.find(account);
    if (it == addresses_.end()) {
      it = addresses_.emplace(account, "127.0.3." + std::to_string(addresses_.size() + 1)).first;
    }
    return it->second;
  }

  std::map<std::string, std::string> addresses_;
  TempFolder mount_;
  std::string dir_;
  bool mounted_ = false;
};

TEST_F(FullDiskE2E, AfterAFullDiskNewAccountsAndCharactersWorkAndNoneReportedMadeIsLost) {
  ServerProcess first;
  first.UseDemoContent();
  for (const auto& entry : std::filesystem::directory_iterator(first.Folder().Path())) {
    std::filesystem::copy(entry.path(), dir_ + "/" + entry.path().filename().string(),
                          std::filesystem::copy_options::recursive);
  }
  {
    std::FILE* ini = std::fopen((dir_ + "/world.ini").c_str(), "ab");
    std::fputs("\nMAPSIZE=200\n", ini);
    std::fclose(ini);
  }
  ASSERT_TRUE(first.StartReady({"--dir", dir_, "--yes"}, std::chrono::seconds(60))) << first.Output();
  ASSERT_TRUE(Make_Account_And_Character(first.Port(), "Alice", "Hero")) << first.Output();

  // The disk fills: whatever is refused now is not reported as made.
  const std::string filler = Fill();
  std::vector<std::pair<std::string, std::string>> made = {{"Alice", "Hero"}};
  for (int n = 0; n < 3; ++n) {
    const std::string account = "Full" + std::to_string(n);
    auto client = Logged_On(first.Port(), Address_Of(account), account, true);
    if (!client) continue;
    if (Create_Character(*client, "Crowd" + std::string(1, static_cast<char>('a' + n)))) {
      made.push_back({account, "Crowd" + std::string(1, static_cast<char>('a' + n))});
    }
  }
  first.Command("save");
  ASSERT_TRUE(first.WaitForOutput("Error: modWorld_Save_World")) << first.Output();

  // Room again: accounts and characters are made as before, without repair.
  std::filesystem::remove(filler);
  ASSERT_TRUE(Make_Account_And_Character(first.Port(), "Bert", "Later")) << first.Output();
  made.push_back({"Bert", "Later"});
  ASSERT_EQ(first.Signal(SIGTERM), 0) << first.Output();

  EXPECT_EQ(std::filesystem::file_size(dir_ + "/client.dat") % kClientRecordSize, 0u);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/player.dat") % kPlayerRecordSize, 0u);
  ServerProcess again;
  ASSERT_TRUE(again.StartReady({"--dir", dir_, "--yes"}, std::chrono::seconds(60))) << again.Output();
  for (const auto& [account, name] : made) {
    SCOPED_TRACE(account + " / " + name);
    auto client = Logged_On(again.Port(), Address_Of(account), account, false);
    ASSERT_TRUE(client) << again.Output();
    EXPECT_TRUE(Enter_World(*client, name)) << again.Output();
  }
  EXPECT_EQ(again.Signal(SIGTERM), 0);
}

}  // namespace
