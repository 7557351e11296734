/*
 * Points the data and program folders at the fixture's temporary folder before the hooks, log,
 * settings and console start, so each read of "world.ini" sees only the file a test wrote there.
 * Read writes the text and hands the reload flag to modWorld_Init, Log returns the messages
 * gathered since SetUp cleared them, and TearDown restores both folders.
 */
#include "testkit/world_ini.h"

#include "console/log_box.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/settings/settings_reader.h"
#include "platform/console_model.h"
#include "platform/data_folder.h"
#include "scripts/event_scripts.h"
#include "shell/core_hooks.h"

void WorldIniTest::SetUp() {
  platform::SetDataFolder(folder.Path());
  SetProgramFolder(folder.Path());
  Install_Core_Hooks();
  Log_Init();
  txtMessage_Clear();
  Settings_Init();
  platform::Console_Init();
  platform::Console().CheckBoxes["chkDisableWorldProcessing"].Value = true;  // as the console opens
  modPlotEvent_Reset();
  Animations.clear();
}

void WorldIniTest::TearDown() {
  SetProgramFolder(".");
  platform::SetDataFolder("");
}

bool WorldIniTest::Read(const std::string& text, std::int16_t reload) {
  folder.Write("world.ini", text);
  return modWorld_Init(reload);
}

bool WorldIniTest::Startup(const std::string& lines) { return Read("MAPSIZE=100\n" + lines, 0); }

std::string WorldIniTest::Log() const { return txtMessage_Text(); }
