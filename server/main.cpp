// The Tarrowmere server: reads the command line, takes the data folder's lock
// and hands over to start-up; then runs the event loop until the console is
// unloaded.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "console/log_box.h"
#include "core/log/log.h"
#include "core/server_state.h"
#include "platform/console_input.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"
#include "platform/signals.h"
#include "shell/console_commands.h"
#include "shell/settings_reload.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/test_controls.h"
#include "world/stores/world_save.h"
#include "world/terrain/world_create.h"

namespace {

constexpr const char* kUsage =
    "usage: server [--dir DIR] [--port N] [--seed N] [--yes] [--help]\n"
    "  --dir DIR   the data folder: settings, content files, stores and the log (default: the current folder)\n"
    "  --port N    listen on port N (1..65535) instead of SERVERPORT= of world.ini\n"
    "  --seed N    the seed used when a new world has to be created\n"
    "  --yes       answer every confirmation with yes\n"
    "  --help      show this text\n";

struct Options {
  std::string Dir;
  int Port = 0;
  std::optional<std::int32_t> Seed;
  bool Yes = false;
};

bool ParseWhole(const std::string& text, long low, long high, long& out) {
  if (!IsNumeric(text)) return false;
  const double v = ParseNumber(text);
  if (v != static_cast<double>(static_cast<long>(v)) || v < low || v > high) return false;
  out = static_cast<long>(v);
  return true;
}

// 0: go on; otherwise the process's exit status.
int ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (a == "--yes") {
      o.Yes = true;
    } else if (a == "--dir" && value(v)) {
      o.Dir = v;
    } else if (a == "--port" && value(v) && ParseWhole(v, 1, 65535, n)) {
      o.Port = static_cast<int>(n);
    } else if (a == "--seed" && value(v) && ParseWhole(v, -2147483648L, 2147483647L, n)) {
      o.Seed = static_cast<std::int32_t>(n);
    } else {
      std::fprintf(stderr, "server: bad argument: %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // What the server makes is the owner's alone, whatever umask it was started
  // under: its files and folders hold players' mail, addresses and account
  // names. The file helpers create theirs so (platform/data_folder.h); this
  // covers whatever else makes a file. Content files the operator copied in
  // keep the rights he gave them.
  ::umask(077);
  Options options;
  if (const int status = ParseArgs(argc, argv, options)) return status < 0 ? 0 : status;

  platform::SetDataFolder(options.Dir);
  if (!options.Dir.empty() && !platform::EnsureFolder(options.Dir)) {
    std::fprintf(stderr, "server: cannot use the data folder %s: %s\n", options.Dir.c_str(), platform::LastFileError().c_str());
    return kExitStartupFailed;
  }
  std::string reason;
  if (!platform::AcquireDataFolderLock(&reason)) {
    std::fprintf(stderr, "server: the data folder is in use by another server (%s); nothing was started\n",
                 reason.c_str());
    return kExitStartupFailed;
  }

  Log_Init();
  Log_Start_Flush_Beat();
  Install_Test_Controls();
  txtMessage_SetEcho(true);
  platform::SetAssumeYes(options.Yes);
  Set_Creation_Seed(options.Seed);
  Register_Console_Commands();
  platform::SetCloseRequestHandler([] { Request_Close(); });
  platform::SetReloadRequestHandler([] { Reload_Settings_Asked(); });
  platform::StartSignalHandling();

  StartupOptions startup;
  startup.Port = options.Port;
  if (!Form_Load(startup)) {
    Flush_Log();
    platform::ReleaseDataFolderLock();
    return kExitStartupFailed;
  }

  // The loop runs from here on, and with it the ends of saves written on a worker.
  modWorld_Set_Background_Saves(true);
  platform::StartConsoleInput(0);
  platform::RunEventLoop();

  platform::StopConsoleInput();
  platform::StopSignalHandling();
  Flush_Log();
  platform::ReleaseDataFolderLock();
  return Program_Exit_Status();
}
