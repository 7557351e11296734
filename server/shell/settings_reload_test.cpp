/*
 * Checks a reload against world.ini replaced by an empty file, by binary bytes, and by a folder.
 * After a startup that set MAXPLAYERWATER to 300, each case must return false, keep 300 in force,
 * log the error from modWorld_Init, and never log "Reloaded settings".
 */
#include "shell/settings_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings/settings.h"
#include "testkit/world_ini.h"

namespace {

using SettingsReloadTest = WorldIniTest;

TEST_F(SettingsReloadTest, AWorldIniThatCannotBeReadKeepsTheRunningSettingsAndClaimsNoReload) {
  const struct {
    const char* what;
    std::string text;  // empty with folder: a folder in its place
    bool folder;
  } cases[] = {
      {"empty", "", false},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\x00", 8), false},
      {"a folder", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Calling SetUp again starts each case from a fresh fixture. The folder left by the previous
    // case is removed at the end of its loop.
    SetUp();
    ASSERT_TRUE(Startup("MAXPLAYERWATER=300"));
    std::filesystem::remove(folder.File("world.ini"));
    if (c.folder) {
      std::filesystem::create_directory(folder.File("world.ini"));
    } else {
      folder.Write("world.ini", c.text);
    }
    EXPECT_FALSE(cmdReLoadSettings_Click());
    EXPECT_EQ(Settings.MAXPLAYERWATER, 300);
    EXPECT_NE(Log().find("Error_modWorld_Init : "), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Reloaded settings"), std::string::npos) << Log();
    std::filesystem::remove_all(folder.File("world.ini"));
  }
}

}  // namespace
