// A new world made at start-up (another MAPSIZE, or world.dat gone) replaces
// the map, not the players' standing: the bans and ban exceptions of the old
// world still refuse and pass at the first logon, and the messages of the day
// stay, while only the map's files go into the old world's folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/dates.h"
#include "moderation/moderation_store_images.h"
#include "platform/clock.h"
#include "testkit/ban_files.h"
#include "testkit/byte_patterns.h"
#include "testkit/client_file.h"
#include "testkit/protocol_client.h"
#include "testkit/server_process.h"

namespace {

constexpr const char* kKeptFiles[] = {"tempban.dat", "tempipban.dat", "ipexceptionban.dat", "motd.dat", "adminmotd.dat"};

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Old_World_Folder(const TempFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("old-world-", 0) == 0) return name;
  }
  return "";
}

ProtocolClient::Answer Logon_From(ServerProcess& server, std::vector<std::unique_ptr<ProtocolClient>>& clients,
                                  const std::string& from, const std::string& name) {
  clients.push_back(std::make_unique<ProtocolClient>());
  ProtocolClient& c = *clients.back();
  EXPECT_TRUE(c.Connect(server.Port(), from));
  EXPECT_TRUE(c.HandshakeAndInfo2("00-11-22-33-44-55")) << c.LastError();
  return c.Logon(name, "pw");
}

TEST(NewWorldBansE2E, BansExceptionsAndMessagesOfTheDayStayInForceInANewWorld) {
  struct Case {
    const char* name;
    const char* settings;     // world.ini lines of the start that makes the new world
    bool removeWorldFile;
  } cases[] = {{"another MAPSIZE", "\nMAPSIZE=200\n", false}, {"world.dat missing", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerProcess server;
    server.UseDemoContent();
    // The old world, made and saved; then the bans its operators made, the
    // accounts and the messages of the day.
    ASSERT_TRUE(server.StartReady({"--yes"})) << server.Output();
    ASSERT_EQ(server.Signal(SIGTERM), 0) << server.Output();
    Write_Client_File(server.Folder().File("client.dat"),
                      {{"Bob", "pw", nullptr}, {"Carl", "pw", nullptr}, {"Erin", "pw", nullptr}});
    BanFiles bans;
    bans.accounts[1] = Test_Ban("bob", 2);
    bans.addresses[3] = Test_Ban("*unknown*", -1, "127.0.0.7");
    bans.exceptions[1] = Test_Exception("ERIN");
    Write_Ban_Files(server.Folder().Path(), bans);
    const std::string motd = Text(Pattern(kMotdSize, 7));
    const std::string adminMotd = Text(Pattern(kMotdSize, 8));
    server.Folder().Write("motd.dat", motd);
    server.Folder().Write("adminmotd.dat", adminMotd);
    std::vector<std::string> kept;
    for (const char* name : kKeptFiles) kept.push_back(server.Folder().Read(name));
    if (c.removeWorldFile) std::filesystem::remove(server.Folder().File("world.dat"));
    server.Folder().Write("world.ini", server.Folder().Read("world.ini") + c.settings);

    ASSERT_TRUE(server.StartReady({"--yes", "--seed", "4242"})) << server.Output();
    ASSERT_NE(server.Output().find("modWorld_Create_World : seed = 4242"), std::string::npos) << server.Output();

    std::vector<std::unique_ptr<ProtocolClient>> clients;
    const auto bob = Logon_From(server, clients, "127.0.0.2", "Bob");
    EXPECT_EQ(bob.reply, 0) << "the account ban was lifted";
    EXPECT_EQ(bob.Texts(), std::vector<std::string>{"Sorry, you are banned up to and including " +
                                                    ShortDateText(platform::Today_Serial() + 2)});
    const auto carl = Logon_From(server, clients, "127.0.0.7", "Carl");
    EXPECT_EQ(carl.reply, 0) << "the address ban was lifted";
    ASSERT_FALSE(carl.Texts().empty());
    EXPECT_EQ(carl.Texts()[0], "Sorry, you are banned forever.");
    EXPECT_EQ(Logon_From(server, clients, "127.0.0.7", "Erin").reply, 255) << "the exception was lost";
    EXPECT_EQ(server.Signal(SIGTERM), 0) << server.Output();

    // Saved back from memory at the start and the stop, the kept files are
    // what they were: they were read, not only left on the disk. The old
    // world's folder holds the map alone.
    const std::string aside = Old_World_Folder(server.Folder());
    ASSERT_FALSE(aside.empty()) << server.Output();
    EXPECT_EQ(server.Folder().Exists(aside + "/world.dat"), !c.removeWorldFile);
    EXPECT_TRUE(server.Folder().Exists(aside + "/elevation.map"));
    for (std::size_t i = 0; i < std::size(kKeptFiles); ++i) {
      const std::string name = kKeptFiles[i];
      EXPECT_TRUE(server.Folder().Read(name) == kept[i]) << name << " is not the old world's";
      EXPECT_FALSE(server.Folder().Exists(aside + "/" + name)) << name << " was moved aside";
    }
  }
}

}  // namespace
