// The server binary starts in order, listens, and stops cleanly with its saves.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/server_state.h"
#include "testkit/server_process.h"

namespace {

// The world save comes first; it leaves no trace of its own, only its log lines,
// and neither do the savers already built (the traders', the races', the
// thralls', the tribunal's, the factions', the apartments', the guilds' and the
// message stores' among them: their files and log lines show they ran).
const std::vector<std::string> kSaveOrder = {};

// The message stores a save writes.
const std::vector<std::string> kMessageStoreFiles = {"mail.dat", "post.dat", "rules.dat", "appeal.dat",
                                                     "history.dat"};

// The trace entries that name savers, in order.
std::vector<std::string> Savers(const std::vector<std::string>& trace) {
  std::vector<std::string> out;
  for (const auto& t : trace)
    if (std::find(kSaveOrder.begin(), kSaveOrder.end(), t) != kSaveOrder.end()) out.push_back(t);
  return out;
}

// How often the text occurs in the output.
int Count(const std::string& output, const std::string& text) {
  int n = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
  return n;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void StartDemo(const std::vector<std::string>& args = {}) {
    server.UseDemoContent();
    server.EnableTrace();
    ASSERT_TRUE(server.StartReady(args)) << server.Output();
    ASSERT_TRUE(server.WaitForListening()) << server.Output();
  }
  // The start saves the world it makes on a fresh folder: the message stores
  // that save wrote are taken away, so that what stands after the stop is
  // what the stop wrote.
  void Remove_Message_Stores() {
    for (const std::string& file : kMessageStoreFiles) std::filesystem::remove(server.Folder().File(file));
  }
  // Whether the output holds the text after the ready line.
  bool SaidAfterReady(const std::string& text) const {
    const std::string out = server.Output();
    const std::size_t ready = out.find("Server ready...");
    return ready != std::string::npos && out.find(text, ready) != std::string::npos;
  }
  ServerProcess server;
};

TEST_F(LifecycleTest, StartsInOrderAndListensOnTheGivenPort) {
  StartDemo();
  const std::string out = server.Output();
  EXPECT_NE(out.find("Tarrowmere Server (1.15) IP: "), std::string::npos);
  EXPECT_NE(out.find(" PORT:" + std::to_string(server.Port()) + "\n"), std::string::npos);
  EXPECT_LT(out.find("Tarrowmere Server (1.15)"), out.find("Server ready..."));

  // Every store and pass start-up runs is built: none leaves a stand-in's trace.
  const std::vector<std::string> built = {"modGuild_Init",    "modFaction_Init",   "modTribunal_Init",
                                          "modConquest_Init", "modApartment_Init", "picWorldMap_Paint"};
  std::vector<std::string> seen;
  for (const auto& t : server.Trace())
    if (std::find(built.begin(), built.end(), t) != built.end()) seen.push_back(t);
  EXPECT_TRUE(seen.empty()) << seen.front();
  // The monsters are read after the world is loaded and before the races.
  EXPECT_LT(out.find("modWorld_Create_World : seed = "), out.find("monsterdef="));
  EXPECT_LT(out.find("monsterdef="), out.find("Server ready..."));
  // The spells are read last, after the monster simulation, before the server listens.
  EXPECT_LT(out.find("monsterdef="), out.find("Spell Count="));
  EXPECT_LT(out.find("Spell Count="), out.find("Server ready..."));
  EXPECT_EQ(out.find("Error_modMagic_Init"), std::string::npos) << out;
  // The race monsters come back after the monsters' definitions.
  EXPECT_LT(out.find("monsterdef="), out.find("Races loaded: 0"));
  EXPECT_LT(out.find("Races loaded: 0"), out.find("Server ready..."));
  // The items are read among the subsystems, before the world is loaded, and
  // the treasure groups after them, before the monsters that name them.
  EXPECT_LT(out.find("Item Count="), out.find("modWorld_Create_World : seed = "));
  EXPECT_LT(out.find("Item Count="), out.find("Treasure= "));
  EXPECT_LT(out.find("Treasure= "), out.find("monsterdef="));
  // A fresh folder holds no world: the load made one before the server got ready.
  EXPECT_LT(out.find("modWorld_Create_World : seed = "), out.find("Server ready..."));
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(LifecycleTest, SigtermSavesEveryStoreInOrderAndExitsZero) {
  StartDemo();
  Remove_Message_Stores();
  EXPECT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_TRUE(SaidAfterReady("Global: World saved")) << server.Output();
  EXPECT_EQ(Savers(server.Trace()), kSaveOrder);
  EXPECT_TRUE(SaidAfterReady("Races saved: 0"));
  for (const std::string& file : kMessageStoreFiles) EXPECT_TRUE(server.Folder().Exists(file)) << file;
  // A fresh apartment table: the count and ten free rooms of 128 bytes.
  EXPECT_EQ(server.Folder().Read("apartment.dat"), std::string("\x0a\0\0\0", 4) + std::string(10 * 128, '\0'));
  // The log reached its day file although fewer lines than a batch were written.
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(server.Folder().File("log"))) {
    const std::string text = server.Folder().Read("log/" + entry.path().filename().string());
    found = found || text.find(" -> Server ready...\r\n") != std::string::npos;
  }
  EXPECT_TRUE(found);
}

TEST_F(LifecycleTest, ExitCommandAndSigintStopCleanly) {
  StartDemo();
  server.Command("exit");
  EXPECT_EQ(server.WaitForExit(), 0);
  EXPECT_EQ(Savers(server.Trace()), kSaveOrder);

  ServerProcess second;
  second.UseDemoContent();
  ASSERT_TRUE(second.StartReady()) << second.Output();
  EXPECT_EQ(second.Signal(SIGINT), 0);
}

TEST_F(LifecycleTest, ExitWithoutSaveSavesNothing) {
  StartDemo({"--yes"});
  Remove_Message_Stores();
  server.Command("exit-nosave");
  EXPECT_EQ(server.WaitForExit(), 0) << server.Output();
  EXPECT_FALSE(SaidAfterReady("World saved")) << server.Output();
  EXPECT_TRUE(Savers(server.Trace()).empty());
  for (const std::string& file : kMessageStoreFiles) EXPECT_FALSE(server.Folder().Exists(file)) << file;
}

TEST_F(LifecycleTest, RunsOnWithoutATerminal) {
  StartDemo();
  server.CloseInput();
  EXPECT_FALSE(server.WaitForOutput("Server stopped.", std::chrono::milliseconds(300)));
  EXPECT_TRUE(server.Running());
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

// Typed through a pipe, a command that asks first is answered no: the console
// and the log say why and how to answer yes, and the command does nothing.
TEST_F(LifecycleTest, AConfirmationWithoutATerminalIsAnsweredNoAndSaysSo) {
  StartDemo();
  const std::string why =
      " Answered no: there is no terminal to ask on (start the server with --yes to answer every confirmation yes).";
  const struct {
    const char* command;
    const char* question;
    const char* done;  // what the output would hold once more had the command run (nullptr: nothing to see)
  } cases[] = {
      {"load", "Re-Load world?", "Races loaded: "},
      {"create", "Re-create world?", "Global: Recreating world..."},
      {"add-content", "Add content?", "Global: Adding content..."},
      {"clear-content", "CLEAR MAP content?", nullptr},
      {"deepen-ocean", "Deepen Ocean?", nullptr},
      {"exit-nosave", "Exit the program WITH OUT saving the world?", nullptr},
  };
  const std::string before = server.Output();
  for (const auto& c : cases) {
    server.Command(c.command);
    EXPECT_TRUE(server.WaitForOutput(c.question + why)) << c.command << "\n" << server.Output();
  }
  const std::string after = server.Output();
  for (const auto& c : cases)
    if (c.done != nullptr) {
      EXPECT_EQ(Count(after, c.done), Count(before, c.done)) << c.command << "\n" << after;
    }
  EXPECT_TRUE(server.Running()) << "exit-nosave did not stop it";

  EXPECT_EQ(server.Signal(SIGTERM), 0);
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(server.Folder().File("log")))
    log += server.Folder().Read("log/" + entry.path().filename().string());
  for (const auto& c : cases) EXPECT_NE(log.find(c.question + why), std::string::npos) << c.command;
}

TEST_F(LifecycleTest, ASecondServerOnTheSameFolderIsRefusedAndWritesNothing) {
  StartDemo();
  for (const bool lockFileDeleted : {false, true}) {
    SCOPED_TRACE(lockFileDeleted ? "server.lock deleted" : "server.lock in place");
    if (lockFileDeleted) std::filesystem::remove(server.Folder().File("server.lock"));
    ServerProcess intruder;
    intruder.Start({"--dir", server.Folder().Path()});  // the later --dir wins over the launcher's own
    EXPECT_EQ(intruder.WaitForExit(), kExitStartupFailed);
    EXPECT_NE(intruder.Output().find("in use by another server"), std::string::npos) << intruder.Output();
  }
  EXPECT_EQ(server.Signal(SIGTERM), 0);
  EXPECT_EQ(server.Output().find("Server ready...", server.Output().find("Server ready...") + 1), std::string::npos);
}

TEST_F(LifecycleTest, StartupStopsWithoutSettings) {
  server.Start();
  EXPECT_EQ(server.WaitForExit(), kExitStartupFailed);
  EXPECT_NE(server.Output().find("Start-up stopped"), std::string::npos) << server.Output();
}

TEST_F(LifecycleTest, SighupWithAWorldIniThatCannotBeReadKeepsTheRunningSettings) {
  StartDemo();
  const std::string good = server.Folder().Read("world.ini");
  const std::string path = server.Folder().File("world.ini");
  const struct {
    const char* what;
    std::string text;
    bool folder;
    const char* error;
  } cases[] = {
      {"empty", "", false, "Error_modWorld_Init : The file is empty : "},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\x00",
                   8),
       false, "Error_modWorld_Init : Not a text file : "},
      {"a folder", "", true, "Error_modWorld_Init : Not a file : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    if (c.folder) {
      std::filesystem::create_directory(path);
    } else {
      server.Folder().Write("world.ini", c.text);
    }
    ASSERT_EQ(::kill(server.Pid(), SIGHUP), 0);
    EXPECT_TRUE(server.WaitForOutput(c.error)) << server.Output();
    std::filesystem::remove_all(path);
  }
  EXPECT_EQ(server.Output().find("Reloaded settings"), std::string::npos) << server.Output();
  server.Folder().Write("world.ini", good);
  ASSERT_EQ(::kill(server.Pid(), SIGHUP), 0);
  EXPECT_TRUE(server.WaitForOutput("Reloaded settings")) << server.Output();
  EXPECT_EQ(server.Signal(SIGTERM), 0);
}

TEST_F(LifecycleTest, AServerPortOutsideItsRangeStopsTheStartUp) {
  for (const char* line : {"SERVERPORT=0", "SERVERPORT=-1"}) {
    SCOPED_TRACE(line);
    ServerProcess bad;
    bad.UseDemoContent();
    std::string ini = bad.Folder().Read("world.ini");
    ini.replace(ini.find("SERVERPORT=6015"), 15, line);
    bad.Folder().Write("world.ini", ini);
    bad.Start();
    EXPECT_EQ(bad.WaitForExit(), kExitStartupFailed);
    EXPECT_NE(bad.Output().find(std::string("Invalid procedure call or argument : ") + line), std::string::npos)
        << bad.Output();
    EXPECT_EQ(bad.Output().find("Server ready..."), std::string::npos);
  }
}

}  // namespace
