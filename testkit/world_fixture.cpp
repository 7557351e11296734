#include "testkit/world_fixture.h"

#include <filesystem>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "moderation/jail.h"
#include "moderation/motd.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "shell/core_hooks.h"
#include "world/stores/world_save.h"
#include "world/terrain/waterside_data.h"
#include "world/terrain/world_create.h"
#include "world/world_maps.h"
#include "world/world_state.h"

void WorldTest::SetUp() {
  platform::SetDataFolder(folder.Path());
  Install_Core_Hooks();
  Log_Init();
  txtMessage_Clear();
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  // Unticked boxes as a fresh process has them: a start-up read in another test
  // leaves "Disable World Processing" ticked, and the world tick would then skip
  // its water and air passes; "Show Timer" would add timing lines to the log.
  platform::Console_Init();
  modWorld_Init_State();
  World_Unsaveable = 0;
  Set_Creation_Seed(std::nullopt);
  modItem_Create_Pool();
  Clients_Init();  // no connection another test left in the world watches this one
  ItemDefs.Redim(-1, false);
  JailRecord = JailPointRecord{};
  MotdLines = Blank_Motd();
  AdminMotdLines = Blank_Motd();
  WatersideTiles = {};
  UndersideTiles = {};
}

void WorldTest::TearDown() {
  World_Busy = 0;
  World_Unsaveable = 0;
  Set_Creation_Seed(std::nullopt);
  Settings_Init();
  modWorld_Redim_Maps();  // back to the smallest shapes, so no other test meets this one's world
  platform::DataFolder_Init();
}

void WorldTest::Size(int n, bool simRules) {
  Settings.MAPSIZE = static_cast<std::int16_t>(n);
  Settings.Sector_Count.X = CInt16(n / 20.0 - 1);
  Settings.Sector_Count.Y = Settings.Sector_Count.X;
  Settings.SIMRULES = simRules ? -1 : 0;
  modWorld_Redim_Maps();
}

void WorldTest::UseDemoContent() {
  namespace fs = std::filesystem;
  for (const char* name : {"waterside.ini", "underside.ini"}) {
    fs::copy_file(fs::path(TM_SOURCE_DIR) / "content" / name, folder.File(name), fs::copy_options::overwrite_existing);
  }
}

std::vector<std::string> WorldTest::LogLines() const {
  std::vector<std::string> lines;
  const std::string& text = txtMessage_Text();
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string WorldTest::Log() const { return txtMessage_Text(); }

bool WorldTest::Logged(const std::string& text) const { return txtMessage_Text().find(text) != std::string::npos; }

void WorldTest::ClearLog() { txtMessage_Clear(); }
